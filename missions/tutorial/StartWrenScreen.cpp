#include "missions/tutorial/StartWrenScreen.h"

#include <utility>

#include "app/host/StartupCover.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdsBanner.h"
#include "services/localization/LocalizationService.h"
#include "session/camera/GameplayCamera.h"
#include "session/input/GameInputActions.h"
#include "session/input/Joystick.h"
#include "session/manager/GameManager.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "ui/hud/HudManager.h"

namespace wf::missions {

namespace {

using settings::AINPCType;
using Side = ui::ChatMessage::Orientation;

// The HUD when one is on the loaded scenes; the story runs without it.
ui::HudManager* Hud() {
    return ui::HudManager::GetInstanceOnScene<ui::HudManager>(true);
}

void EnableTransitShadow(bool enable) {
    if (ui::HudManager* hud = Hud()) hud->EnableTransitShadow(enable);
}

// The action through which the keyboard and the gamepad steer the hero; none before the game manager.
InputAction* HeroSteering() {
    session::GameManager* manager = session::GameManager::Instance();
    session::GameInputActions* actions = manager ? manager->InputActions() : nullptr;
    return actions ? &actions->Player().Joystick() : nullptr;
}

// The UI map's "Submit"; none before the game manager.
InputAction* StorySubmit() {
    session::GameManager* manager = session::GameManager::Instance();
    session::GameInputActions* actions = manager ? manager->InputActions() : nullptr;
    return actions ? &actions->UIView().Submit() : nullptr;
}

// Shows the story; the flag setter runs when the screen's scene starts loading.
void ShowStory(StartWrenScreen::Parameters story, void (*markShown)()) {
    StartWrenScreen::Show(std::move(story), {}, false, [markShown] { markShown(); });
}

}  // namespace

// ---- StartWrenScreenMessage ----

std::string StartWrenScreenMessage::Text() const {
    services::LocalizationService& localization = services::LocalizationService::Instance();
    if (!localization.IsReady()) return _text;
    try {
        return localization.GetLocalizedString(_text);
    } catch (...) {
        Debug::LogError("StartWrenScreen: no text for the story key \"" + _text +
                        "\": " + Debug::DescribeException(std::current_exception()));
        return _text;
    }
}

// ---- the stories ----

StartWrenScreen::Parameters StartWrenScreen::OpeningStory() {
    return {kStoryDelay,
            {{"wren_girl_1_key", AINPCType::Princess, Side::Right},
             {"wren_player_1_key", AINPCType::Player, Side::Left},
             {"wren_girl_2_key", AINPCType::Princess, Side::Right},
             {"wren_girl_3_key", AINPCType::Princess, Side::Right}}};
}

StartWrenScreen::Parameters StartWrenScreen::PrincessEscapedStory() {
    return {kStoryDelay,
            {{"after_kraken_boss_story_1_key", AINPCType::Princess, Side::Right},
             {"after_kraken_boss_story_2_key", AINPCType::Princess, Side::Right},
             {"after_kraken_boss_story_3_key", AINPCType::Player, Side::Left},
             {"after_kraken_boss_story_4_key", AINPCType::Princess, Side::Right},
             {"after_kraken_boss_story_5_key", AINPCType::Player, Side::Left}}};
}

void StartWrenScreen::ShowIfRequired(const std::string& triggerSceneName) {
    if (triggerSceneName != kTriggerSceneName) return;
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!home || !farm) return;
    if (!home->StartWrenWasShown())
        ShowStory(OpeningStory(), [] {
            if (auto save = storage::SaveGroup<storage::SaveHomeMembers>()) save->SetStartWrenWasShown(true);
        });
    if (farm->PrincessWasEscaped() && !farm->PrincessEscapedStoryWasShown())
        ShowStory(PrincessEscapedStory(), [] {
            if (auto save = storage::SaveGroup<storage::SaveFarmMembers>())
                save->SetPrincessEscapedStoryWasShown(true);
        });
}

// ---- the screen ----

void StartWrenScreen::Setup(CanvasGroup* canvasBack, scene::BluredBackgroundImage* background,
                            ui::ChatLog* chatLog, ui::NimboButton* button, wf::Text* tapToNextText) {
    _canvasBack.Reset(canvasBack);
    _background.Reset(background);
    _chatLog.Reset(chatLog);
    _button.Reset(button);
    _tapToNextText.Reset(tapToNextText);
}

void StartWrenScreen::OnLoaded(Parameters parameters) {
    if (_button) _click = _button->AddOnClick([this] { Next(); });
    // A keyboard's or gamepad's submit advances the story as a tap on it does: the story on top only.
    if (InputAction* submit = StorySubmit())
        _submit = submit->performed.Connect([this](const InputActionCallbackContext&) {
            for (StartWrenScreen* other : FindObjectsOfType<StartWrenScreen>())
                if (other != this && other->Order() > Order()) return;
            Next();
        });
    if (_tapToNextText && services::AdsBanner::IsActive()) {
        RectTransform& label = _tapToNextText->GetRectTransform();
        label.SetAnchoredPosition(label.AnchoredPosition() + Vector2(0, kBannerShift));
    }
    EnableTransitShadow(false);
    HoldHeroInput();
    if (_canvasBack) _canvasBack->SetAlpha(1);
    if (_background) {
        session::GameplayCamera* gameplayCamera = session::GameplayCamera::Instance();
        _background->SetCamera(gameplayCamera ? gameplayCamera->GetCamera() : nullptr);
    }
    _openedFor = storage::RegisteredSave();
    UIScreen::OnLoaded(parameters);
    StartRoutine(Wrens(std::move(parameters)));
}

