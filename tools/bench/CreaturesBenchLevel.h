#pragma once
// The creatures benchmark's level, compiled apart from the creatures (CreaturesBenchLevel.cpp).

namespace wf::bench::creatures_bench {

// The sample level's ground and obstacles, baked into a navigation mesh; false when the level's file is
// missing or has no "Level" scene.
bool MakeLevel();

}  // namespace wf::bench::creatures_bench
