/*
 * Runs the home editor: tabs and pages list the bought products, a press places, removes or
 * applies one in the room, and leaving saves the room. A tab press goes through the screen, which
 * switches the page and sets the look of its tabs; a page press ends in HomeRoomSet, which the
 * screen looks up anew for each action. The drag controller owns the selection, and its change
 * event decides whether the selection panel or the placement panel shows. Work that may finish
 * later holds Ref handles and tests them before use, since the screen or the object may be gone by
 * then. Icons wait for an atlas list that is loaded at the first request the local sprites cannot
 * serve.
 */
#include "home/editor/HomeScreen.h"

#include <cmath>
#include <utility>

#include "content/utilities/AddressableUtils.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "home/editor/RoomObjectSelect.h"
#include "home/rooms/HomeRooms.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "scene/effects/CustomVfx.h"
#include "services/ads/AdsBanner.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::home {

WF_COMPONENT(wf::home::HomeScreen, "HomeScreen");
WF_COMPONENT(wf::home::HomeScreenTab, "HomeScreenTab");
WF_COMPONENT(wf::home::HomeScreenPageContainer, "HomeScreenPageContainer");
WF_COMPONENT(wf::home::HomeScreenPlaceButtonTutorialBounce, "HomeScreenPlaceButtonTutorialBounce");
WF_COMPONENT(wf::home::TabPanel, "TabPanel");

namespace {

using settings::HomeScreenType;
namespace Anim = ui::UIAnimationExtensions;

constexpr float kBadgeDelay = 0.2f;
constexpr float kBadgeTime = 0.2f;
// In degrees: multiplied by the frame's time, so a frame of 0.02 s turns the icon by 7.2 degrees
// whatever the frame rate.
constexpr float kIconTurnsPerSecond = 360;

// Tells products that stand in the room as objects from coverings. The floor page can list both
// kinds, and IsFloorSelected and SetFloor use this to pick the right path.
bool IsObjectTag(const std::string& tag) {
    return tag == InteriorObject::kFloorTag || tag == InteriorObject::kWallTag ||
           tag == InteriorObject::kTabletopTag;
}

// Gives an empty string when the settings are not loaded or do not know the id, so callers need no
// null test.
std::string TagOf(const std::string& id) {
    settings::GameSettings* game = settings::GameSettings::NullableInstance();
    const settings::HomePartContentDescriptor* descriptor =
        game ? game->GetHomePartContentDescriptor(id) : nullptr;
    return descriptor ? descriptor->Tag() : std::string();
}

void HideAllHints() {
    if (missions::TutorialController* tutorial = missions::TutorialController::Current()) tutorial->HideAll();
}

// Does nothing when no tutorial controller is current or it has no click tutorial, so tabs can
// call it outside the tutorial too.
void ShowHand(Transform& target, Vector3 offset) {
    if (missions::TutorialController* tutorial = missions::TutorialController::Current())
        if (missions::ClickTutorial* hand = tutorial->GetClickTutorial())
            missions::ClickTutorialExtensions::ShowBindedToUiObject(*hand, &target, offset, 0.0f);
}

void FadeBadge(CanvasGroup* badge, bool shown) {
    if (!badge) return;
    // The fade still running under the badge's id is stopped first; otherwise a quick on and off
    // would leave two tweens pulling the same badge in opposite directions.
    Tweening::Kill(TweenId(badge));
    if (shown)
        Anim::ShowCanvasGroup(*badge, kBadgeDelay, kBadgeTime);
    else
        Anim::HideCanvasGroup(*badge, 0, kBadgeTime);
}

// Adds to the present position instead of setting one, so a second call on the same component
// would raise it twice. A component without a RectTransform stays where it is.
void Lift(Component* component, float amount) {
    if (!component) return;
    if (auto* rect = component->GetGameObject().GetComponent<RectTransform>()) {
        Vector2 position = rect->AnchoredPosition();
        position.y += amount;
        rect->SetAnchoredPosition(position);
    }
}

}  // namespace

// ---- the page container ----

void HomeScreenPageContainer::SetInitialState() {
    // Puts the groups at the start of their fade-in. With _onlyAlpha the scale is left alone,
    // because Show then passes the same flag on and the scale takes no part in the animation.
    for (const Ref<CanvasGroup>& group : _canvases) {
        if (!group) continue;
        group->SetAlpha(0);
        if (!_onlyAlpha) group->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    }
}

