#pragma once
// Shared by the backpack screens' tests: the item screens' fixture with backpacks of every kind in the
// designer data (the default one, two of the ads rotation, one sold for a price without a bonus, one sold
// for real money, one of a store bundle, one of a pass, one locked by a mission and one not for sale), and
// the backpack popups and the collection served as scenes with their buttons, texts and cards.

#include <string>

#include "engine/scene/GameObject.h"

#include "screens/itemops/ItemOpsTestSupport.h"

namespace wf::settings {
class BackpackDescriptor;
}

namespace wf::screens::testing {

class BackpackScreensTest : public ItemOpsTest {
protected:
    void SetUp() override;

    static const settings::BackpackDescriptor* Backpack(const std::string& id);
    // The object of that name in the open screen scenes' trees, depth first.
    static GameObject* Named(const std::string& name);
    // Steps frames until the popup's opening motion has ended.
    void Settle() { Frames(30); }
};

}  // namespace wf::screens::testing
