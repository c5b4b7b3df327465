/*
 * Lets the player put common and special glyphs into slots before an arena and previews the reward
 * they bring. OnLoaded takes back glyphs held by the arena storage, fills slots with them and
 * wires the events. A slot press then runs through OnGlyphSlotPressed, by way of the picker
 * routine when both kinds are left, to UpdateVisuals, which refreshes counts, texts and rewards.
 * The active and left counts are working figures: pressing slots leaves the storages alone, and
 * OnEnterButtonPressed moves the placed glyphs to the arena storage. The _closing flag keeps the
 * screen from closing twice.
 */
#include "caves/raids/GlyphSelectionScreen.h"

#include <exception>

#include "caves/raids/ArenaEntry.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "missions/tutorial/TutorialMessage.h"
#include "missions/tutorial/TutorialShade.h"
#include "scene/helpers/Helpers.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/hud/HudManager.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/palette/Palette.h"

namespace wf::caves {

namespace {

using RT = settings::ResourceType;
using State = GlyphSlot::State;

// Seconds a reward counter takes to grow; the tutorial grows the enter button at the same pace, so
// a change here affects both.
constexpr float RewardShowDuration = 0.2f;
constexpr float GlowFadeDuration = 0.3f;

std::string Localized(const char* key) {
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (localization.HasLocalizedString(key)) return localization.GetLocalizedString(key);
    } catch (const std::exception&) {
        // The key stands in for a text the service cannot give.
    }
    return key;
}

Color CounterRed() {
    const ui::Palette* palette = ui::Palette::Instance();
    return palette ? palette->CounterRed : ui::Palette().CounterRed;
}

template <class T>
T* ImplementedBy(const Ref<Component>& named) {
    // The cast gives null both for an empty reference and for a component that does not implement
    // the interface, so callers need only one test.
    return dynamic_cast<T*>(named.Get());
}

}  // namespace

// ---- opening ----

