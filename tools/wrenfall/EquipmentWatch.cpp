/*
 * Tells what happens to the hero's equipment, partly from events and partly from a look at the
 * scene once a frame. Handlers on the inventory and the backpacks manager tell collecting, wearing
 * and badge changes as they are raised. A changed slot is also noted in _changedSlots, and the
 * next Watch reads the hero's model for it, so the line about the model follows the line about the
 * item. Clear forgets everything, which makes the next Watch connect to the inventory again.
 */
#include "tools/wrenfall/EquipmentWatch.h"

#include <algorithm>

#include "creatures/core/CharacterHealth.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "equipment/BackpacksManager.h"
#include "equipment/CharacterInventory.h"
#include "equipment/EquipmentResource.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "session/world/CharacterToolController.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// The names of the hero model's shown objects that carry a visual item of the type's set.
std::string ShownOnHero(settings::EquipmentItemType type) {
    // The location, and the hero in it, may be null. That case gets its own text, so it can be
    // told apart from a hero that shows nothing of this type.
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    if (!hero) return "no hero";
    std::vector<std::string> shown;
    // Being in a set is not enough: only items whose object is active in the hierarchy are listed.
    for (auto* model : hero->gameObject()->GetComponentsInChildren<equipment::CharacterInventory>(true))
        for (const auto& set : model->Sets())
            if (set._itemType == type)
                for (const Ref<equipment::CharacterInventoryItem>& item : set._inventoryItems)
                    if (item && item->gameObject()->ActiveInHierarchy()) shown.push_back(item->Id());
    if (shown.empty()) return "nothing";
    std::string text;
    for (const std::string& id : shown) text += (text.empty() ? "" : ", ") + id;
    return text;
}

// The effects the hero's model shows with its worn items, by object name.
std::string EffectsOnHero() {
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    if (!hero) return {};
    std::string text;
    for (auto* effect :
         hero->gameObject()->GetComponentsInChildren<equipment::CharacterInventoryItemVfx>(true))
        if (effect->Vfx() && effect->Vfx()->ActiveInHierarchy())
            text += (text.empty() ? "" : ", ") + effect->Vfx()->Name();
    return text;
}

// The hero's health and its maximum, as its health bar fills: "100 of 112".
std::string HeroHealth() {
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    session::CharacterHealth* health = hero ? hero->GetCharacterHealth() : nullptr;
    // An empty text means there is no health to read, and Watch then leaves the health line out.
    if (!health) return {};
    return Format(CultureInfo::Invariant(), "{0} of {1}", health->Value(), health->InitialValue());
}

}  // namespace

void EquipmentWatch::Clear() {
    _connections.clear();
    _backpackConnections.clear();
    _inventory = nullptr;
    _changedSlots.clear();
    _tools.clear();
    _toldTrails.clear();
    _effects.clear();
}

void EquipmentWatch::Watch(const FrameObjects& appeared) {
    for (settings::EquipmentItemType type : _changedSlots)
        Tell("the hero's model shows " + ShownOnHero(type) + " as " + ser::NameOrNumber(type));
    if (!_changedSlots.empty()) {
        // The effects are compared as one joined text. _effects starts empty, so a hero without
        // effects is told only after some had been shown.
        if (std::string effects = EffectsOnHero(); effects != _effects) {
            _effects = effects;
            Tell(effects.empty() ? std::string("the hero's model shows no item effect")
                                 : "the hero's model shows the item effect " + effects);
        }
        if (std::string health = HeroHealth(); !health.empty()) Tell("the hero's health reads " + health);
    }
    // Emptied only after the model, the effects and the health were told, because all three depend
    // on it. Left filled, the same slots would be told again each frame.
    _changedSlots.clear();
    Remember(_tools, appeared);
    for (const Ref<session::CharacterTool>& tool : _tools) {
        if (!tool || std::any_of(_toldTrails.begin(), _toldTrails.end(),
                                 [&](const Ref<session::CharacterTool>& told) { return told == tool; }))
            continue;
        const auto& trails = tool->TrailRenderers();
        const auto lit = std::count_if(trails.begin(), trails.end(), [](const Ref<TrailRenderer>& trail) {
            return trail && trail->Emitting() && trail->gameObject()->ActiveInHierarchy();
        });
        // A tool that is lit but not under the hero is not marked as told, so it can still be told
        // later, once the hero holds it.
        if (lit == 0 || !tool->gameObject()->GetComponentInParent<session::PlayerCharacter>(true)) continue;
        _toldTrails.push_back(tool);
        Tell(Format(CultureInfo::Invariant(), "the {0} in the hero's hand flashes {1} trail{2}",
                    tool->gameObject()->Name(), lit, lit == 1 ? "" : "s"));
    }
    // Only x and z are printed, with two decimals: x 3.456 and z -1.2 give (3.46, -1.20).
    for (equipment::EquipmentResource* pickup : ComponentsOf<equipment::EquipmentResource>(appeared))
        Tell(Format(CultureInfo::Invariant(), "an equipment pick-up {0} lies at ({1:0.00}, {2:0.00})",
                    pickup->ID(), pickup->GetTransform().Position().x, pickup->GetTransform().Position().z));
    for (equipment::BackpacksManager* manager : ComponentsOf<equipment::BackpacksManager>(appeared)) {
        _backpackConnections.push_back(manager->BackpacksNotificationStateChanged.Connect([](bool show) {
            // The collection is read when the badge changes, not when the handler is connected, so
            // the list matches the save at that moment.
            auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
            const auto* settings = settings::GameSettings::Instance();
            std::string fresh;
            if (backpacks && settings) {
                for (const settings::BackpackDescriptor* backpack : settings->Backpacks().Descriptors())
                    if (backpacks->IsBackpackNewInCollection(backpack->Id()))
                        fresh += (fresh.empty() ? "" : ", ") + backpack->Id();
            }
            Tell(std::string("the backpack badge ") + (show ? "shows" : "goes out") +
                 (fresh.empty() ? std::string() : "; new in the collection: " + fresh));
        }));
    }
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory || inventory.get() == _inventory) return;
    // Only the inventory's connections are dropped. A backpacks manager is connected just once,
    // when it appears, so clearing its list here would lose the badge.
    _connections.clear();
    _inventory = inventory.get();
    _connections.push_back(inventory->InventoryItemCollected.Connect(
        [](storage::EquipmentItem& item, const std::string& placement) {
            Tell(Format(CultureInfo::Invariant(), "the hero collects {0} ({1}, level {2}) from \"{3}\"",
                        item.ID(), ser::NameOrNumber(item.Rarity()), item.Level(), placement));
        }));
    _connections.push_back(inventory->InventoryItemEquipped.Connect(
        [this](settings::EquipmentItemType type, storage::EquipmentItem* item) {
            Tell(item ? "the hero wears " + item->ID() + " as " + ser::NameOrNumber(type)
                      : "the hero takes off its " + ser::NameOrNumber(type));
            // A slot changed twice between two looks, say emptied and filled again, is kept once
            // and gives one line about the model.
            if (std::find(_changedSlots.begin(), _changedSlots.end(), type) == _changedSlots.end())
                _changedSlots.push_back(type);
        }));
}

}  // namespace wf::tools
