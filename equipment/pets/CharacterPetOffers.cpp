/*
 * Rentals, cooldowns and accepted offers are maps from a pet's key to its seconds left, and the
 * presence of a key, not its value, is what makes an entry active. The controllers' Update methods
 * step these maps once a frame, and an expired rental becomes a cooldown in the same pass.
 * CreatePetRoutine does not listen for the expiry event: it polls the rental map, so removing the
 * entry in whatever way ends the ride.
 */
#include "equipment/pets/CharacterPetOffers.h"

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "equipment/pets/CharacterPetSpawnPoint.h"
#include "session/location/Location.h"
#include "session/markers/TimerIcons.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::equipment {

namespace {

// The fallback for each of the three stores. It belongs to the process and not to a controller, so
// its countdowns outlast a level's controller.
struct MemoryStores {
    CharacterPetOfferTimeContainer rentals;
    CharacterPetOfferTimeContainer cooldowns;
    CharacterPetOfferTimeContainer accepted;
};

MemoryStores& Memory() {
    static MemoryStores stores;
    return stores;
}

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

bool Subscribed() {
    return storage::SaveStoreMembers::HasAnySubscription();
}

// The save's store when the offers settings say to save it, else the one kept in memory.
CharacterPetOfferTimeContainer& SavedOrMemory(
    bool (settings::GameSettings::*saved)() const,
    CharacterPetOfferTimeContainer& (storage::SaveOfferMembers::*store)(),
    CharacterPetOfferTimeContainer& memory) {
    const auto* settings = Settings();
    // Chosen afresh on each call, and nothing is copied across: if the setting changes or the save
    // group becomes available, countdowns begun in the other store are no longer seen.
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (settings && offers && (settings->*saved)()) return ((*offers).*store)();
    return memory;
}

}  // namespace

std::vector<std::string> StepCountdowns(CharacterPetOfferTimeContainer& store, float deltaTime) {
    std::vector<std::string> expired;
    auto& entries = store.ActiveMap();
    for (auto it = entries.begin(); it != entries.end();) {
        // Tested before the subtraction, so an entry lives one more call after running out: 0.01 s
        // left with a 0.02 s frame becomes -0.01 and stays active, and the next call removes and
        // reports it.
        if (it->second <= 0) {
            expired.push_back(it->first);
            it = entries.erase(it);
            continue;
        }
        it->second -= deltaTime;
        ++it;
    }
    return expired;
}

// ---- the rental controller ----

CharacterPetOfferTimeContainer& CharacterPetOfferController::GetContainer() {
    return SavedOrMemory(&settings::GameSettings::SaveBoostActivityTime,
                         &storage::SaveOfferMembers::CharacterPetOfferTimeContainer, Memory().rentals);
}

CharacterPetOfferTimeContainer& CharacterPetOfferController::GetCooldownContainer() {
    return SavedOrMemory(&settings::GameSettings::SaveBoostCooldownTime,
                         &storage::SaveOfferMembers::CharacterPetCooldownOfferTimeContainer,
                         Memory().cooldowns);
}

void CharacterPetOfferController::ClearMemoryStores() {
    Memory() = MemoryStores{};
}

// Without settings this is 0, so a rental created then is removed at the next Update.
float CharacterPetOfferController::Time() {
    const auto* settings = Settings();
    return settings ? settings->PetOfferTime(Subscribed()) : 0.0f;
}

float CharacterPetOfferController::CooldownTime() {
    const auto* settings = Settings();
    return settings ? settings->PetCooldownTime(Subscribed()) : 0.0f;
}

// An empty icon name counts as no icon, as does a missing descriptor or missing settings.
std::optional<std::string> CharacterPetOfferController::GetIcon(const std::string& key) {
    const auto* settings = Settings();
    const CharacterPetSpawnPointId id = CharacterPetSpawnPointId::Deserialize(key);
    const settings::PetContentDescriptor* content =
        settings ? settings->GetPetContentDescriptor(id.Type) : nullptr;
    if (!content || content->_icon.empty()) return std::nullopt;
    return content->_icon;
}

