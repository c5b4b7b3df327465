/*
 * Keeps a potion button in step with the save. Awake subscribes to storage updates and reads the
 * starting amount, and both paths end in SetCount, which sets the counter and the button's
 * visibility. A click runs Heal, which changes the health and the save but not _count; the new
 * count comes back through the subscription. Hits on the hero reach OnPlayerAttacked, which uses
 * the last count to decide on the flare.
 */
#include "creatures/combat/HealButton.h"

#include "creatures/combat/Healing.h"
#include "creatures/core/CharacterHealth.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::creatures {

namespace {

using settings::ResourceType;

std::string PlayerStorage() {
    return std::string(storage::ResourceStorageContainer::Placement);
}

}  // namespace

// Has to run before Awake, which connects to the button's click once and does not look at _button
// again.
void HealButton::SetControls(Button* button, Text* counter, ui::UIFlareFx* flare) {
    _button.Reset(button);
    _counter.Reset(counter);
    _flareFx.Reset(flare);
}

void HealButton::Awake() {
    if (_button) _click = _button->onClick.Connect([this] { Heal(); });
    _updates.Subscribe(PlayerStorage(), [this](ResourceType type, int amount, int, const std::string&) {
        if (type == ResourceType::HealthPotion) SetCount(amount);
    });
    _attacked = session::PlayerCharacter::Attacked().Connect(
        [this](session::CharacterHealth& health) { OnPlayerAttacked(health); });
    if (const auto save = storage::SaveGroup<storage::SaveStorageMembers>()) {
        _uniqueResourceTypes = save->GetUniqueResourceTypes(PlayerStorage());
        SetCount(save->GetResource(PlayerStorage(), ResourceType::HealthPotion));
    } else {
        SetCount(0);
    }
}

void HealButton::Start() {
    StartRoutine(ShowWhenSpawned());
}

Routine HealButton::ShowWhenSpawned() {
    co_await session::Location::WaitForSpawnPlayer();
    auto* location = session::Location::Instance();
    GetGameObject().SetActive(!(location && location->IsRaidHub()));
}

void HealButton::OnDestroy() {
    // Released on destruction rather than on hiding, because a hidden button must still hear of
    // the first potion to show itself.
    _updates.Unsubscribe();
    _attacked = {};
    _click = {};
}

void HealButton::SetCount(int count) {
    _count = count;
    if (_counter) {
        _counter->SetText(std::to_string(count));
        _counter->SetColor(count < 1 ? _zeroColor : Color(1, 1, 1, 1));
    }
    // The ever-collected types are read afresh: the first potion makes the button appear.
    if (const auto save = storage::SaveGroup<storage::SaveStorageMembers>())
        _uniqueResourceTypes = save->GetUniqueResourceTypes(PlayerStorage());
    GetGameObject().SetActive(_uniqueResourceTypes.contains(ResourceType::HealthPotion));
}

void HealButton::OnPlayerAttacked(session::CharacterHealth& health) {
    if (!_flareFx || !_flareFx->GetGameObject().ActiveInHierarchy()) return;
    const float fraction = health.NormalizedValue();
    // At a normalized health of 0.19 the flare can start, at 0.22 neither branch applies and it
    // stays as it was, and at 0.25 it stops.
    if (fraction < FlareStartBelow && !_flareFx->Running() && _count > 0)
        _flareFx->PlayFx();
    else if (fraction >= FlareStopFrom && _flareFx->Running())
        _flareFx->StopFx();
}

void HealButton::Heal() {
    if (_count <= 0) return;
    session::CharacterHealth* health = creatures::HealthResource::PlayerCharacterHealth();
    if (!health || health->IsHealthFull()) return;
    // The amount is a share of the initial health, not points: a hero at 30 of 100 ends at 100,
    // not 31.
    health->Heal(1);
    if (const auto save = storage::SaveGroup<storage::SaveStorageMembers>())
        save->RemoveResource(PlayerStorage(), ResourceType::HealthPotion, 1, HealPlacement);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::HealButton, "HealButton");
