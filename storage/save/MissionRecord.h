#pragma once
// The save's record of one mission: whether it is completed and was tracked, and two optional state
// values the mission's conditions keep between sessions. Its short keys are part of the save file.

#include <cstdint>
#include <optional>

#include "engine/serialization/Describe.h"

namespace wf::storage {

class MissionData {
public:
    bool Completed() const { return _completed; }
    void SetCompleted(bool value) { _completed = value; }
    bool Tracked() const { return _tracked; }
    void SetTracked(bool value) { _tracked = value; }
    const std::optional<std::int32_t>& State() const { return _state; }
    void SetState(std::optional<std::int32_t> value) { _state = value; }
    const std::optional<std::int32_t>& AdditionalState() const { return _additionalState; }
    void SetAdditionalState(std::optional<std::int32_t> value) { _additionalState = value; }

    bool operator==(const MissionData&) const = default;

private:
    bool _completed = false;
    bool _tracked = false;
    std::optional<std::int32_t> _state;
    std::optional<std::int32_t> _additionalState;

    WF_SERIALIZABLE(MissionData, WF_MEMBER("c", _completed), WF_MEMBER("tr", _tracked),
                    WF_MEMBER("s1", _state, ::wf::ser::OmitNull()),
                    WF_MEMBER("s2", _additionalState, ::wf::ser::OmitNull()))
};

}  // namespace wf::storage