void GlyphSelectionScreen::OnLoaded(ui::NoValue parameters) {
    if (const auto* gameSettings = settings::GameSettings::Instance()) {
        _defaultReward = gameSettings->DefaultArenaReward();
        _commonGlyphReward = gameSettings->BaseGlyphArenaReward();
        _specialGlyphReward = gameSettings->SpecialGlyphArenaReward();
    }

    // Glyphs left at the portal by an arena that never reached its chest come back, shown as placed.
    int common = 0, special = 0;
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>()) {
        common = storages->GetResource(ArenaStorage, RT::GlyphCommon);
        special = storages->GetResource(ArenaStorage, RT::GlyphSpecial);
        // The amounts were read into common and special first, so the same figures are added to
        // the player and taken from the arena, and the total stays unchanged.
        storages->AddResource(PlayerStorage, RT::GlyphCommon, common, Placement);
        storages->AddResource(PlayerStorage, RT::GlyphSpecial, special, Placement);
        storages->RemoveResource(ArenaStorage, RT::GlyphCommon, common, Placement);
        storages->RemoveResource(ArenaStorage, RT::GlyphSpecial, special, Placement);
        // Read after the transfer, so the returned glyphs are included; the slot loop below then
        // takes off those it places. With 5 common glyphs at the player and 2 at the arena, this
        // reads 7, and two filled slots bring it back to 5 left and 2 active.
        _commonGlyphsLeft = storages->GetResource(PlayerStorage, RT::GlyphCommon);
        _specialGlyphsLeft = storages->GetResource(PlayerStorage, RT::GlyphSpecial);
    }

    for (auto [button, handler] :
         {std::pair{_enterButton.Get(), &GlyphSelectionScreen::OnEnterButtonPressed},
          std::pair{_closeButton.Get(), &GlyphSelectionScreen::HideAllHintsAndClose},
          std::pair{_hintButton.Get(), &GlyphSelectionScreen::OnHintButtonClicked}}) {
        // The button is kept together with its subscription id because OnDestroy needs both to
        // remove the handler.
        if (button)
            _clicks.emplace_back(Ref<ui::NimboButton>(button),
                                 button->AddOnClick([this, handler] { (this->*handler)(); }));
    }

    for (auto* ring : {&_glyphs, &_glyphs7}) {
        for (const Ref<GlyphSlot>& ref : *ring) {
            GlyphSlot* slot = ref.Get();
            if (!slot) continue;
            _connections.push_back(
                slot->Pressed.Connect([this](GlyphSlot& pressed) { OnGlyphSlotPressed(pressed); }));
            _connections.push_back(slot->TrailActivated.Connect([this] { OnTrailActivated(); }));
            // Special glyphs go in before common ones, and the main ring fills before the extra
            // one: 1 special and 2 common give special, common, common in the first three slots.
            // Glyphs beyond the number of slots simply remain in the left counts, as they are
            // already back in the player's storage.
            if (special >= 1) {
                slot->Init(State::Special);
                SetActiveSpecialGlyphs(_activeSpecialGlyphs + 1);
                --_specialGlyphsLeft;
                --special;
            } else if (common >= 1) {
                slot->Init(State::Common);
                SetActiveCommonGlyphs(_activeCommonGlyphs + 1);
                --_commonGlyphsLeft;
                --common;
            } else {
                slot->Init(State::None);
            }
        }
    }
    if (TotalActiveGlyphs() == 0) DeactivateCenterGlow();

    UpdateRewards();
    // The localized pattern is fetched once and kept; UpdateGlyphsText formats it anew on each
    // change, so it has to be set before the first call.
    _glyphTextSource = Localized(TotalGlyphsKey);
    UpdateGlyphsText();
    // The layout is rebuilt after the text is set, so that it measures the final text.
    if (_glyphsBase) LayoutRebuilder::ForceRebuildLayoutImmediate(*_glyphsBase);

    // The framework's part makes the screen take input; the tutorial, which holds the input at first,
    // starts after it so that its hold is not undone.
    UIScreen::OnLoaded(parameters);
    StartRoutine(TutorialRoutine());
}

// ---- counts and the slot rules ----

void GlyphSelectionScreen::SetActiveCommonGlyphs(int value) {
    _activeCommonGlyphs = value;
    Check7Glyphs();
}

void GlyphSelectionScreen::SetActiveSpecialGlyphs(int value) {
    _activeSpecialGlyphs = value;
    Check7Glyphs();
}

// Runs after each change of an active count. Without settings, or with the seven glyph option off,
// it returns early and leaves rings and texts as they are. Otherwise 2 glyphs keep the extra ring
// hidden, 3 leave both rings open to presses, and from 4 on the main ring's buttons are off, so
// its glyphs can be taken back only once the extra ring has brought the total down to 3.
void GlyphSelectionScreen::Check7Glyphs() {
    const auto* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings || !gameSettings->Is7GlyphsEnabled()) return;
    const int total = TotalActiveGlyphs();
    const bool extra = total >= 3;
    if (_glyph7Base) _glyph7Base->SetActive(extra);
    if (_glyphTextInfo) _glyphTextInfo->SetActive(!extra);
    if (_glyphText) _glyphText->gameObject()->SetActive(!extra);
    if (_glyphTextDelta) _glyphTextDelta->SetActive(!extra);
    SetExtraRingButtons(extra);
    // The extra ring opens with the third glyph; the main ring locks only with the fourth.
    SetMainRingButtons(total < 4);
}

void GlyphSelectionScreen::SetMainRingButtons(bool enabled) {
    for (const Ref<GlyphSlot>& slot : _glyphs)
        if (slot) slot->SetButtonEnable(enabled);
}

void GlyphSelectionScreen::SetExtraRingButtons(bool enabled) {
    for (const Ref<GlyphSlot>& slot : _glyphs7)
        if (slot) slot->SetButtonEnable(enabled);
}

