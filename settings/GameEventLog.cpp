#include "settings/GameEventLog.h"

namespace wf::settings {

namespace {

IGameEventLog*& Slot() {
    static IGameEventLog* log = nullptr;
    return log;
}

}  // namespace

void GameEventLog::Log(GameEventType type, const std::string& id, const std::string& data) {
    if (IGameEventLog* log = Slot()) log->Log(type, id, data);
}

void GameEventLog::SetLog(IGameEventLog* log) {
    Slot() = log;
}

IGameEventLog* GameEventLog::Current() {
    return Slot();
}

}  // namespace wf::settings
