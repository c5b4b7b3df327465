#include "screens/backpacks/CharacterBackpackOfferControllers.h"

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "equipment/pets/CharacterPetOffers.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::screens {

namespace {

constexpr float kDefaultOfferTime = 60.0f;
constexpr float kDefaultCooldownTime = 120.0f;

struct MemoryStores {
    CharacterBackpackOfferTimeContainer offers;
    CharacterBackpackOfferTimeContainer cooldowns;
    CharacterBackpackOfferTimeContainer accepted;
};

MemoryStores& Memory() {
    static MemoryStores stores;
    return stores;
}

// The save's store when the offers settings say to save it, else the one kept in memory.
CharacterBackpackOfferTimeContainer& SavedOrMemory(
    bool (settings::GameSettings::*saved)() const,
    CharacterBackpackOfferTimeContainer& (storage::SaveOfferMembers::*store)(),
    CharacterBackpackOfferTimeContainer& memory) {
    const auto* settings = settings::GameSettings::Instance();
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (settings && offers && (settings->*saved)()) return ((*offers).*store)();
    return memory;
}

float SecondsLeft(const CharacterBackpackOfferTimeContainer& store, const std::string& id) {
    const auto& entries = store.ActiveMap();
    const auto it = entries.find(id);
    return it == entries.end() ? 0.0f : it->second;
}

}  // namespace

// ---- the offer controller ----

CharacterBackpackOfferTimeContainer& CharacterBackpackOfferController::GetContainer() {
    return SavedOrMemory(&settings::GameSettings::SaveBoostActivityTime,
                         &storage::SaveOfferMembers::BackpackOfferTimeContainer, Memory().offers);
}

CharacterBackpackOfferTimeContainer& CharacterBackpackOfferController::GetCooldownContainer() {
    return SavedOrMemory(&settings::GameSettings::SaveBoostCooldownTime,
                         &storage::SaveOfferMembers::BackpackCooldownOfferTimeContainer, Memory().cooldowns);
}

void CharacterBackpackOfferController::ClearMemoryStores() {
    Memory() = MemoryStores{};
}

float CharacterBackpackOfferController::Time() {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? float(settings->Backpacks().OfferTime()) : kDefaultOfferTime;
}

float CharacterBackpackOfferController::CooldownTime() {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? float(settings->Backpacks().CooldownTime()) : kDefaultCooldownTime;
}

std::optional<settings::AtlasSprite> CharacterBackpackOfferController::GetIcon(const std::string& id) {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? settings->Backpacks().GetIcon(id) : std::nullopt;
}

std::optional<std::string> CharacterBackpackOfferController::GetFirst() {
    const auto& entries = GetContainer().ActiveMap();
    if (entries.empty()) return std::nullopt;
    return entries.begin()->first;
}

float CharacterBackpackOfferController::GetTime(const std::string& id) {
    return SecondsLeft(GetContainer(), id);
}

float CharacterBackpackOfferController::GetActiveCooldown(const std::string& id) {
    return SecondsLeft(GetCooldownContainer(), id);
}

void CharacterBackpackOfferController::Create(const std::string& id, bool createIcon) {
    const float time = Time();
    GetContainer().ActiveMap().insert_or_assign(id, time);
    OfferCreated(id, time);
    if (_useTimerIcon && createIcon) CreateTimerIcon(id);
}

void CharacterBackpackOfferController::CreateTimerIcon(const std::string& id) {
    RemoveTimerIcon();
    const std::optional<settings::AtlasSprite> icon = GetIcon(id);
    _timerIcon.Reset(session::TimerIcon::Create(TimerIconType, icon ? Sprite::Named(icon->name) : nullptr,
                                                Time(), GetTime(id)));
}

void CharacterBackpackOfferController::RemoveTimerIcon() {
    if (session::TimerIcon* icon = _timerIcon.Get()) icon->Hide();
    _timerIcon.Reset(nullptr);
}

void CharacterBackpackOfferController::RemoveAllOffers() {
    GetContainer().ActiveMap().clear();
    GetCooldownContainer().ActiveMap().clear();
    RemoveTimerIcon();
}

void CharacterBackpackOfferController::Update() {
    const float dt = ::wf::Time::DeltaTime();
    for (const std::string& id : equipment::StepCountdowns(GetContainer(), dt)) {
        GetCooldownContainer().ActiveMap().insert_or_assign(id, CooldownTime());
        OfferExpired(id);
    }
    equipment::StepCountdowns(GetCooldownContainer(), dt);
}

// ---- accepted offers ----

CharacterBackpackOfferTimeContainer& CharacterBackpackActiveOfferController::GetContainer() {
    return SavedOrMemory(&settings::GameSettings::SaveActiveOfferTime,
                         &storage::SaveOfferMembers::BackpackActiveOfferTimeContainer, Memory().accepted);
}

void CharacterBackpackActiveOfferController::CreateOffer(const std::string& id) {
    GetContainer().ActiveMap().insert_or_assign(id, OfferTime());
}

void CharacterBackpackActiveOfferController::ApplyOfferBonus(const std::string& id, bool createIcon) {
    if (CharacterBackpackOfferController* controller = CharacterBackpackOfferController::Instance())
        controller->Create(id, createIcon);
    GetContainer().ActiveMap().erase(id);
}

void CharacterBackpackActiveOfferController::Update() {
    equipment::StepCountdowns(GetContainer(), ::wf::Time::DeltaTime());
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::CharacterBackpackOfferController, "CharacterBackpackOfferController");
WF_COMPONENT(wf::screens::CharacterBackpackActiveOfferController, "CharacterBackpackActiveOfferController");
