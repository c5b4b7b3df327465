/*
 * Reads the registry from JSON, writes it back, and answers which asset keys belong to given
 * groups and labels. Parsing goes down the document member by member, skips names it does not know
 * and hands each part to a small reader; an error collects its key path on the way out through the
 * nested InMember calls. Lookups by group leave the choice of keys to the group's data, while
 * lookups by label copy from the registry's own label table. Neither kind changes the registry.
 */
#include "content/registry/AddressableRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/serialization/Errors.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::content {

namespace {

using Json = nlohmann::ordered_json;

// Runs a member's reader, adding the member's name to the key path of an error passing through.
template <class Fn>
void InMember(std::string_view key, Fn&& read) {
    // The path grows from the inside out. A bad second key in the group "A" gets index 1 in
    // ReadKeys, then "Keys", "A" and "Groups" are put in front by the enclosing calls.
    try {
        read();
    } catch (ser::ReadError& error) {
        error.PrependKey(key);
        // A bare throw passes on the same object, with its real type and the key just added;
        // throwing the caught reference by name would copy it as a plain ReadError.
        throw;
    }
}

std::optional<AssetKeySet> ReadKeys(const Json& value) {
    // Null means no set, which is not the same as an empty array: ToJson leaves out the first and
    // writes the second as [].
    if (value.is_null()) return std::nullopt;
    if (!value.is_array()) throw ser::TypeError("expected an array of asset keys");
    AssetKeySet keys;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) {
            ser::TypeError error("expected an asset key string");
            // Array elements do not pass through InMember, so the position is added here.
            error.PrependIndex(i);
            throw error;
        }
        keys.Add(value[i].get<std::string>());
    }
    return keys;
}

GroupPackingMode ReadMode(const Json& value) {
    // A mode beyond the int range is refused rather than wrapped; an unknown one in range is kept, and its
    // lookups fail naming it.
    if (value.is_number_integer()) return static_cast<GroupPackingMode>(ser::JsonNumber<int>(value, "Mode"));
    if (value.is_string()) {
        auto name = value.get<std::string>();
        // Names match in any letter case. An unknown name is refused, since unlike an unknown
        // number it has no value that could be kept.
        for (auto mode :
             {GroupPackingMode::Whole, GroupPackingMode::DividedByLabel, GroupPackingMode::DividedByAsset})
            if (ser::EqualsIgnoreCase(name, GroupPackingModeName(mode))) return mode;
        throw ser::TypeError("unknown packing mode '" + name + "'");
    }
    // Also reached by a number written with a decimal point, such as 1.0, which the JSON library
    // does not count as an integer.
    throw ser::TypeError("expected a packing mode number or name");
}

void RequireObject(const Json& value, const char* what) {
    // Must come before items() is used: the JSON library also lets items() walk an array or a
    // single value, so a wrong shape would otherwise pass unnoticed.
    if (!value.is_object()) throw ser::TypeError(std::string("expected ") + what);
}

GroupData ReadGroup(const Json& value) {
    RequireObject(value, "a group object");
    GroupData group;
    for (const auto& [key, member] : value.items()) {
        if (key == "Mode") {
            InMember(key, [&] {
                // A null mode leaves the mode that a new GroupData starts with.
                if (!member.is_null()) group.SetPackingMode(ReadMode(member));
            });
        } else if (key == "Keys") {
            InMember(key, [&] { group.SetKeys(ReadKeys(member)); });
        } else if (key == "Labels") {
            InMember(key, [&] {
                if (member.is_null()) return;
                RequireObject(member, "an object of labels");
                GroupData::LabelMap labels;
                for (const auto& [label, keys] : member.items())
                    InMember(label, [&] {
                        auto read = ReadKeys(keys);
                        // A label with null keys gets no entry at all, while one with an empty
                        // array gets an entry with an empty set.
                        if (read) labels.GetOrAdd(label) = std::move(*read);
                    });
                group.SetLabels(std::move(labels));
            });
        }
    }
    return group;
}

