#pragma once
// What the islands map's sources share: the level id of the hero's home island, which the chart treats
// apart (its own visual, the fallback focus, a trip without the info screen). Internal to session/travel.

namespace wf::session::travel::islands_map_detail {

inline constexpr const char* kHomeIsland = "Level";

}  // namespace wf::session::travel::islands_map_detail
