#pragma once
// Where proxy entity ids read the name of the current level. The play session's location installs a
// source for as long as a level is loaded (its LevelName, the name of the scene that holds it); with no
// source installed, the active scene's name stands for the level.

#include <functional>
#include <string>

namespace wf::scene {

using LevelNameSource = std::function<std::string()>;

// Installs the source (an empty function removes it).
void SetLevelNameSource(LevelNameSource source);
// The installed source's answer, else the active scene's name ("" when no scene is active).
std::string CurrentLevelName();

}  // namespace wf::scene
