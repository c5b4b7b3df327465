#pragma once
// Tells the mine level editor as the designer sees it: the editor opening with its field's size, depth
// marks and the palette's toolbar, each tab and brush chosen, each cell a press or an undo repaints, the
// field cleared or randomized, the file name shown, the statistics popup's lines, and the editor closing
// to play the edited field or the saved game. It only watches.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minegame/editor/MineMiniGameEditorBrush.h"
#include "storage/save/MineMiniGameContainer.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::minegame {
class MineMiniGameEditorScreen;
class MineMiniGameEditorToolbar;
}  // namespace wf::minegame

namespace wf::tools {

class MineEditorWatch final {
public:
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void Follow(minegame::MineMiniGameEditorScreen& screen);
    void TellChanges();
    void Poll();

    std::vector<Ref<minegame::MineMiniGameEditorScreen>> _screens;
    Ref<minegame::MineMiniGameEditorScreen> _screen;
    std::vector<EventConnection> _connections;
    storage::MineMiniGame::ChunkContainer _shown;
    std::optional<minegame::MineMiniGameEditorBrush> _brush;
    std::optional<minegame::MineMiniGameEditorLayerType> _layer;
    std::string _fileName;
    bool _statisticsShown = false;
};

}  // namespace wf::tools
