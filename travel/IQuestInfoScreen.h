#pragma once
// The quest info screen as the islands map sees it: it belongs to the world-space UI above; the
// composition root hands it to each islands map screen as it loads. Without it a tap on an island that
// waits for a quest only logs the quest.

#include <functional>
#include <optional>
#include <string>

#include "settings/QuestSettings.h"

namespace wf::session::travel {

class IQuestInfoScreen {
public:
    virtual ~IQuestInfoScreen() = default;
    // The screen with the two text keys about the quest; `done` learns whether the player asked for the
    // search.
    virtual void ShowQuestInfo(const std::string& titleKey, const std::string& descriptionKey,
                               const std::optional<settings::QuestMissionDescriptor>& quest,
                               std::function<void(bool search)> done) = 0;
};

}  // namespace wf::session::travel
