#pragma once
// Test support for the clock: the loopback server named as the run's server, the clock and the request
// cache fresh, and the log's warnings and errors kept with the real time they were written at.

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "online/OnlineEndpoints.h"
#include "online/testing/OnlineTestSupport.h"
#include "online/time/TimeManager.h"
#include "online/time/TimeUtils.h"

namespace wf::testing {

class ServerTimeTest : public OnlineLoopbackTest {
protected:
    struct Logged {
        LogType type;
        std::string message;
        double realtime;
    };

    void SetUp() override {
        OnlineLoopbackTest::SetUp();
        Application::SetPersistentDataPath(_data.Path());
        online::OnlineEndpoints endpoints;
        endpoints.gameServer = server->Url();
        online::SetRunEndpoints(endpoints);
        online::TimeUtils::Reset();
        online::TimeManager::Reset();
        online::ServerTimeSynchronizer::Reset();
        _sink = Debug::AddSink([this](const LogRecord& record) {
            if (record.type != LogType::Log)
                logged.push_back({record.type, record.message, Time::RealtimeSinceStartup()});
        });
    }
    void TearDown() override {
        Debug::RemoveSink(_sink);
        online::TimeUtils::Reset();
        online::TimeManager::Reset();
        online::ServerTimeSynchronizer::Reset();
        online::SetRunEndpoints({});
        OnlineLoopbackTest::TearDown();
    }

    int RuntimeRequests() {
        int count = 0;
        for (auto& request : server->Requests()) count += request.path == "/runtime";
        return count;
    }
    int Count(LogType type) const {
        int count = 0;
        for (auto& entry : logged) count += entry.type == type;
        return count;
    }

    std::vector<Logged> logged;

private:
    TempDir _data;
    int _sink = 0;
};

}  // namespace wf::testing