void HomeScreenPageContainer::Show(float startDelay) {
    // The object is switched on before the groups are reset and animated, as an earlier Hide may
    // have left it inactive.
    GetGameObject().SetActive(true);
    SetInitialState();
    // Each group starts kStep after the one before it: group 2 begins at 2 * kStep + startDelay.
    // An empty slot is skipped but keeps its place in the timing.
    for (std::size_t i = 0; i < _canvases.size(); ++i)
        if (CanvasGroup* group = _canvases[i].Get())
            Anim::ShowCanvasGroup(*group, static_cast<float>(i) * kStep + startDelay, kFade, true,
                                  _onlyAlpha);
}

void HomeScreenPageContainer::Hide(float startDelay) {
    if (_canvases.empty()) return;
    // The loop runs backwards, but the delay comes from the index, so the first group still starts
    // to fade first.
    for (std::size_t i = _canvases.size(); i-- > 0;)
        if (CanvasGroup* group = _canvases[i].Get())
            Anim::HideCanvasGroup(*group, static_cast<float>(i) * kStep + startDelay, kFade, true,
                                  _onlyAlpha);
    CanvasGroup* first = _canvases.front().Get();
    // The first slot lends its id to the sequence below; if it is empty, the object is not
    // switched off here.
    if (!first) return;
    // Under the first group's id, so that a later show or hide (which kills its tweens) cancels it.
    Ref<GameObject> self(&GetGameObject());
    Tweening::CreateSequence()
        .AppendInterval(startDelay + kFade)
        .AppendCallback([self] {
            // The container may have been destroyed during the interval, so the handle is tested
            // before use.
            if (self) self->SetActive(false);
        })
        .SetId(TweenId(first))
        .SetUpdate(true);
}

// ---- a tab ----

void HomeScreenTab::Awake() {
    if (_button) _click = _button->AddOnClick([this] { ButtonWasPressed(); });
    // The parent from the scene is kept so that ActiveState can put the tab back after it was
    // moved under _parentActive.
    _startParent.Reset(GetTransform().Parent());
    // The badge is hidden directly, without a fade: SetShowBadge returns early when the value does
    // not change, so it cannot be relied on to hide a badge at the start.
    if (CanvasGroup* badge = _canvasBadge.Get()) {
        badge->SetAlpha(0);
        badge->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    }
    OnNewHomeItemCountChange(false);
}

void HomeScreenTab::SetShowBadge(bool value) {
    // Without this test, each count change would restart the fade of a badge that is already in
    // the right state.
    if (value == _showBadge) return;
    _showBadge = value;
    FadeBadge(_canvasBadge.Get(), value);
}

// The event's argument is ignored: the count for this tab's type is read from the save each time,
// so adding and clearing take the same path. Without the save group the badge is off.
void HomeScreenTab::OnNewHomeItemCountChange(bool) {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    SetShowBadge(home && home->GetNewPurchasedHomeProducts(_type) > 0);
}

void HomeScreenTab::OnEnable() {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    if (home)
        _count =
            home->NewHomeProductCountChange.Subscribe([this](bool add) { OnNewHomeItemCountChange(add); });
    // Catches up with changes made while the tab was disabled and not subscribed.
    OnNewHomeItemCountChange(false);
    settings::GameSettings* game = settings::GameSettings::NullableInstance();
    if (!home || !game) return;
    const std::string& product = game->FirstTutorialHomeProductPurchaseId();
    // From here on the tab only decides whether to point the tutorial's hand at itself. That takes
    // a save that still asks for the placing tutorial and a product whose page is this tab's, so
    // tabs of other types return.
    if (!home->NeedShowPlaceHomeProductTutorial(product, HomeScreen::kTutorialMission)) return;
    const settings::HomePartContentDescriptor* descriptor = game->GetHomePartContentDescriptor(product);
    if (!descriptor || descriptor->ScreenType() != _type) return;
    // Other hints go first, so that the hand on this tab is not shown beside an older one.
    HideAllHints();
    ShowHand(GetTransform(), Vector3(0, 40, 0));
    _tutorialFingerActive = true;
}

