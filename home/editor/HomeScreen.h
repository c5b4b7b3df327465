#pragma once
// The interior editor's screen, opened over the home level by the editor switch. The selection panel
// lists the bought home products on four tabs (interior, floor, wall, decor); while a piece of furniture
// is selected the placement panel offers turn left, turn right, place and remove. Pressing a product adds
// it to the current room (or removes it wherever it stands), lays a floor covering or hangs a wallpaper;
// the furniture is selected and moved by touch through the drag controller and camera in the same screen.
// Placing, closing and changing floors or walls save the layout of every room; removing does not. The
// screen loads the products' icons (a missing remote atlas is retried every frame while the icons spin),
// clears the new marks of the tabs the player leaves and carries the furnishing tutorial's hints.
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "home/editor/InteriorDragController.h"
#include "settings/SectionEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::home {

class RoomObjectSelectTab;
class HomeRoomSet;

// A panel whose canvas groups fade in and out one after the other.
class HomeScreenPageContainer : public Component {
public:
    static constexpr float kStep = 0.07f;
    static constexpr float kFade = 0.2f;

    void Show(float startDelay);
    void Hide(float startDelay);
    void SetInitialState();
    void SetCanvases(std::vector<Ref<CanvasGroup>> canvases, bool onlyAlpha) {
        _canvases = std::move(canvases);
        _onlyAlpha = onlyAlpha;
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<CanvasGroup>> _canvases;
    bool _onlyAlpha = false;

public:
    WF_SERIALIZABLE(HomeScreenPageContainer, WF_FIELD(_canvases), WF_FIELD(_onlyAlpha))
};

// A tab of the home screen with its new-products badge.
class HomeScreenTab : public Component {
public:
    static constexpr float kActiveHeight = -8;

    settings::HomeScreenType Type() const { return _type; }
    ui::NimboButton* Button() const { return _button.Get(); }
    bool ShowBadge() const { return _showBadge; }
    void SetShowBadge(bool value);
    void OnNewHomeItemCountChange(bool addNew);
    void ButtonWasPressed();
    void ActiveState(bool active);
    bool TutorialFingerActive() const { return _tutorialFingerActive; }
    void SetType(settings::HomeScreenType type) { _type = type; }

    Event<settings::HomeScreenType> TabWasPressed;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::HomeScreenType _type = settings::HomeScreenType::None;
    Ref<Image> _back;
    Ref<Image> _lightBack;
    Ref<ui::NimboButton> _button;
    Color _backColor = Color::white;
    Color _lightBackColor = Color::white;
    Color _activeBackColor = Color::white;
    Color _activeLightBackColor = Color::white;
    Ref<Transform> _parentActive;
    Ref<CanvasGroup> _canvasBadge;
    bool _tutorialFingerActive = false;
    bool _showBadge = false;
    Ref<Transform> _startParent;
    float _startHeight = -36;
    SubscriptionId _click = 0;
    SubscriptionId _count = 0;

public:
    WF_SERIALIZABLE(HomeScreenTab, WF_FIELD(_type), WF_FIELD(_back), WF_FIELD(_lightBack), WF_FIELD(_button),
                    WF_FIELD(_backColor), WF_FIELD(_lightBackColor), WF_FIELD(_activeBackColor),
                    WF_FIELD(_activeLightBackColor), WF_FIELD(_parentActive), WF_FIELD(_canvasBadge))
};

class HomeScreen final : public ui::UIScreen<HomeScreen> {
public:
    static constexpr std::string_view kTypeName = "Home.HomeScreen";
    static constexpr float kBannerLift = 100;
    static constexpr float kPanelDelay = 0.2f;
    static constexpr const char* kCleaningDoneMessage = "first_home_cleaning_3_key";
    static constexpr const char* kTutorialMission = "PurchaseHome";
    static constexpr const char* kPlaceBedMission = "Place_HomeProduct_Bed";

    InteriorObject* Selected() const;
    InteriorDragController* DragController() const { return _interiorDragController.Get(); }
    settings::HomeScreenType GetHomeScreenType() const { return _homeScreenType; }
    void SetHomeScreenType(settings::HomeScreenType type);
    void TabButton(settings::HomeScreenType type);
    void UpdatePage();
    void SwitchPanels(bool selected);
    void OnSelectionChanged();
    void Close(ui::NoValue result = {}) override;
    bool IsFloorSelected(const std::string& id) const;
    void SetFloor(const std::string& id);
    void SetWalls(const std::string& id);
    void AddOrRemoveInteriorObject(const std::string& id);
    static void ShowVfx(Component& homeProduct);
    void OnPlaceButtonPressed();
    void OnRemoveButtonPressed();
    void OnTurnLeftButtonPressed() { Rotate(-90); }
    void OnTurnRightButtonPressed() { Rotate(90); }
    void Rotate(float angle);
    void GetHomePartIcon(const std::string& id, Image* image);
    // None: not loaded (or the last load failed); false: loading; true: loaded.
    std::optional<bool> AtlasStatus() const { return _homePartSpriteAtlasStatus; }
    const std::vector<Ref<RoomObjectSelectTab>>& Pages() const { return _pages; }
    const std::vector<Ref<HomeScreenTab>>& Tabs() const { return _tabButtons; }

