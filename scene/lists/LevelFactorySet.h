#pragma once
// The scene object that carries the level-wide factories. A copy of the built-in template "LevelFactorySet"
// is made when a level load begins and moved into the level scene once it has loaded, so its factories are
// found through their Instance while the level lives and are destroyed with it.

#include <string_view>

#include "engine/scene/Component.h"

namespace wf::scene {

class LevelFactorySet : public wf::Component {
public:
    // The built-in resource holding the template object.
    static constexpr std::string_view kResourceName = "LevelFactorySet";

    // A new copy of the built-in template at the root of the active scene. A missing or malformed template,
    // or one without a LevelFactorySet component, is logged and gives null (a stray copy is destroyed).
    static LevelFactorySet* Create();
};

}  // namespace wf::scene
