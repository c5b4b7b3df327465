#pragma once
// Pet rentals. Taking a pet at its spawn point starts a countdown (the rental): while it runs the hero
// rides the pet, also on other levels; when it runs out the hero gets off, the pet goes back to its spawn
// point and a cooldown of the same pet starts, during which that pet cannot be taken again. Subscribers
// rent for a year and have no cooldown. The countdowns are keyed by the text form of the pet's spawn-point
// id ("Pig/0") and kept in the save when the offers settings say so, otherwise in memory for the process.
//
// CharacterPetOfferController is the level's rental controller: it counts down the rentals and cooldowns
// each frame by game time and runs the routine that mounts the hero and later returns the pet.
// CharacterPetActiveOfferController holds accepted offers (nothing in the game makes one yet) and starts
// rentals from them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "session/location/ILevelPetOffers.h"
#include "storage/save/CharacterPetSpawnPointId.h"
#include "storage/save/OfferRecords.h"

namespace wf::equipment {

using storage::CharacterPetOfferTimeContainer;
using storage::CharacterPetSpawnPointId;

// The world timer icon over the hero while a rental runs. The world-space markers sit above the pets;
// whoever shows them installs this on the level's controller.
class IPetTimerIcon {
public:
    virtual ~IPetTimerIcon() = default;
    // The icon of the rental: the pet's icon, its total and remaining seconds.
    virtual void Create(const std::string& key, const std::optional<std::string>& icon, float totalTime,
                        float timeLeft) = 0;
    virtual void Remove() = 0;
};

class CharacterPetOfferController : public app::Singleton<CharacterPetOfferController>,
                                    public session::ILevelPetOffers {
public:
    // TimerIconType.Pet.
    static constexpr int TimerIconType = 1;

    // The rental store: the save's when the settings save boost activity times, else the process's.
    static CharacterPetOfferTimeContainer& GetContainer();
    // The cooldown store: the save's when the settings save boost cooldown times, else the process's.
    static CharacterPetOfferTimeContainer& GetCooldownContainer();
    // Empties the stores kept in memory (a new process has none).
    static void ClearMemoryStores();

    // The rental's seconds: the pet section's offer time, a year with any subscription.
    static float Time();
    // The cooldown's seconds: the pet section's, 0 with any subscription.
    static float CooldownTime();
    // The asset key of the pet's icon; none for a pet type without a content descriptor.
    static std::optional<std::string> GetIcon(const std::string& key);

    // Pets may be ridden in the current level: never in a boss zone; in battle, home and arena levels
    // and on the hub as the pet section says; everywhere else (or with no level running) yes.
    static bool IsAvailableForZone();

    static bool HasActive() { return !GetContainer().ActiveMap().empty(); }
    static bool HasActive(const std::string& key) { return GetContainer().ActiveMap().contains(key); }
    static bool HasActiveCooldown() { return !GetCooldownContainer().ActiveMap().empty(); }
    static bool HasActiveCooldown(const std::string& key) {
        return GetCooldownContainer().ActiveMap().contains(key);
    }
    static std::optional<std::string> GetFirst();
    // Seconds left of the rental or the cooldown; 0 without one.
    static float GetTime(const std::string& key);
    static float GetActiveCooldown(const std::string& key);

    // Starts a rental of Time() seconds, with a timer icon when icons are on and createIcon is set.
    void Create(const std::string& key, bool createIcon);
    void CreateTimerIcon(const std::string& key);
    // Clears the rentals and every cooldown without announcing expiries, and removes the timer icon.
    void RemoveAllOffers();

    // When pets are available here: starts the routine that mounts the hero on a running rental of the id
    // and returns the pet to its spawn point when the rental ends (or shows it there at once).
    void CreatePet(const CharacterPetSpawnPointId& id);
    // After the level loaded: a rental whose spawn point is not in this level mounts the hero here.
    void OnLevelLoaded() override;

    void SetTimerIcon(std::shared_ptr<IPetTimerIcon> icon) { _timerIcon = std::move(icon); }
    void SetUseTimerIcon(bool use) { _useTimerIcon = use; }

    Event<const std::string&, float> OfferCreated;
    Event<const std::string&> OfferExpired;

protected:
    void Update() override;

private:
    Routine CreatePetRoutine(CharacterPetSpawnPointId id);

    bool _useTimerIcon = true;
    std::shared_ptr<IPetTimerIcon> _timerIcon;

public:
    WF_SERIALIZABLE(CharacterPetOfferController, WF_FIELD(_useTimerIcon))
};

class CharacterPetActiveOfferController : public app::Singleton<CharacterPetActiveOfferController> {
public:
    // The accepted-offer store: the save's when the settings save active offer times, else the process's.
    static CharacterPetOfferTimeContainer& GetContainer();
    static float OfferTime() { return CharacterPetOfferController::Time(); }
    static bool HasActive() { return !GetContainer().ActiveMap().empty(); }
    static bool HasActive(const std::string& key) { return GetContainer().ActiveMap().contains(key); }
    void CreateOffer(const std::string& key);
    // Starts the rental on the level's rental controller, then forgets the accepted offer.
    void ApplyOfferBonus(const std::string& key, bool createIcon);

protected:
    void Update() override;

public:
    WF_SERIALIZABLE(CharacterPetActiveOfferController)
};

// One frame of a countdown store: entries found at or below 0 are removed (their keys returned, in key
// order), the others lose the frame's seconds.
std::vector<std::string> StepCountdowns(CharacterPetOfferTimeContainer& store, float deltaTime);

}  // namespace wf::equipment
