#include "platform/corvkit/CorvKit.h"

namespace wf::platform {

namespace {
bool initialized = false;
}

bool CorvKit::IsInitialized() { return initialized; }

void CorvKit::TrackEvent(const std::string&, const KitEventParameters&) {}

}  // namespace wf::platform
