#pragma once
// Shared by the caves' tests: the level controller of a cave or an arena, built in the test's scene (whose
// name is the level's), so that the caves' parts find the level they stand in.

namespace wf::session {
class Location;
}

namespace wf::caves::testing {

session::Location* MakeCaveLocation(bool arena, bool intro = false);

}  // namespace wf::caves::testing
