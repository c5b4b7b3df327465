#pragma once
// Makes a HUD element swell while the hero's storage ("PlayerStorage") changes: it grows to 1.3 over
// 0.3 s, stays swollen until 0.25 s (real time) after the last change, and shrinks back over 0.3 s.
// Changes of the excluded resource types do not bounce.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {
class SaveStorageMembers;
}

namespace wf::ui {

class UIResourceUpdateBounce : public Component {
public:
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    static constexpr float kHoldTime = 0.25f;

    void Bounce();
    bool IsBouncing() const { return _bounceRoutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine BounceRoutine();
    void OnResourceUpdated(settings::ResourceType type);

    std::vector<settings::ResourceType> _excludeTypes;
    float _bounceRoutineTimer = 0;
    RoutineHandle _bounceRoutine;
    std::weak_ptr<storage::SaveStorageMembers> _save;
    SubscriptionId _subscription{};

public:
    WF_SERIALIZABLE(UIResourceUpdateBounce, WF_FIELD(_excludeTypes))
};

}  // namespace wf::ui
