#pragma once
// The timed backpack offers. CharacterBackpackOfferController runs offers of a backpack for the backpack
// section's offer time (default 60 s); when one runs out, a cooldown of the same backpack starts (default
// 120 s); while an offer runs, a backpack timer icon on the HUD counts it down (when the controller uses
// icons and the offer asked for one). CharacterBackpackActiveOfferController holds accepted offers for the
// offer time and starts an offer from one. Each counts its countdowns down every frame by game time, in the
// save when the offers settings say to save those times, otherwise in memory for the process. Nothing in the
// game makes such an offer yet; the world backpack offer stays shut while any of them runs
// (CharacterBackpackOffer). Main thread only.

#include <optional>
#include <string>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "session/markers/TimerIcons.h"
#include "session/player/IBackpackOffers.h"
#include "settings/SettingsHelpers.h"
#include "storage/save/OfferRecords.h"

namespace wf::screens {

using storage::CharacterBackpackOfferTimeContainer;

class CharacterBackpackOfferController : public app::Singleton<CharacterBackpackOfferController>,
                                         public session::IBackpackOffers {
public:
    static constexpr session::TimerIconType TimerIconType = session::TimerIconType::Backpack;

    // The offer store: the save's when the settings save boost activity times, else the process's.
    static CharacterBackpackOfferTimeContainer& GetContainer();
    // The cooldown store: the save's when the settings save boost cooldown times, else the process's.
    static CharacterBackpackOfferTimeContainer& GetCooldownContainer();
    // Empties the stores kept in memory (a new process has none).
    static void ClearMemoryStores();

    // The backpack section's offer and cooldown seconds (60 and 120 without settings).
    static float Time();
    static float CooldownTime();
    // The backpack's icon; none for an unknown backpack.
    static std::optional<settings::AtlasSprite> GetIcon(const std::string& id);

    static bool HasActive() { return !GetContainer().ActiveMap().empty(); }
    static bool HasActive(const std::string& id) { return GetContainer().ActiveMap().contains(id); }
    static bool HasActiveCooldown() { return !GetCooldownContainer().ActiveMap().empty(); }
    static bool HasActiveCooldown(const std::string& id) {
        return GetCooldownContainer().ActiveMap().contains(id);
    }
    // Neither an offer nor a cooldown runs.
    static bool CanCreate() { return !HasActive() && !HasActiveCooldown(); }
    static std::optional<std::string> GetFirst();
    // Seconds left of the offer or the cooldown; 0 without one.
    static float GetTime(const std::string& id);
    static float GetActiveCooldown(const std::string& id);

    // Starts an offer of Time() seconds, with its timer icon when icons are used and createIcon is set.
    void Create(const std::string& id, bool createIcon);
    // The backpack's timer icon over the offer's time left (the last one made gives way to it).
    void CreateTimerIcon(const std::string& id);
    // Clears the offers and every cooldown without announcing expiries, and takes the timer icon down.
    void RemoveAllOffers();

    session::TimerIcon* LastTimerIcon() const { return _timerIcon.Get(); }
    void SetUseTimerIcon(bool use) { _useTimerIcon = use; }

    Event<const std::string&, float> OfferCreated;
    Event<const std::string&> OfferExpired;
    // The hero wears the offered backpack through these.
    Event<const std::string&, float>& BackpackOfferCreated() override { return OfferCreated; }
    Event<const std::string&>& BackpackOfferExpired() override { return OfferExpired; }

protected:
    void Update() override;

private:
    void RemoveTimerIcon();

    bool _useTimerIcon = true;
    Ref<session::TimerIcon> _timerIcon;

public:
    WF_SERIALIZABLE(CharacterBackpackOfferController, WF_FIELD(_useTimerIcon))
};

class CharacterBackpackActiveOfferController : public app::Singleton<CharacterBackpackActiveOfferController> {
public:
    // The accepted-offer store: the save's when the settings save active offer times, else the process's.
    static CharacterBackpackOfferTimeContainer& GetContainer();
    static float OfferTime() { return CharacterBackpackOfferController::Time(); }
    static bool HasActive() { return !GetContainer().ActiveMap().empty(); }
    static bool HasActive(const std::string& id) { return GetContainer().ActiveMap().contains(id); }
    void CreateOffer(const std::string& id);
    // Starts the offer on the level's offer controller, then forgets the accepted one.
    void ApplyOfferBonus(const std::string& id, bool createIcon);

protected:
    void Update() override;

public:
    WF_SERIALIZABLE(CharacterBackpackActiveOfferController)
};

}  // namespace wf::screens