void HomeScreenTab::OnDisable() {
    // HideAllHints clears the whole tutorial's hints, so it is called only if this tab put the
    // hand up; otherwise disabling a tab could remove a hint shown by something else.
    if (_tutorialFingerActive) {
        HideAllHints();
        _tutorialFingerActive = false;
    }
    if (_count)
        if (auto home = storage::SaveGroup<storage::SaveHomeMembers>())
            home->NewHomeProductCountChange.Unsubscribe(_count);
    // Cleared even when the save group is gone, so that a later disable does not unsubscribe with
    // an old id.
    _count = 0;
}

void HomeScreenTab::OnDestroy() {
    // A fade still running must not go on working on a badge that is being destroyed.
    if (_canvasBadge) Tweening::Kill(TweenId(_canvasBadge.Get()));
    if (_button && _click) _button->RemoveOnClick(_click);
}

// On a HomeScreen the event already leads to TabButton, which sets the state of its tabs. The
// second call gives the same result, and it makes the tab active even when nobody listens.
void HomeScreenTab::ButtonWasPressed() {
    TabWasPressed.Invoke(_type);
    ActiveState(true);
}

void HomeScreenTab::ActiveState(bool active) {
    if (_back) _back->SetColor(active ? _activeBackColor : _backColor);
    if (_lightBack) _lightBack->SetColor(active ? _activeLightBackColor : _lightBackColor);
    // Moved only when both parents are known; with one missing, the tab changes its colours and
    // height but stays where it is in the hierarchy.
    if (_startParent && _parentActive)
        GetTransform().SetParent(active ? _parentActive.Get() : _startParent.Get(), true);
    // Read after the change of parent, because the local position is relative to the new one. The
    // height is set, not added, so repeated calls do not make the tab climb.
    Vector3 position = GetTransform().LocalPosition();
    position.y = active ? kActiveHeight : _startHeight;
    GetTransform().SetLocalPosition(position);
}

// ---- the screen ----

InteriorObject* HomeScreen::Selected() const {
    // Null both when there is no drag controller and when nothing is selected; callers treat the
    // two alike.
    return _interiorDragController ? _interiorDragController->Selected() : nullptr;
}

void HomeScreen::Awake() {
    if (_closeButton) _clicks.push_back(_closeButton->AddOnClick([this] { Close(); }));
    if (_interiorDragController)
        _selectionChanged =
            _interiorDragController->SelectionChanged.Subscribe([this] { OnSelectionChanged(); });
    if (_turnLeftButton)
        _clicks.push_back(_turnLeftButton->AddOnClick([this] { OnTurnLeftButtonPressed(); }));
    if (_turnRightButton)
        _clicks.push_back(_turnRightButton->AddOnClick([this] { OnTurnRightButtonPressed(); }));
    if (_placeButton) _clicks.push_back(_placeButton->AddOnClick([this] { OnPlaceButtonPressed(); }));
    if (_removeButton) _clicks.push_back(_removeButton->AddOnClick([this] { OnRemoveButtonPressed(); }));
    for (const Ref<HomeScreenTab>& tab : _tabButtons)
        if (tab) tab->TabWasPressed.Subscribe([this](HomeScreenType type) { TabButton(type); });
    // Tested once, at this point: with an active banner, the close button and both panels move up
    // by kBannerLift.
    if (services::AdsBanner::IsActive()) {
        Lift(_closeButton.Get(), kBannerLift);
        Lift(_objectSelectPanel.Get(), kBannerLift);
        Lift(_objectPlacementPanel.Get(), kBannerLift);
    }
}