LabelData ReadLabel(const Json& value) {
    RequireObject(value, "a label object");
    LabelData label;
    // A label object without "Keys" is accepted and keeps the state of a new LabelData.
    if (auto keys = value.find("Keys"); keys != value.end())
        InMember("Keys", [&] { label.SetKeys(ReadKeys(*keys)); });
    return label;
}

Json WriteKeys(const AssetKeySet& keys) {
    Json array = Json::array();
    for (const auto& key : keys) array.push_back(key);
    return array;
}

}  // namespace

std::shared_ptr<AddressableRegistry> AddressableRegistry::Parse(std::string_view text) {
    Json document = ser::ParseJsonText<Json>(text);
    if (!document.is_object()) throw ser::TypeError("expected a registry object");

    // The constructor is private, so std::make_shared cannot call it; a plain new inside a member
    // can.
    std::shared_ptr<AddressableRegistry> registry(new AddressableRegistry());
    for (const auto& [key, member] : document.items()) {
        if (key == "Groups") {
            InMember(key, [&] {
                if (member.is_null()) return;
                RequireObject(member, "an object of groups");
                OrderedStringMap<GroupData> groups;
                for (const auto& [name, group] : member.items())
                    InMember(name, [&] {
                        // A null group gets no entry, so lookups treat it as unknown; an empty
                        // object still makes one.
                        if (!group.is_null()) groups.GetOrAdd(name) = ReadGroup(group);
                    });
                // Not reached for null, so a missing or null "Groups" leaves the optional without
                // a value, whereas an empty object stores an empty map. Lookups treat both alike,
                // but ToJson writes the member only for the second.
                registry->_groups = std::move(groups);
            });
        } else if (key == "Labels") {
            InMember(key, [&] {
                if (member.is_null()) return;
                RequireObject(member, "an object of labels");
                OrderedStringMap<LabelData> labels;
                for (const auto& [name, label] : member.items())
                    InMember(name, [&] {
                        // Null labels are dropped just as null groups are.
                        if (!label.is_null()) labels.GetOrAdd(name) = ReadLabel(label);
                    });
                registry->_labels = std::move(labels);
            });
        }
    }
    return registry;
}

std::shared_ptr<AddressableRegistry> AddressableRegistry::LoadFromResources() {
    auto asset = Resources::Load(ResourceName);
    // A missing resource is an ordinary case and is not logged.
    if (!asset) return nullptr;
    try {
        // Syntax errors and shape errors both end in the handler below. The load stands outside
        // the try, so an exception from it would reach the caller.
        return Parse(asset->text);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Content registry \"") + RegistryFilename +
                        "\" could not be read; group and label requests are unavailable.\n" + error.what());
        return nullptr;
    }
}

std::string AddressableRegistry::ToJson() const {
    // Json is the library's ordered type, so members come out in the order they are added here;
    // its default type would sort them by name.
    Json document = Json::object();
    if (_groups) {
        Json groups = Json::object();
        for (const auto& [name, group] : *_groups) {
            Json value = Json::object();
            // Written as a number for every group, so a mode without a known name, which ReadMode
            // keeps, survives writing and reading again.
            value["Mode"] = static_cast<std::int32_t>(group.PackingMode());
            if (group.Keys()) value["Keys"] = WriteKeys(*group.Keys());
            if (group.Labels()) {
                Json labels = Json::object();
                for (const auto& [label, keys] : *group.Labels()) labels[label] = WriteKeys(keys);
                value["Labels"] = std::move(labels);
            }
            groups[name] = std::move(value);
        }
        document["Groups"] = std::move(groups);
    }
    if (_labels) {
        Json labels = Json::object();
        for (const auto& [name, label] : *_labels) {
            Json value = Json::object();
            if (label.Keys()) value["Keys"] = WriteKeys(*label.Keys());
            labels[name] = std::move(value);
        }
        document["Labels"] = std::move(labels);
    }
    // Without arguments dump() writes a single line, and it throws if a string is not valid UTF-8.
    return document.dump();
}

