/*
 * Lets a host load a scene as one of its configure actions and wait for it. LoadScene decides
 * whether to add the action; Execute later does the loading, frame by frame.
 */
#include "app/host/LoadSceneAction.h"

#include <optional>

#include "app/host/AppHostBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"

namespace wf::app {

wf::Task<void> LoadSceneAction::Execute(IAppHost&, wf::CancellationToken token) {
    if (auto* scene = wf::SceneManager::GetSceneByName(_sceneName); scene && scene->IsLoaded()) {
        wf::Debug::LogWarning("Scene '" + _sceneName + "' is already loaded.");
        co_return;
    }
    // A scene that cannot be loaded is reported by the scene manager; the run goes on.
    auto operation = wf::SceneManager::LoadSceneAsync(_sceneName, wf::LoadSceneMode::Additive);
    // Cancellation is noticed once per frame and ends this wait with an exception.
    while (!operation->IsDone()) {
        token.ThrowIfCancellationRequested();
        co_await wf::Yield();
    }
}

std::string LoadSceneAction::ToString() const {
    return "LoadSceneAction(" + _sceneName + ")";
}

namespace {
std::optional<bool>& StartedWithOneScene() {
    static std::optional<bool> answer;
    return answer;
}
}  // namespace

IAppHostBuilder& LoadSceneActionExtensions::LoadScene(IAppHostBuilder& builder, const std::string& sceneName,
                                                      bool force) {
    auto& answer = StartedWithOneScene();
    // Answered on the first call and kept, so scenes loaded later do not change it. If two scenes
    // were open then, only forced calls add an action.
    if (!answer) answer = wf::SceneManager::SceneCount() == 1;
    if (force || *answer) builder.AddConfigureAction(std::make_shared<LoadSceneAction>(sceneName));
    return builder;
}

void LoadSceneActionExtensions::ResetForTests() {
    StartedWithOneScene().reset();
}

}  // namespace wf::app
