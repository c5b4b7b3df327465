/*
 * Links the hero's trigger contacts to the factories. The threat component holds no animals
 * itself: it passes each question and change on to the hero's catcher, and without a catcher it
 * answers false or null and changes nothing. The single-animal receiver runs one retry routine per
 * threat while contact lasts, whereas the sack receiver tries once on entry. Both ask what is
 * held, then whether there is room, then add to the factory side, and only then have the catcher
 * give up what was taken.
 */
#include "creatures/animals/AnimalReceivers.h"

#include <algorithm>

#include "creatures/animals/PlayerAnimalCatcher.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/scene/ComponentRegistration.h"
#include "session/gameplay/GameplayData.h"

namespace wf::creatures {

// ---- the hero's threat ----

void PlayerCharacterAnimalThreat::SetCatcher(PlayerAnimalCatcher* catcher) {
    _catcher.Reset(catcher);
}

bool PlayerCharacterAnimalThreat::IsCharacterHoldingAnimalOfType(settings::ResourceType type) const {
    const PlayerAnimalCatcher* catcher = _catcher.Get();
    return catcher && catcher->IsCharacterHoldingAnimalOfType(type);
}

bool PlayerCharacterAnimalThreat::IsCharacterHoldingSackOfType(settings::ResourceType type) const {
    const PlayerAnimalCatcher* catcher = _catcher.Get();
    return catcher && catcher->IsCharacterHoldingSackOfType(type);
}

// Points at the catcher's own list, not a copy, so it must not be kept beyond the catcher's life;
// null means no catcher, which differs from an empty list.
const std::vector<CoughtAnimal>* PlayerCharacterAnimalThreat::GetCoughtAnimals() const {
    const PlayerAnimalCatcher* catcher = _catcher.Get();
    return catcher ? &catcher->CoughtAnimals : nullptr;
}

void PlayerCharacterAnimalThreat::SetDefaultState() {
    if (PlayerAnimalCatcher* catcher = _catcher.Get()) catcher->SetDefaultState();
}

void PlayerCharacterAnimalThreat::GetCount(int count) {
    if (PlayerAnimalCatcher* catcher = _catcher.Get()) catcher->SendCount(count);
}

float PlayerCharacterAnimalThreat::SpeedFactor() const {
    const session::PlayerCharacter* hero = _playerCharacter.Get();
    return hero ? hero->SpeedFactor() : AIAnimalThreat::SpeedFactor();
}

// The tip is reached through the catcher's collector, and any missing link merely leaves it null.
// Leaving only hides the tip and does not unequip the tool. On entry, an unknown tool name does
// nothing, a level of 0 shows the tip, and a level of 1 equips the tool as the weapon.
void PlayerCharacterAnimalThreat::PrepareToHunt(std::string_view equipmentToUse, bool value) {
    PlayerAnimalCatcher* catcher = _catcher.Get();
    economy::ResourceCollector* collector = catcher ? catcher->Collector() : nullptr;
    economy::MessageInfoHandlerResource* tip = collector ? collector->MessageTip() : nullptr;
    if (!value) {
        if (tip) tip->HideMessage();
        return;
    }
    session::GameplayData* gameplay = session::GameplayData::Instance();
    if (!gameplay) return;
    float level = 0.0f;
    settings::UpgradeType tool = settings::UpgradeType::None;
    if (equipmentToUse == HuntingBow) {
        level = gameplay->HuntTool().Value();
        tool = settings::UpgradeType::HuntTool;
    } else if (equipmentToUse == TridentTool) {
        level = gameplay->Trident().Value();
        tool = settings::UpgradeType::TridentTool;
    } else {
        return;
    }
    if (level <= 0.0f) {
        // A tool not owned yet: its icon over the hero.
        if (tip) tip->ShowMessage(tool, 0);
        return;
    }
    if (IModelEquipment* inventory = _characterInventory.Get())
        inventory->EquipInventoryItem(settings::EquipmentItemType::Weapon, std::string(equipmentToUse));
}

// ---- one held animal ----

void AnimalReceiver::OnEnable() {
    BehaviourTrigger::OnEnable();
    _fillable = GetGameObject().GetComponentInParent<economy::IFillable>(true);
}

void AnimalReceiver::OnBeginInteraction(PlayerCharacterAnimalThreat& threat) {
    auto it = _routines.find(&threat);
    // A repeated contact must not start a second loop for the same threat; a finished routine's
    // entry is simply replaced.
    if (it != _routines.end() && it->second.IsRunning()) return;
    _routines[&threat] = StartRoutine(ReceivingRoutine(Ref<PlayerCharacterAnimalThreat>(&threat)));
}

void AnimalReceiver::OnEndInteraction(PlayerCharacterAnimalThreat& threat) {
    auto it = _routines.find(&threat);
    if (it == _routines.end()) return;
    if (it->second.IsRunning()) StopRoutine(it->second);
    _routines.erase(it);
}

Routine AnimalReceiver::ReceivingRoutine(Ref<PlayerCharacterAnimalThreat> threat) {
    // The reference is resolved again after each wait, so the loop ends once the threat is gone.
    // Retrying lets a hero who waits here hand over the animal when room appears.
    while (PlayerCharacterAnimalThreat* hero = threat.Get()) {
        TryReceive(*hero);
        co_await WaitForSeconds{kRetrySeconds};
    }
}

bool AnimalReceiver::TryReceive(PlayerCharacterAnimalThreat& threat) {
    bool taken = false;
    for (settings::ResourceType type : _resourceTypes) {
        if (!threat.IsCharacterHoldingAnimalOfType(type)) continue;
        // Without a fillable parent there is no capacity check. A full one leaves the animal with
        // the hero for the next retry.
        if (_fillable && !_fillable->CanBeFilled()) continue;
        if (economy::ResourceStorage* storage = _storage.Get()) storage->AddResource(type, 1);
        threat.SetDefaultState();
        taken = true;
    }
    if (taken)
        if (economy::BaseResourceProcessingFactory* factory = _factory.Get()) factory->PlayInputAction();
    return taken;
}

// ---- a sack ----

bool AnimalSackReciever::TryReceive(PlayerCharacterAnimalThreat& threat) {
    economy::PipelineProcessingFactory* factory = _factory.Get();
    if (!factory) return false;
    bool taken = false;
    for (settings::ResourceType type : _resourceTypes) {
        // Room is asked again for each type, because an earlier type in this loop may have filled
        // the pens.
        if (!threat.IsCharacterHoldingSackOfType(type) || !factory->CanBeFilled()) continue;
        GetNeeded(threat, type);
        taken = true;
    }
    return taken;
}

void AnimalSackReciever::GetNeeded(PlayerCharacterAnimalThreat& threat, settings::ResourceType /*type*/) {
    economy::PipelineProcessingFactory* factory = _factory.Get();
    const std::vector<CoughtAnimal>* animals = threat.GetCoughtAnimals();
    if (!factory || !animals) return;
    // The smaller of free pens and carried animals: 3 pens and 5 animals give 3, so two stay with
    // the hero. It is fixed before the loop because adding animals may change the free places, and
    // the catcher is then told the same number.
    const int n = std::min(factory->GetAvailablePlace(), static_cast<int>(animals->size()));
    for (int i = 0; i < n; ++i) factory->AddAnimal();
    threat.GetCount(n);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIAnimalThreat, "AIAnimalThreat");
WF_COMPONENT(wf::creatures::PlayerCharacterAnimalThreat, "PlayerCharacterAnimalThreat");
WF_COMPONENT(wf::creatures::AnimalReceiver, "AnimalReceiver");
WF_COMPONENT(wf::creatures::AnimalSackReciever, "AnimalSackReciever");
