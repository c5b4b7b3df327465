/*
 * Answers harvesting lookups by scanning the section's vectors in order, so the first record of a
 * type wins and a later duplicate stays unseen. A missing record gives null, except that fish
 * level and catch time fall back to a constant. The reach and golden chance getters of an emitter
 * record go through GameSettings::Instance() on each call, so two records always agree on them.
 * The Create functions start from a default record and overwrite only some fields.
 */
#include "settings/ResourceEmitterParameters.h"

#include "settings/GameSettings.h"

namespace wf::settings {

namespace {

// The common record of the loaded settings, or the record's defaults without settings.
const CommonResourceEmitterSettings& CurrentCommonSettings() {
    // Static because the function returns a reference: the fallback record has to outlive the
    // call.
    static const CommonResourceEmitterSettings defaults;
    const GameSettings* settings = GameSettings::Instance();
    return settings ? settings->GetCommonResourceEmitterSettings() : defaults;
}

}  // namespace

FloatResourceSet FloatResourceSet::Create(ResourceType type, float count) {
    FloatResourceSet set;
    set._type = type;
    set._count = count;
    return set;
}

// ---- ResourceEmitterSettings ----

ResourceEmitterSettings ResourceEmitterSettings::Create(settings::ResourceType resourceType) {
    ResourceEmitterSettings settings;
    settings._resourceType = resourceType;
    return settings;
}

ResourceEmitterSettings ResourceEmitterSettings::Create(settings::ResourceType resourceType, float,
                                                        float reviveTime, bool, bool collectOnSite) {
    // Delegating keeps the default angle of 100 degrees, which this form has no parameter for.
    ResourceEmitterSettings settings = Create(resourceType);
    settings._reviveTime = reviveTime;
    settings._collectOnSite = collectOnSite;
    return settings;
}

float ResourceEmitterSettings::MaxCollectorDistance() const {
    return CurrentCommonSettings().MaxCollectorDistance();
}

float ResourceEmitterSettings::MinCollectorDistance() const {
    return CurrentCommonSettings().MinCollectorDistance();
}

float ResourceEmitterSettings::GoldenResourceChance() const {
    return CurrentCommonSettings().GoldenResourceChance();
}

// ---- FishResourceSet ----

FishResourceSet FishResourceSet::Create(FishResourceType type, int count) {
    FishResourceSet set;
    set._type = type;
    set._count = count;
    return set;
}

// ---- the section ----

const ResourceEmitterSettings* ResourceEmitterParameters::GetResourceEmitterSettings(
    ResourceType resourceType) const {
    for (const ResourceEmitterSettings& settings : _resourceEmitterSettings)
        if (settings.ResourceType() == resourceType) return &settings;
    return nullptr;
}

void ResourceEmitterParameters::AddResourceEmitterSettings(ResourceType resourceType) {
    // No check for an existing record: a second one of the same type is stored but hidden behind
    // the first. Growing the vector can reallocate it, which invalidates pointers returned earlier
    // by GetResourceEmitterSettings.
    _resourceEmitterSettings.push_back(ResourceEmitterSettings::Create(resourceType));
}

const FishResourceSet* ResourceEmitterParameters::GetFishCountSettings(FishResourceType type) const {
    for (const FishResourceSet& set : _fishCountSettings)
        if (set.Type() == type) return &set;
    return nullptr;
}

const FishResourceDescriptor* ResourceEmitterParameters::FindFish(FishResourceType type) const {
    for (const FishResourceDescriptor& fish : _fishSettings)
        if (fish.Type() == type) return &fish;
    return nullptr;
}

int ResourceEmitterParameters::GetFishLevel(FishResourceType type) const {
    // A record that exists but omits its level or catch time still counts as found and yields its
    // own member defaults.
    const FishResourceDescriptor* fish = FindFish(type);
    return fish ? fish->Level() : DefaultFishLevel;
}

float ResourceEmitterParameters::GetFishCatchTime(FishResourceType type) const {
    const FishResourceDescriptor* fish = FindFish(type);
    return fish ? fish->CatchTime() : DefaultFishCatchTime;
}

}  // namespace wf::settings
