#pragma once
// What the player sees of the characters' emojis during a play: each emoji as it rises over a character
// (its picture and the point of the screen it starts from) and as it has faded and gone, with how long it
// showed and how high it rose.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::scene {
class Emoji;
class EmojiFactory;
}  // namespace wf::scene

namespace wf::tools {

class EmojiWatch {
public:
    // Called once a frame while the level's hero exists, with the objects that appeared since the last
    // call (every active one on the first, and again after the hero was gone).
    void Watch(const FrameObjects& appeared);
    void Clear() {
        _shown.clear();
        _factories.clear();
    }

private:
    struct Shown {
        Ref<scene::Emoji> emoji;
        double since = 0;
        Vector3 from{};
        Vector3 last{};
    };
    std::vector<Shown> _shown;
    // The emoji factories that appeared: while none stands active, there is none to look under (and no
    // search of the scenes for one).
    std::vector<Ref<scene::EmojiFactory>> _factories;
};

}  // namespace wf::tools
