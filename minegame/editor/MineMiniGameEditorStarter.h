#pragma once
// Opens the mine level editor as soon as its scene starts, in development builds only, and loops: the
// editor's Close plays the edited field in the mine screen (a new mine state made from it), its Play the
// saved game; when the mine screen closes, the editor opens again on the same field.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "minegame/editor/MineMiniGameEditorScreen.h"

namespace wf::storage::MineMiniGame {
class Container;
}

namespace wf::minegame {

class MineMiniGameEditorStarter : public Component {
public:
    ~MineMiniGameEditorStarter() override;

    void ShowEditor(MineMiniGameEditorFieldData data);
    // The editor's result: the mine screen on the edited field or on the saved game.
    void OnEditorClosed(MineMiniGameEditorFieldData data);
    // The mine state the last test play ran on; none while the saved game plays.
    storage::MineMiniGame::Container* TestMine() const { return _testMine.get(); }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::unique_ptr<storage::MineMiniGame::Container> _testMine;

public:
    WF_SERIALIZABLE(MineMiniGameEditorStarter)
};

}  // namespace wf::minegame
