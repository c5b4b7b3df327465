#pragma once
// The save's island records: one per island (its name, progress, visited flag, flag design and cave
// gift) and the flag design itself, with the flag editor's (Vezoderu's) colour, emblem and pattern kinds.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/serialization/Describe.h"

namespace wf::storage {

enum class VezoderuColorType : std::int32_t {
    LightBlue = 0,
    LightPurple = 1,
    Blue = 2,
    Orange = 3,
    Yellow = 4,
    Black = 5,
    Red = 6,
    Pink = 7,
    LightGreen = 8,
    Green = 9,
    Braun = 10,
    Purple = 11,
    LightGreen2 = 12,
    LightBlue2 = 13,
    DarkPink = 14,
    DarkBraun = 15,
    White = 16,
    LightPink = 17,
    LightGray = 18,
    Gray = 19,
    Texture1 = 20,
    Texture2 = 21,
    Texture3 = 22,
    Texture4 = 23,
    Texture5 = 24,
    Texture6 = 25,
    Texture7 = 26,
    Texture8 = 27,
    Texture9 = 28,
    Texture10 = 29
};
WF_ENUM_NAMES(VezoderuColorType, LightBlue, LightPurple, Blue, Orange, Yellow, Black, Red, Pink, LightGreen,
              Green, Braun, Purple, LightGreen2, LightBlue2, DarkPink, DarkBraun, White, LightPink, LightGray,
              Gray, Texture1, Texture2, Texture3, Texture4, Texture5, Texture6, Texture7, Texture8, Texture9,
              Texture10)

enum class VezoderuEmblemType : std::int32_t {
    Emblem_1 = 0,
    Emblem_2 = 1,
    Emblem_3 = 2,
    Emblem_4 = 3,
    Emblem_5 = 4,
    Emblem_6 = 5,
    Emblem_7 = 6,
    Emblem_8 = 7,
    Emblem_9 = 8,
    Emblem_10 = 9,
    Emblem_11 = 10,
    Emblem_12 = 11,
    Emblem_13 = 12,
    Emblem_14 = 13,
    Emblem_15 = 14,
    Emblem_16 = 15,
    Emblem_17 = 16,
    Emblem_18 = 17,
    Emblem_19 = 18,
    Emblem_20 = 19,
    Emblem_21 = 20,
    Emblem_22 = 21,
    Emblem_23 = 22,
    Emblem_24 = 23,
    Emblem_25 = 24,
    Emblem_26 = 25,
    Emblem_27 = 26,
    Emblem_28 = 27,
    Emblem_29 = 28,
    Count = 29,
    Emblem_0 = 30,
    Emblem_30 = 31,
    Emblem_31 = 32,
    Emblem_32 = 33,
    Emblem_33 = 34,
    Emblem_34 = 35,
    Emblem_35 = 36,
    Emblem_36 = 37,
    Emblem_37 = 38,
    Emblem_38 = 39,
    Emblem_39 = 40,
    Emblem_40 = 41,
    Emblem_41 = 42,
    Emblem_42 = 43,
    Emblem_43 = 44,
    Emblem_44 = 45,
    Emblem_45 = 46,
    Emblem_46 = 47,
    None = -1
};
WF_ENUM_NAMES(VezoderuEmblemType, Emblem_1, Emblem_2, Emblem_3, Emblem_4, Emblem_5, Emblem_6, Emblem_7,
              Emblem_8, Emblem_9, Emblem_10, Emblem_11, Emblem_12, Emblem_13, Emblem_14, Emblem_15, Emblem_16,
              Emblem_17, Emblem_18, Emblem_19, Emblem_20, Emblem_21, Emblem_22, Emblem_23, Emblem_24,
              Emblem_25, Emblem_26, Emblem_27, Emblem_28, Emblem_29, Count, Emblem_0, Emblem_30, Emblem_31,
              Emblem_32, Emblem_33, Emblem_34, Emblem_35, Emblem_36, Emblem_37, Emblem_38, Emblem_39,
              Emblem_40, Emblem_41, Emblem_42, Emblem_43, Emblem_44, Emblem_45, Emblem_46, None)

// Pattern10 shares 0 with Pattern1, and Count 1 with Pattern2: a value's name is its first one here.
enum class VezoderuPatternType : std::int32_t {
    Pattern1 = 0,
    Pattern2 = 1,
    Pattern3 = 2,
    Pattern4 = 3,
    Pattern5 = 4,
    Pattern6 = 5,
    Pattern7 = 6,
    Pattern8 = 7,
    Pattern9 = 8,
    Pattern10 = 0,
    Count = 1,
    None = -1
};
WF_ENUM_NAMES(VezoderuPatternType, Pattern1, Pattern2, Pattern3, Pattern4, Pattern5, Pattern6, Pattern7,
              Pattern8, Pattern9, Pattern10, Count, None)

// An island's flag: a background colour, an emblem in a colour and a pattern in a colour.
class FlagDataContainer {
public:
    VezoderuColorType FlagColorType() const { return _flagColorType; }
    void SetFlagColorType(VezoderuColorType value) { _flagColorType = value; }
    VezoderuEmblemType FlagEmblemType() const { return _flagEmblemType; }
    void SetFlagEmblemType(VezoderuEmblemType value) { _flagEmblemType = value; }
    VezoderuPatternType FlagPatternType() const { return _flagPatternType; }
    void SetFlagPatternType(VezoderuPatternType value) { _flagPatternType = value; }
    VezoderuColorType FlagPatternColorType() const { return _flagPatternColorType; }
    void SetFlagPatternColorType(VezoderuColorType value) { _flagPatternColorType = value; }
    VezoderuColorType FlagEmblemColorType() const { return _flagEmblemColorType; }
    void SetFlagEmblemColorType(VezoderuColorType value) { _flagEmblemColorType = value; }

