#pragma once
// A plain trigger volume listing the fighters whose side (Id) its target-mask text contains, in the order
// they came in. Grenades list what their explosion reaches with it.

#include <string>
#include <string_view>

#include "creatures/core/CharacterHealth.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::creatures {

class SimpleCharacterHealthTrigger : public scene::BehaviourTrigger<session::CharacterHealth> {
public:
    const std::string& TargetMask() const { return _targetMask; }
    void SetTargetMask(std::string mask) { _targetMask = std::move(mask); }

protected:
    bool IsValid(session::CharacterHealth& health) override {
        return _targetMask.find(health.Id()) != std::string::npos;
    }

private:
    std::string _targetMask;

public:
    WF_SERIALIZABLE(SimpleCharacterHealthTrigger, WF_FIELD(_targetMask))
};

}  // namespace wf::creatures
