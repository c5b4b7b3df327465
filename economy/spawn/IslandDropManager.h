#pragma once
// The base of the zone respawn managers: one manager per element family in a level, a scene singleton of
// its own type. In each zone of the location one element of the family is active at a time; the choice
// and the family's last update time live in the family's saved record. When the record is due (its
// respawn period has passed since the last update) or a zone was just unlocked, every zone without an
// active element gets one (the first use-first element never used first, else a random one); otherwise
// the saved choices are only applied again. Each update schedules the next one for the rest of the period
// in real time, and a manager keeps only one such update pending: a new one replaces the one before.

#include <optional>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Random.h"
#include "engine/scene/Routine.h"
#include "engine/system/Log.h"
#include "scene/registries/Zone.h"
#include "session/location/Location.h"
#include "storage/save/IslandZoneUpdateContainer.h"

namespace wf::economy {

template <class TManager, class T>
class IslandDropManager : public app::Singleton<TManager> {
public:
    // The family's saved record; null when there is none (the manager then does nothing).
    virtual storage::IslandZoneUpdateContainer* GetZoneUpdateContainer() = 0;
    // The respawn period in seconds.
    virtual float GetRespawnTime() = 0;
    // The zone's elements that may be chosen, in registration order.
    virtual std::vector<T*> GetAvailableElements(scene::Zone& zone) = 0;
    // While locked, updates do nothing and schedule nothing; an outside call must wake the manager.
    virtual bool Locked() { return false; }

    virtual void UpdateElements(bool newZoneUnlock) {
        if (Locked()) return;
        storage::IslandZoneUpdateContainer* record = GetZoneUpdateContainer();
        if (!record) {
            if (!_missingRecordLogged)
                Debug::LogError(std::string(this->GetGameObject().Name()) +
                                ": no saved respawn record; the zones keep what the level placed");
            _missingRecordLogged = true;
            return;
        }
        const float period = GetRespawnTime();
        const bool due = record->IsReadyToUpdate(period);
        for (const Ref<scene::Zone>& zoneRef : Zones()) {
            scene::Zone* zone = zoneRef.Get();
            if (!zone) continue;
            if (!due && !newZoneUnlock) {
                SetupActiveElements(*record, *zone);
                continue;
            }
            if (newZoneUnlock && record->HasClearedElement(zone->Id())) continue;
            if (SetupActiveElements(*record, *zone).empty()) ChooseElement(*zone, *record);
        }
        if (due || newZoneUnlock) record->UpdateTime();
        ScheduleUpdate(static_cast<float>(record->TimeToUpdate(period)));
    }

    // Whether a timed update is pending.
    bool HasPendingUpdate() const { return _pendingUpdate.has_value(); }

protected:
    virtual void PrepareElementBeforeSetActive(T& /*element*/) {}

    void Start() override {
        if (!Zones().empty()) UpdateElements(false);
    }
    bool WantsFrameCallbacks() const override { return false; }

    // The zones of the loaded location; none without a location.
    virtual std::vector<Ref<scene::Zone>> Zones() {
        session::Location* location = session::Location::Instance();
        return location ? location->Zones() : std::vector<Ref<scene::Zone>>{};
    }

public:
    // The zone's saved element active and its others inactive; returns the saved element's id (empty
    // when the zone has no saved choice, and then every element of the zone is inactive).
    std::string SetupActiveElements(storage::IslandZoneUpdateContainer& record, scene::Zone& zone) {
        const std::string chosen = record.GetActiveElement(zone.Id());
        for (T* element : GetAvailableElements(zone)) {
            const bool active = !chosen.empty() && element->Id() == chosen;
            if (active) PrepareElementBeforeSetActive(*element);
            element->SetActive(active);
        }
        return chosen;
    }

private:
    void ChooseElement(scene::Zone& zone, storage::IslandZoneUpdateContainer& record) {
        std::vector<T*> elements = GetAvailableElements(zone);
        if (elements.empty()) return;
        T* chosen = nullptr;
        for (T* element : elements) {
            if (element->UseFirst() && !record.WasUsedAsFirst(element->Id())) {
                chosen = element;
                record.UseAsFirst(element->Id());
                break;
            }
        }
        // A zone with a single element takes it without a draw, leaving the random sequence to the draws
        // that choose something.
        if (!chosen)
            chosen =
                elements.size() == 1
                    ? elements.front()
                    : elements[static_cast<std::size_t>(Random::Range(0, static_cast<int>(elements.size())))];
        PrepareElementBeforeSetActive(*chosen);
        chosen->SetActive(true);
        record.SetActiveElement(zone.Id(), chosen->Id());
    }

    void ScheduleUpdate(float seconds) {
        if (_pendingUpdate) this->StopRoutine(*_pendingUpdate);
        _pendingUpdate.reset();
        if (!this->gameObject() || !this->gameObject()->ActiveInHierarchy()) return;
        _pendingUpdate = this->StartRoutine(UpdateAfter(seconds));
    }

    Routine UpdateAfter(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        // This routine ends here: the update schedules the next one.
        _pendingUpdate.reset();
        UpdateElements(false);
    }

    std::optional<RoutineHandle> _pendingUpdate;
    bool _missingRecordLogged = false;
};

}  // namespace wf::economy
