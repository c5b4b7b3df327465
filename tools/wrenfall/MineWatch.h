#pragma once
// Tells the mine mini-game as the player sees it: the mine screen opening (at which depth, with which
// tools, the depth reward progress and the window's rows of cells) and closing, the reward chest's reveal,
// the locked chest with its way to open it, the tool shortage screen with its offers, the help with its
// pages, the treasures hint popping up and going, the tool selected, each cell a tool cracks or breaks, each
// tool spent, how a changed cell is drawn once the view has redrawn it (its centre, sides, room piece and
// what lies in it), the effects of the tools and the cells (the drill boring down its column, the icons
// flying off with the counters that rise over the cells, the view shaking), the shaft moving down a row, the
// depth and the progress as they change, the depth reward reached, and what the mine pays into the player's
// storage.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "settings/SettingsEnums.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::minegame {
class MineMiniGameScreen;
class MineMiniGameDistanceRewardChestScreen;
class MineMiniGameLockedChestScreen;
class MineMiniGameInfoScreen;
class MineMiniGameNotEnoughToolsScreen;
}  // namespace wf::minegame
namespace wf::storage {
class GameSaveData;
}

namespace wf::tools {

class MineWatch final {
public:
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void Follow(minegame::MineMiniGameScreen& screen);
    void Unfollow();

    void WatchModals(const FrameObjects& appeared);
    void WatchEffects(const FrameObjects& appeared);
    void TellRedraws(minegame::MineMiniGameScreen& screen);

    std::vector<Ref<minegame::MineMiniGameDistanceRewardChestScreen>> _chestScreens;
    Ref<minegame::MineMiniGameDistanceRewardChestScreen> _chestScreen;
    // How many times the shown reward chest's sparkles have played, as last told.
    int _chestSparkles = 0;
    std::vector<Ref<minegame::MineMiniGameLockedChestScreen>> _lockedScreens;
    Ref<minegame::MineMiniGameLockedChestScreen> _lockedScreen;
    std::vector<Ref<minegame::MineMiniGameNotEnoughToolsScreen>> _shortScreens;
    Ref<minegame::MineMiniGameNotEnoughToolsScreen> _shortScreen;
    std::vector<Ref<minegame::MineMiniGameInfoScreen>> _infoScreens;
    Ref<minegame::MineMiniGameInfoScreen> _infoScreen;
    int _infoStep = 0;
    std::vector<Ref<minegame::MineMiniGameScreen>> _screens;
    Ref<minegame::MineMiniGameScreen> _screen;
    bool _open = false;
    std::shared_ptr<storage::GameSaveData> _save;
    std::uint64_t _storageSubscription = 0;
    std::vector<EventConnection> _connections;
    settings::ResourceType _tool = settings::ResourceType::None;
    int _depth = 0;
    bool _hint = false;
    bool _shaking = false;
    std::string _progress;
    // Cells changed and not yet told as redrawn: where, frames since, the view's scrolls then.
    struct Redraw {
        int x = 0;
        int y = 0;
        int frames = 0;
        int scrolls = 0;
    };
    std::vector<Redraw> _redraws;
};

}  // namespace wf::tools
