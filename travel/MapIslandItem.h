#pragma once
// One island on the islands map: its 3D visual (a coloured view over a greyed shadow view), the lock, the
// progress bar, the player-given name, the flag, the icons of the resources found there, the quest marker
// and the ship's place. The map sets its state and data; a tap raises OnSelected.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"

namespace wf::session::travel {

class Flag;

// The island model drawn on the chart.
class IslandObject : public Component {
public:
    // Clouds off, every material of every renderer below replaced by the inactive material, clouds on.
    void SetInactive();
    // Gives a renderer whose shared material's "_MainColor" is transparent but not clear its own material
    // with the colour made opaque.
    void FixMaterials();
    bool IsInactive() const { return _inactive; }
    // Materials are not scene fields; the island's owner sets the grey material in code.
    void SetInactiveMaterial(std::shared_ptr<Material> material) { _inactiveMaterial = std::move(material); }

protected:
    void Awake() override { FixMaterials(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<Material> _inactiveMaterial;
    Ref<GameObject> _cloudsObject;
    bool _inactive = false;

public:
    WF_SERIALIZABLE(IslandObject, WF_FIELD(_cloudsObject))
};

class MapIslandItem : public Component {
public:
    enum class State : std::int32_t {
        None = 0,
        ComingSoon = 1,
        Locked = 2,
        Unexplored = 3,
        InPorgress = 4,
        Completed = 5
    };

    void SetState(State state);
    State CurrentState() const { return _currentState; }
    // 0..1.
    void SetProgress(float progress);
    float Progress() const;
    void SetIslandName(const std::string& name);
    std::string IslandNameText() const;
    // Draws the flag record of the island.
    void InitializeFlag(const std::string& islandId);
    void SetResources(const std::vector<settings::ResourceType>* resources);
    // The resource icons shown, in order.
    const std::vector<Ref<Image>>& ResourceIcons() const { return _resourceIcons; }
    void SetQuestIndicatorActive(bool active);
    bool QuestIndicatorActive() const;
    // Instantiates the visual under the island holder (the first one only replaces nothing: one visual).
    void SetIsland(const IslandObject* islandTemplate);
    IslandObject* Island() const { return _islandObject.Get(); }
    // The lock dissolves, the progress bar, flag, name and icons grow back, then the state is InPorgress.
    void AnimateIslandOpening();
    // Raises OnSelected.
    void SelectIsland();
    // The ship marker's place, in world space.
    Vector3 ShipPosition() const;

    ui::NimboButton* Button() const { return _button.Get(); }
    GameObject* LockObject() const;
    GameObject* IslandInfo() const { return _islandInfo.Get(); }
    GameObject* ProgressBarObject() const { return _progressBarObject.Get(); }
    Graphic* ActiveView() const { return _activeObjectUI3DScene.Get(); }

    // Raised on a tap.
    Event<> OnSelected;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ShowInactiveIsland();

    Ref<Flag> _flag;
    Ref<Text> _islandNameLocalizedModule;
    Ref<Image> _resourceIconTemplate;
    Ref<Image> _progressImage;
    Ref<RectTransform> _resourcesParent;
    Ref<ui::NimboButton> _button;
    Ref<RectTransform> _shipPosition;
    Ref<GameObject> _questIndicator;
    Ref<Transform> _islandHolder;
    Ref<GameObject> _islandInfo;
    Ref<GameObject> _progressBarObject;
    Ref<Image> _lockObject;
    // The model's coloured view and the greyed shadow behind it.
    Ref<Graphic> _activeObjectUI3DScene;
    Ref<Graphic> _shadowUI3DScene;

    Ref<IslandObject> _islandObject;
    std::vector<Ref<Image>> _resourceIcons;
    State _currentState = State::None;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(MapIslandItem, WF_FIELD(_flag), WF_FIELD(_islandNameLocalizedModule),
                    WF_FIELD(_resourceIconTemplate), WF_FIELD(_progressImage), WF_FIELD(_resourcesParent),
                    WF_FIELD(_button), WF_FIELD(_shipPosition), WF_FIELD(_questIndicator),
                    WF_FIELD(_islandHolder), WF_FIELD(_islandInfo), WF_FIELD(_progressBarObject),
                    WF_FIELD(_lockObject), WF_FIELD(_activeObjectUI3DScene), WF_FIELD(_shadowUI3DScene))
};

}  // namespace wf::session::travel
