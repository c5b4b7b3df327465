#pragma once
// A host action that loads a scene additively in the Application layer, for modules that bring a
// scene of their own.

#include <string>

#include "app/host/IAppHost.h"

namespace wf::app {

class LoadSceneAction final : public IAppHostAction {
public:
    explicit LoadSceneAction(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    AppHostLayer Layer() const override { return AppHostLayer::Application; }
    // Warns "Scene '<name>' is already loaded." and completes when it is; otherwise loads the scene
    // additively, checking the token every frame until the load is done.
    wf::Task<void> Execute(IAppHost& appHost, wf::CancellationToken token) override;
    std::string ToString() const override;

private:
    std::string _sceneName;
};

namespace LoadSceneActionExtensions {
// Adds a LoadSceneAction as a configure action when forced, or when the program started with exactly
// one scene loaded (decided at the first call, then remembered).
IAppHostBuilder& LoadScene(IAppHostBuilder& builder, const std::string& sceneName, bool force = false);
// Tests only: forgets the remembered answer.
void ResetForTests();
}  // namespace LoadSceneActionExtensions

}  // namespace wf::app
