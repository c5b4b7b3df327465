#pragma once
// One content group of the registry: its packing mode, its unlabelled asset keys and its labelled keys
// per label, and the representative keys that cover the group's bundles.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "content/registry/AssetKeySet.h"
#include "content/registry/GroupPackingMode.h"

namespace wf::content {

class GroupData {
public:
    using LabelMap = OrderedStringMap<AssetKeySet>;

    GroupData() = default;
    explicit GroupData(GroupPackingMode mode) : _packingMode(mode) {}

    GroupPackingMode PackingMode() const { return _packingMode; }
    void SetPackingMode(GroupPackingMode mode) { _packingMode = mode; }

    // The unlabelled keys ("Keys"), none when the group has none.
    const std::optional<AssetKeySet>& Keys() const { return _keys; }
    // The labelled keys per label ("Labels"), none when the group has none.
    const std::optional<LabelMap>& Labels() const { return _labels; }

    // At least one unlabelled key or at least one label.
    bool HasAssetKeys() const;

    // Adds the keys that stand for the group's bundles to the result: every key when packed by asset,
    // the first unlabelled key and the first key of each label when packed by label, one key when
    // packed whole. A mode outside the three throws NotImplementedException naming its value.
    void GetAssetKeys(AssetKeySet& result) const;
    // The same, restricted to one label; an empty label stands for the unlabelled keys.
    void GetAssetKeys(AssetKeySet& result, std::string_view label) const;

    // Building (the tooling that writes the registry file).
    void AddAsset(const std::string& assetKey);
    // An empty label records the key as unlabelled. In groups packed whole or by label a label keeps only
    // the first key recorded with it; in groups packed by asset it keeps every key.
    void AddAsset(const std::string& assetKey, std::string_view label);
    // Each label in turn; no labels records the key as unlabelled.
    void AddAsset(const std::string& assetKey, std::span<const std::string> labels);
    bool ContainsLabel(std::string_view label) const;
    void AddLabel(const std::string& label, const std::string& assetKey);

    // Reading the file: replaces the sets whole.
    void SetKeys(std::optional<AssetKeySet> keys) { _keys = std::move(keys); }
    void SetLabels(std::optional<LabelMap> labels) { _labels = std::move(labels); }

private:
    const AssetKeySet* FirstLabelEntry() const;

    GroupPackingMode _packingMode = GroupPackingMode::Whole;
    std::optional<AssetKeySet> _keys;
    std::optional<LabelMap> _labels;
};

// One label of the registry: every asset key that carries it.
class LabelData {
public:
    const std::optional<AssetKeySet>& Keys() const { return _keys; }
    void SetKeys(std::optional<AssetKeySet> keys) { _keys = std::move(keys); }
    void AddAsset(const std::string& assetKey);

private:
    std::optional<AssetKeySet> _keys;
};

}  // namespace wf::content