void HomeScreen::FillLists() {
    // Built once per opening: products bought while the screen is open appear at the next one. The
    // routines run on the screen, which is active once its scene has loaded.
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    settings::GameSettings* game = settings::GameSettings::NullableInstance();
    for (const Ref<RoomObjectSelectTab>& page : _pages) {
        if (!page) continue;
        // The page's list keeps the order of the settings' descriptors and leaves out what the
        // save does not record as bought.
        std::vector<std::string> ids;
        if (home && game)
            for (const settings::HomePartContentDescriptor& descriptor :
                 game->GetHomePartContentDescriptors(page->Type()))
                if (home->WasHomeProductPurchased(descriptor.Id())) ids.push_back(descriptor.Id());
        RoomObjectSelectTab::Check check;
        RoomObjectSelectTab::Press press;
        // The page type decides what a press does and what counts as chosen. The checks look the
        // room set up when they run, not now, so they return false while there is none instead of
        // holding an old pointer.
        switch (page->Type()) {
            case HomeScreenType::Interior:
            case HomeScreenType::Decor:
                check = [](const std::string& id) {
                    HomeRoomSet* set = HomeRoomSet::Instance();
                    return set && set->HasInteriorObject(id);
                };
                press = [this](const std::string& id) { AddOrRemoveInteriorObject(id); };
                break;
            case HomeScreenType::Floor:
                check = [this](const std::string& id) { return IsFloorSelected(id); };
                press = [this](const std::string& id) { SetFloor(id); };
                break;
            case HomeScreenType::Wall:
                check = [](const std::string& id) {
                    HomeRoomSet* set = HomeRoomSet::Instance();
                    return set && set->IsWallSelected(id);
                };
                press = [this](const std::string& id) { SetWalls(id); };
                break;
            // A page of any other type has no check or press to offer, so it is initialised with
            // an empty list.
            default:
                ids.clear();
                break;
        }
        StartRoutine(page->Initialize(this, std::move(ids), std::move(check), std::move(press)));
    }
}

void HomeScreen::OnLoaded(ui::NoValue parameters) {
    // Comes before the first TabButton call, so that the pages have started filling when one is
    // chosen. The screen opens on the interior page with the selection panel showing.
    FillLists();
    UIScreen::OnLoaded(parameters);
    TabButton(HomeScreenType::Interior);
    SwitchPanels(false);
}

void HomeScreen::OnDisable() {
    _homePartSpriteAtlas.reset();
    UIScreen::OnDisable();
}

void HomeScreen::OnDestroy() {
    if (_interiorDragController && _selectionChanged)
        _interiorDragController->SelectionChanged.Unsubscribe(_selectionChanged);
    UIScreen::OnDestroy();
}

void HomeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Only the close button leaves the editor (it saves on the way out).
    ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void HomeScreen::SetHomeScreenType(HomeScreenType type) {
    if (type == _homeScreenType) return;
    _homeScreenType = type;
    UpdatePage();
}

void HomeScreen::UpdatePage() {
    for (const Ref<RoomObjectSelectTab>& page : _pages)
        if (page) page->GetGameObject().SetActive(page->Type() == _homeScreenType);
}

void HomeScreen::ClearNewMarks() {
    if (auto home = storage::SaveGroup<storage::SaveHomeMembers>())
        home->ClearNewPurchasedHomeProducts(_homeScreenType);
}

// The marks are cleared before the type changes, while _homeScreenType still names the page being
// left. Going from Interior to Floor clears Interior's marks; Floor's stay until the next tab
// press or Close, so the player can see what is new there.
void HomeScreen::TabButton(HomeScreenType type) {
    ClearNewMarks();
    SetHomeScreenType(type);
    for (const Ref<HomeScreenTab>& tab : _tabButtons)
        if (tab) tab->ActiveState(tab->Type() == type);
}

// True means an object is selected and brings in the placement panel; false brings back the
// selection panel. The outgoing panel starts to fade at once and the incoming one kPanelDelay
// later.
void HomeScreen::SwitchPanels(bool selected) {
    HomeScreenPageContainer* hidden = selected ? _objectSelectPanel.Get() : _objectPlacementPanel.Get();
    HomeScreenPageContainer* shown = selected ? _objectPlacementPanel.Get() : _objectSelectPanel.Get();
    if (hidden) hidden->Hide(0);
    if (shown) shown->Show(kPanelDelay);
}

void HomeScreen::OnSelectionChanged() {
    SwitchPanels(Selected() != nullptr);
}

// The floor page mixes coverings with objects: an id with an object tag counts as chosen when it
// stands in the room, any other when it is the room's present floor. SetFloor makes the same
// split, and the two must stay in step or a press would not match the mark shown.
bool HomeScreen::IsFloorSelected(const std::string& id) const {
    HomeRoomSet* set = HomeRoomSet::Instance();
    if (!set) return false;
    return IsObjectTag(TagOf(id)) ? set->HasInteriorObject(id) : set->IsFloorSelected(id);
}

