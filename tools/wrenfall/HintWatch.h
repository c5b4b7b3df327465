#pragma once
// Tells the not-enough flow as the player sees it: the resources hint screen with the missing resource,
// who needs it and the cards it shows; the harbour and quest info screens with what they offer; the hint
// the player picked and the source it points to (its name and place); and the camera reaching the source
// and coming back. Also the raid hub's hint screens: which one opens with which places (and whether it
// shows the battle pass), the place the player picks, and the camera's look there and back. And the search
// button over a building site the hero lacks resources for, with the site's state screen it opens: each
// resource's have-of-need count and whether its find button shows.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "settings/SettingsEnums.h"
#include "tools/wrenfall/ChildrenSearch.h"
#include "tools/wrenfall/FrameObjects.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::missions {
class SearchButton;
class SearchButtonsFactory;
}  // namespace wf::missions
namespace wf::screens {
class ResourceReceiverStateScreen;
class ResourcesHintScreen;
}  // namespace wf::screens
namespace wf::worldui {
class HarbourResourceInfoScreen;
class NotEnoughFlow;
class HubResourceHintScreen;
class QuestInfoScreen;
}  // namespace wf::worldui

namespace wf::tools {

class HintWatch final {
public:
    // Called once a frame while a play runs with the screens' objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void Follow(worldui::NotEnoughFlow& flow);
    void WatchHubHints(const FrameObjects& appeared);
    // The search buttons over building sites and the state screen of a site they open.
    void WatchReceiverStates(const FrameObjects& appeared);

    std::vector<Ref<screens::ResourcesHintScreen>> _hintScreens;
    std::vector<Ref<screens::ResourcesHintScreen>> _hintsTold;
    std::vector<Ref<worldui::QuestInfoScreen>> _questScreens;
    std::vector<Ref<worldui::QuestInfoScreen>> _questsTold;
    std::vector<Ref<worldui::HarbourResourceInfoScreen>> _harbourScreens;
    std::vector<Ref<worldui::HarbourResourceInfoScreen>> _harboursTold;
    std::vector<Ref<worldui::HubResourceHintScreen>> _hubScreens;
    std::vector<Ref<worldui::HubResourceHintScreen>> _hubTold;
    std::vector<Ref<screens::ResourceReceiverStateScreen>> _stateScreens;
    std::vector<Ref<screens::ResourceReceiverStateScreen>> _statesTold;
    // The search buttons showing, as last seen.
    std::vector<Ref<missions::SearchButton>> _searchButtons;
    InstanceNow<missions::SearchButtonsFactory> _searchFactories;
    ChildrenSearch<missions::SearchButton> _searchButtonsUnder;
    std::vector<missions::SearchButton*> _shownSearchButtons;  // this frame's, with a site
    // A hub hint answered with a place: the camera's look there is told until it is back.
    bool _hubLookAwaited = false;
    bool _hubLooking = false;
    worldui::NotEnoughFlow* _followed = nullptr;
    settings::ResourceType _resource = settings::ResourceType::None;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
