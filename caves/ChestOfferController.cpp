/*
 * Accumulates frame time and raises Created each time the sum passes the cooldown read in Awake.
 */
#include "caves/ChestOfferController.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::caves {

void ChestOfferController::Awake() {
    if (const settings::GameSettings* settings = settings::GameSettings::Instance())
        _cooldownTime = settings->ChestCooldownTime();
    // Written as a negated comparison so that a NaN cooldown is refused too.
    _refused = !(_cooldownTime > 0);
    if (_refused)
        Debug::LogError("ChestOfferController: the chest cooldown time " + std::to_string(_cooldownTime) +
                        " is not above 0; the chest offers' timer stays still.");
}

void ChestOfferController::Update() {
    if (_refused) return;
    _timer += Time::DeltaTime();
    if (_timer <= _cooldownTime) return;
    // Subtracting keeps the overshoot: with a cooldown of 1.3, a timer of 1.31 restarts from 0.01,
    // so lateness does not add up.
    _timer -= _cooldownTime;
    if (Created.HasHandlers()) Created.Invoke();
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::ChestOfferController, "ChestOfferController");
