#pragma once
// The gate between intro levels: it leads to the intro level at its index, and past the end of the
// designers' intro list to "Level". It opens at once and has no skip offers.

#include <string>

#include "engine/serialization/Describe.h"
#include "travel/BaseGate.h"

namespace wf::creatures {

class IntroCastleGate : public session::travel::BaseGate {
public:
    std::string TargetLevel() const override;
    bool IsExit() const override { return false; }
    float GetTimeToUpdate() const override { return 0; }
    std::string SkipPlacement() const override { return {}; }
    std::string SkipTicketPlacement() const override { return {}; }

    int Index() const { return _index; }

private:
    int _index = 0;

public:
    WF_SERIALIZABLE_DERIVED(IntroCastleGate, session::travel::BaseGate, WF_FIELD(_index))
};

}  // namespace wf::creatures
