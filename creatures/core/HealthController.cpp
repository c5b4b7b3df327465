/*
 * Keeps a health value, its maximum and an optional bar in step. SetHealth clamps a write, raises
 * HealthChanged and then updates the bar; Initialize sets both numbers directly and raises the
 * event itself. Root, type and owner name have to be set before the bar is created, since they are
 * read at that moment. A class-wide callback hides the task cards for a boss bar.
 */
#include "creatures/core/HealthController.h"

#include <algorithm>

#include "engine/system/Log.h"

namespace wf::session {

namespace {
HealthController::CardsVisibility& CardsVisibilitySource() {
    static HealthController::CardsVisibility source;
    return source;
}
}  // namespace

void HealthController::SetTaskCardsVisibility(CardsVisibility visibility) {
    CardsVisibilitySource() = std::move(visibility);
}

void HealthController::SetCardsVisible(bool visible) {
    if (const CardsVisibility& source = CardsVisibilitySource()) source(visible);
}

HealthController::HealthController(const HealthController& other) {
    *this = other;
}

// The target keeps its own bar and subscribers, and neither is told of the copied health.
HealthController& HealthController::operator=(const HealthController& other) {
    if (this == &other) return *this;
    _healthBarRoot = other._healthBarRoot;
    _healthBarType = other._healthBarType;
    _ownerName = other._ownerName;
    _health = other._health;
    _initialHealth = other._initialHealth;
    return *this;
}

HealthController::~HealthController() = default;

void HealthController::SetHealth(float value) {
    const float previous = _health;
    // The inner max keeps the upper bound at 0 or more, as std::clamp requires: a maximum of -5
    // gives the range 0..0.
    _health = std::clamp(value, 0.0f, std::max(0.0f, _initialHealth));
    HealthChanged.Invoke(value < previous);
    // Fetched after the event, so a handler that removes the bar leaves nothing to update.
    if (BaseHealthBar* bar = _healthBar.Get()) bar->UpdateHealthValue(_health, _initialHealth);
}

void HealthController::Initialize(float initialHealth, bool showHealthBar) {
    _health = _initialHealth = initialHealth;
    if (showHealthBar) ShowHealthBar();
    HealthChanged.Invoke(false);
}

void HealthController::ShowHealthBar() {
    if (_healthBarRoot && !_healthBar) {
        _healthBar.Reset(BaseHealthBar::Create(_healthBarType, _healthBarRoot.Get(), _ownerName));
        if (BaseHealthBar* bar = _healthBar.Get()) {
            bar->UpdateHealthValue(_health, _initialHealth);
            if (_healthBarType == HealthBarType::Boss) SetCardsVisible(false);
        }
    }
    // Runs with or without a bar, so Initialize with showHealthBar raises HealthChanged(false)
    // twice.
    SetHealth(_health);
}

void HealthController::GrowHealthBar() {
    if (BaseHealthBar* bar = _healthBar.Get())
        bar->GrowHealth();
    else
        Debug::LogError("HealthController: GrowHealthBar needs a shown health bar.");
}

void HealthController::ShowHealthGrow() {
    if (BaseHealthBar* bar = _healthBar.Get()) bar->ShowHealthGrow();
}

void HealthController::Deinitialize() {
    if (BaseHealthBar* bar = _healthBar.Get()) {
        bar->Destroy();
        SetCardsVisible(true);
    }
    _healthBar.Reset();
}

}  // namespace wf::session
