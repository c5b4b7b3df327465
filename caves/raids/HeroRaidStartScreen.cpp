/*
 * Runs a confirmation popup from loading to its answer, and the world trigger that opens it and
 * acts on that answer. Loading fills the texts and starts the opening tweens, and input unlocks
 * when the panel's scale tween ends. Close plays the way out and hands the result to the base
 * class only when that has finished. The trigger gets the result in a callback and, on an entry,
 * waits for the interstitial's callback before it restarts on the arena. These deferred steps hold
 * a Ref and test it first, because the screen or portal may be gone by then.
 */
#include "caves/raids/HeroRaidStartScreen.h"

#include "caves/raids/ArenaEntry.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::caves {

namespace {

namespace anim = ui::UIAnimationExtensions;

}  // namespace

// ---- the screen ----

void HeroRaidStartScreen::Awake() {
    UIScreen::Awake();
    // Unset buttons are skipped. The handlers capture a raw this, so each subscription id is kept
    // with its button for OnDestroy to remove.
    auto bind = [this](ui::NimboButton* button, std::function<void()> handler) {
        if (button)
            _clicks.emplace_back(Ref<ui::NimboButton>(button), button->AddOnClick(std::move(handler)));
    };
    bind(_startButton.Get(), [this] { OnStartButtonPressed(); });
    bind(_infoButton.Get(), [this] { OnInfoButtonPressed(); });
    bind(_closeButton.Get(), [this] { Close(); });
    bind(_touchBlocker.Get(), [this] { Close(); });
}

void HeroRaidStartScreen::OnLoaded(std::shared_ptr<Input> input) {
    // Without input there is no number to show, so the screen answers with the default result,
    // before any text is set or the opening starts.
    if (!input) {
        Close();
        return;
    }
    UIScreen::OnLoaded(input);
    _levelValue = input->Level;
    if (_levelNumber) _levelNumber->SetText(std::to_string(_levelValue));
    if (_level) {
        // The formatter captures a copy of the number instead of the screen, so it can be called
        // whatever state the screen is in.
        const int level = _levelValue;
        _level->SetFormatter(
            [level](services::CultureRef, const std::string& text) { return Format(text, level); });
    }
    const auto* gameSettings = settings::GameSettings::Instance();
    if (_recomendationLevel)
        _recomendationLevel->SetText(Format("{0}", gameSettings ? gameSettings->RecommendedLevel() : 20));
    PlayOpening();
}

void HeroRaidStartScreen::PlayOpening() {
    // Interaction starts once the panel has popped in.
    SetInteractable(false);
    if (_canvasGroup) _canvasGroup->GetTransform().SetLocalScale(Vector3{0, 0, 0});
    if (_shade) _shade->SetAlpha(0);
    // The parts follow each other 0.08 s apart. The last starts at 0.74 s, and adding ShowTime
    // (0.2) gives the 0.94 s at which the close button begins to fade in.
    const std::pair<CanvasGroup*, float> parts[] = {{_iconCrown.Get(), 0.18f},
                                                    {_captionCanvas.Get(), 0.26f},
                                                    {_levelCanvas.Get(), 0.34f},
                                                    {_levelNumberCanvas.Get(), 0.42f},
                                                    {_tokenCounter.Get(), 0.50f},
                                                    {_infoButtonCanvas.Get(), 0.58f},
                                                    {_recomendationLevelCanvas.Get(), 0.66f},
                                                    {_startButtonCanvas.Get(), 0.74f}};
    for (auto [group, delay] : parts) {
        if (!group) continue;
        group->SetAlpha(0);
        group->GetTransform().SetLocalScale(Vector3{0, 0, 0});
        anim::ShowCanvasGroup(*group, delay, ShowTime);
    }
    if (_closeButtonCanvas) {
        _closeButtonCanvas->SetAlpha(0);
        ui::TweenPresetExtensions::DOFade(*_closeButtonCanvas, 1, ShowTime)
            .SetDelay(0.94f)
            .SetUpdate(true)
            .SetId(TweenId(this));
    }
    if (_shade)
        ui::TweenPresetExtensions::DOFade(*_shade, ShadeAlpha, ShowTime).SetUpdate(true).SetId(TweenId(this));
    // Without a panel there is no scale tween whose completion could unlock input, so it is
    // unlocked here.
    if (!_canvasGroup) {
        SetInteractable(true);
        return;
    }
    _canvasGroup->SetAlpha(0);
    ui::TweenPresetExtensions::DOFade(*_canvasGroup, 1, ShowTime).SetUpdate(true).SetId(TweenId(this));
    Ref<HeroRaidStartScreen> self(this);
    DOScale(_canvasGroup->GetTransform(), 1.0f, ShowTime)
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .SetId(TweenId(this))
        .OnComplete([self] {
            // A close that has already begun must not become interactive again.
            if (self && !self->_closing) self->SetInteractable(true);
        });
}