// Moves one glyph of the kind from left to active, so the sum of the two stays the same. The slot
// itself is not touched; the caller follows with UpdateVisuals. None changes nothing, which the
// picker routine relies on when the picker is closed.
void GlyphSelectionScreen::ReserveGlyph(State state) {
    if (state == State::Common) {
        --_commonGlyphsLeft;
        SetActiveCommonGlyphs(_activeCommonGlyphs + 1);
        if (_commonGlyphCounter) scene::Helpers::Bounce(*_commonGlyphCounter);
    } else if (state == State::Special) {
        --_specialGlyphsLeft;
        SetActiveSpecialGlyphs(_activeSpecialGlyphs + 1);
        if (_specialGlyphCounter) scene::Helpers::Bounce(*_specialGlyphCounter);
    }
}

// The reverse of ReserveGlyph, called while the slot still shows the glyph, since the slot's old
// state tells which count to raise.
void GlyphSelectionScreen::FreeGlyph(State state) {
    if (state == State::Common) {
        ++_commonGlyphsLeft;
        SetActiveCommonGlyphs(_activeCommonGlyphs - 1);
    } else if (state == State::Special) {
        ++_specialGlyphsLeft;
        SetActiveSpecialGlyphs(_activeSpecialGlyphs - 1);
    }
}

// ---- slots ----

void GlyphSelectionScreen::OnGlyphSlotPressed(GlyphSlot& slot) {
    // Stays None for a filled slot: a press there gives the glyph back and empties the slot.
    State next = State::None;
    const State current = slot.CurrentState();
    if (current == State::Common || current == State::Special) {
        FreeGlyph(current);
    } else if (_specialGlyphsLeft < 1 && _commonGlyphsLeft < 1) {
        // Nothing is left to place, so both counters bounce and the hint opens, while the slot
        // keeps its state.
        if (_commonGlyphCounter) scene::Helpers::Bounce(*_commonGlyphCounter);
        if (_specialGlyphCounter) scene::Helpers::Bounce(*_specialGlyphCounter);
        ShowGlyphsHint();
        return;
    } else if (_specialGlyphsLeft >= 1 && _commonGlyphsLeft > 0) {
        // With both kinds left the player has to choose. The routine reserves the glyph and
        // updates the slot later, and returning here keeps the update at the end from setting the
        // slot to None meanwhile.
        StartRoutine(SelectionRoutine(Ref<GlyphSlot>(&slot)));
        return;
    } else {
        // Exactly one kind is left at this point, because the branches above took the cases of
        // none and of both.
        next = _specialGlyphsLeft >= 1 ? State::Special : State::Common;
        ReserveGlyph(next);
    }
    UpdateVisuals(slot, next);
}

Routine GlyphSelectionScreen::SelectionRoutine(Ref<GlyphSlot> slot) {
    GlyphSelector* selector = _glyphSelector.Get();
    if (!selector || !slot) co_return;
    // The choice lives in shared memory because the event handler and the wait condition both hold
    // it. An empty optional means no answer yet, which differs from an answer of None.
    auto chosen = std::make_shared<std::optional<RT>>();
    // Connected before the picker is shown, so that no answer can be missed.
    EventConnection selection = selector->ResourceSelected.Connect([chosen](RT type) { *chosen = type; });
    selector->Show(slot->GetTransform().Position());
    WaitUntil arrived([chosen] { return chosen->has_value(); });
    co_await std::move(arrived);
    // One answer is enough, so the subscription is dropped as soon as the wait ends.
    selection = EventConnection();
    // The first dereference reaches the optional, the second its value, which the wait has made
    // sure is there.
    const RT value = **chosen;
    const State state = value == RT::GlyphCommon    ? State::Common
                        : value == RT::GlyphSpecial ? State::Special
                                                    : State::None;
    ReserveGlyph(state);
    // A closed picker leaves the slot as it was.
    if (value != RT::None && slot) UpdateVisuals(*slot, state);
}

