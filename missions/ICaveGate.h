#pragma once
// A cave's gate as the missions point at it. The caves sit above the missions, so their gate implements
// this; the missions find it in the island's cave list and among the live gates (BaseGate::Instances).

namespace wf::missions {

class ICaveGate {
public:
    virtual ~ICaveGate() = default;
    // The shared cave cooldown is over: the gate lets the hero in.
    virtual bool Opened() const = 0;
    // The gate leads out of a cave rather than into one.
    virtual bool IsExit() const = 0;
};

}  // namespace wf::missions
