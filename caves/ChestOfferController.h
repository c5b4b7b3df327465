#pragma once
// The chest offers' repeating timer (one per level): every cooldown (the settings' chest cooldown time, 120 s
// until it wakes) of game time it raises Created. A cooldown of 0 or less would fire on every frame: it is
// refused with a logged error and the timer stays still.

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"

namespace wf::caves {

class ChestOfferController : public app::Singleton<ChestOfferController> {
public:
    static constexpr float DefaultCooldownTime = 120.0f;

    float CooldownTime() const { return _cooldownTime; }
    float Timer() const { return _timer; }

    Event<> Created;

protected:
    void Awake() override;
    void Update() override;

private:
    float _cooldownTime = DefaultCooldownTime;
    float _timer = 0.0f;
    bool _refused = false;

public:
    WF_SERIALIZABLE(ChestOfferController)
};

}  // namespace wf::caves
