#pragma once
// A screen manager over the scenes built into the application: a screen's scene is loaded additively by
// name through the scene manager and unloaded through it again. A scene that fails to load (a name the
// application does not contain, a malformed document) is logged by the scene manager and its callback
// never runs.

#include <functional>
#include <memory>
#include <string>

#include "app/core/IUIScreenManager.h"

namespace wf::ui {

class BuiltInScreenManager : public app::IUIScreenManager {
public:
    class Handle : public app::IUIScreenHandle {
    public:
        explicit Handle(Scene& scene);
        // The scene while it is loaded; null once it is gone.
        Scene* GetScene() const override;

    private:
        int _sceneHandle;
    };

    // Loads the scene additively and calls back with it once it has loaded and is active.
    void Load(const std::string& name,
              std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback) override;
    // Unloads the handle's scene and calls back when that is done; at once when the scene is gone.
    void Unload(std::shared_ptr<app::IUIScreenHandle> handle, std::function<void()> callback) override;
};

}  // namespace wf::ui