// The checks before the hub can only refuse, so a level that is of several kinds at once must be
// allowed for each of them.
bool CharacterPetOfferController::IsAvailableForZone() {
    const session::Location* location = session::Location::Instance();
    const auto* settings = Settings();
    if (!location || !settings) return true;
    if (location->IsBossZone()) return false;
    if (location->IsBattleZone() && !settings->IsPetAtBattleZoneEnabled()) return false;
    if (location->IsHome() && !settings->IsPetAtHomeZoneEnabled()) return false;
    if (location->IsArena() && !settings->IsPetAtArenaZoneEnabled()) return false;
    if (location->IsHUB()) return settings->IsPetAtHUBZoneEnabled();
    return true;
}

// With several rentals running this is the first in key order, not the oldest.
std::optional<std::string> CharacterPetOfferController::GetFirst() {
    const auto& entries = GetContainer().ActiveMap();
    if (entries.empty()) return std::nullopt;
    return entries.begin()->first;
}

// Can be 0 or slightly negative for an entry in its last frame, so use HasActive to ask whether a
// rental runs.
float CharacterPetOfferController::GetTime(const std::string& key) {
    const auto& entries = GetContainer().ActiveMap();
    const auto it = entries.find(key);
    return it == entries.end() ? 0.0f : it->second;
}

float CharacterPetOfferController::GetActiveCooldown(const std::string& key) {
    const auto& entries = GetCooldownContainer().ActiveMap();
    const auto it = entries.find(key);
    return it == entries.end() ? 0.0f : it->second;
}

// A second rental of the same key restarts the countdown at the full time; the remainder is not
// added. The entry is written before the event and the icon, because CreateTimerIcon reads the
// remaining time back from the store.
void CharacterPetOfferController::Create(const std::string& key, bool createIcon) {
    const float time = Time();
    GetContainer().ActiveMap().insert_or_assign(key, time);
    OfferCreated(key, time);
    if (_useTimerIcon && createIcon) CreateTimerIcon(key);
}

namespace {

// The level's HUD timer icon of the pet kind, one rental at a time.
class LevelPetTimerIcon final : public IPetTimerIcon {
public:
    // Hides the icon of an earlier rental first, so at most one is held; the key plays no part.
    void Create(const std::string&, const std::optional<std::string>& icon, float totalTime,
                float timeLeft) override {
        Remove();
        _icon.Reset(session::TimerIcon::Create(session::TimerIconType::Pet,
                                               icon ? Sprite::Named(*icon) : nullptr, totalTime, timeLeft));
    }
    void Remove() override {
        if (session::TimerIcon* icon = _icon.Get()) icon->Hide();
        _icon.Reset(nullptr);
    }

private:
    Ref<session::TimerIcon> _icon;
};

}  // namespace

// Makes the HUD icon on first need unless SetTimerIcon installed another. The total is the rental
// time as the settings give it now, which matters after a level load: a rental of 600 s with 200
// left shows 200 of 600.
void CharacterPetOfferController::CreateTimerIcon(const std::string& key) {
    if (!_timerIcon) _timerIcon = std::make_shared<LevelPetTimerIcon>();
    if (_timerIcon) _timerIcon->Create(key, GetIcon(key), Time(), GetTime(key));
}

// Routines still waiting on a rental find its key gone and go on to return the pet, although no
// expiry is announced.
void CharacterPetOfferController::RemoveAllOffers() {
    GetContainer().ActiveMap().clear();
    GetCooldownContainer().ActiveMap().clear();
    if (_timerIcon) _timerIcon->Remove();
}

void CharacterPetOfferController::Update() {
    const float dt = ::wf::Time::DeltaTime();
    // The expired keys come back as copies, so handlers may change the stores during the loop. The
    // cooldown is stored before OfferExpired, so a handler already finds the pet on cooldown.
    for (const std::string& key : StepCountdowns(GetContainer(), dt)) {
        GetCooldownContainer().ActiveMap().insert_or_assign(key, CooldownTime());
        if (_timerIcon) _timerIcon->Remove();
        OfferExpired(key);
    }
    // Must follow the rental step: a subscriber's cooldown of 0 seconds, stored just above, is
    // removed again in this same Update. A longer one loses its first frame at once, 30 s becoming
    // 29.98 at 0.02 s.
    StepCountdowns(GetCooldownContainer(), dt);
}

