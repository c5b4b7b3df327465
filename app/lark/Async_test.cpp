#include "app/lark/Async.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::lark {
namespace {

struct Host : Component {};

class LarkAsync : public testing::EngineTest {
protected:
    Host* host = nullptr;
    int calls = 0;
    std::optional<std::pair<bool, std::string>> last;

    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    std::function<void(bool, std::string)> Record() {
        return [this](bool ok, std::string value) {
            ++calls;
            last = {ok, std::move(value)};
        };
    }
};

TEST_F(LarkAsync, CallsBackOnceTheTaskCompletes) {
    TaskCompletionSource<std::string> source;
    RoutineHandle routine = host->StartRoutine(Async::ToRoutine(source.Task(), Record()));
    Frames(30);
    EXPECT_EQ(calls, 0);  // still running after many frames: no call
    EXPECT_TRUE(routine.IsRunning());
    source.SetResult("done");
    EXPECT_EQ(calls, 0);  // seen on the next look, a frame later
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, std::make_pair(true, std::string("done")));
    EXPECT_FALSE(routine.IsRunning());
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(LarkAsync, AFinishedTaskCallsBackAtStart) {
    TaskCompletionSource<std::string> source;
    source.SetResult("ready");
    host->StartRoutine(Async::ToRoutine(source.Task(), Record()));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, std::make_pair(true, std::string("ready")));
}

TEST_F(LarkAsync, FailureAndCancellationGiveFalseAndTheDefault) {
    TaskCompletionSource<std::string> failing, cancelled;
    host->StartRoutine(Async::ToRoutine(failing.Task(), Record()));
    host->StartRoutine(Async::ToRoutine(cancelled.Task(), Record()));
    failing.SetException(std::make_exception_ptr(std::runtime_error("boom")));
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, std::make_pair(false, std::string()));
    cancelled.SetCanceled();
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(last, std::make_pair(false, std::string()));
}

TEST_F(LarkAsync, MissingCallbackAndVoidTasks) {
    TaskCompletionSource<int> value;
    RoutineHandle quiet = host->StartRoutine(Async::ToRoutine<int>(value.Task(), nullptr));
    value.SetResult(3);
    Frames(1);
    EXPECT_FALSE(quiet.IsRunning());

    TaskCompletionSource<void> plain;
    std::optional<bool> outcome;
    host->StartRoutine(Async::ToRoutine(plain.Task(), [&](bool ok) { outcome = ok; }));
    Frames(2);
    EXPECT_FALSE(outcome.has_value());
    plain.SetException(std::make_exception_ptr(std::logic_error("no")));
    Frames(1);
    EXPECT_EQ(outcome, false);
}

}  // namespace
}  // namespace wf::lark
