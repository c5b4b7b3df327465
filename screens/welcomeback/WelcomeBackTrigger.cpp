/*
 * Measures an absence between two application callbacks and turns it into an offer. The pause
 * stores a UTC moment; the resume takes the difference, lets Earned convert it into amounts, and
 * opens the screen only when something was earned, the component is active and no such screen is
 * already open.
 */
#include "screens/welcomeback/WelcomeBackTrigger.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {

std::vector<WelcomeBackData> WelcomeBackTrigger::Earned(double awaySeconds) const {
    std::vector<WelcomeBackData> earned;
    // The negated comparison also refuses a NaN duration. Both ends of the window are inclusive.
    if (!(awaySeconds >= _minAwaySeconds) || awaySeconds > _maxAwaySeconds) return earned;
    const double hours = awaySeconds / 3600.0;
    for (const Earning& reward : _rewards) {
        if (reward._type == settings::ResourceType::None) continue;
        // At 2.5 per hour, 5400 seconds are 1.5 hours, and 3.75 is floored to 3.
        const double amount = std::floor(static_cast<double>(reward._perHour) * hours);
        // Amounts above 1e9 are dropped, not clamped, before the cast, since a value beyond the
        // range of int could not be converted.
        if (amount < 1 || amount > 1e9) continue;
        earned.push_back({reward._type, static_cast<int>(amount)});
    }
    return earned;
}

void WelcomeBackTrigger::OnApplicationPause(bool paused) {
    if (paused) {
        _away = true;
        _leftAt = DeviceClock::UtcNow();
        return;
    }
    if (!_away) return;
    // Cleared before anything can return, so a second resume without a pause does not count the
    // same absence again.
    _away = false;
    const double seconds = (DeviceClock::UtcNow() - _leftAt).TotalSeconds();
    std::vector<WelcomeBackData> earned = Earned(seconds);
    if (earned.empty() || !IsActiveAndEnabled()) return;
    if (ui::UIScreenLayout::FindScreen<WelcomeBackScreen>()) return;
    try {
        WelcomeBackScreen::Show(WelcomeBackParameters{std::move(earned)});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("WelcomeBackScreen: ") + e.what() + "; the earnings are not offered.");
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::WelcomeBackTrigger, "WelcomeBackTrigger");