void HomeScreen::SetFloor(const std::string& id) {
    // An object toggles, so pressing it again removes it; a covering replaces the present one and
    // is saved at once.
    if (IsObjectTag(TagOf(id))) {
        AddOrRemoveInteriorObject(id);
        return;
    }
    HomeRoomSet* set = HomeRoomSet::Instance();
    if (!set) return;
    set->SetFloor(id);
    set->SaveInteriorObjects(true, {});
}

void HomeScreen::SetWalls(const std::string& id) {
    HomeRoomSet* set = HomeRoomSet::Instance();
    if (!set) return;
    set->SetWalls(id);
    set->SaveInteriorObjects(true, {});
}

// Reads the position from the object itself, so it has to be called while the object still exists;
// callers that remove one show the effect first.
void HomeScreen::ShowVfx(Component& homeProduct) {
    scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, homeProduct.GetTransform().Position());
}

// Puts the selection off until one physics step after the object was added.
void HomeScreen::SelectAfterPhysicsStep(InteriorObject& object) {
    Ref<HomeScreen> self(this);
    Ref<InteriorObject> added(&object);
    // The handles are passed as parameters, not captured: a coroutine copies its parameters into
    // its frame, while captures would live in the lambda object, which is gone after this
    // statement.
    StartRoutine([](Ref<HomeScreen> screen, Ref<InteriorObject> target) -> Routine {
        WaitForFixedUpdate step;
        co_await step;
        // Both handles are tested again after the wait, as the screen may have closed or the
        // object may have been removed meanwhile.
        if (screen && target && screen->_interiorDragController)
            screen->_interiorDragController->Select(target.Get());
    }(self, added));
}

void HomeScreen::AddOrRemoveInteriorObject(const std::string& id) {
    HomeRoomSet* set = HomeRoomSet::Instance();
    if (!set) return;
    // A press on a product already in the room takes it out, so one button serves both directions.
    if (InteriorObject* placed = set->FindInteriorObject(id)) {
        ShowVfx(*placed);
        set->RemoveInteriorObject(*placed);
        if (_interiorDragController) _interiorDragController->RemoveSelection();
        return;
    }
    Ref<HomeScreen> self(this);
    // The callback may come after the screen has gone. The bounce and the effect need only the new
    // object; the selection needs the screen and is skipped without it.
    set->AddInteriorObject(id, [self](InteriorObject& object) {
        object.Bounce();
        ShowVfx(object);
        if (self) self->SelectAfterPhysicsStep(object);
    });
}

void HomeScreen::OnPlaceButtonPressed() {
    // Must come before RemoveSelection, after which Selected would no longer give the object.
    if (InteriorObject* selected = Selected()) selected->Bounce();
    if (_interiorDragController) _interiorDragController->RemoveSelection();
    HomeRoomSet* set = HomeRoomSet::Instance();
    if (!set) return;
    Ref<HomeScreen> self(this);
    // The selection panel is asked for from the save's callback, not directly, so without a room
    // set this method does not switch panels.
    set->SaveInteriorObjects(true, [self] {
        if (self) self->SwitchPanels(false);
    });
}

void HomeScreen::OnRemoveButtonPressed() {
    HomeRoomSet* set = HomeRoomSet::Instance();
    // The object is taken while it is still selected; RemoveSelection follows, so that the
    // controller does not go on holding an object that has left the room.
    if (InteriorObject* selected = Selected()) {
        ShowVfx(*selected);
        if (set) set->RemoveInteriorObject(*selected);
    }
    if (_interiorDragController) _interiorDragController->RemoveSelection();
    if (!set) return;
    Ref<HomeScreen> self(this);
    // Once an object is gone, the room set is asked to put the positions right, and the selection
    // panel follows from its callback.
    set->FixInteriorObjectPositions([self] {
        if (self) self->SwitchPanels(false);
    });
}

void HomeScreen::Rotate(float angle) {
    InteriorObject* selected = Selected();
    // Objects tagged for the wall do not turn; the buttons have no effect on them.
    if (!selected || selected->GetGameObject().CompareTag(InteriorObject::kWallTag)) return;
    selected->Rotate(angle);
}