AddressableRegistry::KeySetPtr AddressableRegistry::GetGroupAssetKeys(std::string_view group) const {
    // HasGroups() has to come first, because _groups may hold no value and must not be
    // dereferenced then.
    const GroupData* data = HasGroups() ? _groups->Find(group) : nullptr;
    // Only an unknown group gives the shared set. A known group without keys gives a new empty
    // one, so the pointer tells the two cases apart where the contents do not.
    if (data == nullptr) return _emptyHashSet;
    auto result = std::make_shared<AssetKeySet>();
    data->GetAssetKeys(*result);
    return result;
}

AddressableRegistry::KeySetPtr AddressableRegistry::GetGroupAssetKeys(std::string_view group,
                                                                      std::string_view label) const {
    const GroupData* data = HasGroups() ? _groups->Find(group) : nullptr;
    if (data == nullptr) return _emptyHashSet;
    auto result = std::make_shared<AssetKeySet>();
    data->GetAssetKeys(*result, label);
    return result;
}

AddressableRegistry::KeySetPtr AddressableRegistry::GetGroupAssetKeys(
    std::string_view group, const std::vector<std::string>& labels) const {
    const GroupData* data = HasGroups() ? _groups->Find(group) : nullptr;
    if (data == nullptr) return _emptyHashSet;
    auto result = std::make_shared<AssetKeySet>();
    // The labels all fill the same set. An empty label list therefore gives an empty result and
    // does not fall back to the whole group.
    for (const auto& label : labels) data->GetAssetKeys(*result, label);
    return result;
}

AddressableRegistry::KeySetPtr AddressableRegistry::GetGroupAssetKeys(
    const std::vector<std::string>& groups) const {
    // With several groups the shared set is returned only when the registry has no groups. Unknown
    // names are skipped below, so a list of nothing but unknown groups gives a new empty set;
    // callers should test for emptiness and not compare pointers.
    if (!HasGroups()) return _emptyHashSet;
    auto result = std::make_shared<AssetKeySet>();
    for (const auto& group : groups)
        if (const auto* data = _groups->Find(group)) data->GetAssetKeys(*result);
    return result;
}

AddressableRegistry::KeySetPtr AddressableRegistry::GetGroupAssetKeys(const std::vector<std::string>& groups,
                                                                      std::string_view label) const {
    if (!HasGroups()) return _emptyHashSet;
    auto result = std::make_shared<AssetKeySet>();
    for (const auto& group : groups)
        if (const auto* data = _groups->Find(group)) data->GetAssetKeys(*result, label);
    return result;
}

AddressableRegistry::KeySetPtr AddressableRegistry::GetGroupAssetKeys(
    const std::vector<std::string>& groups, const std::vector<std::string>& labels) const {
    // Below, each found group is asked once per label: 2 groups and 3 labels make 6 calls into one
    // set. If either list is empty, the result is a new empty set.
    if (!HasGroups()) return _emptyHashSet;
    auto result = std::make_shared<AssetKeySet>();
    for (const auto& group : groups)
        if (const auto* data = _groups->Find(group))
            for (const auto& label : labels) data->GetAssetKeys(*result, label);
    return result;
}

AddressableRegistry::KeySetPtr AddressableRegistry::GetLabelAssetKeys(std::string_view label) const {
    // Uses the registry's top-level label table and not the label maps inside the groups, so the
    // two may give different keys for the same label name.
    const LabelData* data = (_labels && !_labels->empty()) ? _labels->Find(label) : nullptr;
    if (data == nullptr) return _emptyHashSet;
    auto result = std::make_shared<AssetKeySet>();
    // A label can be listed without a key set; the result is then a new empty set.
    if (data->Keys())
        for (const auto& key : *data->Keys()) result->Add(key);
    return result;
}

AddressableRegistry::KeySetPtr AddressableRegistry::GetLabelAssetKeys(
    const std::vector<std::string>& labels) const {
    if (!_labels || _labels->empty()) return _emptyHashSet;
    auto result = std::make_shared<AssetKeySet>();
    // An unknown label gives a null pointer, so data is tested before its keys are asked for; such
    // labels add nothing and the rest still count.
    for (const auto& label : labels)
        if (const auto* data = _labels->Find(label); data && data->Keys())
            for (const auto& key : *data->Keys()) result->Add(key);
    return result;
}

}  // namespace wf::content
