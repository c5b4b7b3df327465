#include "platform/corvkit/CorvKit.h"

namespace wf::platform {

namespace {
bool initialized = false;
}

bool CorvKit::IsInitialized() { return initialized; }

void CorvKit::TrackEvent(const std::string&, const KitEventParameters&) {}
void CorvKit::TrackTutorialStep(const std::string&, const std::string&) {}
void CorvKit::TrackLevelExtraStarted(const std::string&) {}
void CorvKit::TrackLevelExtraCompleted(const std::string&, int) {}
void CorvKit::TrackItem(const std::string&) {}

}  // namespace wf::platform
