/*
 * Runs the button that leads from the home level into the interior editor and back. Start launches
 * a routine that waits for the player and the first room, and from then on the room set's change
 * event and the save's cleaned event decide whether the button shows. A click first fetches the
 * screen's content, then hides the gameplay view and opens the screen, whose closing callback
 * brings the view back. Subscriptions made in OnEnable end in OnDisable, while those for rooms and
 * cleaning last until OnDestroy.
 */
#include "home/editor/SwitchHomeEditorButton.h"

#include <memory>
#include <utility>

#include "content/game/AddressableHelper.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "home/editor/HomeScreen.h"
#include "home/rooms/HomeRooms.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "session/camera/GameplayCamera.h"
#include "session/input/Joystick.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::home {

WF_COMPONENT(wf::home::SwitchHomeEditorButton, "SwitchHomeEditorButton");

namespace {

constexpr float kBadgeDelay = 0.2f;
constexpr float kBadgeTime = 0.2f;

// Without a room set after the player has spawned, the button is hidden and the routine ends.
// Otherwise it hands over the first room itself, and that call also subscribes to later room
// changes.
Routine FollowRooms(Ref<SwitchHomeEditorButton> button) {
    WaitUntil spawned = session::Location::WaitForSpawnPlayer();
    co_await spawned;
    if (!button) co_return;
    HomeRoomSet* set = HomeRoomSet::Instance();
    if (!set) {
        if (ui::NimboButton* own = button->Button()) own->GetGameObject().SetActive(false);
        co_return;
    }
    Ref<HomeRoomSet> rooms(set);
    // The wait also ends when the room set is gone, as no room could arrive after that.
    WaitUntil entered([rooms] { return !rooms || rooms->CurrentRoom() != nullptr; });
    co_await entered;
    if (button && rooms) button->OnCurrentRoomChanged(rooms->CurrentRoom());
}

}  // namespace

void SwitchHomeEditorButton::Awake() {
    _awoken = true;
    if (_button) _click = _button->AddOnClick([this] { OnClick(); });
    // The badge starts invisible to match _showBadge being false; SetShowBadge(false) would return
    // early and leave it as the scene has it.
    if (CanvasGroup* badge = _canvasBadge.Get()) {
        badge->SetAlpha(0);
        badge->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    }
    OnNewHomeItemCountChange(false);
    if (auto home = storage::SaveGroup<storage::SaveHomeMembers>())
        _cleaned = home->RoomCleaned.Subscribe([this](settings::HomeRoomType type) { OnRoomCleaned(type); });
}

void SwitchHomeEditorButton::OnEnable() {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    if (home)
        _count =
            home->NewHomeProductCountChange.Subscribe([this](bool add) { OnNewHomeItemCountChange(add); });
    // Counts reported while the button was disabled were not heard, so the badge is brought up to
    // date here.
    OnNewHomeItemCountChange(false);
    settings::GameSettings* game = settings::GameSettings::NullableInstance();
    session::Joystick* joystick = session::Joystick::Instance();
    // The first joystick movement raises the hand, and ShowTutorial drops this subscription, so it
    // happens once per enable.
    if (home && game && joystick &&
        home->NeedShowPlaceHomeProductTutorial(game->FirstPurchaseTutorialHomeProductPurchaseId(),
                                               HomeScreen::kPlaceBedMission))
        _moved = joystick->Moved.Subscribe([this] { ShowTutorial(); });
}

void SwitchHomeEditorButton::OnDisable() {
    if (_moved)
        if (session::Joystick* joystick = session::Joystick::Instance()) joystick->Moved.Unsubscribe(_moved);
    _moved = 0;
    if (_count)
        if (auto home = storage::SaveGroup<storage::SaveHomeMembers>())
            home->NewHomeProductCountChange.Unsubscribe(_count);
    _count = 0;
}

void SwitchHomeEditorButton::Start() {
    StartRoutine(FollowRooms(Ref<SwitchHomeEditorButton>(this)));
}

void SwitchHomeEditorButton::OnDestroy() {
    if (_cleaned)
        if (auto home = storage::SaveGroup<storage::SaveHomeMembers>())
            home->RoomCleaned.Unsubscribe(_cleaned);
    if (_roomChanged)
        if (HomeRoomSet* set = HomeRoomSet::Instance()) set->CurrentRoomChanged.Unsubscribe(_roomChanged);
    if (_canvasBadge) Tweening::Kill(TweenId(_canvasBadge.Get()));
    if (_button && _click) _button->RemoveOnClick(_click);
}

void SwitchHomeEditorButton::SetShowBadge(bool value) {
    // Going from two new products to one gives true again and returns here, leaving a running
    // animation undisturbed. Only a real change kills the old tween and starts the opposite one.
    if (value == _showBadge) return;
    _showBadge = value;
    CanvasGroup* badge = _canvasBadge.Get();
    if (!badge) return;
    Tweening::Kill(TweenId(badge));
    if (value)
        ui::UIAnimationExtensions::ShowCanvasGroup(*badge, kBadgeDelay, kBadgeTime);
    else
        ui::UIAnimationExtensions::HideCanvasGroup(*badge, 0, kBadgeTime);
}

