#pragma once
// The level's golden-tool boosts: once the hero exists, the boost controller of the level scene shows a
// timer icon for every boost still running and hands the hero's golden tools the boosts they follow; the
// harvest asks it whether the hero strikes with a boosted tool. A level without one has no boosts.

#include "session/world/IToolBoosts.h"

namespace wf::session {

class ILevelToolBoosts {
public:
    virtual ~ILevelToolBoosts() = default;
    virtual IToolBoosts& ToolBoosts() = 0;
    // Called once the level has started, after the hero exists.
    virtual void OnLevelLoaded() = 0;
};

}  // namespace wf::session
