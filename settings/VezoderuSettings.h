#pragma once
// The flag editor's catalogue (section "_vezoderuSettings" of GameSettings): the colours, emblems and
// patterns with which the player decorates an island's flag, the defaults of a new flag and which
// entries need the premium unlock. The catalogue entries are designer data only (colours and images,
// the images as asset keys); the defaults and premium lists are keys.

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/serialization/Reader.h"
#include "storage/save/IslandRecords.h"

namespace wf::settings {

using storage::VezoderuColorType;
using storage::VezoderuEmblemType;
using storage::VezoderuPatternType;

class VezoderuColor {
public:
    VezoderuColorType Type() const { return _type; }
    wf::Color Color() const { return _color; }
    // The image of a texture colour.
    const std::string& Sprite() const { return _sprite; }

private:
    VezoderuColorType _type = VezoderuColorType::Blue;
    wf::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string _sprite;

    WF_SERIALIZABLE(VezoderuColor, WF_FIELD(_type), WF_FIELD(_color), WF_FIELD(_sprite))
};

class VezoderuEmblem {
public:
    VezoderuEmblemType Type() const { return _type; }
    const std::string& View() const { return _view; }

private:
    VezoderuEmblemType _type = VezoderuEmblemType::None;
    std::string _view;

    WF_SERIALIZABLE(VezoderuEmblem, WF_FIELD(_type), WF_FIELD(_view))
};

class VezoderuPattern {
public:
    VezoderuPatternType Type() const { return _type; }
    const std::string& View() const { return _view; }

private:
    VezoderuPatternType _type = VezoderuPatternType::Pattern1;
    std::string _view;

    WF_SERIALIZABLE(VezoderuPattern, WF_FIELD(_type), WF_FIELD(_view))
};

class VezoderuSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(VezoderuSettings);

    VezoderuColorType DefaultVezoderuColorType() const { return _defaultVezoderuColorType; }
    VezoderuEmblemType DefaultVezoderuEmblemType() const { return _defaultVezoderuEmblemeType; }
    VezoderuColorType DefaultVezoderuEmblemColorType() const { return _defaultVezoderuEmblemeColorType; }
    VezoderuPatternType DefaultVezoderuPatternType() const { return _defaultVezoderuPatternType; }
    VezoderuColorType DefaultVezoderuPatternColorType() const { return _defaultVezoderuPatternColorType; }
    const std::vector<VezoderuColor>& VezoderuColors() const { return _designer._vezoderuColors; }
    const std::vector<VezoderuEmblem>& VezoderuEmblems() const { return _designer._vezoderuEmblems; }
    const std::vector<VezoderuPattern>& VezoderuPatterns() const { return _designer._vezoderuPatterns; }
    const std::vector<VezoderuColorType>& PremiumVezoderuColors() const { return _premiumVezoderuColors; }
    const std::vector<VezoderuEmblemType>& PremiumVezoderuEmblems() const { return _premiumVezoderuEmblems; }
    const std::vector<VezoderuPatternType>& PremiumVezoderuPatterns() const {
        return _premiumVezoderuPatterns;
    }

    bool IsVezoderuColorPremium(VezoderuColorType type) const;
    bool IsVezoderuEmblemPremium(VezoderuEmblemType type) const;
    bool IsVezoderuPatternPremium(VezoderuPatternType type) const;
    // The first catalogue entry of the type, or null.
    const VezoderuColor* GetVezoderuColor(VezoderuColorType type) const;
    const VezoderuEmblem* GetVezoderuEmblem(VezoderuEmblemType type) const;
    const VezoderuPattern* GetVezoderuPattern(VezoderuPatternType type) const;
    // The entry of the type, else the entry of the matching default (null when that is missing too).
    const VezoderuColor* GetVezoderuColorOrDefault(VezoderuColorType type) const;
    const VezoderuColor* GetVezoderuColorOrEmblemDefault(VezoderuColorType type) const;
    const VezoderuColor* GetVezoderuColorOrPatternDefault(VezoderuColorType type) const;
    const VezoderuEmblem* GetVezoderuEmblemOrDefault(VezoderuEmblemType type) const;
    const VezoderuPattern* GetVezoderuPatternOrDefault(VezoderuPatternType type) const;

    // The designer-only members (the catalogues), from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<VezoderuColor> _vezoderuColors;
        std::vector<VezoderuEmblem> _vezoderuEmblems;
        std::vector<VezoderuPattern> _vezoderuPatterns;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_vezoderuColors), WF_FIELD(_vezoderuEmblems),
                        WF_FIELD(_vezoderuPatterns))
    };

    VezoderuColorType _defaultVezoderuColorType = VezoderuColorType::Green;
    VezoderuEmblemType _defaultVezoderuEmblemeType = VezoderuEmblemType::Emblem_0;
    VezoderuColorType _defaultVezoderuEmblemeColorType = VezoderuColorType::White;
    VezoderuPatternType _defaultVezoderuPatternType = VezoderuPatternType::Pattern1;
    VezoderuColorType _defaultVezoderuPatternColorType = VezoderuColorType::Red;
    DesignerFields _designer;
    std::vector<VezoderuColorType> _premiumVezoderuColors;
    std::vector<VezoderuEmblemType> _premiumVezoderuEmblems;
    std::vector<VezoderuPatternType> _premiumVezoderuPatterns;

    WF_SERIALIZABLE_OUT_OF_LINE(VezoderuSettings)
};

}  // namespace wf::settings
