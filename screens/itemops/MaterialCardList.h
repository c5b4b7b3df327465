#pragma once
// Material cards made from one template card, one per entry shown (a price's materials, a merge's spheres).

#include "app/lark/TemplateInstanceList.h"
#include "engine/serialization/Describe.h"
#include "screens/inventory/InventoryMaterials.h"

namespace wf::screens {

class MaterialCardList : public lark::TemplateInstanceList<InventoryMaterialCard> {
public:
    WF_SERIALIZABLE_BASES(MaterialCardList, lark::TemplateInstanceList<InventoryMaterialCard>)
};

}  // namespace wf::screens
