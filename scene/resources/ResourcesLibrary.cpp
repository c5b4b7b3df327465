/*
 * Finds the carried model of a resource type and makes a copy of it. CreateCarriageObject goes
 * through GetItem, which searches the map that ItemsByType builds on first use, then loads and
 * parses the named template. Each failure on the way is logged and ends in null, so callers must
 * check the result.
 */
#include "scene/resources/ResourcesLibrary.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::scene {

const std::map<settings::ResourceType, const ResourcesLibraryItem*>& ResourcesLibrary::ItemsByType() {
    if (!_itemsByType) {
        _itemsByType.emplace();
        // try_emplace keeps the first item when a type is listed twice. The map points into
        // _items, so that list must stay unchanged once the map is built.
        for (const ResourcesLibraryItem& item : _items) _itemsByType->try_emplace(item.ResourceType(), &item);
    }
    return *_itemsByType;
}

const ResourcesLibraryItem* ResourcesLibrary::GetItem(settings::ResourceType type) {
    const auto& items = ItemsByType();
    if (auto it = items.find(type); it != items.end()) return it->second;
    auto name = ser::EnumNames<settings::ResourceType>().NameOf(type);
    Debug::LogError(Format("Missing item for resource type '{0}'.",
                           name ? std::string(*name) : std::to_string(int(type))));
    return nullptr;
}

GameObject* ResourcesLibrary::CreateCarriageObject(settings::ResourceType type, Transform* parent) {
    const ResourcesLibraryItem* item = GetItem(type);
    if (!item) return nullptr;
    std::optional<TextAsset> asset = Resources::Load(item->CarriageObject());
    if (!asset) {
        Debug::LogError(Format("The carried model '{0}' of resource type '{1}' is missing.",
                               item->CarriageObject(), int(type)));
        return nullptr;
    }
    // Parsing throws on text it refuses; catching it here gives the caller the same null as a
    // missing resource.
    try {
        return Instantiate(Template::Parse(asset->text, item->CarriageObject()), parent);
    } catch (const std::exception& e) {
        Debug::LogError(
            Format("The carried model '{0}' cannot be made: {1}", item->CarriageObject(), e.what()));
        return nullptr;
    }
}

}  // namespace wf::scene