    FlagDataContainer Clone() const { return *this; }
    bool operator==(const FlagDataContainer&) const = default;

private:
    VezoderuColorType _flagColorType = VezoderuColorType::Green;
    VezoderuEmblemType _flagEmblemType = VezoderuEmblemType::Emblem_0;
    VezoderuPatternType _flagPatternType = VezoderuPatternType::Pattern1;
    VezoderuColorType _flagPatternColorType = VezoderuColorType::Red;
    VezoderuColorType _flagEmblemColorType = VezoderuColorType::White;

    WF_SERIALIZABLE(FlagDataContainer, WF_FIELD(_flagColorType), WF_FIELD(_flagEmblemType),
                    WF_FIELD(_flagPatternType), WF_FIELD(_flagPatternColorType),
                    WF_FIELD(_flagEmblemColorType))
};

// One island's record, keyed in the save by the checked island id. The name shown to the player goes
// through the save (GetIslandName), which supplies the default names; StoredName is the raw value.
class IslandDataContainer {
public:
    // A record as read from a file: the flag keeps its own defaults.
    IslandDataContainer() = default;
    // A new island's record with the designer's default flag.
    IslandDataContainer(std::string id, FlagDataContainer flag) : _id(std::move(id)), _flagData(flag) {}

    const std::string& Id() const { return _id; }
    void SetId(std::string value) { _id = std::move(value); }
    const std::string& StoredName() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    std::int32_t Progress() const { return _progress; }
    void SetProgress(std::int32_t value) { _progress = value; }
    bool WasVisited() const { return _wasVisited; }
    void SetWasVisited(bool value) { _wasVisited = value; }
    FlagDataContainer& FlagData() { return _flagData; }
    const FlagDataContainer& FlagData() const { return _flagData; }
    void SetFlagData(FlagDataContainer value) { _flagData = value; }
    bool CaveGiftWasDropped() const { return _caveGiftWasDropped; }
    void SetCaveGiftWasDropped(bool value) { _caveGiftWasDropped = value; }

private:
    std::string _id;
    std::string _name;
    std::int32_t _progress = 0;
    bool _wasVisited = false;
    FlagDataContainer _flagData;
    bool _caveGiftWasDropped = false;

    WF_SERIALIZABLE(IslandDataContainer, WF_FIELD(_id), WF_FIELD(_name), WF_FIELD(_progress),
                    WF_FIELD(_wasVisited), WF_FIELD(_flagData), WF_FIELD(_caveGiftWasDropped))
};

}  // namespace wf::storage
