/*
 * Runs the offer of a waiting pet from the hero's entry to the rental. Entry picks a VIP or an
 * ordinary screen, the screen's answer comes back through a callback, and an accepted pet starts
 * the HandOver routine. That routine clears the running rental, waits a frame and then writes the
 * new one. The installed screens are held in one slot shared by all triggers.
 */
#include "equipment/pets/CharacterPetTrigger.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "equipment/pets/CharacterPetOffers.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SavePetMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::equipment {

namespace {

std::shared_ptr<IPetScreens>& ScreensSlot() {
    static std::shared_ptr<IPetScreens> screens;
    return screens;
}

bool HasPet() {
    return CharacterPetActiveOfferController::HasActive() || CharacterPetOfferController::HasActive();
}

// The id is taken by value because the routine goes on after a frame, when the caller's reference
// may be gone.
Routine HandOver(CharacterPetSpawnPointId id) {
    CharacterPetTrigger::RemoveCurrentPet();
    // The old rental is removed one frame before the new one is written, so the two steps never
    // share a frame.
    co_await NextFrame{};
    auto pets = storage::SaveGroup<storage::SavePetMembers>();
    if (pets) pets->SetFirstPetWasGotten(true);
    const std::string key = CharacterPetSpawnPointId::Serialize(id);
    const bool createIcon = !storage::SaveStoreMembers::HasAnySubscription();
    if (CharacterPetActiveOfferController* accepted = CharacterPetActiveOfferController::Instance())
        accepted->ApplyOfferBonus(key, createIcon);
    else if (CharacterPetOfferController* controller = CharacterPetOfferController::Instance())
        controller->Create(key, createIcon);
    if (CharacterPetOfferController* controller = CharacterPetOfferController::Instance())
        controller->CreatePet(id);
    if (pets) pets->SetPlayerCharacterPet(id.Type);
}

}  // namespace

void CharacterPetTrigger::SetScreens(std::shared_ptr<IPetScreens> screens) {
    ScreensSlot() = std::move(screens);
}

IPetScreens* CharacterPetTrigger::Screens() {
    return ScreensSlot().get();
}

bool CharacterPetTrigger::IsValid(session::PlayerCharacter& hero) {
    // A hero already riding this type gets no offer, even if his pet came from another point.
    return _characterPet && _characterPet->Type() != hero.GetCurrentPet().Type;
}

void CharacterPetTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto pets = storage::SaveGroup<storage::SavePetMembers>();
    if (!settings || !pets) return;
    const bool hasPet = HasPet();
    const bool subscribed = storage::SaveStoreMembers::HasAnySubscription();
    const bool firstFree = !pets->FreePetWasGotten() && settings->UseFirstPetForFree();
    // Relies on IsValid having refused a trigger without a pet.
    const CharacterPetSpawnPointId id = _characterPet->SpawnpointId();
    IPetScreens* screens = Screens();
    // The answer can come after the trigger is gone, so the callbacks hold a reference they can
    // test.
    Ref<CharacterPetTrigger> self(this);
    // Subscribers return inside this branch and so never meet the open-screen, switching and
    // cooldown checks below.
    if (subscribed) {
        bool vipFree = false;
        switch (settings->CharacterPetVipBehavior()) {
            case settings::CharacterPetVipBehavior::AlwaysFree:
                vipFree = true;
                break;
            case settings::CharacterPetVipBehavior::FreeIfActive:
                vipFree = hasPet;
                break;
            case settings::CharacterPetVipBehavior::FreeIfInactive:
                vipFree = !hasPet;
                break;
            case settings::CharacterPetVipBehavior::NotFree:
                vipFree = false;
                break;
        }
        if (!screens) return;
        // A free first pet wins over the VIP rule: even with NotFree the screen gets FreePet true.
        screens->ShowPetVipScreen({id, hasPet, vipFree || firstFree}, [self](PetAction action) {
            // Taking off needs no trigger and works without one; getting the pet needs this
            // trigger's model.
            if (action == PetAction::TakeOff) RemoveCurrentPet();
            if (action == PetAction::Get && self) self->GetPet();
        });
        return;
    }
    if (screens && screens->IsAnyOpen()) return;
    if (hasPet && !settings->CanSwitchActivePet()) return;
    if (CharacterPetOfferController::HasActiveCooldown(CharacterPetSpawnPointId::Serialize(id))) return;
    if (!screens) return;
    PetScreenInput input;
    input.PetType = id;
    input.HasTimer = true;
    input.HasPet = hasPet;
    // Whole minutes, rounded down: 90 seconds give 1, 59 give 0.
    input.Time = static_cast<int>(CharacterPetOfferController::Time()) / 60;
    input.FreePet = firstFree;
    screens->ShowPetScreen(input, [self](bool petWasGotten) {
        if (petWasGotten && self) self->GetPet();
    });
}

void CharacterPetTrigger::OnEndInteraction(session::PlayerCharacter&) {
    // Closing answers the open screen with an empty result, so walking out takes no pet.
    if (IPetScreens* screens = Screens()) screens->CloseOpenScreens();
}

void CharacterPetTrigger::GetPet() {
    if (!_characterPet) {
        Debug::LogError(kPetNotInitialized);
        return;
    }
    if (auto patrol = storage::SaveGroup<storage::SavePatrolMembers>()) patrol->TrackMountWasReceived();
    const CharacterPetSpawnPointId id = _characterPet->SpawnpointId();
    const auto name = ser::EnumNames<CharacterPetType>().NameOf(_characterPet->PetType());
    services::AnalyticsHelper::GetPet(id.Id, name ? std::string(*name) : std::string());
    GetPet(*this, id);
}

void CharacterPetTrigger::GetPet(Component& sender, const CharacterPetSpawnPointId& spawnPointId) {
    sender.StartRoutine(HandOver(spawnPointId));
}

void CharacterPetTrigger::RemoveCurrentPet() {
    CharacterPetOfferController* controller = CharacterPetOfferController::Instance();
    // With no rental running nothing is removed, so a cooldown on its own stays.
    if (controller && CharacterPetOfferController::HasActive()) controller->RemoveAllOffers();
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterPetTrigger, "CharacterPetTrigger");
