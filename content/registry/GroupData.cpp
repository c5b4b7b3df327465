/*
 * Chooses which asset keys stand for a group's bundles and records keys when a group is built.
 * Both lookups append to a set owned by the caller, so results of several groups can be joined,
 * with duplicates dropped and first places kept. The packing mode steers both sides: building by
 * label stores no more keys than the lookups need. A mode outside the three known values throws
 * once a switch over it is reached.
 */
#include "content/registry/GroupData.h"

#include "app/core/Exceptions.h"

namespace wf::content {

std::string GroupPackingModeName(GroupPackingMode mode) {
    switch (mode) {
        case GroupPackingMode::Whole:
            return "Whole";
        case GroupPackingMode::DividedByLabel:
            return "DividedByLabel";
        case GroupPackingMode::DividedByAsset:
            return "DividedByAsset";
    }
    // A value cast from an unknown number passes every case and is named by its digits, such as
    // "7".
    return std::to_string(static_cast<std::int32_t>(mode));
}

namespace {

[[noreturn]] void ThrowUnknownMode(GroupPackingMode mode) {
    throw app::NotImplementedException(GroupPackingModeName(mode));
}

void AddAll(AssetKeySet& result, const AssetKeySet& keys) {
    for (const auto& key : keys) result.Add(key);
}

// Sets that break the tooling's rule (present but empty) give nothing rather than failing.
bool AddFirst(AssetKeySet& result, const AssetKeySet* keys) {
    if (keys == nullptr || keys->empty()) return false;
    result.Add(keys->Keys().front());
    return true;
}

}  // namespace

bool GroupData::HasAssetKeys() const {
    // A label counts even if its key set is empty, so true does not promise that a lookup adds a
    // key.
    return (_keys && !_keys->empty()) || (_labels && !_labels->empty());
}

const AssetKeySet* GroupData::FirstLabelEntry() const {
    if (!_labels || _labels->empty()) return nullptr;
    // The pointer leads into _labels and holds only until labels are added or replaced.
    return &_labels->front().second;
}

void GroupData::GetAssetKeys(AssetKeySet& result) const {
    const AssetKeySet* keys = _keys ? &*_keys : nullptr;
    switch (_packingMode) {
        case GroupPackingMode::DividedByAsset:
            if (keys) AddAll(result, *keys);
            if (_labels)
                for (const auto& [label, labelKeys] : *_labels) AddAll(result, labelKeys);
            return;
        case GroupPackingMode::DividedByLabel:
            AddFirst(result, keys);
            if (_labels)
                for (const auto& [label, labelKeys] : *_labels) AddFirst(result, &labelKeys);
            return;
        case GroupPackingMode::Whole:
            // The labels are tried only when there is no unlabelled key: with x holding w3 and y
            // holding w4, only w3 is added.
            if (!AddFirst(result, keys)) AddFirst(result, FirstLabelEntry());
            return;
    }
    ThrowUnknownMode(_packingMode);
}

void GroupData::GetAssetKeys(AssetKeySet& result, std::string_view label) const {
    const AssetKeySet* chosen = nullptr;
    // Stays null for an unknown label, which adds nothing in the divided modes.
    if (label.empty())
        chosen = _keys ? &*_keys : nullptr;
    else if (_labels)
        chosen = _labels->Find(label);
    switch (_packingMode) {
        case GroupPackingMode::DividedByAsset:
            if (chosen) AddAll(result, *chosen);
            return;
        case GroupPackingMode::DividedByLabel:
            AddFirst(result, chosen);
            return;
        case GroupPackingMode::Whole:
            // The group is one bundle: any of its keys pulls all of it.
            if (!AddFirst(result, chosen) && !AddFirst(result, _keys ? &*_keys : nullptr))
                AddFirst(result, FirstLabelEntry());
            return;
    }
    ThrowUnknownMode(_packingMode);
}

void GroupData::AddAsset(const std::string& assetKey) {
    if (!_keys) _keys.emplace();
    _keys->Add(assetKey);
}

void GroupData::AddAsset(const std::string& assetKey, std::string_view label) {
    if (label.empty()) {
        AddAsset(assetKey);
        return;
    }
    switch (_packingMode) {
        case GroupPackingMode::Whole:
        case GroupPackingMode::DividedByLabel:
            // The first key wins: after k1 under x, a call with k2 under x changes nothing.
            if (!ContainsLabel(label)) AddLabel(std::string(label), assetKey);
            return;
        case GroupPackingMode::DividedByAsset:
            AddLabel(std::string(label), assetKey);
            return;
    }
    ThrowUnknownMode(_packingMode);
}

void GroupData::AddAsset(const std::string& assetKey, std::span<const std::string> labels) {
    if (labels.empty()) {
        AddAsset(assetKey);
        return;
    }
    // An empty text among the labels files the key as unlabelled, next to its other labels.
    for (const auto& label : labels) AddAsset(assetKey, label);
}

bool GroupData::ContainsLabel(std::string_view label) const {
    return _labels && _labels->Contains(label);
}

// Does not look at the mode, so a direct call can give a label several keys in any group; the
// limit of one is kept by AddAsset.
void GroupData::AddLabel(const std::string& label, const std::string& assetKey) {
    if (!_labels) _labels.emplace();
    _labels->GetOrAdd(label).Add(assetKey);
}

void LabelData::AddAsset(const std::string& assetKey) {
    if (!_keys) _keys.emplace();
    _keys->Add(assetKey);
}

}  // namespace wf::content
