/*
 * Answers the settings' questions about the level in play by asking the current Location and
 * GameSession on each call. Nothing is cached: without them the answers are false and an empty
 * mode.
 */
#include "session/manager/RunningLevel.h"

#include "session/location/Location.h"
#include "session/manager/GameSession.h"

namespace wf::session {

bool RunningLevel::HasLocation() const {
    return Location::Instance() != nullptr;
}

bool RunningLevel::IsArena() const {
    const Location* location = Location::Instance();
    return location && location->IsArena();
}

std::optional<settings::EnemyLevelMode> RunningLevel::SessionEnemyLevelMode() const {
    const GameSession* session = GameSession::Instance();
    if (!session) return std::nullopt;
    return session->SessionParameters().EnemyLevelMode;
}

}  // namespace wf::session
