#pragma once
// How the screen framework gets the scenes of its screens: a screen manager loads a screen's scene by
// name and unloads it again, calling back when done. Both calls return at once. It names only the engine's
// scene, so it sits with the host's framework contracts: the content service implements it below the UI.

#include <functional>
#include <memory>
#include <string>

namespace wf {
class Scene;
}

namespace wf::app {

// A loaded screen scene; the framework looks for the screen's root object in it.
class IUIScreenHandle {
public:
    virtual ~IUIScreenHandle() = default;
    virtual Scene* GetScene() const = 0;
};

class IUIScreenManager {
public:
    virtual ~IUIScreenManager() = default;
    // Starts loading the scene of the screen; the callback gets its handle once it has loaded. A load that
    // fails (a scene missing or corrupt, its download failed) is logged once by the manager and calls back
    // with no handle, so that the opener hears the screen end and turns back on what it turned off.
    virtual void Load(const std::string& name,
                      std::function<void(std::shared_ptr<IUIScreenHandle>)> callback) = 0;
    // Starts unloading the scene of a handle this manager gave; the callback runs when that is done.
    virtual void Unload(std::shared_ptr<IUIScreenHandle> handle, std::function<void()> callback) = 0;
};

}  // namespace wf::app
