#pragma once
// The level's pet rentals as the level controller starts them: a rental that runs on from another level
// mounts the hero here. The pets implement it on their offer controller in the level scene; a level
// without one has no pets.

namespace wf::session {

class ILevelPetOffers {
public:
    virtual ~ILevelPetOffers() = default;
    // Called once the level has started, after the hero exists.
    virtual void OnLevelLoaded() = 0;
};

}  // namespace wf::session