void CharacterPetOfferController::CreatePet(const CharacterPetSpawnPointId& id) {
    if (IsAvailableForZone()) StartRoutine(CreatePetRoutine(id));
}

// The id is taken by value because the routine outlives the call that started it, and a reference
// could dangle after the first wait.
Routine CharacterPetOfferController::CreatePetRoutine(CharacterPetSpawnPointId id) {
    const std::string key = CharacterPetSpawnPointId::Serialize(id);
    Ref<CharacterPetSpawnPoint> spawnPoint(CharacterPetSpawnPoint::GetInstance(id));
    if (spawnPoint) spawnPoint->Clear();
    bool offerCreated = false;
    // The hero must exist before it can be mounted, and the rental is checked only after this
    // wait, since it may run out meanwhile.
    co_await session::Location::WaitForSpawnPlayer();
    if (HasActive(key)) {
        offerCreated = true;
        // Mounting is skipped without a level or hero, but offerCreated stays set, so the return
        // below still treats this as a ride.
        if (session::Location* location = session::Location::Instance())
            if (session::PlayerCharacter* hero = location->GetPlayerCharacter()) hero->SelectPet(id);
        WaitWhile riding([key] { return HasActive(key); });
        co_await std::move(riding);
    }
    // The ride may have lasted long enough for the hero to be gone, so its spawn is awaited again
    // before anyone gets off.
    co_await session::Location::WaitForSpawnPlayer();
    if (spawnPoint) {
        // Availability is asked again because it may have changed since CreatePet checked it; the
        // flag tells the point whether a rental was ridden or the pet is only being shown.
        if (IsAvailableForZone()) spawnPoint->ReleasePet(*this, offerCreated);
    } else if (offerCreated) {
        // The point is not in this level (or went with it): only the hero gets off.
        if (session::Location* location = session::Location::Instance())
            if (session::PlayerCharacter* hero = location->GetPlayerCharacter())
                hero->SelectPet(CharacterPetSpawnPointId::None());
    }
}

// Handles only the first rental. When its spawn point is in this level no routine is started from
// here, but the timer icon is still made, except for subscribers.
void CharacterPetOfferController::OnLevelLoaded() {
    const std::optional<std::string> first = GetFirst();
    if (!first) return;
    const CharacterPetSpawnPointId id = CharacterPetSpawnPointId::Deserialize(*first);
    if (!CharacterPetSpawnPoint::GetInstance(id)) CreatePet(id);
    if (!Subscribed()) CreateTimerIcon(*first);
}

// ---- accepted offers ----

CharacterPetOfferTimeContainer& CharacterPetActiveOfferController::GetContainer() {
    return SavedOrMemory(&settings::GameSettings::SaveActiveOfferTime,
                         &storage::SaveOfferMembers::CharacterActivePetOfferTimeContainer, Memory().accepted);
}

void CharacterPetActiveOfferController::CreateOffer(const std::string& key) {
    GetContainer().ActiveMap().insert_or_assign(key, OfferTime());
}

// The erase comes last because the key may refer to the entry's own key in this store, which would
// be gone for Create. The accepted offer is dropped even when no rental controller exists.
void CharacterPetActiveOfferController::ApplyOfferBonus(const std::string& key, bool createIcon) {
    if (CharacterPetOfferController* controller = CharacterPetOfferController::Instance())
        controller->Create(key, createIcon);
    GetContainer().ActiveMap().erase(key);
}

// The expired keys are ignored: an accepted offer that runs out starts no cooldown and raises no
// event.
void CharacterPetActiveOfferController::Update() {
    StepCountdowns(GetContainer(), ::wf::Time::DeltaTime());
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterPetOfferController, "CharacterPetOfferController");
WF_COMPONENT(wf::equipment::CharacterPetActiveOfferController, "CharacterPetActiveOfferController");
