#pragma once
// What a player sees of the islands map, the island info popup, the revive screen and the hero screen
// during a play: each opening (the map with how many islands it charts; the popup with the island's name
// and the trip's price; the revive screen with its offers and countdown; the hero screen) and each close
// with what was chosen.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::session::travel {
class IslandInfoScreen;
class IslandsMapScreen;
}  // namespace wf::session::travel

namespace wf::screens {
class HeroScreen;
class RevivePlayerScreen;
}  // namespace wf::screens

namespace wf::tools {

class ScreenWatch {
public:
    // Called once a frame while a play runs; follows each screen new since the last call once its scene
    // has loaded.
    // appeared: the objects that appeared since the last call (every active one on the first call).
    void Watch(const std::vector<GameObject*>& appeared);
    void Clear();

private:
    void WatchMap();
    void WatchInfo();
    void WatchRevive();
    void WatchHero();

    Ref<session::travel::IslandsMapScreen> _map;
    Ref<session::travel::IslandInfoScreen> _info;
    Ref<screens::RevivePlayerScreen> _revive;
    Ref<screens::HeroScreen> _hero;
    // Every screen of each kind that appeared; the first one active is the one up.
    std::vector<Ref<session::travel::IslandsMapScreen>> _maps;
    std::vector<Ref<session::travel::IslandInfoScreen>> _infos;
    std::vector<Ref<screens::RevivePlayerScreen>> _revives;
    std::vector<Ref<screens::HeroScreen>> _heroes;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
