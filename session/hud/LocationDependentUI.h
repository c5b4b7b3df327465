#pragma once
// A HUD element whose visibility and position depend on the level being played: the first state naming
// the current level applies, else the first default state (an empty level name) when no state names it;
// nothing changes when none applies. Checked when it wakes and after every level load.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::session {

class LocationDependentUI : public Component {
public:
    struct StateData {
        std::string location;
        bool _customPosition = false;
        Vector2 _position{};
        bool _isActive = true;

        const std::string& Location() const { return location; }
        bool CustomPosition() const { return _customPosition; }
        Vector2 Position() const { return _position; }
        bool IsActive() const { return _isActive; }

        WF_SERIALIZABLE(StateData, WF_FIELD(location), WF_FIELD(_customPosition), WF_FIELD(_position),
                        WF_FIELD(_isActive))
    };

    // Applies the state of the level (nothing while no level is loaded).
    void CheckState();
    // The state that applies on a level, or null.
    const StateData* StateFor(const std::string& levelName) const;

    void SetStates(std::vector<StateData> states) { this->states = std::move(states); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Apply(const StateData& state);

    std::vector<StateData> states;
    EventConnection _levelLoaded;

public:
    WF_SERIALIZABLE(LocationDependentUI, WF_FIELD(states))
};

}  // namespace wf::session
