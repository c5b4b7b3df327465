/*
 * Looks up how a resource is drawn and named, and decides when the hint features for missing
 * resources are open to a player. The view lookups search lists that ReadDesignerFields fills, and
 * until then they find nothing. Answers are pointers into those lists, so they hold only while the
 * lists stay unchanged. The hint rules combine their own settings with progress that the caller
 * passes in, and store nothing.
 */
#include "settings/ResourceViewSettings.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Format.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::settings {

namespace {

// An empty asset key is no image.
const std::string* ImageOrNone(const std::string& sprite) {
    return sprite.empty() ? nullptr : &sprite;
}

// Linear search that works for any record with a Type() method. With duplicate types the earlier
// record hides the later ones, so list order matters.
template <class Record, class Key>
const Record* FindFirst(const std::vector<Record>& records, Key type) {
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const Record& record) { return record.Type() == type; });
    return it == records.end() ? nullptr : &*it;
}

}  // namespace

// ---- Color32Converter ----

void Color32Converter::Write(ser::Writer& writer, const Color32& value) {
    writer.BeginObject();
    writer.Key("r");
    writer.Int(value.r);
    writer.Key("g");
    writer.Int(value.g);
    writer.Key("b");
    writer.Int(value.b);
    writer.Key("a");
    writer.Int(value.a);
    writer.EndObject();
}

// A null leaves the colour as it was. Anything else builds a new colour from the members found and
// ignores unknown keys.
void Color32Converter::Read(const ser::Reader& reader, Color32& value) {
    if (reader.IsNull()) return;
    // Collected in a local so that a channel missing from the data doesn't keep its old value:
    // {"r": 255} read over white gives red 255 and 0 for the rest.
    Color32 colour;
    reader.ForEachMember([&](std::string_view key, const ser::Reader& channel) {
        if (key == "r")
            ser::Serializer<std::uint8_t>::Read(channel, colour.r);
        else if (key == "g")
            ser::Serializer<std::uint8_t>::Read(channel, colour.g);
        else if (key == "b")
            ser::Serializer<std::uint8_t>::Read(channel, colour.b);
        else if (key == "a")
            ser::Serializer<std::uint8_t>::Read(channel, colour.a);
    });
    value = colour;
}

// ---- ResourceStackIcon ----

const std::string* ResourceStackIcon::GetIcon(int stackSize) const {
    if (_stackInfos.empty()) return nullptr;
    if (_stackInfos.size() == 1) return ImageOrNone(_stackInfos.front().sprite);
    // Relies on entries listed by rising maxStackSize; nothing here sorts them. With limits 0, 10
    // and 100, an amount of 50 skips 100 and takes the entry with 10. An amount of 10 is not above
    // 10 and takes the first entry, and 0 gets no image.
    for (auto it = _stackInfos.rbegin(); it != _stackInfos.rend(); ++it)
        if (it->maxStackSize < stackSize) return ImageOrNone(it->sprite);
    return nullptr;
}

// ---- ResourceViewSettings ----

const std::string* ResourceViewSettings::GetResourceIcon(ResourceType type) const {
    // A record with an empty key ends the search quietly with no image; the error below is for a
    // type that has no record at all.
    if (const ResourceIcon* icon = FindFirst(_designer._resourceIcons, type))
        return ImageOrNone(icon->Sprite());
    Debug::LogError(Format("Missing ResourceIcon for resource '{0}'.", ser::NameOrNumber(type)));
    return nullptr;
}

const std::string* ResourceViewSettings::GetResourceStackIcon(ResourceType type, int stackSize) const {
    // Once a stack record exists its answer is final, so an amount below all its limits shows no
    // image and doesn't fall back to the plain icon.
    if (const ResourceStackIcon* stack = FindFirst(_designer._resourceStackIcons, type))
        return stack->GetIcon(stackSize);
    return GetResourceIcon(type);
}

const BlueprintIcon* ResourceViewSettings::GetBlueprintIcon(IconType type) const {
    if (const BlueprintIcon* icon = FindFirst(_designer._blueprintIcons, type)) return icon;
    // An unknown kind borrows the general blueprint look; the result is null only if that record
    // is missing too.
    return FindFirst(_designer._blueprintIcons, IconType::Blueprint);
}

const ResourceDescription* ResourceViewSettings::GetResourceDescription(ResourceType type) const {
    return FindFirst(_designer._resourceDescriptions, type);
}

const std::string* ResourceViewSettings::GetResourceNameKey(ResourceType type) const {
    const ResourceDescription* description = GetResourceDescription(type);
    return description ? &description->NameKey() : nullptr;
}

const std::string* ResourceViewSettings::GetResourceFirstTimeFoundInfoKey(ResourceType type) const {
    const ResourceDescription* description = GetResourceDescription(type);
    return description ? &description->FirstTimeFoundInfoKey() : nullptr;
}

void ResourceViewSettings::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

// ---- ResourceHintSettings ----

bool ResourceHintSettings::IsBuyResourcesForGemsAvailable(const IResourceHintProgress& save) const {
    return save.IsMissionCompleted(_requiredMissionToBuyResourcesForGems) && _isBuyResourcesForGemsEnabled;
}

bool ResourceHintSettings::IsGemsLimitForBuyResourcesRequired(const IResourceHintProgress& save) const {
    // Checked first, so with the limit switched off the purchases are never asked for.
    if (_gemsPriceLimit == 0) return false;
    for (const std::string& productId : _requiredIAPsToIgnoreGemsPriceLimit)
        if (save.HasSuccessfulIAP(productId)) return false;
    return true;
}

const ResourceHintSettings::SearchButtonSettings* ResourceHintSettings::FindSearchButton(
    SearchResourceButtonType type) const {
    return FindFirst(_searchButtonSettings, type);
}

bool ResourceHintSettings::IsShowSearchResourcesButtonAvailable(const IResourceHintProgress& save,
                                                                SearchResourceButtonType type) const {
    const SearchButtonSettings* button = FindSearchButton(type);
    // Kinds without a record are treated as switched off, and the save is not consulted.
    if (!button) return false;
    return save.IsMissionCompleted(button->RequiredMissionToShowSearchResourcesButton()) &&
           button->IsShowSearchResourcesButtonEnabled();
}

float ResourceHintSettings::GetSearchButtonShowDistance(SearchResourceButtonType type) const {
    const SearchButtonSettings* button = FindSearchButton(type);
    return button ? button->SearchButtonShowDistance() : 0.0f;
}

bool ResourceHintSettings::IsResourceShouldBeOnLocation(ResourcesHintType location,
                                                        ResourceType resource) const {
    // Only the first hint for a place counts; resources in a second entry for the same place are
    // not merged in. FindFirst doesn't fit here because the record names its key Location().
    auto hint = std::find_if(_resourceLocationHints.begin(), _resourceLocationHints.end(),
                             [&](const ResourceLocationHint& entry) { return entry.Location() == location; });
    if (hint == _resourceLocationHints.end()) return false;
    const std::vector<ResourceType>& resources = hint->Resources();
    return std::find(resources.begin(), resources.end(), resource) != resources.end();
}

}  // namespace wf::settings
