/*
 * Supplies the timed offer bases with what is specific to backpacks: durations, icons and the
 * place where countdowns are kept. Settings are looked up on each call, so no value is cached
 * here. The SaveOffers and SaveCooldowns answers guard the container getters, which need a save to
 * exist.
 */
#include "screens/backpacks/CharacterBackpackOfferControllers.h"

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::screens {

namespace {

constexpr float kDefaultOfferTime = 60.0f;
constexpr float kDefaultCooldownTime = 120.0f;

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

// The save's store; the process's of the base when there is no save (only when the settings ask to save).
CharacterBackpackOfferTimeContainer* Saved(
    CharacterBackpackOfferTimeContainer& (storage::SaveOfferMembers::*store)()) {
    // The caller passes the member function that picks the store, so one lookup serves the
    // running, cooldown and accepted offers alike.
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    return offers ? &((*offers).*store)() : nullptr;
}

}  // namespace

// ---- the offer controller ----

float CharacterBackpackOfferController::Time() const {
    const auto* settings = Settings();
    return settings ? float(settings->Backpacks().OfferTime()) : kDefaultOfferTime;
}

float CharacterBackpackOfferController::CooldownTime() const {
    const auto* settings = Settings();
    return settings ? float(settings->Backpacks().CooldownTime()) : kDefaultCooldownTime;
}

std::optional<settings::AtlasSprite> CharacterBackpackOfferController::GetBackpackIcon(
    const std::string& id) {
    const auto* settings = Settings();
    return settings ? settings->Backpacks().GetIcon(id) : std::nullopt;
}

// Null when there are no settings or the id has no icon; otherwise the sprite is found by the
// icon's name.
std::shared_ptr<Sprite> CharacterBackpackOfferController::GetIcon(const BackpackOfferId& key) const {
    const std::optional<settings::AtlasSprite> icon = GetBackpackIcon(key.ID);
    return icon ? Sprite::Named(icon->name) : nullptr;
}

// Requires the settings, their flag and the save group together, so a true answer also means
// GetContainer has something to return.
bool CharacterBackpackOfferController::SaveOffers() const {
    const auto* settings = Settings();
    return settings && settings->SaveBoostActivityTime() && storage::SaveGroup<storage::SaveOfferMembers>();
}

// Uses its own flag, so running offers can be saved while cooldowns are not, or the reverse.
bool CharacterBackpackOfferController::SaveCooldowns() const {
    const auto* settings = Settings();
    return settings && settings->SaveBoostCooldownTime() && storage::SaveGroup<storage::SaveOfferMembers>();
}

// Call only while SaveOffers is true, since the result of Saved is dereferenced and is null
// without a save group.
CharacterBackpackOfferController::Container& CharacterBackpackOfferController::GetContainer() {
    return *Saved(&storage::SaveOfferMembers::BackpackOfferTimeContainer);
}

// The same rule applies here with SaveCooldowns; SaveOffers says nothing about this store.
CharacterBackpackOfferController::Container& CharacterBackpackOfferController::GetCooldownContainer() {
    return *Saved(&storage::SaveOfferMembers::BackpackCooldownOfferTimeContainer);
}

// ---- accepted offers ----

float CharacterBackpackActiveOfferController::OfferTime() const {
    // Reads the same setting as the running offer's Time, so both last equally long, with 60
    // seconds as the fallback.
    const auto* settings = Settings();
    return settings ? float(settings->Backpacks().OfferTime()) : kDefaultOfferTime;
}

bool CharacterBackpackActiveOfferController::SaveOffers() const {
    const auto* settings = Settings();
    return settings && settings->SaveActiveOfferTime() && storage::SaveGroup<storage::SaveOfferMembers>();
}

// Accepted offers have a store of their own, apart from running offers and cooldowns, and it may
// be asked for only while this class's SaveOffers is true.
CharacterBackpackActiveOfferController::Container& CharacterBackpackActiveOfferController::GetContainer() {
    return *Saved(&storage::SaveOfferMembers::BackpackActiveOfferTimeContainer);
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::CharacterBackpackOfferController, "CharacterBackpackOfferController");
WF_COMPONENT(wf::screens::CharacterBackpackActiveOfferController, "CharacterBackpackActiveOfferController");
