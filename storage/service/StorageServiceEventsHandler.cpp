/*
 * Turns pausing and destruction into the SaveAll event, dropping repeats within one frame.
 */
#include "storage/service/StorageServiceEventsHandler.h"

#include "engine/core/Time.h"

namespace wf::storage {

void StorageServiceEventsHandler::OnApplicationPause(bool paused) {
    if (paused) RaiseSaveAll();
}

void StorageServiceEventsHandler::OnDestroy() {
    RaiseSaveAll();
}

void StorageServiceEventsHandler::RaiseSaveAll() {
    const std::int64_t frame = Time::FrameCount();
    if (_lastSaveFrame == frame) return;
    // Stored before the raise, so a subscriber that calls back in the same frame returns at the
    // check above.
    _lastSaveFrame = frame;
    SaveAll.Invoke();
}

}  // namespace wf::storage
