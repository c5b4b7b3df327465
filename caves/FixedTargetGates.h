#pragma once
// Gates with a fixed target. CommonGate leads to the designer's level (LockerCaveGate is one by another
// name); GateToKrakenCave leads to the princess's cave until the save records it completed, then to the
// kraken's level. They open at once and offer no skip; entering sends the hero back to its pool, keeps its
// place outside battle zones and restarts on the target. A gate without a target is refused with a logged
// error and the hero stays.

#include <string>

#include "engine/serialization/Describe.h"
#include "travel/BaseGate.h"

namespace wf::caves {

// Enters the gate's target, or refuses (logged) a gate without one.
class FixedTargetGate : public session::travel::BaseGate {
public:
    bool IsExit() const override { return !IsCaveEntering(); }
    float GetTimeToUpdate() const override { return 0; }
    void EnterToGate(session::PlayerCharacter* player, Vector3 position, EnteredCallback entered) override;

    WF_SERIALIZABLE_DERIVED(FixedTargetGate, session::travel::BaseGate)
};

class CommonGate : public FixedTargetGate {
public:
    std::string TargetLevel() const override { return _levelName; }
    void SetLevelName(std::string value) { _levelName = std::move(value); }

private:
    std::string _levelName;

public:
    WF_SERIALIZABLE_DERIVED(CommonGate, FixedTargetGate, WF_FIELD(_levelName))
};

class LockerCaveGate : public CommonGate {
public:
    WF_SERIALIZABLE_DERIVED(LockerCaveGate, CommonGate)
};

class GateToKrakenCave : public FixedTargetGate {
public:
    // The kraken's level once the save's princess cave is completed, else the princess's cave.
    std::string TargetLevel() const override;
    void SetLevels(std::string caveName, std::string krakenLevelName) {
        _caveName = std::move(caveName);
        _krakenLevelName = std::move(krakenLevelName);
    }

private:
    std::string _caveName;
    std::string _krakenLevelName;

public:
    WF_SERIALIZABLE_DERIVED(GateToKrakenCave, FixedTargetGate, WF_FIELD(_caveName),
                            WF_FIELD(_krakenLevelName))
};

}  // namespace wf::caves