// The argument is ignored; the saved count decides, so the order or number of notifications does
// not matter.
void SwitchHomeEditorButton::OnNewHomeItemCountChange(bool) {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    SetShowBadge(home && home->NewPurchasedHomeProductsCount() > 0);
}

void SwitchHomeEditorButton::SetButtonShown(bool shown) {
    if (_button) _button->GetGameObject().SetActive(shown);
}

void SwitchHomeEditorButton::OnCurrentRoomChanged(HomeRoom* homeRoom) {
    // Subscribes on the first call only, even for a null room. A null room leaves the button's
    // visibility as it was.
    if (!_roomChanged)
        if (HomeRoomSet* set = HomeRoomSet::Instance())
            _roomChanged =
                set->CurrentRoomChanged.Subscribe([this](HomeRoom* room) { OnCurrentRoomChanged(room); });
    if (!homeRoom) return;
    const bool cleaned = homeRoom->IsRoomCleaned();
    SetButtonShown(cleaned);
    if (homeRoom->Type() == settings::HomeRoomType::DefaultRoom && !cleaned)
        ShowMessage(kNotCleanedMessage, {});
}

void SwitchHomeEditorButton::OnRoomCleaned(settings::HomeRoomType roomType) {
    HomeRoomSet* set = HomeRoomSet::Instance();
    HomeRoom* current = set ? set->CurrentRoom() : nullptr;
    // The room just cleaned need not be the one the player is in, so visibility follows the
    // current room and not roomType.
    SetButtonShown(current && current->IsRoomCleaned());
    if (roomType == settings::HomeRoomType::DefaultRoom) {
        Ref<SwitchHomeEditorButton> self(this);
        ShowMessage(kCleanedMessage, [self] {
            if (self) self->ShowTutorial();
        });
    }
}

void SwitchHomeEditorButton::ShowTutorial() {
    if (_moved)
        if (session::Joystick* joystick = session::Joystick::Instance()) joystick->Moved.Unsubscribe(_moved);
    _moved = 0;
    missions::TutorialController* tutorial = missions::TutorialController::Current();
    if (!tutorial) return;
    tutorial->HideAll();
    if (missions::ClickTutorial* hand = tutorial->GetClickTutorial(); hand && _button)
        missions::ClickTutorialExtensions::ShowBindedToUiObject(*hand, &_button->GetTransform(),
                                                                Vector3(0, -40, 0), 0.0f);
}

void SwitchHomeEditorButton::ShowMessage(const std::string& key, std::function<void()> callback) {
    HomeRoomSet::ShowMessage(key, std::move(callback));
}

void SwitchHomeEditorButton::OnClick() {
    // Blocks a second click from starting another download while one is running.
    if (_button) _button->SetInteractable(false);
    Ref<SwitchHomeEditorButton> self(this);
    auto downloaded = [self](bool succeeded) {
        if (!self) return;
        // Comes before the success test so that a failed download leaves the button usable for
        // another try.
        if (self->_button) self->_button->SetInteractable(true);
        if (!succeeded) return;
        if (missions::TutorialController* tutorial = missions::TutorialController::Current())
            tutorial->HideAll();
        self->Show(true);
        // Holds its own reference to the button, because the screen closes long after this
        // callback has returned.
        auto closed = [self] {
            if (self) self->Show(false);
        };
        if (self->_openScreen)
            self->_openScreen(closed);
        else
            HomeScreen::Show([closed](ui::NoValue) { closed(); });
    };
    if (_download) {
        _download(downloaded);
        return;
    }
    Task<bool> download = content::AddressableHelper::TryDownloadAsync(kScreenKey, std::nullopt, true);
    (void)download.ContinueWith([downloaded](const Task<bool>& ended) {
        // The result is read only when the task completed successfully; a failed or cancelled one
        // counts as no content.
        const bool succeeded = ended.IsCompletedSuccessfully() && ended.Result();
        if (!succeeded)
            Debug::LogWarning("SwitchHomeEditorButton: the home screen's content is not on the device.");
        downloaded(succeeded);
    });
}

// True means the editor is open. On closing, the hero is activated again before the camera is
// given him as its target; while open, the camera has no target.
void SwitchHomeEditorButton::Show(bool value) {
    if (_gameplayGroup) _gameplayGroup->SetAlpha(value ? 0.0f : 1.0f);
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* player = location ? location->GetPlayerCharacter() : nullptr;
    if (player) player->GetGameObject().SetActive(!value);
    if (GameObject* princess = location ? location->Princess() : nullptr) princess->SetActive(!value);
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->SetTarget(value ? nullptr : player);
}

}  // namespace wf::home
