#pragma once
// Small records shared by the shop, the offers, the reward chests and the game events: a resource price,
// a reward chest of weighted slots, and the enemy-class and wardrobe-character enumerations.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/lark/MinMax.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourcePairs.h"

namespace wf::settings {

// The class of an enemy as the game events group them.
enum class AIEnemyClass : std::int32_t {
    None = -1,
    Archer = 0,
    Grenader = 1,
    Soldier = 2,
    Tank = 3,
    Swarm = 4,
    Boss = 5,
    Building = 6,
};
WF_ENUM_NAMES(AIEnemyClass, None, Archer, Grenader, Soldier, Tank, Swarm, Boss, Building)

// Whose outfit a wardrobe item is.
enum class WardrobeCharacterType : std::int32_t { None = 0, Hero = 1, Princess = 2 };
WF_ENUM_NAMES(WardrobeCharacterType, None, Hero, Princess)

// A resource type with an amount, used as one line of a price list. A value: read whole.
class ResourcePrice {
public:
    // The member the settings editor shows as an element's title.
    static constexpr std::string_view TitleProp = "_type";

    // How much of a resource type a storage holds (the player save answers it).
    using HeldAmount = std::function<int(const std::string& storageId, settings::ResourceType type)>;

    ResourcePrice() = default;
    ResourcePrice(settings::ResourceType type, int amount) : _type(type), _amount(amount) {}

    settings::ResourceType Type() const { return _type; }
    int Amount() const { return _amount; }

    // Whether the storage holds at least the amount of the price's type.
    bool CanBeCovered(const std::string& storageId, const HeldAmount& held) const;
    // Whether the storage covers every price: false without a list, for an empty list and without a
    // storage id (an empty price is never "paid"; contrast ResourceSet::CanBeCovered).
    static bool CanBeCovered(const std::vector<ResourcePrice>* prices, const std::string* storageId,
                             const HeldAmount& held);

    bool operator==(const ResourcePrice&) const = default;

private:
    settings::ResourceType _type = settings::ResourceType::Money;
    int _amount = 0;

    WF_SERIALIZABLE(ResourcePrice, WF_FIELD(_type), WF_FIELD(_amount))
};

// What a reward chest gives, resource type to amount, in the order the types were first drawn.
using ChestContent = std::vector<std::pair<settings::ResourceType, int>>;

// A chest of slots; each slot gives one weighted outcome when the chest is opened.
class RewardChest {
public:
    static constexpr std::string_view TitleProp = "_id";

    // One weighted outcome of a slot: a resource and an amount range.
    class SlotElement {
    public:
        static constexpr std::string_view TitleProp = "_resource";

        SlotElement() = default;
        SlotElement(settings::ResourceType resource, lark::MinMaxInt amount, int round, float weight)
            : _resource(resource), _amount(amount), _round(round), _weight(weight) {}

        settings::ResourceType Resource() const { return _resource; }
        lark::MinMaxInt Amount() const { return _amount; }
        int Round() const { return _round; }
        float Weight() const { return _weight; }

        // The resource and an amount drawn from Min to Max inclusive, rounded to a multiple of _round
        // (halves to the even multiple) when _round is above 0.
        std::pair<settings::ResourceType, int> Roll() const;

    private:
        settings::ResourceType _resource = settings::ResourceType::Money;
        lark::MinMaxInt _amount{0, 0};
        int _round = 50;
        float _weight = 1.0f;

        WF_SERIALIZABLE(SlotElement, WF_FIELD(_resource), WF_FIELD(_amount), WF_FIELD(_round),
                        WF_FIELD(_weight))
    };

    class Slot {
    public:
        bool GiveUnknownResources() const { return _giveUnknownResources; }
        const std::vector<SlotElement>& Elements() const { return _elements; }

        // One element drawn by weight among those whose resource is known (all of them when none is),
        // then rolled. A slot without elements gives (None, 0).
        std::pair<settings::ResourceType, int> GetContent(
            const std::vector<settings::ResourceType>& knownResources) const;

    private:
        // Carried in the data; nothing depends on it.
        bool _giveUnknownResources = false;
        std::vector<SlotElement> _elements;

        WF_SERIALIZABLE(Slot, WF_FIELD(_giveUnknownResources), WF_FIELD(_elements))
    };

    RewardChest() = default;
    explicit RewardChest(std::string id) : _id(std::move(id)) {}

    const std::string& ID() const { return _id; }
    const std::vector<Slot>& Slots() const { return _slots; }

    // One draw per slot, summed per resource type; draws of no resource or of 0 are dropped.
    // knownResources: the types the hero's storage holds, plus Money and Gold (the save answers it:
    // GameSaveData::GetKnownResources).
    ChestContent GetContent(const std::vector<settings::ResourceType>& knownResources) const;

private:
    std::string _id;
    std::vector<Slot> _slots;

    WF_SERIALIZABLE(RewardChest, WF_FIELD(_id), WF_FIELD(_slots))
};

// The shared weighted draw of the scene helpers: the elements are grouped by their weight value, one
// distinct value is drawn with that value as its weight (each value counted once), then one element of
// that group uniformly. Returns the index of the element; -1 for no elements.
int RandomElementIndexByWeight(const std::vector<float>& weights);

}  // namespace wf::settings

namespace wf::ser {
template <>
struct Serializer<settings::ResourcePrice> : storage::ValueRecordSerializer<settings::ResourcePrice> {};
}  // namespace wf::ser
