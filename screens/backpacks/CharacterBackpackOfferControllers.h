#pragma once
// The timed backpack offers, keyed by the offered backpack's id, on the timed offers' bases.
// CharacterBackpackOfferController runs offers of a backpack for the backpack section's offer time (default
// 60 s); when one runs out, a cooldown of the same backpack starts (default 120 s); while an offer runs, a
// backpack timer icon on the HUD counts it down (when the controller uses icons and the offer asked for
// one). CharacterBackpackActiveOfferController holds accepted offers for the offer time and starts an offer
// from one. Each counts its countdowns down every frame by game time, in the save when the offers settings
// say to save those times, otherwise in memory for the process. The world backpack offer stays shut while
// any of them runs (CharacterBackpackOffer). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/serialization/Describe.h"
#include "offers/timed/BaseOfferController.h"
#include "session/player/IBackpackOffers.h"
#include "settings/SettingsHelpers.h"
#include "storage/save/OfferRecords.h"

namespace wf::screens {

using storage::BackpackOfferId;
using storage::CharacterBackpackOfferTimeContainer;

class CharacterBackpackOfferController
    : public offers::BaseOfferController<CharacterBackpackOfferController, BackpackOfferId>,
      public session::IBackpackOffers {
public:
    // The backpack section's offer and cooldown seconds (60 and 120 without settings).
    float Time() const override;
    float CooldownTime() const override;
    // The backpack's icon; none for an unknown backpack.
    static std::optional<settings::AtlasSprite> GetBackpackIcon(const std::string& id);

    // The hero wears the offered backpack through these.
    Event<BackpackOfferId, float>& BackpackOfferCreated() override { return OfferCreated; }
    Event<BackpackOfferId>& BackpackOfferExpired() override { return OfferExpired; }

protected:
    // The save's stores when the settings save boost activity (and cooldown) times.
    Container& GetContainer() override;
    Container& GetCooldownContainer() override;
    bool SaveOffers() const override;
    bool SaveCooldowns() const override;
    std::shared_ptr<Sprite> GetIcon(const BackpackOfferId& key) const override;
    session::TimerIconType TimerIconType() const override { return session::TimerIconType::Backpack; }

public:
    WF_SERIALIZABLE(CharacterBackpackOfferController, WF_FIELD(_useIcon))
};

class CharacterBackpackActiveOfferController
    : public offers::BaseActiveOfferController<CharacterBackpackActiveOfferController,
                                               CharacterBackpackOfferController, BackpackOfferId> {
public:
    // The backpack section's offer time, as the running offer's.
    float OfferTime() const override;

protected:
    // The save's store when the settings save active offer times.
    Container& GetContainer() override;
    bool SaveOffers() const override;

public:
    WF_SERIALIZABLE(CharacterBackpackActiveOfferController)
};

}  // namespace wf::screens
