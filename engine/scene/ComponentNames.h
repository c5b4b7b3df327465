#pragma once
// The whole component registry at once (engine/scene/ComponentRegistry.h registers and looks up one type):
// its names, and the registrations it refused. A name belongs to one type and a type to one name; a second
// registration of either is refused, kept aside here and leaves the first in place, so the registry is
// the same whatever order the libraries load in. The start-up (app::WireGame) stops on any refusal.

#include <string>
#include <vector>

namespace wf {

// The registered names, sorted.
std::vector<std::string> RegisteredComponentNames();

// One line per refused registration, in the order they came: "the component name 'X' is registered twice:
// by A and by B" or "the component type A is registered twice: as 'X' and as 'Y'".
std::vector<std::string> ComponentRegistrationConflicts();

// std::logic_error listing every refused registration; nothing when there is none.
void CheckComponentRegistrations();

}  // namespace wf
