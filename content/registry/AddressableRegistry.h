#pragma once
// The content registry: which asset keys stand for the bundles of each content group, and which keys
// carry each label. Written by the content tooling as "_AddressableRegistry.json" and shipped as the
// built-in text resource "_AddressableRegistry"; the game only reads it. Lookups give a new key set per
// call, or the registry's one shared empty set when the group or label is not in the registry; callers
// must not change what they get.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/registry/AssetKeySet.h"
#include "content/registry/GroupData.h"

namespace wf::content {

class AddressableRegistry {
public:
    static constexpr const char* ResourceAssetsRoot = "Assets/Project/Resources";
    static constexpr const char* RegistryFilename = "_AddressableRegistry.json";
    // The built-in resource name: the file name without its extension.
    static constexpr const char* ResourceName = "_AddressableRegistry";

    using KeySetPtr = std::shared_ptr<const AssetKeySet>;

    // The registry of the built-in resource; none when the application has no such resource. A resource
    // that cannot be read as a registry is logged as an error and also gives none, so the game starts
    // without group and label downloads instead of failing its start-up.
    static std::shared_ptr<AddressableRegistry> LoadFromResources();
    static std::shared_ptr<AddressableRegistry> Create() { return LoadFromResources(); }
    // The registry of a file's text. Throws wf::ser::ParseError for text that is not JSON and
    // wf::ser::ReadError (naming the key path) for JSON of another shape.
    static std::shared_ptr<AddressableRegistry> Parse(std::string_view text);

    // The file's text (JSON, no indentation), members in the registry's order; missing sets left out.
    std::string ToJson() const;

    const KeySetPtr& EmptyHashSet() const { return _emptyHashSet; }

    KeySetPtr GetGroupAssetKeys(std::string_view group) const;
    KeySetPtr GetGroupAssetKeys(std::string_view group, std::string_view label) const;
    KeySetPtr GetGroupAssetKeys(std::string_view group, const std::vector<std::string>& labels) const;
    KeySetPtr GetGroupAssetKeys(const std::vector<std::string>& groups) const;
    KeySetPtr GetGroupAssetKeys(const std::vector<std::string>& groups, std::string_view label) const;
    KeySetPtr GetGroupAssetKeys(const std::vector<std::string>& groups,
                                const std::vector<std::string>& labels) const;

    KeySetPtr GetLabelAssetKeys(std::string_view label) const;
    KeySetPtr GetLabelAssetKeys(const std::vector<std::string>& labels) const;

    const std::optional<OrderedStringMap<GroupData>>& Groups() const { return _groups; }
    const std::optional<OrderedStringMap<LabelData>>& Labels() const { return _labels; }

private:
    AddressableRegistry() = default;

    bool HasGroups() const { return _groups && !_groups->empty(); }

    KeySetPtr _emptyHashSet = std::make_shared<const AssetKeySet>();
    std::optional<OrderedStringMap<GroupData>> _groups;
    std::optional<OrderedStringMap<LabelData>> _labels;
};

}  // namespace wf::content
