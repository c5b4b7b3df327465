/*
 * Drives the sender by calling its state callbacks by hand, so no real animator graph is needed. A
 * counting subclass records how often and when Send ran, and the fixture supplies a state 1 s long
 * and steps unscaled time in 0.1 s frames. The tests then compare counts and send times for each
 * mode, for repeated visits and for a re-entry before the send.
 */
#include "scene/effects/AnimationStateEventSender.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

class CountingSender : public AnimationStateEventSender {
public:
    int sent = 0;
    double sentAt = -1;

protected:
    void Send() override {
        ++sent;
        sentAt = Time::UnscaledTime();
    }
};

class AnimationStateEventSenderTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        animator = GameObject::Create("Chest")->AddComponent<Animator>();
        state.length = 1.0f;
    }
    // Enters the state, then updates it every 0.1 s of unscaled time for `seconds`.
    void Visit(CountingSender& sender, float seconds) {
        sender.OnStateEnter(*animator, state, 0);
        enteredAt = Time::UnscaledTime();
        // Adding 0.5 rounds to the nearest whole step, so a product such as 0.3 * 10 that lands
        // just under 3 is not cut to 2.
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) {
            Frames(1, 0.1f);
            sender.OnStateUpdate(*animator, state, 0);
        }
    }

    Animator* animator = nullptr;
    AnimatorStateInfo state;
    double enteredAt = 0;
};

TEST_F(AnimationStateEventSenderTest, AfterDelaySendsOnceAtTheDelayCutToTheState) {
    struct Case {
        float delay;
        double sendsAfter;
    } cases[] = {{-0.3f, 0.7}, {5.0f, 1.0}, {0.45f, 0.5}, {-3.0f, 0.0}};
    for (const Case& c : cases) {
        CountingSender sender;
        sender.SetMode(AnimationStateEventSender::Mode::AfterDelay);
        sender.SetDelay(c.delay);
        Visit(sender, 2.0f);
        EXPECT_EQ(sender.sent, 1) << "delay " << c.delay;
        EXPECT_NEAR(sender.sentAt - enteredAt, std::max(c.sendsAfter, 0.1), 0.051) << "delay " << c.delay;
    }
}

TEST_F(AnimationStateEventSenderTest, ZeroDelayAndOnEnterSendAtEntryOnceAVisit) {
    for (auto mode :
         {AnimationStateEventSender::Mode::OnEnter, AnimationStateEventSender::Mode::AfterDelay}) {
        CountingSender sender;
        sender.SetMode(mode);
        sender.OnStateEnter(*animator, state, 0);
        EXPECT_EQ(sender.sent, 1);
        // The exit sends nothing in these two modes; the second entry counts because the first
        // send closed its visit.
        sender.OnStateExit(*animator, state, 0);
        sender.OnStateEnter(*animator, state, 0);
        EXPECT_EQ(sender.sent, 2) << "a new visit sends again";
    }
}

TEST_F(AnimationStateEventSenderTest, OnExitSendsWhenLeavingTheSubStateMachineNotFromInsideIt) {
    CountingSender sender;
    sender.SetMode(AnimationStateEventSender::Mode::OnExit);
    sender.OnStateEnter(*animator, state, 0);
    sender.OnStateMachineEnter(*animator, 0);
    // Leaving a state while inside the sub-state machine is held back; leaving the machine itself
    // sends.
    sender.OnStateExit(*animator, state, 0);
    EXPECT_EQ(sender.sent, 0);
    sender.OnStateMachineExit(*animator, 0);
    EXPECT_EQ(sender.sent, 1);
    sender.OnStateExit(*animator, state, 0);
    EXPECT_EQ(sender.sent, 1) << "one send per visit";
}

TEST_F(AnimationStateEventSenderTest, AnEntryBeforeTheVisitSentKeepsItsTiming) {
    CountingSender sender;
    sender.SetMode(AnimationStateEventSender::Mode::AfterDelay);
    sender.SetDelay(0.5f);
    // Three updates use up 0.3 of the 0.5 s. The three below bring the total to 0.6, enough for
    // the first entry's timing, while a restarted wait would still have 0.2 left and send nothing.
    Visit(sender, 0.3f);
    sender.OnStateEnter(*animator, state, 0);  // re-entered before sending: ignored
    for (int i = 0; i < 3; ++i) {
        Frames(1, 0.1f);
        sender.OnStateUpdate(*animator, state, 0);
    }
    EXPECT_EQ(sender.sent, 1) << "sent 0.5 s after the first entry, not 0.5 s after the second";
    sender.ForceSend();
    EXPECT_EQ(sender.sent, 2) << "a forced send ignores the visit";
}

}  // namespace
}  // namespace wf::scene
