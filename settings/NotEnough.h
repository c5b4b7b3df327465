#pragma once
// What the game does when the player lacks a resource for something: the world-space UI's not-enough flow
// (the money reaction, the resources hint screen whose result reaches the hint callback, or the
// not-enough alert). Game code asks through NotEnough::Something; the flow installs itself with SetFlow,
// and until then nothing is shown and the hint callback is not called. Main thread only.

#include <functional>
#include <string>

#include "settings/SettingsEnums.h"

namespace wf::settings {

class INotEnoughFlow {
public:
    using HintCallback = std::function<void(bool)>;
    virtual ~INotEnoughFlow() = default;
    // count: how much of the type is asked for; source: who asks, for the hint screen and analytics.
    virtual void Something(ResourceType type, int count, const std::string& source,
                           HintCallback hintCallback) = 0;
};

class NotEnough {
public:
    static void Something(ResourceType type, int count, const std::string& source,
                          INotEnoughFlow::HintCallback hintCallback);
    // The flow asked from now on; null for none. The caller keeps it alive while installed.
    static void SetFlow(INotEnoughFlow* flow);
    static INotEnoughFlow* Current();
};

}  // namespace wf::settings