void StartWrenScreen::OnDestroy() {
    if (_button) _button->RemoveOnClick(_click);
    _submit.Disconnect();
    MessagePosted.Clear();
    ReleaseHeroInput();
    UIScreen::OnDestroy();
    Tweening::Kill(TweenId(this));
}

void StartWrenScreen::HoldHeroInput() {
    session::Joystick* joystick = session::Joystick::Instance();
    InputAction* steering = HeroSteering();
    // A second story over the first keeps what the first found, so the last to close switches it on.
    for (StartWrenScreen* other : FindObjectsOfType<StartWrenScreen>())
        if (other != this && other->_heroInput != HeroInput::Free) _heroInput = HeroInput::HeldByOther;
    if (!joystick || !joystick->IsEnabled() || !steering || !steering->enabled()) return;
    const Vector2 held = steering->ReportedValue();
    if (held.x != 0 || held.y != 0) {
        // A key or stick is held right now: the joystick switched off reports no direction and lets go of
        // it, so the hero stops.
        joystick->SetEnabled(false);
        _heroInput = HeroInput::JoystickOff;
    } else {
        steering->Disable();
        _heroInput = HeroInput::SteeringOff;
    }
}

void StartWrenScreen::ReleaseHeroInput() {
    const HeroInput held = std::exchange(_heroInput, HeroInput::Free);
    if (held == HeroInput::Free) return;
    for (StartWrenScreen* other : FindObjectsOfType<StartWrenScreen>())
        if (other != this && other->_heroInput != HeroInput::Free) {
            // The story still up takes the switching back over.
            if (held != HeroInput::HeldByOther) other->_heroInput = held;
            return;
        }
    session::Joystick* joystick = session::Joystick::Instance();
    if (held == HeroInput::JoystickOff) {
        if (joystick) joystick->SetEnabled(true);
    } else if (held == HeroInput::SteeringOff) {
        // A joystick switched off meanwhile (a camera focus) switches its action on itself when it is back.
        InputAction* steering = HeroSteering();
        if (steering && joystick && joystick->IsActiveAndEnabled()) steering->Enable();
    }
}

void StartWrenScreen::Next() {
    _next = true;
}

Routine StartWrenScreen::Wrens(Parameters parameters) {
    // The delay is a moment of the story the player sees: on the first start the story loads under the
    // start-up splash, which takes every touch, so the delay begins once the splash is gone. A tap during
    // it is then one the player made on the story.
    const auto covered = [] { return FindObjectOfType<app::StartupCover>() != nullptr; };
    if (covered()) co_await WaitWhile{covered};
    if (parameters.Delay > 0) co_await WaitForSecondsRealtime{parameters.Delay};
    if (_openedFor.lock() != storage::RegisteredSave()) {
        // The level it was opened over has been restarted with another save: nothing of it to show.
        Close();
        co_return;
    }
    if (_background) _background->UpdateImage();
    for (const Message& message : parameters.Messages) {
        Routine next = NextMessage(message);
        co_await std::move(next);
    }
    co_await WaitForSecondsRealtime{kCloseDelay};
    Close();
}

Routine StartWrenScreen::NextMessage(Message message) {
    if (_chatLog) {
        _chatLog->PostMessage(message.Text(), message.NPCType(), message.Orientation(), true);
        MessagePosted.Invoke(message);
    } else
        Debug::LogError("StartWrenScreen: no chat log to post the story's line \"" + message.TextKey() +
                        "\" in.");
    co_await WaitUntil{[this] { return GoNext(); }};
    _next = false;
}

void StartWrenScreen::Close(ui::NoValue result) {
    if (_closing) return;
    _closing = true;
    Ref<CanvasGroup> canvasBack = _canvasBack;
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(kFadeDelay);
    if (canvasBack)
        sequence.Append(Tweening::To([canvasBack] { return canvasBack ? canvasBack->Alpha() : 0.0f; },
                                     [canvasBack](float alpha) {
                                         if (canvasBack) canvasBack->SetAlpha(alpha);
                                     },
                                     0.0f, kFadeDuration));
    else
        sequence.AppendInterval(kFadeDuration);
    sequence.AppendCallback([this, result] {
        EnableTransitShadow(true);
        ReleaseHeroInput();
        if (ScreenHandle())
            UIScreen::Close(result);
        else
            Debug::LogError("StartWrenScreen: the screen was not opened by Show and cannot close itself.");
    });
    sequence.SetId(TweenId(this)).SetLink(this);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::StartWrenScreen, "StartWrenScreen");
