#pragma once
// The golden-tool boosts as the level controller starts them: once the hero exists, the boost controller
// of the level scene shows a timer icon for every boost still running and hands the hero's tools the
// boosts they follow. A level without one has no boosts.

namespace wf::session {

class ILevelToolBoosts {
public:
    virtual ~ILevelToolBoosts() = default;
    // Called once the level has started, after the hero exists.
    virtual void OnLevelLoaded() = 0;
};

}  // namespace wf::session