void HeroRaidStartScreen::Close(Result result) {
    // The first call wins: once _closing is set, later presses change neither the result nor the
    // animation.
    if (_closing || !_screenHandle) return;
    _closing = true;
    ClosingStarted();
    // The opening tweens must go before the closing ones are made, because both use the same id
    // and drive the same alpha and scale.
    Tweening::Kill(TweenId(this));
    if (!_canvasGroup) {
        UIScreen::Close(result);
        return;
    }
    ui::TweenPresetExtensions::DOFade(*_canvasGroup, 0, ShowTime)
        .SetEase(Ease::OutExpo)
        .SetUpdate(true)
        .SetId(TweenId(this));
    // The panel's fade runs beside this sequence. With a shade the sequence takes twice ShowTime,
    // 0.4 s: the shade fades first, then the panel, by now transparent, shrinks.
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(this)).SetUpdate(true);
    if (_shade) sequence.Append(ui::TweenPresetExtensions::DOFade(*_shade, 0, ShowTime));
    sequence.Append(DOScale(_canvasGroup->GetTransform(), 0.0f, ShowTime));
    Ref<HeroRaidStartScreen> self(this);
    sequence.OnComplete([self, result] {
        // The qualified call reaches the base class directly; the override would return at once
        // because _closing is set.
        if (self && self->_screenHandle) self->UIScreen::Close(result);
    });
}

void HeroRaidStartScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (Interactable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void HeroRaidStartScreen::OnInfoButtonPressed() {
    // A screen set in code takes precedence over the scene's component. The cast gives null for a
    // missing component and for one that doesn't implement the interface, so both end in the log.
    IHeroRaidInfoScreen* info =
        _infoScreen ? _infoScreen : dynamic_cast<IHeroRaidInfoScreen*>(_heroRaidInfoScreen.Get());
    if (!info) {
        Debug::LogError("HeroRaidStartScreen: no hero raid information screen is named in the scene.");
        return;
    }
    info->Show();
}

void HeroRaidStartScreen::OnDestroy() {
    for (auto& [button, id] : _clicks)
        if (ui::NimboButton* live = button.Get()) live->RemoveOnClick(id);
    _clicks.clear();
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

// ---- the portal ----

session::travel::IGateServices& HeroRaidPortalEnteringScreenTrigger::Services() const {
    return _services ? *_services : session::travel::BaseGate::Services();
}

void HeroRaidPortalEnteringScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    // With this screen already open nothing happens, not even the vibration; with a different one
    // open the portal vibrates but shows nothing.
    if (ui::UIScreenLayout::FindScreen<HeroRaidStartScreen>()) return;
    PlayPortalVibration(_hapticFeedbackType);
    if (!ui::UIScreenLayout::Screens().empty()) return;
    const int level = RaidNumber();
    Ref<HeroRaidPortalEnteringScreenTrigger> self(this);
    HeroRaidStartScreen::Show(level, [self](HeroRaidStartResult result) {
        if (!self) return;
        if (result.IsEntered) {
            self->StartRaid();
            return;
        }
        if (self->_hints) self->_hints->PostProcessResult(result.HintResult);
    });
}

int HeroRaidPortalEnteringScreenTrigger::RaidNumber() {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    // Without a save group the index counts as 0, which makes the raid number 1.
    return (world ? world->SpecialArenaLevelIndex() : 0) + 1;
}

void HeroRaidPortalEnteringScreenTrigger::StartRaid() {
    Ref<HeroRaidPortalEnteringScreenTrigger> self(this);
    Services().ShowInterstitial(InterstitialPlacement, [self] {
        if (!self) return;
        // The entry is recorded before the arena is looked up, so it is recorded even when no
        // arena is found. The return point is stored before the restart, while the save still
        // names the place being left.
        RecordEntryWithoutSelection();
        const std::string scene = ArenaSceneFor(settings::EnemyLevelMode::SpecialRaid);
        if (scene.empty()) return;
        StoreReturnPoint(self->_returnPoint.Get(), "HeroRaidPortalEnteringScreenTrigger");
        RestartOnArena(scene, settings::EnemyLevelMode::SpecialRaid, self->Services());
        TrackIslandExit();
    });
}

}  // namespace wf::caves

// Templates name components by these strings, so renaming one breaks the data that uses it.
WF_COMPONENT(wf::caves::HeroRaidStartScreen, "HeroRaidStartScreen");
WF_COMPONENT(wf::caves::HeroRaidPortalEnteringScreenTrigger, "HeroRaidPortalEnteringScreenTrigger");
