#pragma once

namespace wf::session {

// What the fog asks of the cave it covers: whether its boss has been triggered. The cave's enemy set
// answers it as a component of the fog's scene, which the fog finds once the hero is spawned (or a test
// sets one); without one the fog has no boss to end on.
class IFogOfWarBoss {
public:
    virtual ~IFogOfWarBoss() = default;
    virtual bool BossTriggered() const = 0;
};

}  // namespace wf::session
