#pragma once
// The stat lines of an item screen: one copy of the stat line template per stat, shown in order.

#include "app/lark/TemplateInstanceList.h"
#include "engine/serialization/Describe.h"
#include "screens/levelup/LevelUpScreen.h"

namespace wf::screens {

class ItemStatsList : public lark::TemplateInstanceList<StatView> {
public:
    WF_SERIALIZABLE_BASES(ItemStatsList, lark::TemplateInstanceList<StatView>)
};

}  // namespace wf::screens
