#include "missions/tutorial/StartWrenScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdsBanner.h"
#include "services/localization/LocalizationService.h"
#include "session/camera/GameplayCamera.h"
#include "session/input/Joystick.h"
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
    UIScreen::OnLoaded(parameters);
    StartRoutine(Wrens(std::move(parameters)));
}

void StartWrenScreen::OnDestroy() {
    if (_button) _button->RemoveOnClick(_click);
    MessagePosted.Clear();
    ReleaseHeroInput();
    UIScreen::OnDestroy();
    Tweening::Kill(TweenId(this));
}

void StartWrenScreen::HoldHeroInput() {
    session::Joystick* joystick = session::Joystick::Instance();
    if (!joystick) return;
    // A second story over the first keeps what the first found, so the last to close switches it on.
    for (StartWrenScreen* other : FindObjectsOfType<StartWrenScreen>())
        if (other != this && other->_holdsHeroInput) _holdsHeroInput = true;
    if (joystick->IsEnabled()) {
        _holdsHeroInput = true;
        // Switched off, the joystick reports no direction and lets go of its action: a key or stick
        // held at this moment no longer moves the hero, and none pressed later does.
        joystick->SetEnabled(false);
    }
}

void StartWrenScreen::ReleaseHeroInput() {
    if (_heroInputReleased) return;
    _heroInputReleased = true;
    if (!_holdsHeroInput) return;
    for (StartWrenScreen* other : FindObjectsOfType<StartWrenScreen>())
        if (other != this && other->_holdsHeroInput && !other->_heroInputReleased) return;
    if (session::Joystick* joystick = session::Joystick::Instance()) joystick->SetEnabled(true);
}

void StartWrenScreen::Next() {
    _next = true;
}

Routine StartWrenScreen::Wrens(Parameters parameters) {
    if (parameters.Delay > 0) co_await WaitForSecondsRealtime{parameters.Delay};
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
