#pragma once
// The models the hero carries, one per resource type: the designer asset "ResourcesLibrary" (built-in
// resource, loaded on first use). Each item names a built-in template resource for its model:
//   {"_items": [{"_resourceType": "Wood", "_carriageObject": "Carriage/Wood"}, ...]}

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AssetSingleton.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::scene {

class ResourcesLibraryItem {
public:
    ResourcesLibraryItem() = default;
    ResourcesLibraryItem(settings::ResourceType type, std::string carriageObject)
        : _resourceType(type), _carriageObject(std::move(carriageObject)) {}

    settings::ResourceType ResourceType() const { return _resourceType; }
    // The template resource of the carried model (empty when none is set).
    const std::string& CarriageObject() const { return _carriageObject; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::None;
    std::string _carriageObject;

public:
    WF_SERIALIZABLE(ResourcesLibraryItem, WF_FIELD(_resourceType, ser::EnumAsName()),
                    WF_FIELD(_carriageObject))
};

class ResourcesLibrary : public app::AssetSingleton<ResourcesLibrary> {
public:
    ResourcesLibrary() = default;

    // The items by type, built from the list in order on the first call and kept.
    const std::map<settings::ResourceType, const ResourcesLibraryItem*>& ItemsByType();
    // The item of the type; none, with "Missing item for resource type '{0}'." logged, without one.
    const ResourcesLibraryItem* GetItem(settings::ResourceType type);
    // A copy of the type's carried model under parent, keeping the template's local placement; none when
    // the type has no item or its model cannot be read (logged).
    GameObject* CreateCarriageObject(settings::ResourceType type, Transform* parent);

    // For libraries set up in code; seen only before the first ItemsByType.
    void SetItems(std::vector<ResourcesLibraryItem> items) { _items = std::move(items); }

private:
    std::vector<ResourcesLibraryItem> _items;
    std::optional<std::map<settings::ResourceType, const ResourcesLibraryItem*>> _itemsByType;

public:
    WF_SERIALIZABLE(ResourcesLibrary, WF_FIELD(_items))
};

}  // namespace wf::scene
