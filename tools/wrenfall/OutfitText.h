#pragma once
// The outfit a character model shows: the ids of its shown outfit objects, then of the material swaps its
// renderers wear, joined by ", " ("no outfit" when it shows none).

#include <string>

namespace wf {
class GameObject;
}

namespace wf::tools {

std::string OutfitText(GameObject& model);

}  // namespace wf::tools
