#pragma once
// What a player sees of the side quests during a play: each giver's bubble and its picture (a quest
// offered, one under way, a reward waiting), the quest screen as it opens (the sequence, its road and the
// buttons it offers) and closes, the quest the save holds and its reward waiting, and the pick-ups the
// reward drops at the giver, a blueprint among them and the hero taking it; and the keeper kept away until
// the keeper's quests open, coming out once they do.
// It reads what the game shows; it changes nothing.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::screens {
class QuestScreen;
class QuestCancelScreen;
}  // namespace wf::screens

namespace wf::scene {
class BlueprintResource;
}

namespace wf::missions {
class HubKeeperLocker;
}

namespace wf::tools {

class QuestWatch {
public:
    // Called once a frame while a play runs, with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchGivers();
    void WatchScreens();
    void WatchSave();
    // The reward's pick-ups lying at a giver.
    void WatchRewards(const FrameObjects& appeared);
    // The keeper that a locker keeps away until the keeper's quests open.
    void WatchKeepers(const FrameObjects& appeared);

    std::map<std::string, int> _iconStates;
    Ref<screens::QuestScreen> _screen;
    Ref<screens::QuestCancelScreen> _cancel;
    std::string _currentQuest;
    bool _reward = false;
    bool _saveSeen = false;
    struct LyingBlueprint {
        Ref<scene::BlueprintResource> pickup;
        bool collected = false;
    };
    std::vector<LyingBlueprint> _blueprints;
    struct LockedKeeper {
        Ref<missions::HubKeeperLocker> locker;
        bool shown = false;
    };
    std::vector<LockedKeeper> _keepers;
};

}  // namespace wf::tools
