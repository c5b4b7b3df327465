#pragma once
// A random cell for the level editor's brush: a uniformly drawn empty, ground, stone or rock cell with the
// settings' health of its type. Rocks hold nothing; an empty cell holds a chest one time in ten; ground
// and stone draw their content kind uniformly (a chest drawn there becomes no content). A resource is
// Gold with no amount yet; a chest is of a uniformly drawn kind. Draws use the engine's shared generator.

#include "settings/MineMiniGameSettings.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

storage::MineMiniGame::Cell GenerateCell(const settings::MineMiniGameSettings& settings);

}  // namespace wf::minegame