void HomeScreen::Close(ui::NoValue result) {
    // _closing stays set, so a second press while the save is running starts neither another save
    // nor another close.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    ClearNewMarks();
    if (_interiorDragController) _interiorDragController->RemoveSelection();
    Ref<HomeScreen> self(this);
    // Runs after the save, or at once when there is no room set. The tutorial message depends on
    // the product being recorded as placed, so it is decided here and not before the save.
    auto finish = [self, result] {
        auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
        auto home = storage::SaveGroup<storage::SaveHomeMembers>();
        settings::GameSettings* game = settings::GameSettings::NullableInstance();
        if (missions && home && game && missions->CurrentMission() == kTutorialMission &&
            home->WasHomeProductPlaced(game->FirstTutorialHomeProductPurchaseId()))
            HomeRoomSet::ShowMessage(kCleaningDoneMessage, {});
        // The base class's Close is named explicitly: the screen's own would return at the
        // _closing test and the screen would stay open. The handle is tested again because the
        // screen may have been closed during the save.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    };
    if (HomeRoomSet* set = HomeRoomSet::Instance())
        set->SaveInteriorObjects(true, std::move(finish));
    else
        finish();
}

// ---- icons ----

std::optional<std::vector<std::string>> HomeScreen::ParseAtlas(const nlohmann::json& document) {
    // Only a wrong shape gives no value, which LoadAtlas treats as a failure. An empty list is a
    // valid atlas. Entries that are not strings are passed over: {"sprites": ["a", 3, "b"]} gives
    // a and b.
    if (!document.is_object() || !document.contains("sprites") || !document["sprites"].is_array()) {
        Debug::LogError("HomeScreen: the home part atlas is not {\"sprites\": [names]}.");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const nlohmann::json& name : document["sprites"])
        if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
}

// Searches the sprites the screen holds itself, not the names loaded by LoadAtlas.
bool HomeScreen::HasAtlasSprite(const std::string& id) const {
    for (const std::shared_ptr<Sprite>& sprite : _homePartSpriteAtlasLocal)
        if (sprite && sprite->Name() == id) return true;
    return false;
}

void HomeScreen::LoadAtlas() {
    // The status has three states: false while a load runs, true once the names are there, and no
    // value before the first load or after a failed one. It is set before the load starts, because
    // done may run before this method returns.
    _homePartSpriteAtlasStatus = false;
    Ref<HomeScreen> self(this);
    auto done = [self](std::optional<std::vector<std::string>> atlas) {
        if (!self) return;
        if (atlas) {
            self->_homePartSpriteAtlas = std::move(atlas);
            self->_homePartSpriteAtlasStatus = true;
        } else {
            self->_homePartSpriteAtlasStatus.reset();
        }
    };
    // A loader that has been set replaces the content system. It must call done in the end, or the
    // status stays false and the loading routine keeps waiting.
    if (_atlasLoader) {
        _atlasLoader(_homePartSpriteAtlasReference, done);
        return;
    }
    // With no reference there is nothing to load, so this ends as a failed load.
    if (_homePartSpriteAtlasReference.empty()) {
        done(std::nullopt);
        return;
    }
    auto load =
        content::AddressableUtils::LoadAssetAsync<nlohmann::json>(ContentKey(_homePartSpriteAtlasReference));
    (void)load.ContinueWith([done](const Task<ContentHandle<std::shared_ptr<const nlohmann::json>>>& ended) {
        if (!ended.IsCompletedSuccessfully()) {
            done(std::nullopt);
            return;
        }
        ContentHandle<std::shared_ptr<const nlohmann::json>> handle = ended.Result();
        std::shared_ptr<const nlohmann::json> document = handle.Result();
        std::optional<std::vector<std::string>> atlas;
        if (document) atlas = ParseAtlas(*document);
        // Released only after parsing. The names are copies, so nothing in the atlas refers to the
        // document afterwards.
        content::AddressableUtils::ReleaseOperationHandle(handle, false);
        done(std::move(atlas));
    });
}

// Tries until the atlas is there or the screen is gone; a failed load is followed by another
// attempt.
Routine LoadHomePartSpriteAtlasRoutine(Ref<HomeScreen> screen) {
    while (screen && !screen->_homePartSpriteAtlas) {
        // Tests whether the optional holds a value, not whether that value is true: a load already
        // under way counts as a value and is not started twice.
        if (!screen->_homePartSpriteAtlasStatus) {
            screen->LoadAtlas();
            // An optional without a value also differs from false, so the wait ends on failure as
            // well as on success.
            WaitUntil loaded([screen] { return !screen || screen->_homePartSpriteAtlasStatus != false; });
            co_await loaded;
        }
        // The pause keeps a load that fails at once, such as one with an empty reference, from
        // being repeated endlessly within one frame.
        NextFrame frame;
        co_await frame;
    }
}

// Takes the id by value, since the routine outlives the call and a reference could point to a
// string that is gone. The image turns as a waiting sign until the atlas arrives.
Routine HomePartIconRoutine(Ref<HomeScreen> screen, std::string id, Ref<Image> image) {
    while (screen && image && !screen->_homePartSpriteAtlas) {
        image->GetTransform().Rotate(Vector3(0, 0, kIconTurnsPerSecond * ::wf::Time::DeltaTime()));
        NextFrame frame;
        co_await frame;
    }
    if (!screen || !image) co_return;
    // The turning stops at whatever angle the last frame left, so the rotation is reset before the
    // icon is shown.
    image->GetTransform().SetLocalRotation(Quaternion::identity);
    image->SetSprite(Sprite::Named(id));
    image->SetColor(Color::white);
}

void HomeScreen::GetHomePartIcon(const std::string& id, Image* image) {
    if (!image) return;
    if (HasAtlasSprite(id)) {
        image->SetSprite(Sprite::Named(id));
        image->SetColor(Color::white);
        return;
    }
    // One loading routine serves all icons: the first request starts it, and later ones only add
    // their own waiting routine.
    if (!_atlasRoutineStarted) {
        _atlasRoutineStarted = true;
        StartRoutine(LoadHomePartSpriteAtlasRoutine(Ref<HomeScreen>(this)));
    }
    StartRoutine(HomePartIconRoutine(Ref<HomeScreen>(this), id, Ref<Image>(image)));
}

// ---- the place button's pulse ----

float HomeScreenPlaceButtonTutorialBounce::PulseScale(double t) {
    // The sine plus one lies between 0 and 2, so the scale runs from 1.0 to 1.25 and is 1.125 at t
    // = 0. With the factor 8, one pulse takes about 0.79 s.
    return 1.0f + static_cast<float>((std::sin(8.0 * t) + 1.0) * 0.125);
}

void HomeScreenPlaceButtonTutorialBounce::OnEnable() {
    HomeScreen* screen = ui::UIScreenLayout::FindScreen<HomeScreen>();
    InteriorObject* selected = screen ? screen->Selected() : nullptr;
    settings::GameSettings* game = settings::GameSettings::NullableInstance();
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    if (!selected || !game || !home) return;
    const std::string& product = game->FirstTutorialHomeProductPurchaseId();
    // The button pulses only while the tutorial's own product is selected and the save does not
    // yet record it as placed.
    if (selected->Type() != product || home->WasHomeProductPlaced(product)) return;
    // The handle is a parameter for the same reason as in SelectAfterPhysicsStep, and the loop
    // ends by itself once the button is destroyed.
    _pulse = StartRoutine([](Ref<HomeScreenPlaceButtonTutorialBounce> self) -> Routine {
        while (self) {
            const float scale = PulseScale(::wf::Time::TimeSinceLevelLoad());
            self->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
            NextFrame frame;
            co_await frame;
        }
    }(Ref<HomeScreenPlaceButtonTutorialBounce>(this)));
}

void HomeScreenPlaceButtonTutorialBounce::OnDisable() {
    StopRoutine(_pulse);
}

// ---- the tab panel ----

void TabPanel::Awake() {
    // The index is captured by value, so each button keeps its own. An empty slot is skipped
    // without shifting the others: button 2 still opens tab 2.
    for (std::size_t i = 0; i < _tabButtons.size(); ++i)
        if (Button* button = _tabButtons[i].Get())
            button->onClick.Subscribe([this, i] { SelectTab(static_cast<int>(i)); });
    SelectTab(0);
}

// Switches on the tab at the index and the rest off; with three tabs, index 1 turns 0 and 2 off.
// An index outside the list turns them all off.
void TabPanel::SelectTab(int index) {
    for (std::size_t i = 0; i < _tabs.size(); ++i)
        if (GameObject* tab = _tabs[i].Get()) tab->SetActive(static_cast<int>(i) == index);
}

}  // namespace wf::home
