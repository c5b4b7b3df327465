/*
 * Logs each header counter when it is first seen and again when its visibility or label text
 * changes. Watch gathers the indicators of newly appeared headers into _counters, then polls the
 * whole list, comparing each with the state stored at its last line.
 */
#include "tools/wrenfall/HeaderWatch.h"

#include <algorithm>

#include "economy/receivers/ResourceCounter.h"
#include "economy/receivers/ResourceIndicator.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/text/Text.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

void HeaderWatch::Watch(const FrameObjects& appeared) {
    for (economy::HeaderResourceCountersController* header :
         ComponentsOf<economy::HeaderResourceCountersController>(appeared))
        for (economy::ResourceIndicator* indicator : header->Counters())
            if (indicator && std::none_of(_counters.begin(), _counters.end(), [indicator](const Counter& c) {
                    // An indicator already followed is not added again, which would log its
                    // changes twice.
                    return c.indicator.Get() == indicator;
                }))
                _counters.push_back({Ref<Object>(indicator), false, false, std::string()});
    for (Counter& counter : _counters) {
        auto* indicator = static_cast<economy::ResourceIndicator*>(counter.indicator.Get());
        // An indicator that is gone is passed over without a line; its entry stays until Clear.
        if (!indicator) continue;
        const bool shown = indicator->GetGameObject().ActiveSelf();
        const Text* label = indicator->CounterLabel();
        const std::string text = label ? label->GetText() : std::string();
        // The told flag forces the first line, since a hidden counter with no text would match the
        // initial state.
        if (counter.told && shown == counter.shown && text == counter.text) continue;
        const std::string what = ser::NameOrNumber(indicator->ResourceType());
        std::string line;
        if (!shown)
            line = "the " + what + " counter is hidden";
        else
            line = "the " + what + " counter reads " + text;
        // The line is appended after formatting, so braces in a label are not read as
        // placeholders.
        Debug::Log(
            Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD header: ", Time::RealtimeSinceStartup()) +
            line);
        counter.told = true;
        counter.shown = shown;
        counter.text = text;
    }
}

}  // namespace wf::tools
