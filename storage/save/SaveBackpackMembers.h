#pragma once
// The save's backpacks: the owned backpack skins, the worn one and the one owned or worn last, the one
// offered for a rewarded video, the new-item marks of the hero screen and the collection, a preview
// counter per backpack and the bag space earned by video capacity bonuses or recorded for VIP. Backpacks
// are the string ids of the designer backpack section. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"

namespace wf::storage {

class GameSaveData;

// The old backpack kinds, read only by the migrations.
enum class BackpackType : std::int32_t {
    Default = 0,
    Aqualang = 1,
    Unicorn = 2,
    Chacker = 3,
    Forester = 4,
    Heart = 5,
    Hipster = 6,
    MadMax = 7,
    NASA = 8,
    Panda = 9,
    Tourist = 10,
    Avacado = 11,
    Fox = 12,
    Kitty = 13,
    Kitty_02 = 14,
    Modern = 15,
    Shark = 16,
    Count = 17,
};
WF_ENUM_NAMES(BackpackType, Default, Aqualang, Unicorn, Chacker, Forester, Heart, Hipster, MadMax, NASA,
              Panda, Tourist, Avacado, Fox, Kitty, Kitty_02, Modern, Shark, Count)

class SaveBackpackMembers {
    // The data-version migrations rewrite obsolete and current members in place.
    friend class GameSaveData;

public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveBackpackMembers();
    ~SaveBackpackMembers();

    // The worn backpack; the designer default is stored first when none is.
    const std::string& GetActivePlayerBackpack();
    // An equal id does nothing; none or empty means the default. An owned backpack is also the last owned
    // one; its newly-owned mark is cleared; raises PlayerCharacterBackpackChanged.
    void SetActivePlayerBackpack(const std::string& value);
    // The owned backpacks: only the default one in a new save; ids that cannot be owned are dropped.
    const std::vector<std::string>& GetBackpacksInventory();
    bool IsBackpackOwned(const std::string& id);
    // Owns a backpack that can be owned and is not yet; its seen and collection marks go, and with
    // markAsNew it is marked newly owned. The worn backpack does not change.
    bool TryCollectBackpack(const std::string& id, bool markAsNew);
    const std::string& LastOwnedBackpack();
    // The first of the designer video-offer order when none is stored.
    const std::optional<std::string>& CurrentAdsOfferBackpack();
    // The next backpack of the video-offer order, wrapping to the first.
    void SwitchAdsOfferBackpack();

    std::int32_t PlayerBackpackCapacityBonusAdsCount() const { return _newPlayerBackpackGetSkinCount; }
    // Raising the count earns the extended-capacity step of each level passed; lowering it keeps the
    // space earned.
    void SetPlayerBackpackCapacityBonusAdsCount(std::int32_t value);
    std::int32_t PlayerBackpackEarnSpace() const { return _playerBackpackEarnSpace; }
    void SetPlayerBackpackEarnSpace(std::int32_t value) { _playerBackpackEarnSpace = value; }
    std::int32_t PlayerBackpackPaidSpaceVIP() const { return _playerBackpackPaidSpaceVIP; }
    void SetPlayerBackpackPaidSpaceVIP(std::int32_t value) { _playerBackpackPaidSpaceVIP = value; }
    // The extra bag space: the space earned by videos, the bought bag extensions and, with a subscription,
    // the VIP space (the recorded one when the settings keep it and it is at least 1, else the designer
    // additional size).
    std::int32_t CalculateFullBackpackBonus() const;

    // ---- marks ----
    bool IsBackpackSeen(const std::string& id);
    void MarkBackpackSeen(const std::string& id, bool markAsNew);
    void MarkBackpackNewInCollection(const std::string& id, bool checkIfOwned);
    void MarkBackpackNewInCollection(const std::string& id) { MarkBackpackNewInCollection(id, true); }
    bool IsBackpackNewInCollection(const std::string& id) const;
    void ClearNewInCollectionBackpackMark(const std::string& id);
    void ClearNewInCollectionBackpackMarks() { _newBackpackInCollection.clear(); }
    bool HaveNewBackpacksInCollection() const { return _haveNewBackpacksInCollection; }
    void MarkBackpackCollectionSeen() { _haveNewBackpacksInCollection = false; }
    bool IsBackpackNewlyOwned(const std::string& id) const;
    void ClearNewOwnedBackpackMark(const std::string& id);
    void ClearNewOwnedBackpackMarks() { _newBackpacks.clear(); }
    // The id's preview count plus 1, stored.
    std::int32_t GetAndIncreaseBackpackSeenCount(const std::string& id);

    // Read only by the migrations.
    BackpackType PlayerCharacterBackpack() const { return _playerCharacterBackpack; }
    std::int32_t PlayerBackpackGetSkinCount() const { return _playerBackpackGetSkinCount; }

    Event<const std::string&> PlayerCharacterBackpackChanged;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    BackpackType _playerCharacterBackpack = BackpackType::Default;
    std::optional<std::vector<std::string>> _backpacksInventory;
    std::vector<std::string> _seenBackpacks;
    std::vector<std::string> _newBackpacks;
    std::vector<std::string> _newBackpackInCollection;
    std::optional<std::string> _activePlayerBackpack;
    std::optional<std::string> _lastOwnedBackpack;
    std::optional<std::string> _currentAdsOfferBackpack;
    std::int32_t _playerBackpackGetSkinCount = 0;
    std::int32_t _newPlayerBackpackGetSkinCount = 0;
    std::int32_t _playerBackpackEarnSpace = 0;
    std::int32_t _playerBackpackPaidSpaceVIP = 0;
    std::map<std::string, std::int32_t> _backpacksPreview;
    bool _haveNewBackpacksInCollection = false;

    // The two obsolete members are kept for the migrations only.
    WF_SERIALIZABLE_OUT_OF_LINE(SaveBackpackMembers)
};

}  // namespace wf::storage