// Sets the slot, then recounts both rings, so the active counts follow what the slots show. The
// left counts are not recomputed here: ReserveGlyph or FreeGlyph must have adjusted them before
// this call.
void GlyphSelectionScreen::UpdateVisuals(GlyphSlot& slot, State state) {
    slot.SetState(state);
    auto count = [this](State kind) {
        int n = 0;
        for (auto* ring : {&_glyphs, &_glyphs7})
            for (const Ref<GlyphSlot>& s : *ring)
                if (s && s->CurrentState() == kind) ++n;
        return n;
    };
    SetActiveCommonGlyphs(count(State::Common));
    SetActiveSpecialGlyphs(count(State::Special));
    UpdateGlyphsText();
    UpdateRewards();
    // The rest applies only when the last glyph has just been taken out, and fades the centre
    // glow.
    if (TotalActiveGlyphs() != 0) return;
    slot.FillProgressSetter(0.8f);
    if (Image* glow = _centerGlow.Get()) {
        // The tween can finish after the screen is gone, so its callbacks test their references
        // instead of using bare pointers.
        Ref<GlyphSelectionScreen> self(this);
        Tweening::ToAlpha([glow = Ref<Image>(glow)] { return glow ? glow->GetColor() : Color{}; },
                          [glow = Ref<Image>(glow)](Color c) {
                              if (glow) glow->SetColor(c);
                          },
                          0.0f, GlowFadeDuration)
            .SetEase(Ease::OutSine)
            .SetId(TweenId(glow))
            .OnComplete([self] {
                if (self) self->DeactivateCenterGlow();
            });
    }
}

// ---- the centre glow ----

void GlyphSelectionScreen::OnTrailActivated() {
    Image* glow = _centerGlow.Get();
    const int total = TotalActiveGlyphs();
    if (!glow || total == 0) return;
    // The first glyph switches the glow on with its own entrance; further glyphs only make the
    // visible glow bounce.
    if (total == 1) {
        glow->gameObject()->SetActive(true);
        ui::TweenPresetExtensions::DOShowBounce(*glow, 0.3f, 1.5f);
        return;
    }
    // The scale is put back to 1 first, so a bounce that begins during an earlier one does not
    // start from a stretched size.
    glow->GetTransform().SetLocalScale(Vector3{1, 1, 1});
    ui::TweenPresetExtensions::DOBounce(glow->GetTransform(), 1.0f, 1.3f, 0.25f, 0.5f, 0.06f)
        .SetId(TweenId(glow));
}

void GlyphSelectionScreen::DeactivateCenterGlow() {
    if (_centerGlow) _centerGlow->gameObject()->SetActive(false);
}

// ---- the reward preview and texts ----

lark::MinMaxInt GlyphSelectionScreen::SphereRange() const {
    // The base reward plus each kind's bonus times its placed count. If the base were 10, a common
    // glyph 2 and a special one 5, two common and one special would give 10 + 4 + 5 = 19. Dust and
    // runes are worked out the same way.
    return _defaultReward.SphereCount() + _commonGlyphReward.SphereCount() * _activeCommonGlyphs +
           _specialGlyphReward.SphereCount() * _activeSpecialGlyphs;
}

lark::MinMaxInt GlyphSelectionScreen::DustRange() const {
    return _defaultReward.DustCount() + _commonGlyphReward.DustCount() * _activeCommonGlyphs +
           _specialGlyphReward.DustCount() * _activeSpecialGlyphs;
}

lark::MinMaxInt GlyphSelectionScreen::RuneRange() const {
    return _defaultReward.RuneCount() + _commonGlyphReward.RuneCount() * _activeCommonGlyphs +
           _specialGlyphReward.RuneCount() * _activeSpecialGlyphs;
}

void GlyphSelectionScreen::UpdateRewards() {
    // A run still in progress is stopped first; otherwise two routines would show and scale the
    // same counters with different figures.
    StopRoutine(_rewardRoutine);
    _rewardRoutine = StartRoutine(UpdateRewardsRoutine());
}

