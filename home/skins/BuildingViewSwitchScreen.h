#pragma once
// The screen on which the player chooses the look of each building that has skins: the carousel of
// buildings above a list of the centred building's skins. Tapping an owned or free skin selects it (the
// save records it, the world building and the carousel model change); tapping a locked skin only
// previews it (the list highlights it, the carousel shows its model, nothing is saved); the lock opens
// the pass, offer or event that grants it. Skins granted and not yet selected carry a new badge, and the
// HUD button (session/hud/BuildingViewSwtichButton.h) carries one while any building has such a skin.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/BuildingsViewSettings.h"
#include "ui/badges/ButtonWithBadge.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::home {

class BuildingsViewController;
class BuildingViewSelectionController;

struct SkinCellColorScheme {
    Color backgroundColor = Color::white;
    Color outlineColor = Color::white;

    WF_SERIALIZABLE(SkinCellColorScheme, WF_FIELD(backgroundColor), WF_FIELD(outlineColor))
};

class BuildingViewSkinItem : public Component {
public:
    enum class State { None = -1, Default = 0, Selected = 1, Empty = 2 };

    Event<BuildingViewSkinItem&> Selected;

    void Initialize(State initState, const settings::BuildingViewSkinSettings* skin,
                    BuildingsViewController& controller);
    void UpdateState(State state);
    State ActiveState() const { return _activeState; }
    const std::string& SkinId() const;
    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool locked);
    // The cell's tap.
    void OnClick();
    ui::NotificationBadge* Badge() const { return _notificationBadge.Get(); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    Ref<Image> _icon;
    Ref<Image> _emptyIcon;
    Ref<GameObject> _lockState;
    Ref<ui::NimboButton> _lockButton;
    Ref<ui::NotificationBadge> _notificationBadge;
    Ref<Graphic> _background;
    Ref<Graphic> _outline;
    SkinCellColorScheme _defaultColorScheme;
    SkinCellColorScheme _selectedColorScheme;
    std::optional<settings::BuildingViewSkinSettings> _buildingViewSkinSettings;
    BuildingsViewController* _buildingsViewController = nullptr;
    bool _isLocked = false;
    State _activeState = State::None;

public:
    WF_SERIALIZABLE(BuildingViewSkinItem, WF_FIELD(_button), WF_FIELD(_icon), WF_FIELD(_emptyIcon),
                    WF_FIELD(_lockState), WF_FIELD(_lockButton), WF_FIELD(_notificationBadge),
                    WF_FIELD(_background), WF_FIELD(_outline), WF_FIELD(_defaultColorScheme),
                    WF_FIELD(_selectedColorScheme))
};

class BuildingViewSkinSelectionController : public Component {
public:
    static constexpr float kCellStep = 0.2f;

    void Initialize(BuildingsViewController& controller);
    void UpdateItems(const settings::BuildingViewSettings* building);
    void UpdateItemsAnimated(const settings::BuildingViewSettings* building);
    bool Interactable() const;
    void SetInteractable(bool value);
    const std::vector<BuildingViewSkinItem*>& Items() const { return _items; }
    BuildingViewSkinItem* SelectedItem() const { return _selectedItem; }
    const std::string& BuildingId() const;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnItemSelected(BuildingViewSkinItem& item);

    Ref<BuildingViewSkinItem> _itemTemplate;
    Ref<ScrollRect> _itemsScroll;
    Ref<RectTransform> _itemsRoot;
    int _minItemsCount = 5;
    std::optional<settings::BuildingViewSettings> _buildingViewSettings;
    BuildingsViewController* _buildingsViewController = nullptr;
    BuildingViewSkinItem* _selectedItem = nullptr;
    std::vector<BuildingViewSkinItem*> _items;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(BuildingViewSkinSelectionController, WF_FIELD(_itemTemplate), WF_FIELD(_itemsScroll),
                    WF_FIELD(_itemsRoot), WF_FIELD(_minItemsCount))
};

// The controller the screen shows; the game opens it with the game manager's.
struct BuildingViewSwitchScreenParameters {
    BuildingsViewController* Controller = nullptr;
};

class BuildingViewSwitchScreen final
    : public ui::UIScreen<BuildingViewSwitchScreen, BuildingViewSwitchScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "BuildingsView.BuildingViewSwitchScreen";
    static constexpr float kShowDuration = 0.3f;
    static constexpr float kNameStep = 0.2f;

    void SetInteraction(bool on);
    bool IsInteractable() const;
    BuildingViewSelectionController* Carousel() const { return _buildingSelectionController.Get(); }
    BuildingViewSkinSelectionController* SkinList() const { return _buildingSkinSelectionController.Get(); }
    std::string BuildingNameKey() const;

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnSelectedBuildingChanged(const std::string& buildingId);

    Ref<CanvasGroup> _root;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _okButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<services::LocalizedTextModule> _buildingName;
    Ref<BuildingViewSelectionController> _buildingSelectionController;
    Ref<BuildingViewSkinSelectionController> _buildingSkinSelectionController;
    BuildingsViewController* _buildingsViewController = nullptr;
    EventConnection _buildingChanged;

public:
    WF_SERIALIZABLE_DERIVED(BuildingViewSwitchScreen, ui::UIScreenBase, WF_FIELD(_root),
                            WF_FIELD(_closeButton), WF_FIELD(_okButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_buildingName), WF_FIELD(_buildingSelectionController),
                            WF_FIELD(_buildingSkinSelectionController))
};

}  // namespace wf::home
