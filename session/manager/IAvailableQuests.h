#pragma once
// What the play session asks of the side quests for its available-quests hint: the quests' layer sits above
// the session and installs its side (GameSession::SetAvailableQuests) when a level starts.

#include <string>

namespace wf::session {

class IAvailableQuests {
public:
    virtual ~IAvailableQuests() = default;
    // A quest giver with that id is registered in the level.
    virtual bool IsQuestGiverRegistered(const std::string& owner) const = 0;
    // The level still has a mission to do.
    virtual bool HasIncompleteMissions() const = 0;
    // The available-quests button's press: the camera tour of the waiting givers, queued.
    virtual void ShowAvailableQuests() = 0;
};

}  // namespace wf::session
