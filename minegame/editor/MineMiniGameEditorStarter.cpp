#include "minegame/editor/MineMiniGameEditorStarter.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "minegame/screen/MineMiniGameScreen.h"
#include "settings/GameSettings.h"
#include "storage/save/MineMiniGameContainer.h"
#include "storage/save/SaveGroups.h"

namespace wf::minegame {

MineMiniGameEditorStarter::~MineMiniGameEditorStarter() = default;

void MineMiniGameEditorStarter::Start() {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    if (!game || !game->IsDevelopmentBuild()) {
        Debug::LogWarning("The mine level editor opens only in a development build");
        return;
    }
    ShowEditor({});
}

void MineMiniGameEditorStarter::ShowEditor(MineMiniGameEditorFieldData data) {
    Ref<MineMiniGameEditorStarter> self(this);
    MineMiniGameEditorScreen::Show(std::move(data), [self](MineMiniGameEditorFieldData result) {
        if (self) self->OnEditorClosed(std::move(result));
    });
}

void MineMiniGameEditorStarter::OnEditorClosed(MineMiniGameEditorFieldData data) {
    // A failed load of the editor's scene answers an empty result: nothing to play, nothing to reopen.
    if (!data.Container) return;
    MineMiniGameScreenParameters parameters;
    if (data.PlayDefaultGame) {
        _testMine.reset();
    } else {
        _testMine = std::make_unique<storage::MineMiniGame::Container>();
        // The tools and what the test play collects go to the game's save, as the saved shaft's do.
        parameters.Save = storage::RegisteredSave();
        _testMine->BindSave(parameters.Save.get());
        _testMine->AddGrid(data.Container->GetGrid());
        parameters.Container = _testMine.get();
    }
    Ref<MineMiniGameEditorStarter> self(this);
    MineMiniGameScreen::Show(std::move(parameters), [self, data](ui::NoValue) {
        if (self) self->ShowEditor(data);
    });
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameEditorStarter, "MineMiniGameEditorStarter");
