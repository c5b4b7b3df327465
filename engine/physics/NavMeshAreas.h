#pragma once
// Navigation-mesh areas by name, from the project's area names (TagManager). Only the area registry of the
// navigation system: meshes and agents are not part of the stand-in.

#include <string>
#include <string_view>

namespace wf {

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The area index of a name, or -1 when the project names no such area.
    static int GetAreaFromName(std::string_view areaName);
    // The name of an area, empty for an unnamed area or an index outside 0..31.
    static std::string GetAreaName(int area);
};

}  // namespace wf
