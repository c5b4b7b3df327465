/*
 * Feeds the shared offer base with what differs between running boosts and open boost offers:
 * durations, save flags and the containers that hold the times. Settings and save are looked up on
 * each call, so a configuration or save that arrives later takes effect without any rewiring.
 * Awake relays the controller's start and end events into PlayerToolBoosts, and OnLevelLoaded
 * hands that object to the hero's tools. OnDestroy has to take it back from them, because the
 * object is owned by the controller and dies with it.
 */
#include "offers/timed/PlayerBoostControllers.h"

#include "engine/scene/ComponentRegistration.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "session/world/CharacterToolController.h"
#include "settings/GameSettings.h"
#include "settings/UpgradeDescriptor.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::offers {

namespace {

// Seconds used when there is no GameSettings instance. A configured value is passed on as it is,
// so a configured 0 stays 0 and is not replaced by these.
constexpr float kDefaultBoostTime = 60.0f;
constexpr float kDefaultCooldownTime = 120.0f;
constexpr float kDefaultOfferTime = 60.0f;

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

// The save's container, or the given fallback when no save is loaded.
storage::PlayerBoostOfferTimeContainer& Saved(
    storage::PlayerBoostOfferTimeContainer& (storage::SaveOfferMembers::*member)(),
    storage::PlayerBoostOfferTimeContainer& fallback) {
    // The member pointer picks which container of the save group is wanted, so one lookup serves
    // the boosts, the cooldowns and the open offers.
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    return offers ? ((*offers).*member)() : fallback;
}

storage::PlayerBoostOfferTimeContainer& Unsaved() {
    // Only reached without a loaded save: what it holds is lost with the process, as unsaved times are.
    static storage::PlayerBoostOfferTimeContainer container;
    return container;
}

}  // namespace

bool PlayerToolBoosts::IsToolBoostActive(settings::UpgradeType type) const {
    return _controller.HasActive(type);
}

// ---- running boosts ----

PlayerBoostController::PlayerBoostController() : _toolBoosts(std::make_unique<PlayerToolBoosts>(*this)) {}

PlayerBoostController::~PlayerBoostController() = default;

float PlayerBoostController::Time() const {
    const auto* settings = Settings();
    return settings ? settings->BoostTime() : kDefaultBoostTime;
}

float PlayerBoostController::CooldownTime() const {
    const auto* settings = Settings();
    return settings ? settings->BoostCooldownTime() : kDefaultCooldownTime;
}

PlayerBoostController::Container& PlayerBoostController::GetContainer() {
    return Saved(&storage::SaveOfferMembers::PlayerBoostOfferTimeContainer, Unsaved());
}

PlayerBoostController::Container& PlayerBoostController::GetCooldownContainer() {
    // Kept apart from the container in Unsaved(): both are keyed by upgrade type, so without a
    // save a shared one would mix an axe boost with the axe's cooldown.
    static storage::PlayerBoostOfferTimeContainer unsavedCooldowns;
    return Saved(&storage::SaveOfferMembers::PlayerBoostCooldownOfferTimeContainer, unsavedCooldowns);
}

bool PlayerBoostController::SaveOffers() const {
    const auto* settings = Settings();
    return settings ? settings->SaveBoostActivityTime() : false;
}

bool PlayerBoostController::SaveCooldowns() const {
    const auto* settings = Settings();
    // Without settings the answer is true here but false in SaveOffers, the same split as in the
    // default configuration.
    return settings ? settings->SaveBoostCooldownTime() : true;
}

std::shared_ptr<Sprite> PlayerBoostController::GetIcon(const settings::UpgradeType& type) const {
    auto* settings = settings::GameSettings::Instance();
    if (!settings) return nullptr;
    const std::string& icon = settings->GetUpgradeDescriptor(type, "").BoostIcon();
    // A tool without a boost icon gives null here, so no sprite is looked up under an empty name.
    return icon.empty() ? nullptr : Sprite::Named(icon);
}

void PlayerBoostController::Awake() {
    BaseOfferController::Awake();
    // The boost's seconds are dropped in the relay; the tools learn just which type began.
    _created =
        OfferCreated.Connect([this](settings::UpgradeType type, float) { _toolBoosts->_created(type); });
    _expired = OfferExpired.Connect([this](settings::UpgradeType type) { _toolBoosts->_expired(type); });
}

void PlayerBoostController::OnDestroy() {
    // The hero's tools must not follow boosts that are gone.
    for (const Ref<session::CharacterTool>& tool : _heroTools)
        if (session::CharacterTool* each = tool.Get()) each->SetToolBoosts(nullptr);
    _heroTools.clear();
    _created.Disconnect();
    _expired.Disconnect();
    BaseOfferController::OnDestroy();
}

void PlayerBoostController::GiveToolBoosts(GameObject& character) {
    for (session::CharacterTool* tool : character.GetComponentsInChildren<session::CharacterTool>(true)) {
        // Remembered before the tool gets the pointer, so that OnDestroy can reach it. A tool
        // listed twice does no harm there, it is merely cleared twice.
        _heroTools.emplace_back(tool);
        tool->SetToolBoosts(_toolBoosts.get());
    }
}

void PlayerBoostController::OnLevelLoaded() {
    if (session::Location* location = session::Location::Instance())
        if (session::PlayerCharacter* hero = location->GetPlayerCharacter())
            GiveToolBoosts(hero->GetGameObject());
    // Outside the hero check on purpose: timer icons depend on the running boosts, not on whether
    // a location or hero exists.
    for (settings::UpgradeType type : GetAll()) CreateTimerIcon(type);
}

// ---- open boost offers ----

float PlayerActiveBoostController::OfferTime() const {
    const auto* settings = Settings();
    return settings ? settings->OfferTime() : kDefaultOfferTime;
}

PlayerActiveBoostController::Container& PlayerActiveBoostController::GetContainer() {
    static storage::PlayerBoostOfferTimeContainer unsavedOffers;
    return Saved(&storage::SaveOfferMembers::PlayerActiveBoostOfferTimeContainer, unsavedOffers);
}

bool PlayerActiveBoostController::SaveOffers() const {
    const auto* settings = Settings();
    return settings ? settings->SaveActiveOfferTime() : false;
}

}  // namespace wf::offers

WF_COMPONENT(wf::offers::PlayerBoostController, "PlayerBoostController");
WF_COMPONENT(wf::offers::PlayerActiveBoostController, "PlayerActiveBoostController");
