#include "tools/wrenfall/EventLogWatch.h"

#include "app/core/PolymorphicComponentSingleton.h"
#include "devconsole/eventlog/GameEventLog.h"
#include "engine/serialization/Enum.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

void EventLogWatch::Watch() {
    using Singleton = app::PolymorphicComponentSingleton<devconsole::GameEventLog>;
    // The log object is the game's to create; the watch only looks once there is one.
    if (!_log) {
        if (!Singleton::HasInstance()) return;
        _log.Reset(Singleton::GetInstanceOnScene<devconsole::GameEventLog>(true));
        if (!_log) return;
        // The file's entries of earlier runs are told as a number, this play's one by one.
        _told = _log->EarlierEntries();
        if (_told)
            Tell("the gameplay event log holds " + std::to_string(_told) + " entr" +
                 (_told == 1 ? "y" : "ies") + " of earlier runs");
    }
    const std::vector<devconsole::GameEventDescriptor>& entries = _log->GetLog();
    for (; _told < entries.size(); ++_told) {
        const devconsole::GameEventDescriptor& entry = entries[_told];
        std::string line = "the gameplay event log notes " + ser::NameOrNumber(entry.EventType());
        if (entry.EventId() && !entry.EventId()->empty()) line += " \"" + *entry.EventId() + "\"";
        if (entry.EventData() && !entry.EventData()->empty()) line += " (" + *entry.EventData() + ")";
        line += entry.Level() ? " on " + *entry.Level() : std::string(" with no mission running");
        Tell(line);
    }
}

void EventLogWatch::Clear() {
    _log.Reset(nullptr);
    _told = 0;
}

}  // namespace wf::tools
