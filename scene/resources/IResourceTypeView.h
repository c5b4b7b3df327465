#pragma once
// A view that follows one resource type: the resource indicators, which the storehouses switch.

#include "settings/SettingsEnums.h"

namespace wf::scene {

class IResourceTypeView {
public:
    virtual ~IResourceTypeView() = default;
    virtual settings::ResourceType ResourceType() const = 0;
};

}  // namespace wf::scene
