/*
 * Runs the social module against the simulated games service, whose status, delay and silence each
 * test sets beforehand. The first two tests go through a whole host, so they show that start-up
 * itself waits for the sign-in; the last calls the other platform's routine directly. Time moves
 * only when a test runs frames, which lets it look at the task before and after the answer.
 */
#include "services/social/SocialModule.h"

#include <gtest/gtest.h>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "engine/testing/EngineFixture.h"
#include "platform/social/PlayGamesPlatform.h"

namespace wf::services {
namespace {

using platform::PlayGamesPlatform;
using platform::SignInStatus;
using platform::Social;

class SocialModuleTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayGamesPlatform::Reset();
        app::AppHost::ResetForTests();
    }
    void TearDown() override {
        app::AppHost::ResetForTests();
        PlayGamesPlatform::Reset();
        EngineTest::TearDown();
    }
    // A host with only the social module, whose predicate counts how often it is asked.
    Task<void> RunHost(CancellationToken token = {}) {
        auto builder = app::AppHost::CreateDefault();
        SocialModuleExtensions::AddSocial(*builder, [this] {
            ++_predicateCalls;
            return false;
        });
        // The host is kept in the fixture because its run is still going when this function
        // returns.
        _host = builder->Build();
        return _host->RunAsync(token);
    }

    std::shared_ptr<app::IAppHost> _host;
    int _predicateCalls = 0;
};

TEST_F(SocialModuleTest, StartUpWaitsForTheSignInAndAuthenticatesTheSocialInterfaceOnlyOnSuccess) {
    struct Case {
        SignInStatus status;
        bool socialResult;
        int socialRequests;
    };
    const Case cases[] = {
        {SignInStatus::Success, true, 1},
        // The engine's own authentication failing still completes the action.
        {SignInStatus::Success, false, 1},
        {SignInStatus::Canceled, true, 0},
        {SignInStatus::InternalError, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToString(c.status));
        PlayGamesPlatform::Reset();
        app::AppHost::ResetForTests();
        PlayGamesPlatform::Simulation().signInStatus = c.status;
        PlayGamesPlatform::Simulation().socialAuthenticated = c.socialResult;
        PlayGamesPlatform::Simulation().answerFrames = 3;
        Task<void> run = RunHost();
        // The answer takes 3 frames, so after 2 the run must still be open; the 10 that follow
        // leave room for the answer and for the social callback after it.
        Frames(2);
        EXPECT_FALSE(run.IsCompleted()) << "start-up goes on before the player answered";
        Frames(10);
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_TRUE(PlayGamesPlatform::IsActivated());
        EXPECT_EQ(PlayGamesPlatform::AuthenticateRequests(), 1);
        EXPECT_EQ(Social::LocalUserAuthenticateRequests(), c.socialRequests);
        // Both conditions matter: the Canceled row has a social result of true, yet the user stays
        // unauthenticated because no request was made.
        EXPECT_EQ(Social::LocalUserAuthenticated(), c.socialRequests == 1 && c.socialResult);
    }
    // On Android the predicate is never consulted, although it would answer false.
    EXPECT_EQ(_predicateCalls, 0);
}

TEST_F(SocialModuleTest, ASignInThatNeverAnswersHoldsStartUpUntilTheTokenIsCancelled) {
    PlayGamesPlatform::Simulation().neverAnswer = true;
    CancellationTokenSource source;
    Task<void> run = RunHost(source.Token());
    Frames(120);
    EXPECT_FALSE(run.IsCompleted());
    source.Cancel();
    // The waiting loop sees the token after a yield, so frames have to pass before the run ends as
    // cancelled.
    Frames(2);
    EXPECT_TRUE(run.IsCanceled());
}

TEST_F(SocialModuleTest, TheOtherPlatformsRunAsksThePredicate) {
    for (bool answer : {false, true}) {
        PlayGamesPlatform::Reset();
        app::AppHost::ResetForTests();
        int calls = 0;
        // A module on the stack is enough here, since nothing is attached to a builder. It is
        // declared before the run, which reads its predicate, and so outlives it.
        SocialModule module([&] {
            ++calls;
            return answer;
        });
        std::shared_ptr<app::IAppHost> host = app::AppHost::CreateDefault()->Build();
        Task<void> run = module.RunGameCenterAsync(*host, {});
        Frames(5);
        // A predicate that answers false still completes the run successfully, just without a
        // social request.
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Social::LocalUserAuthenticateRequests(), answer ? 1 : 0);
    }
}

}  // namespace
}  // namespace wf::services
