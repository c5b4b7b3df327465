#pragma once
// The upper half of the building-skin switch screen: a strip of live 3D models, one per building with
// skins in settings order plus a copy of the first at the end, turned one step left or right by two
// arrows. The strip loops: past either end it jumps by the strip's width so the same building stays in
// the middle. The centred building is reported at every move; a preview of a skin changes the model of
// the first item of its building at once. Models are made when an item is first shown, on the layer
// "3D to 2D" that the items' stage cameras draw.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "settings/BuildingsViewSettings.h"

namespace wf {
class Animator;
class GameObject;
class HorizontalLayoutGroup;
class LayoutElement;
class MeshRenderer;
class RectTransform;
}  // namespace wf
namespace wf::ui {
class NimboButton;
class UI3DScene;
}  // namespace wf::ui

namespace wf::home {

class BuildingsViewController;

class BuildingView3DItem : public Component {
public:
    static constexpr const char* kDefaultState = "Default";

    void Initialize(const settings::BuildingViewSettings& building, std::string skinId,
                    BuildingsViewController& controller);
    const std::string& BuildingId() const { return _buildingViewSettings.BuildingId(); }
    void UpdateSkin(const std::string& skinId);
    void SetVisible(bool visible);
    bool IsVisible() const { return _isVisible; }
    GameObject* Model() const { return _buildingObject.Get(); }
    // The skin whose model is shown; empty before the first.
    const std::string& ShownSkinId() const { return _shownSkinId; }
    ui::UI3DScene* PreviewScene() const { return _previewScene.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine DeactivateAtEndOfFrame();

    Ref<ui::UI3DScene> _previewScene;
    settings::BuildingViewSettings _buildingViewSettings;
    std::string _selectedSkinId;
    BuildingsViewController* _buildingsViewController = nullptr;
    Ref<GameObject> _buildingObject;
    Ref<Animator> _buildingObjectAnimator;
    std::string _shownSkinId;
    bool _isVisible = false;

public:
    WF_SERIALIZABLE(BuildingView3DItem, WF_FIELD(_previewScene))
};

class BuildingViewSelectionController : public Component {
public:
    static constexpr float kMoveDuration = 0.4f;

    Event<const std::string&> SelectedBuildingChanged;

    void Initialize(BuildingsViewController& controller);
    void MoveItemsToLeft() { MoveToItem(-1); }
    void MoveItemsToRight() { MoveToItem(1); }
    void MoveToItem(int offset);
    void ScrollToItem(int toItemIdx, int fromItemIdx, bool animated);
    void UpdateItemsState();
    void UpdateItemsState(int toItemIdx, int fromItemIdx);
    float GetScrollPosition(int itemIdx) const;
    // The wrap check run at every step of a move's tween.
    void CheckWrap(bool animated);

    int ActiveItemIdx() const { return _activeItemIdx; }
    int ActiveScrollItemIdx() const { return _activeScrollItemIdx; }
    const std::vector<BuildingView3DItem*>& Items() const { return _items; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void MoveStrip(int itemIdx, bool animated);
    float Spacing() const;
    float RightPadding() const;

    Ref<BuildingView3DItem> _itemTemplate;
    Ref<RectTransform> _itemsRoot;
    Ref<ui::NimboButton> _itemsLeftButton;
    Ref<ui::NimboButton> _itemsRightButton;
    BuildingsViewController* _buildingsViewController = nullptr;
    int _activeItemIdx = 0;
    int _activeScrollItemIdx = 0;
    std::vector<BuildingView3DItem*> _items;
    float _itemWidth = 0;
    Ref<HorizontalLayoutGroup> _itemsLayoutGroup;
    EventConnection _previewed;

public:
    WF_SERIALIZABLE(BuildingViewSelectionController, WF_FIELD(_itemTemplate), WF_FIELD(_itemsRoot),
                    WF_FIELD(_itemsLeftButton), WF_FIELD(_itemsRightButton))
};

// On the root of a skin's preview model: readies the model for a reveal stage. Prepare shows the dark
// underlay, makes the coloured part opaque (a dithering of 0 on its own copies of the materials that have
// one, so the shared materials of the world's building keep theirs) and lets the named animator layer
// count fully.
class BuildingViewSkinPreview : public Component {
public:
    static constexpr const char* kDitheringValue = "_DitheringValue";

    void Prepare();

    const GameObject* DarkObject() const { return _darkObject.Get(); }
    const MeshRenderer* ColoredObject() const { return _coloredObject.Get(); }
    const std::vector<Ref<Animator>>& Animators() const { return _animators; }
    const std::string& LayerName() const { return _layerName; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The shader property id of the dithering value, taken once when the component is made.
    const int DitheringValuePropertyId;
    Ref<GameObject> _darkObject;
    Ref<MeshRenderer> _coloredObject;
    std::vector<Ref<Animator>> _animators;
    std::string _layerName;

public:
    BuildingViewSkinPreview();
    WF_SERIALIZABLE(BuildingViewSkinPreview, WF_FIELD(_darkObject), WF_FIELD(_coloredObject),
                    WF_FIELD(_animators), WF_FIELD(_layerName))
};

}  // namespace wf::home