Routine GlyphSelectionScreen::UpdateRewardsRoutine() {
    // The ranges are worked out once per run, so changed counts reach the preview only through a
    // new call of UpdateRewards.
    const std::pair<ui::VisibleCounterView*, lark::MinMaxInt> counters[] = {
        {_spheresCounter.Get(), SphereRange()},
        {_dustCounter.Get(), DustRange()},
        {_runesCounter.Get(), RuneRange()}};
    // All counters are hidden and given their new ranges before the first one appears, so no old
    // figure stays on view while the others grow.
    for (auto [counter, range] : counters) {
        if (!counter) continue;
        counter->GetTransform().SetLocalScale(Vector3{0, 0, 0});
        counter->GetGameObject().SetActive(false);
        counter->SetCounter(range);
    }
    // One after the other; a range of different bounds keeps its counter hidden.
    for (auto [counter, range] : counters) {
        // A range of 4 to 4 is shown; 0 to 0 fails the first test on Min, and 3 to 5 fails the
        // comparison of the bounds.
        if (counter && range.Min > 0 && range.Min == range.Max) {
            counter->GetGameObject().SetActive(true);
            Tween grow = DOScale(counter->GetTransform(), 1.0f, RewardShowDuration);
            grow.SetUpdate(true).SetId(TweenId(this));
            // IsActive is tested as well as IsComplete, so a tween that is killed midway ends the
            // wait instead of holding the routine.
            WaitWhile running([grow] { return grow.IsActive() && !grow.IsComplete(); });
            co_await std::move(running);
        } else {
            co_await NextFrame{};
        }
    }
}

void GlyphSelectionScreen::UpdateGlyphsText() {
    if (_glyphText) _glyphText->SetText(Format(_glyphTextSource, TotalActiveGlyphs()));
    // The figure shown is what remains after the placed glyphs are taken off, not the amount in
    // storage, which still includes them. It turns red at zero.
    for (auto [texts, left] : {std::pair{&_commonGlyphCounters, _commonGlyphsLeft},
                               std::pair{&_specialGlyphCounters, _specialGlyphsLeft}}) {
        for (const Ref<wf::Text>& text : *texts) {
            if (!text) continue;
            text->SetText(std::to_string(left));
            text->SetColor(left != 0 ? Color{1, 1, 1, 1} : CounterRed());
        }
    }
}

// ---- buttons ----

void GlyphSelectionScreen::OnEnterButtonPressed() {
    // While the transit shadow runs the screen still exists, and a second press would move the
    // glyphs to the arena storage again.
    if (_closing) return;
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>()) {
        for (auto [type, count] : {std::pair{RT::GlyphCommon, _activeCommonGlyphs},
                                   std::pair{RT::GlyphSpecial, _activeSpecialGlyphs}}) {
            if (count <= 0) continue;
            storages->RemoveResource(PlayerStorage, type, count, Placement);
            storages->AddResource(ArenaStorage, type, count, Placement);
        }
    }
    HideAllHints();
    // A selection given to the screen takes precedence over the game's own.
    IDungeonSelection& dungeons = _dungeonSelection ? *_dungeonSelection : GameDungeonSelection();
    if (dungeons.DungeonSelectionAvailable()) {
        // Set by hand because the callback below closes through UIScreen directly; CloseOnce would
        // see the flag and return without closing.
        _closing = true;
        Ref<GlyphSelectionScreen> self(this);
        ui::HudManager::Instance().ShowTransitShadow(
            [self] {
                // The callback may come when the screen is destroyed or already closed, so both
                // the reference and the handle are tested.
                if (self && self->_screenHandle)
                    self->UIScreen::Close(Result{true, ResourceHintResult::None});
            },
            0);
        return;
    }
    CloseOnce(Result{true, ResourceHintResult::None});
}

