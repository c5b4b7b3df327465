#pragma once
// What the player sees of the characters' emojis during a play: each emoji as it rises over a character
// (its picture and the point of the screen it starts from) and as it has faded and gone, with how long it
// showed and how high it rose.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"

namespace wf::scene {
class Emoji;
}  // namespace wf::scene

namespace wf::tools {

class EmojiWatch {
public:
    // Called once a frame while the level's hero exists.
    void Watch();
    void Clear() { _shown.clear(); }

private:
    struct Shown {
        Ref<scene::Emoji> emoji;
        double since = 0;
        Vector3 from{};
        Vector3 last{};
    };
    std::vector<Shown> _shown;
};

}  // namespace wf::tools
