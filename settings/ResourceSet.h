#pragma once
// A resource type with a count: the price and reward line of most settings sections, also made by
// gameplay code as a plain value.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

class ResourceSet {
public:
    // The member the settings editor shows as an element's title.
    static constexpr std::string_view TitleProp = "_type";

    // How much of a resource type a storage holds (the player save answers it).
    using HeldAmount = std::function<int(const std::string& storageId, settings::ResourceType type)>;

    ResourceSet() = default;
    ResourceSet(settings::ResourceType type, int count) : _type(type), _count(count) {}

    static ResourceSet Create(settings::ResourceType type, int count) { return ResourceSet(type, count); }
    static ResourceSet Create() { return ResourceSet(); }
    ResourceSet Clone() const { return ResourceSet(_type, _count); }

    settings::ResourceType Type() const { return _type; }
    int Count() const { return _count; }

    // A real resource (not None) and a positive count.
    bool IsValid() const { return _type != settings::ResourceType::None && _count > 0; }

    // Whether the storage holds at least the count of the set's type.
    bool CanBeCovered(const std::string& storageId, const HeldAmount& held) const;
    // Whether the storage covers every set: false without a list or a storage id, true for an empty list.
    static bool CanBeCovered(const std::vector<ResourceSet>* sets, const std::string* storageId,
                             const HeldAmount& held);

    bool operator==(const ResourceSet&) const = default;

private:
    settings::ResourceType _type = settings::ResourceType::Money;
    int _count = 0;

    WF_SERIALIZABLE(ResourceSet, WF_FIELD(_type), WF_FIELD(_count))
};

inline bool ResourceSet::CanBeCovered(const std::string& storageId, const HeldAmount& held) const {
    return held && held(storageId, _type) >= _count;
}

inline bool ResourceSet::CanBeCovered(const std::vector<ResourceSet>* sets, const std::string* storageId,
                                      const HeldAmount& held) {
    if (!sets || !storageId) return false;
    for (const ResourceSet& set : *sets)
        if (!set.CanBeCovered(*storageId, held)) return false;
    return true;
}

}  // namespace wf::settings
