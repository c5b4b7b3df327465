#pragma once
// Harvesting (section "_resourceEmitterParameters" of GameSettings): per resource type how an emitter
// (tree, rock, fishing place, hole) is reached and how fast it grows back, the reach values common to
// every emitter, the fish kinds with their levels, counts and catch times, and the growing plots of
// farms. Also the two generic count records of the settings.

#include <cstdint>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// A count of one kind of T (an enumeration).
template <class T>
class TypedCountContainer {
public:
    T Type() const { return _type; }
    int Count() const { return _count; }

protected:
    T _type{};
    int _count = 0;

    WF_SERIALIZABLE(TypedCountContainer, WF_FIELD(_type), WF_FIELD(_count))
};

// A resource with a fractional count (held by no section).
class FloatResourceSet {
public:
    static FloatResourceSet Create(ResourceType type, float count);
    ResourceType Type() const { return _type; }
    float Count() const { return _count; }

private:
    ResourceType _type = ResourceType::Money;
    float _count = 0.0f;

    WF_SERIALIZABLE(FloatResourceSet, WF_FIELD(_type), WF_FIELD(_count))
};

// The reach and golden chance of every emitter.
class CommonResourceEmitterSettings {
public:
    // A collector facing the emitter harvests below this horizontal distance.
    float MaxCollectorDistance() const { return _maxCollectorDistance; }
    // A collector harvests below this horizontal distance whatever its facing.
    float MinCollectorDistance() const { return _minCollectorDistance; }
    float GoldenResourceChance() const { return _goldenResourceChance; }

private:
    float _maxCollectorDistance = 2.0f;
    float _minCollectorDistance = 0.5f;
    float _goldenResourceChance = 0.05f;

    WF_SERIALIZABLE(CommonResourceEmitterSettings, WF_FIELD(_maxCollectorDistance),
                    WF_FIELD(_minCollectorDistance), WF_FIELD(_goldenResourceChance))
};

// How the emitters of one resource type are reached and grow back.
class ResourceEmitterSettings {
public:
    // Grows back in 10 s, reached within 100 degrees, not on site.
    static ResourceEmitterSettings Create(settings::ResourceType resourceType);
    // The generated emitters' form (holes, trash): health and the pose flag are not kept.
    static ResourceEmitterSettings Create(settings::ResourceType resourceType, float health, float reviveTime,
                                          bool ignoreCollectorPose, bool collectOnSite);

    settings::ResourceType ResourceType() const { return _resourceType; }
    // Seconds until the emitter has grown back.
    float ReviveTime() const { return _reviveTime; }
    // Degrees between the collector's facing and the emitter within which it harvests (an emitter may
    // set its own angle above 0 instead).
    float MaxCollectorAngle() const { return _maxCollectorAngle; }
    bool CollectOnSite() const { return _collectOnSite; }
    // The common record of the loaded settings, not values of this record (the defaults without
    // settings).
    float MaxCollectorDistance() const;
    float MinCollectorDistance() const;
    float GoldenResourceChance() const;

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    float _reviveTime = 10.0f;
    float _maxCollectorAngle = 100.0f;
    bool _collectOnSite = false;

    WF_SERIALIZABLE(ResourceEmitterSettings, WF_FIELD(_resourceType), WF_FIELD(_reviveTime),
                    WF_FIELD(_maxCollectorAngle), WF_FIELD(_collectOnSite))
};

// A growing plot of a farm.
class SpecialResourceEmitterSettings {
public:
    settings::ResourceType ResourceType() const { return _growingResourceType; }
    int TotalResourceAmountPerEmitter() const { return _totalResourceAmountPerEmitter; }
    int GrowingTimeMinutes() const { return _growingTimeMinutes; }

private:
    settings::ResourceType _growingResourceType = settings::ResourceType::Money;
    int _totalResourceAmountPerEmitter = 0;
    int _growingTimeMinutes = 0;