    // The full icon atlas: the names of the sprites a loaded remote atlas holds, in a JSON document
    // {"sprites": [names]}; none when the document is not such a list (logged).
    static std::optional<std::vector<std::string>> ParseAtlas(const nlohmann::json& document);
    // How the remote atlas is loaded; the content service's by default. Tests hand their own.
    using AtlasLoader = std::function<void(const std::string& key,
                                           std::function<void(std::optional<std::vector<std::string>>)>)>;
    void SetAtlasLoader(AtlasLoader loader) { _atlasLoader = std::move(loader); }
    void SetParts(InteriorDragController* controller, std::vector<Ref<HomeScreenTab>> tabs,
                  std::vector<Ref<RoomObjectSelectTab>> pages) {
        _interiorDragController.Reset(controller);
        _tabButtons = std::move(tabs);
        _pages = std::move(pages);
    }
    void SetPanels(ui::NimboButton* close, HomeScreenPageContainer* select,
                   HomeScreenPageContainer* placement) {
        _closeButton.Reset(close);
        _objectSelectPanel.Reset(select);
        _objectPlacementPanel.Reset(placement);
    }
    void SetAtlases(std::vector<std::shared_ptr<Sprite>> local, std::string remoteKey) {
        _homePartSpriteAtlasLocal = std::move(local);
        _homePartSpriteAtlasReference = std::move(remoteKey);
    }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

private:
    friend Routine LoadHomePartSpriteAtlasRoutine(Ref<HomeScreen> screen);
    friend Routine HomePartIconRoutine(Ref<HomeScreen> screen, std::string id, Ref<Image> image);
    void LoadAtlas();
    void FillLists();
    bool HasAtlasSprite(const std::string& id) const;
    void ClearNewMarks();
    void SelectAfterPhysicsStep(InteriorObject& object);

    Ref<ui::NimboButton> _closeButton;
    Ref<HomeScreenPageContainer> _objectPlacementPanel;
    Ref<HomeScreenPageContainer> _objectSelectPanel;
    Ref<InteriorDragController> _interiorDragController;
    std::vector<Ref<HomeScreenTab>> _tabButtons;
    std::vector<Ref<RoomObjectSelectTab>> _pages;
    Ref<ui::NimboButton> _turnLeftButton;
    Ref<ui::NimboButton> _turnRightButton;
    Ref<ui::NimboButton> _placeButton;
    Ref<ui::NimboButton> _removeButton;
    std::vector<std::shared_ptr<Sprite>> _homePartSpriteAtlasLocal;
    std::string _homePartSpriteAtlasReference;
    std::optional<bool> _homePartSpriteAtlasStatus;
    std::optional<std::vector<std::string>> _homePartSpriteAtlas;
    bool _atlasRoutineStarted = false;
    settings::HomeScreenType _homeScreenType = settings::HomeScreenType::None;
    AtlasLoader _atlasLoader;
    std::vector<SubscriptionId> _clicks;
    SubscriptionId _selectionChanged = 0;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(HomeScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_objectPlacementPanel), WF_FIELD(_objectSelectPanel),
                            WF_FIELD(_interiorDragController), WF_FIELD(_tabButtons), WF_FIELD(_pages),
                            WF_FIELD(_turnLeftButton), WF_FIELD(_turnRightButton), WF_FIELD(_placeButton),
                            WF_FIELD(_removeButton), WF_FIELD(_homePartSpriteAtlasLocal),
                            WF_FIELD(_homePartSpriteAtlasReference))
};

// The place button's pulse while the furnishing tutorial's product is selected and not placed yet.
class HomeScreenPlaceButtonTutorialBounce : public Component {
public:
    // The scale at t seconds since the level loaded: between 1 and 1.25.
    static float PulseScale(double t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    RoutineHandle _pulse;

public:
    WF_SERIALIZABLE(HomeScreenPlaceButtonTutorialBounce)
};

// A plain tab switcher: button i shows tab object i.
class TabPanel : public Component {
public:
    void SelectTab(int index);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<Button>> _tabButtons;
    std::vector<Ref<GameObject>> _tabs;

public:
    WF_SERIALIZABLE(TabPanel, WF_FIELD(_tabButtons), WF_FIELD(_tabs))
};

}  // namespace wf::home
