/*
 * Forwards each request to the one installed flow, whose raw pointer the three static methods
 * share through Slot.
 */
#include "settings/NotEnough.h"

#include <utility>

namespace wf::settings {

namespace {

// Returned by reference so that SetFlow can assign through it.
INotEnoughFlow*& Slot() {
    static INotEnoughFlow* flow = nullptr;
    return flow;
}

}  // namespace

void NotEnough::Something(ResourceType type, int count, const std::string& source,
                          INotEnoughFlow::HintCallback hintCallback) {
    if (INotEnoughFlow* flow = Slot()) flow->Something(type, count, source, std::move(hintCallback));
}

void NotEnough::SetFlow(INotEnoughFlow* flow) {
    Slot() = flow;
}

INotEnoughFlow* NotEnough::Current() {
    return Slot();
}

}  // namespace wf::settings
