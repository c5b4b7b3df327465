#pragma once
// One line of what the player sees, as the play's watchers print it: "Play <seconds> s: <what>", at the
// real time since the start (the play's clock).

#include <string>

#include "engine/core/MathTypes.h"

namespace wf::tools {

void Tell(const std::string& what);

// The text the player reads for a localization key; the key itself when the texts have none for it.
std::string Localized(const std::string& key);

// A colour as the designers write it: "#RRGGBB".
std::string Hex(Color color);

}  // namespace wf::tools
