/*
 * Builds the home editor's rows of product buttons and keeps their marks up to date. A tab's
 * Initialize routine asks the button factory for one button per id and gives them all the same
 * press callback. A click runs from the button through that callback to the owner, after which the
 * tab asks its placed-check again for its whole row. Whether a product is new or needs a tutorial
 * is read from the home save group on demand, so a button must have its id before its badge and
 * hand can be worked out.
 */
#include "home/editor/RoomObjectSelect.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "home/editor/HomeScreen.h"
#include "home/rooms/HomeRooms.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"

namespace wf::home {

WF_COMPONENT(wf::home::RoomObjectSelectButton, "RoomObjectSelectButton");
WF_COMPONENT(wf::home::RoomObjectSelectButtonFactory, "RoomObjectSelectButtonFactory");
WF_COMPONENT(wf::home::RoomObjectSelectTab, "RoomObjectSelectTab");

// ---- a button ----

RoomObjectSelectButton* RoomObjectSelectButton::Create(const std::string& id, int siblingIndex,
                                                       Transform* parent, HomeScreen* homeScreen,
                                                       Callback callback) {
    RoomObjectSelectButtonFactory* factory = RoomObjectSelectButtonFactory::Instance();
    if (!factory) {
        Debug::LogError("RoomObjectSelectButton: no RoomObjectSelectButtonFactory; '" + id +
                        "' has no button.");
        return nullptr;
    }
    RoomObjectSelectButton* button = factory->Create(parent);
    if (button) button->Initialize(id, siblingIndex, homeScreen, std::move(callback), false);
    return button;
}

void RoomObjectSelectButton::Awake() {
    if (_button) _click = _button->AddOnClick([this] { OnClick(); });
}

void RoomObjectSelectButton::OnDestroy() {
    if (_button && _click) _button->RemoveOnClick(_click);
}

bool RoomObjectSelectButton::Selected() const {
    return _checkMark && _checkMark->IsEnabled();
}

void RoomObjectSelectButton::SetSelected(bool value) {
    if (_checkMark) _checkMark->SetEnabled(value);
}

bool RoomObjectSelectButton::BadgeShown() const {
    return _badgeNew && _badgeNew->ActiveSelf();
}

// An empty slot hides the button and keeps whatever id and callback it had; a filled one takes new
// ones. The id is stored before the badge and tutorial calls at the end because both look it up.
void RoomObjectSelectButton::Initialize(const std::string& id, int siblingIndex, HomeScreen* homeScreen,
                                        Callback callback, bool isEmpty) {
    SetSelected(false);
    if (_button) _button->GetGameObject().SetActive(!isEmpty);
    if (_empty) _empty->SetActive(isEmpty);
    if (!isEmpty) {
        _id = id;
        if (_textPlaceholder) _textPlaceholder->SetText(id);
        if (homeScreen) homeScreen->GetHomePartIcon(id, _icon.Get());
        _callback = std::move(callback);
    }
    GetTransform().SetSiblingIndex(siblingIndex);
    UpdateNewBadge();
    TryBothTutorials();
}

// Called from Initialize as well as OnEnable, since a button can be enabled before it has its id.
// NeedShowTotorial refuses an empty id, and Initialize then makes the next attempt.
void RoomObjectSelectButton::TryBothTutorials() {
    settings::GameSettings* game = settings::GameSettings::NullableInstance();
    if (!game) return;
    TryShowTutorial(game->FirstPurchaseTutorialHomeProductPurchaseId(), HomeScreen::kPlaceBedMission);
    TryShowTutorial(game->FirstTutorialHomeProductPurchaseId(), HomeScreen::kTutorialMission);
}

void RoomObjectSelectButton::UpdateNewBadge() {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    if (_badgeNew) _badgeNew->SetActive(home && home->IsNewPurchasedHomeProduct(_id));
}

bool RoomObjectSelectButton::NeedShowTotorial(const std::string& tutorialHomeProduct,
                                              const std::string& tutorialName) const {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    return !_id.empty() && tutorialHomeProduct == _id && home &&
           home->NeedShowPlaceHomeProductTutorial(tutorialHomeProduct, tutorialName);
}

void RoomObjectSelectButton::TryShowTutorial(const std::string& tutorialHomeProduct,
                                             const std::string& tutorialName) {
    if (!NeedShowTotorial(tutorialHomeProduct, tutorialName)) return;
    missions::TutorialController* tutorial = missions::TutorialController::Current();
    if (tutorial) {
        tutorial->HideAll();
        if (missions::ClickTutorial* hand = tutorial->GetClickTutorial())
            missions::ClickTutorialExtensions::ShowBindedToUiObject(*hand, &GetTransform(),
                                                                    Vector3(0, -40, 0), 0.0f);
    }
    // HideTutorial acts only when this flag is set, so disabling or clicking another button does
    // not take down a hand that button never asked for.
    _tutorialActive = true;
}

void RoomObjectSelectButton::HideTutorial() {
    if (!_tutorialActive) return;
    _tutorialActive = false;
    if (missions::TutorialController* tutorial = missions::TutorialController::Current()) tutorial->HideAll();
}

void RoomObjectSelectButton::OnClick() {
    // The hand goes first, so that one raised by the callback is not hidden again.
    HideTutorial();
    if (_callback) _callback(_id);
}

void RoomObjectSelectButton::OnEnable() {
    TryBothTutorials();
}

void RoomObjectSelectButton::OnDisable() {
    HideTutorial();
}

// ---- a list ----

namespace {

// The content of a list hangs from the view's top: at anchored height 0 the first button shows.
void ScrollTop(ScrollRect* scroll) {
    if (!scroll) return;
    if (RectTransform* content = scroll->Content()) {
        Vector2 position = content->AnchoredPosition();
        position.y = 0;
        content->SetAnchoredPosition(position);
    }
}

}  // namespace

void RoomObjectSelectTab::ScrollToTop() {
    ScrollTop(_scrollRect.Get());
}

// The list and callbacks are taken by value because the routine's frame must own them across its
// waits. The tab may be destroyed during a wait, so self is checked again after each one.
Routine RoomObjectSelectTab::Initialize(HomeScreen* homeScreen, std::vector<std::string> idList,
                                        Check wasObjectPlaced, Press buttonPressed) {
    Ref<RoomObjectSelectTab> self(this);
    Ref<HomeScreen> screen(homeScreen);
    _wasObjectPlaced = std::move(wasObjectPlaced);
    // The marks are read after the owner has handled the press, since using one product can
    // replace another whose button was checked.
    auto press = [self, buttonPressed = std::move(buttonPressed)](const std::string& id) {
        if (buttonPressed) buttonPressed(id);
        if (self) self->UpdateButtonSelection();
    };
    for (std::size_t i = 0; i < idList.size(); ++i) {
        if (!self) co_return;
        RoomObjectSelectButton* button = RoomObjectSelectButton::Create(
            idList[i], static_cast<int>(i), _buttonRoot ? _buttonRoot.Get() : &GetTransform(), screen.Get(),
            press);
        if (button) _buttons.push_back(Ref<RoomObjectSelectButton>(button));
        // Index 0 passes this test too. With 25 ids the routine pauses after indices 0, 10 and 20,
        // then waits once more below, so the check marks are set in the fifth frame.
        if (i % kButtonsPerFrame == 0) {
            NextFrame frame;
            co_await frame;
            if (!self) co_return;
        }
        ScrollToTop();
    }
    NextFrame last;
    co_await last;
    if (!self) co_return;
    ScrollToTop();
    UpdateButtonSelection();
}

void RoomObjectSelectTab::UpdateButtonSelection() {
    for (const Ref<RoomObjectSelectButton>& button : _buttons)
        if (button) button->SetSelected(_wasObjectPlaced && _wasObjectPlaced(button->Id()));
}

// Placement and new marks can change while the tab is disabled, so both are read again before the
// list is held at its top.
void RoomObjectSelectTab::OnEnable() {
    UpdateButtonSelection();
    for (const Ref<RoomObjectSelectButton>& button : _buttons)
        if (button) button->UpdateNewBadge();
    // The tab is passed as a parameter and not captured: the lambda object dies with this
    // statement, while parameters live on in the routine's frame.
    StartRoutine([](Ref<RoomObjectSelectTab> self) -> Routine {
        for (int frame = 0; frame < kTopFrames && self; ++frame) {
            if (ScrollRect* scroll = self->_scrollRect.Get()) {
                ScrollTop(scroll);
                // Leftover scrolling would otherwise carry the content away from the top again.
                scroll->StopMovement();
            }
            NextFrame next;
            co_await next;
        }
    }(Ref<RoomObjectSelectTab>(this)));
}

}  // namespace wf::home
