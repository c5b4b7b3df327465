#pragma once
// Shared by the animal tests: the live gameplay values with a hunt tool of a given value, and the scene
// document of a growing farm sheep for an animal factory's templates.

#include <memory>
#include <string>

#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"

namespace wf::creatures::testing {

// Gameplay data over the plain sources (kept in `sources`), initialised, with the hunt tool at the value.
session::GameplayData* MakeHuntGameplay(std::shared_ptr<session::PlainGameplaySources>& sources,
                                        float huntTool);

// An inactive "SheepTemplate" object whose AIFarmAnimal has the id "sheep": a catchable sheep that grows
// its wool, starting with its catch cooldown when `useCooldown`.
std::string GrowingSheepTemplate(bool useCooldown);

}  // namespace wf::creatures::testing
