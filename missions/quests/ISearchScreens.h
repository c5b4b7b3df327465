#pragma once
// The screens a search button opens (the site's state, the quest info), as the missions see them. They belong
// to the layers above; the composition root hands them to each scene's SearchButtonsFactory. Without them a
// tap opens nothing.

#include <functional>
#include <optional>
#include <string>

#include "settings/QuestSettings.h"

namespace wf::economy {
class LimitedResourceReceiverBase;
}

namespace wf::missions {

class ISearchScreens {
public:
    virtual ~ISearchScreens() = default;
    // The site's state screen: what it still lacks, resource by resource.
    virtual void ShowReceiverState(economy::LimitedResourceReceiverBase& receiver) = 0;
    // The quest info screen with the two text keys about the quest (none: no search is offered); `done`
    // learns whether the player asked for the search (false when it closed without).
    virtual void ShowQuestInfo(const std::string& titleKey, const std::string& descriptionKey,
                               const std::optional<settings::QuestMissionDescriptor>& quest,
                               std::function<void(bool search)> done) = 0;
};

}  // namespace wf::missions
