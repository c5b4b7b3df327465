#pragma once
// The storage service's application-event component, a child of the host object: asks for an autosave
// when the application goes to the background and when it is destroyed with the host object, at most
// once per frame.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace wf::storage {

class StorageServiceEventsHandler final : public Component {
public:
    StorageServiceEventsHandler() = default;

    // Raised at most once per frame.
    Event<> SaveAll;

    // Raises SaveAll unless it was raised in this frame already.
    void RaiseSaveAll();

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::int64_t _lastSaveFrame = -1;
};

}  // namespace wf::storage
