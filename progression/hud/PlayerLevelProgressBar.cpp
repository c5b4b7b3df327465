/*
 * Shows the player's level, XP counter and fill, either as a live HUD bar or as a display
 * elsewhere that reads the save when enabled; _isLevelHUD chooses between them. On the HUD,
 * PlayerXPUpdated leads to UpdateXP, which compares the old and new levels and gives PlayLevelFill
 * a plan of callbacks to animate. The HUD bar also stays hidden until the player's attack power
 * upgrade has a level. Unanimated updates write the level, the counter and the fill directly.
 */
#include "progression/hud/PlayerLevelProgressBar.h"

#include <algorithm>
#include <optional>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "progression/ProgressionRules.h"
#include "progression/hud/LevelFill.h"
#include "settings/GameSettings.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::progression {

namespace {

std::shared_ptr<storage::SaveExperienceMembers> Experience() {
    return storage::SaveGroup<storage::SaveExperienceMembers>();
}

// Without settings the level is 1 and PlayerLevelStart gives 0, so the bar can still be drawn.
int PlayerLevel(int xp) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return gameSettings ? gameSettings->GetPlayerLevelForXP(xp) : 1;
}

// The XP at which the level begins.
int PlayerLevelStart(int level) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return gameSettings ? gameSettings->GetXPForPlayerLevel(level) : 0;
}

}  // namespace

void PlayerLevelProgressBar::SetParts(const Parts& parts) {
    _levelCounter.Reset(parts.levelCounter);
    _plainLevelCounter.Reset(parts.plainLevelCounter);
    _xpProgress.Reset(parts.xpProgress);
    _xpProgressTemp.Reset(parts.xpProgressTemp);
    _overlay.Reset(parts.overlay);
    _xpCounter.Reset(parts.xpCounter);
    _isLevelHUD = parts.isLevelHUD;
}

void PlayerLevelProgressBar::SetProgress(float value) {
    if (_xpProgress) _xpProgress->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void PlayerLevelProgressBar::SetTextProgress(int value) {
    _currentXPText = value;
    if (_xpCounter) _xpCounter->SetText(LevelCounterText(value, _nextXP));
}

void PlayerLevelProgressBar::DeferredCreate() {
    if (!_isLevelHUD) return;
    settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings) return;
    // The descriptor belongs to the settings; the bar keeps a plain pointer and clears it on
    // destruction.
    _descriptor = &gameSettings->GetUpgradeDescriptor(settings::UpgradeType::PlayerAttackPower, "");
    // Connected before the object may be switched off below, and held until destruction instead of
    // being dropped on disable, because the hidden bar needs this event to appear.
    _upgradeApplied = _descriptor->UpgradeApplied().Connect([this] { OnUpgradeApplied(); });
    if (_descriptor->CurrentLevel() == 0) GetGameObject().SetActive(false);
}

void PlayerLevelProgressBar::OnUpgradeApplied() {
    GetGameObject().SetActive(true);
}

void PlayerLevelProgressBar::DeferredEnable() {
    auto save = Experience();
    if (!save) return;
    if (_isLevelHUD)
        _xpUpdated = save->PlayerXPUpdated.Connect(
            [this](int xp, int, int, std::optional<Vector3>) { UpdateXP(xp, _isLevelHUD); });
    // The XP handler is dropped on disable, so XP gained meanwhile is picked up here, without
    // animation. Off the HUD this is the display's one source of XP, and it changes at the next
    // enable.
    UpdateXP(save->PlayerXP(), false);
}

void PlayerLevelProgressBar::DeferredDisable() {
    _xpUpdated = {};
}

void PlayerLevelProgressBar::DeferredDestroy() {
    _xpUpdated = {};
    _upgradeApplied = {};
    _descriptor = nullptr;
    _progressTween.Kill();
    _textProgressTween.Kill();
    if (_xpProgressTemp) Tweening::Kill(_xpProgressTemp.Get());
    Tweening::Kill(this);
}

// The HUD shows the bare number; elsewhere it is put into a fixed format, with the invariant
// culture so that the result doesn't depend on the language.
std::string PlayerLevelProgressBar::LevelArgument(int level) const {
    return _isLevelHUD ? std::to_string(level) : Format(CultureInfo::Invariant(), kOffHudLevelFormat, level);
}