    WF_SERIALIZABLE(SpecialResourceEmitterSettings, WF_FIELD(_growingResourceType),
                    WF_FIELD(_totalResourceAmountPerEmitter), WF_FIELD(_growingTimeMinutes))
};

enum class FishingToolBonus : std::int32_t { None = 0, FishingRod = 1, SwimmingTool = 2 };
WF_ENUM_NAMES(FishingToolBonus, None, FishingRod, SwimmingTool)

// How many of a fish kind a catch gives, and which tool adds to it.
class FishResourceSet {
public:
    // No tool bonus.
    static FishResourceSet Create(FishResourceType type, int count);
    FishResourceType Type() const { return _type; }
    int Count() const { return _count; }
    FishingToolBonus ToolBonus() const { return _toolBonus; }

private:
    FishResourceType _type = FishResourceType::Fish1;
    int _count = 0;
    FishingToolBonus _toolBonus = FishingToolBonus::None;

    WF_SERIALIZABLE(FishResourceSet, WF_FIELD(_type), WF_FIELD(_count), WF_FIELD(_toolBonus))
};

// The fisher level that unlocks a fish kind and the seconds a catch takes.
class FishResourceDescriptor {
public:
    FishResourceType Type() const { return _type; }
    int Level() const { return _level; }
    float CatchTime() const { return _catchTime; }

private:
    FishResourceType _type = FishResourceType::Fish1;
    int _level = 0;
    float _catchTime = 1.0f;

    WF_SERIALIZABLE(FishResourceDescriptor, WF_FIELD(_type), WF_FIELD(_level), WF_FIELD(_catchTime))
};

class ResourceEmitterParameters {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ResourceEmitterParameters);

    static constexpr int DefaultFishLevel = 0;
    static constexpr float DefaultFishCatchTime = 1.0f;

    const CommonResourceEmitterSettings& GetCommonResourceEmitterSettings() const {
        return _commonResourceEmitterSettings;
    }
    const std::vector<ResourceEmitterSettings>& GetResourceEmitterSettings() const {
        return _resourceEmitterSettings;
    }
    const std::vector<FishResourceSet>& FishCountSettings() const { return _fishCountSettings; }
    // An emitter whose receiver was just bought starts growing instead of full.
    bool GrowOnEnableForPurchase() const { return _growOnEnableForPurchase; }
    // Seconds of that first growth; 0 or less uses the emitter's revive time.
    float FirstGrowTime() const { return _firstGrowTime; }
    const std::vector<FishResourceDescriptor>& FishSettings() const { return _fishSettings; }
    // Handed to the save's remaining-growth test of emitters.
    bool RewindTimeFix() const { return _rewindTimeFix; }
    const std::vector<SpecialResourceEmitterSettings>& GetSpecialGrowingEmittersSettings() const {
        return _specialGrowingEmitterSettings;
    }

    const ResourceEmitterSettings* GetResourceEmitterSettings(ResourceType resourceType) const;
    // Design time: appends a new record for the type.
    void AddResourceEmitterSettings(ResourceType resourceType);
    const FishResourceSet* GetFishCountSettings(FishResourceType type) const;
    // The kind's level; 0 without a record.
    int GetFishLevel(FishResourceType type) const;
    // The kind's catch time; 1 without a record.
    float GetFishCatchTime(FishResourceType type) const;

private:
    const FishResourceDescriptor* FindFish(FishResourceType type) const;

    CommonResourceEmitterSettings _commonResourceEmitterSettings;
    std::vector<ResourceEmitterSettings> _resourceEmitterSettings;
    std::vector<FishResourceSet> _fishCountSettings;
    bool _growOnEnableForPurchase = true;
    float _firstGrowTime = 10.0f;
    std::vector<FishResourceDescriptor> _fishSettings;
    bool _rewindTimeFix = false;
    std::vector<SpecialResourceEmitterSettings> _specialGrowingEmitterSettings;

    WF_SERIALIZABLE_OUT_OF_LINE(ResourceEmitterParameters)
};

}  // namespace wf::settings
