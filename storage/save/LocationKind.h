#pragma once
// The kind of level being played, as the level's location controller marks it, for the save's offer and
// store records (which offers may run there, whether the VIP screen may open). The play session installs
// the query while a level is loaded and removes it when the level goes; without one there is no current
// location.

#include <functional>
#include <optional>
#include <utility>

namespace wf::storage {

struct LocationKind {
    bool home = false;
    bool hub = false;
    bool arena = false;
    bool raidHub = false;
    bool battleZone = false;
    bool introScene = false;
    bool bossZone = false;
    bool island = false;
};

using LocationKindQuery = std::function<std::optional<LocationKind>()>;

namespace detail {
inline LocationKindQuery& LocationKindQuerySlot() {
    static LocationKindQuery query;
    return query;
}
}  // namespace detail

// An empty function removes the query.
inline void SetCurrentLocationKindQuery(LocationKindQuery query) {
    detail::LocationKindQuerySlot() = std::move(query);
}

// The current level's kind; none while no level (or no query) is there.
inline std::optional<LocationKind> CurrentLocationKind() {
    const auto& query = detail::LocationKindQuerySlot();
    return query ? query() : std::nullopt;
}

}  // namespace wf::storage
