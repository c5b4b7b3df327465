#pragma once
// The offers sync requests of the missions: the offers set-up sits above the missions, so the composition
// root hands the game manager an implementation (SetMissionOffers) and the missions ask it through here.

namespace wf::session {

class IMissionOffers {
public:
    virtual ~IMissionOffers() = default;
    // Every load of an island's missions (the one-time first sync is requested here when offers may sync).
    virtual void OnMissionsLoaded() = 0;
    // After a mission: a sync `delaySeconds` later when offers may sync.
    virtual void UpdateOffersForCurrentMission(float delaySeconds) = 0;
};

}  // namespace wf::session