void GlyphSelectionScreen::OnHintButtonClicked() {
    IGlyphInfoScreen* info = InfoScreen();
    if (!info) {
        Debug::LogWarning("GlyphSelectionScreen: no glyph information screen to open.");
        return;
    }
    Ref<GlyphSelectionScreen> self(this);
    // The glyphs hint follows when the information screen calls back, provided this screen still
    // exists.
    info->Show([self] {
        if (self) self->ShowGlyphsHint();
    });
}

void GlyphSelectionScreen::ShowGlyphsHint() {
    IGlyphsHint* hint = Hint();
    if (!hint) {
        // The scene names no glyphs hint (designer data): the press shows nothing.
        Debug::LogWarning("GlyphSelectionScreen: no glyphs hint to show.");
        return;
    }
    Ref<GlyphSelectionScreen> self(this);
    hint->Show([self](ResourceHintResult result) {
        // A result of None keeps the selection open. Any other result closes it with false,
        // meaning that the arena is not entered, and passes the hint's result on to whoever opened
        // the screen.
        if (self && result != ResourceHintResult::None) self->CloseOnce(Result{false, result});
    });
}

void GlyphSelectionScreen::HideAllHintsAndClose() {
    HideAllHints();
    Close();
}

void GlyphSelectionScreen::Close(Result result) {
    // Callers that use the general Close pass through the same guard as the buttons.
    CloseOnce(result);
}

// The flag is set before the base call, so a nested request to close returns at the first test.
// The base method has to be named explicitly: a plain Close would lead back here, find the flag
// set and never close the screen.
void GlyphSelectionScreen::CloseOnce(Result result) {
    if (_closing || !_screenHandle) return;
    _closing = true;
    UIScreen::Close(result);
}

void GlyphSelectionScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // During the tutorial's opening hold, or once closing has begun, the press is suppressed
    // instead of closing the screen.
    if (Interactable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void GlyphSelectionScreen::HideAllHints() {
    if (auto* tutorial = missions::TutorialController::Current()) tutorial->HideAll();
}

IGlyphInfoScreen* GlyphSelectionScreen::InfoScreen() const {
    // An implementation set directly wins over the component named in the scene; the result is
    // null when neither provides one.
    return _infoScreen ? _infoScreen : ImplementedBy<IGlyphInfoScreen>(_glyphInfoScreen);
}

IGlyphsHint* GlyphSelectionScreen::Hint() const {
    return _hint ? _hint : ImplementedBy<IGlyphsHint>(_glyphsHint);
}

// ---- the first special glyph ----

Routine GlyphSelectionScreen::TutorialRoutine() {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    // Runs only for a player who owns a special glyph and has not completed the action. The
    // storage amount is used rather than the left count, so a special glyph that OnLoaded has
    // already put into a slot counts too.
    if (!storages || !missions || storages->GetResource(PlayerStorage, RT::GlyphSpecial) <= 0 ||
        missions->IsMissionActionCompleted(UseSpecialGlyph))
        co_return;
    SetInteractable(false);
    co_await WaitForSecondsRealtime{0.2f};

    SetInteractable(true);
    // The rewards are hidden by alpha and the enter button by zero scale, which also leaves it
    // nothing to press. Both are brought back further down, once a glyph is placed.
    if (_rewardsContent) _rewardsContent->SetAlpha(0);
    if (_enterButton) _enterButton->GetTransform().SetLocalScale(Vector3{0, 0, 0});
    HideAllHints();
    missions::TutorialController* tutorial = missions::TutorialController::Current();
    if (tutorial && tutorial->Shade() && _specialGlyphCounter) {
        auto binding = std::make_shared<missions::TutorialShade::BindToRectTransform>();
        binding->Target.Reset(dynamic_cast<RectTransform*>(_specialGlyphCounter.Get()));
        binding->Delay = 0.1f;
        binding->Alpha = 0.85f;
        missions::TutorialShadeExtensions::ShowBindedToRectTransform(*tutorial->Shade(), binding);
    }
    missions::TutorialMessage* message =
        missions::TutorialMessage::Create(Localized(TutorialMessageKey), false);
    // Held by reference because the message may be destroyed by something else during the wait; it
    // is tested before Destroy.
    Ref<missions::TutorialMessage> messageRef(message);
    co_await WaitForSecondsRealtime{2.5f};

    if (messageRef) messageRef->Destroy();
    HideAllHints();
    co_await WaitForSecondsRealtime{0.2f};

    // The controller is looked up again after each wait, since the earlier pointer may no longer
    // be valid.
    tutorial = missions::TutorialController::Current();
    if (tutorial && tutorial->GetClickTutorial() && !_glyphs.empty() && _glyphs[0])
        missions::ClickTutorialExtensions::ShowBindedToUiObject(
            *tutorial->GetClickTutorial(), &_glyphs[0]->GetTransform(), Vector3{0, -30, 0}, 0);
    // Waits until one of the first three main slots holds a glyph of either kind. A slot already
    // filled by OnLoaded ends the wait at once.
    WaitWhile empty([this] {
        for (std::size_t i = 0; i < 3 && i < _glyphs.size(); ++i)
            if (_glyphs[i] && _glyphs[i]->CurrentState() != State::None) return false;
        return true;
    });
    co_await std::move(empty);

    if (_rewardsContent) _rewardsContent->SetAlpha(1);
    // Locks the main ring so that the placed glyph stays while the tutorial turns to the enter
    // button.
    SetMainRingButtons(false);
    HideAllHints();
    co_await WaitForSecondsRealtime{1.0f};

    if (_enterButton) {
        // Grows the button back from the zero scale set at the start of the tutorial.
        Tween grow = DOScale(_enterButton->GetTransform(), 1.0f, RewardShowDuration);
        grow.SetUpdate(true).SetId(TweenId(this));
        WaitWhile running([grow] { return grow.IsActive() && !grow.IsComplete(); });
        co_await std::move(running);
    }

    tutorial = missions::TutorialController::Current();
    if (tutorial && tutorial->GetClickTutorial() && _enterButton)
        missions::ClickTutorialExtensions::ShowBindedToUiObject(
            *tutorial->GetClickTutorial(), &_enterButton->GetTransform(), Vector3{0, -40, 0}, 0);
    if (_enterButton) {
        // The id is known only after AddOnClick returns, yet the handler needs it to remove
        // itself, so both share it through a pointer.
        auto once = std::make_shared<SubscriptionId>(0);
        Ref<ui::NimboButton> button = _enterButton;
        *once = _enterButton->AddOnClick([button, once] {
            if (button) button->RemoveOnClick(*once);
            if (auto* current = missions::TutorialController::Current()) current->HideAll();
            // Completing the action is what stops the tutorial from running again. It happens on
            // the enter press, so a player who leaves by another way sees the tutorial the next
            // time.
            if (auto save = storage::SaveGroup<storage::SaveMissionMembers>())
                save->CompleteMissionAction(UseSpecialGlyph);
        });
    }
}

// ---- teardown ----

void GlyphSelectionScreen::OnDestroy() {
    // Event connections and click handlers capture this screen, so they are released before the
    // base teardown. A button that is already gone gives null and is skipped.
    _connections.clear();
    for (auto& [button, id] : _clicks)
        if (ui::NimboButton* live = button.Get()) live->RemoveOnClick(id);
    _clicks.clear();
    UIScreen::OnDestroy();
    // The glow's tweens were started under the id of the glow image, so killing by that id ends
    // them without a stored handle.
    if (_centerGlow) Tweening::Kill(TweenId(_centerGlow.Get()));
    if (_commonGlyphCounter) Tweening::Kill(TweenId(_commonGlyphCounter.Get()));
    if (_specialGlyphCounter) Tweening::Kill(TweenId(_specialGlyphCounter.Get()));
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::GlyphSelectionScreen, "GlyphSelectionScreen");