void PlayerLevelProgressBar::UpdateLevelValue(int level) {
    if (services::LocalizedTextModule* counter = _levelCounter.Get()) {
        const std::string argument = LevelArgument(level);
        // The module may run the formatter again later, for example for another culture, so the
        // argument is captured by value. A null culture falls back to the invariant one.
        counter->SetFormatter([argument](services::CultureRef culture, const std::string& text) {
            return FormatOrRaw(culture ? *culture : CultureInfo::Invariant(), text, "Player level",
                               {argument});
        });
        return;
    }
    // The plain counter is used when there is no localized one; LevelText follows the same order.
    if (_plainLevelCounter) _plainLevelCounter->SetText(std::to_string(level));
}

std::string PlayerLevelProgressBar::LevelText() const {
    if (_levelCounter)
        if (const Text* text = _levelCounter->GetGameObject().GetComponent<Text>()) return text->GetText();
    return PlainLevelText();
}

// A level ends where the next begins. If level 2 begins at 100 and level 3 at 250, then 130 XP is
// 30 of 150, or 0.2 of the way.
float PlayerLevelProgressBar::FillAmountByXP(int xp) {
    const int level = PlayerLevel(xp);
    return LevelFraction(xp, PlayerLevelStart(level), PlayerLevelStart(level + 1));
}

void PlayerLevelProgressBar::UpdateTextProgress(bool animated) {
    UpdateAnimatedTextProgress(_xp, animated, LevelFillTimings::kCounter);
}

void PlayerLevelProgressBar::UpdateAnimatedTextProgress(int value, bool isAnimated, float duration) {
    TweenBarText(*this, value, _textProgressTween, isAnimated, duration);
}

void PlayerLevelProgressBar::UpdateAnimatedProgress(float value, bool isAnimated, float duration) {
    TweenBarFill(*this, value, _progressTween, isAnimated, duration);
}

void PlayerLevelProgressBar::UpdateXP(int value, bool animated) {
    // Stops what an earlier gain still runs on the preview fill before new values are written.
    if (_xpProgressTemp) Tweening::Kill(_xpProgressTemp.Get());
    if (!animated) {
        _xp = value;
        const int level = PlayerLevel(value);
        UpdateLevelValue(level);
        // Set before the counter is written, since the counter text includes it.
        _nextXP = PlayerLevelStart(level + 1);
        UpdateAnimatedTextProgress(_xp, false, 0);
        SetProgress(FillAmountByXP(value));
        return;
    }
    if (value == _xp) return;
    const int from = PlayerLevel(_xp);
    const int to = PlayerLevel(value);
    // On a level change the old level and its end stay on display until switchLevel runs. With
    // starts at 100, 250 and 450, going from 200 to 300 XP keeps 250 as the end first and then
    // shows 450.
    _nextXP = PlayerLevelStart(from + 1);
    UpdateLevelValue(from);
    _xp = value;
    // A fall to a lower level has no animation: the bar shows the new state at once.
    if (to < from) {
        // _xp is already the new value, so an animated call would return at the equality test
        // above.
        UpdateXP(value, false);
        return;
    }
    Ref<PlayerLevelProgressBar> self(this);
    LevelFillPlan plan;
    BindBarFills(plan, *this, _xpProgressTemp.Get());
    plan.overlay = _overlay.Get();
    // The whole object pulses, and the plan gets no particle callbacks.
    plan.pulse = &GetTransform();
    plan.levelUp = from < to;
    plan.target = FillAmountByXP(value);
    plan.countUp = [self] {
        if (self) self->UpdateTextProgress(true);
    };
    // Empties the preview and sets the new fill, level and end, then writes the counter at once so
    // that it shows the new end.
    plan.switchLevel = [self, to, value] {
        if (!self) return;
        if (self->_xpProgressTemp) self->_xpProgressTemp->SetFillAmount(0);
        self->SetProgress(FillAmountByXP(value));
        self->UpdateLevelValue(to);
        self->_nextXP = PlayerLevelStart(to + 1);
        self->UpdateAnimatedTextProgress(self->_xp, false, 0);
    };
    PlayLevelFill(plan);
}

// Goes through the save, so the HUD bar redraws by way of PlayerXPUpdated like any other gain.
void PlayerLevelProgressBar::Add100XP() {
    if (auto save = Experience()) save->AddPlayerXP(100);
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::PlayerLevelProgressBar, "PlayerLevelProgressBar");
