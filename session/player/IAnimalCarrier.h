#pragma once
// Whether the hero carries caught animals. The catcher lives with the animals above the session, so the
// hero sees it only through this, on one of its own objects: while it carries, the settings may slow the
// hero down.

namespace wf::session {

class IAnimalCarrier {
public:
    virtual ~IAnimalCarrier() = default;
    virtual bool IsHoldingAnimal() const = 0;
};

}  // namespace wf::session
