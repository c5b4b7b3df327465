/*
 * Answers sign-in requests for the games service and the social interface from one shared
 * simulation. A request is counted and its result fixed at once, then AnswerLater hands it to the
 * callback some frames later.
 */
#include "platform/social/PlayGamesPlatform.h"

#include <algorithm>
#include <utility>

#include "engine/async/Task.h"

namespace wf::platform {
namespace {

struct State {
    SocialSimulation simulation;
    bool activated = false;
    int signInRequests = 0;
    int socialRequests = 0;
    bool socialAuthenticated = false;
};

State& Get() {
    // Built on first use and shared by both classes, so one Reset clears the two together.
    static State state;
    return state;
}

// Delivers an answer a few frames later; a simulation that never answers drops it.
Task<void> AnswerLater(std::function<void()> answer) {
    // Read before the wait, so switching it on later does not hold back an answer already on its
    // way.
    if (Get().simulation.neverAnswer) co_return;
    // Zero or a negative count becomes 1, so a callback does not run inside the request that asked
    // for it.
    auto wait = YieldFrames(std::max(1, Get().simulation.answerFrames));
    co_await wait;
    answer();
}

}  // namespace

const char* ToString(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::InternalError:
            return "InternalError";
        case SignInStatus::Canceled:
            return "Canceled";
    }
    return "Unknown";
}

void PlayGamesPlatform::Activate() {
    Get().activated = true;
}

bool PlayGamesPlatform::IsActivated() {
    return Get().activated;
}

void PlayGamesPlatform::Authenticate(std::function<void(SignInStatus)> callback) {
    ++Get().signInRequests;
    // Taken now, so a later change to the simulation affects only later requests.
    SignInStatus status = Get().simulation.signInStatus;
    (void)AnswerLater([callback = std::move(callback), status] {
        if (callback) callback(status);
    });
}

int PlayGamesPlatform::AuthenticateRequests() {
    return Get().signInRequests;
}

SocialSimulation& PlayGamesPlatform::Simulation() {
    return Get().simulation;
}

void PlayGamesPlatform::Reset() {
    Get() = State{};
}

void Social::LocalUserAuthenticate(std::function<void(bool)> callback) {
    ++Get().socialRequests;
    bool result = Get().simulation.socialAuthenticated;
    (void)AnswerLater([callback = std::move(callback), result] {
        // Stored before the callback runs, so the callback already sees the new state through
        // LocalUserAuthenticated and LocalUserId. A false result also ends an earlier
        // authentication.
        Get().socialAuthenticated = result;
        if (callback) callback(result);
    });
}

bool Social::LocalUserAuthenticated() {
    return Get().socialAuthenticated;
}

std::string Social::LocalUserId() {
    return Get().socialAuthenticated ? Get().simulation.localUserId : std::string();
}

int Social::LocalUserAuthenticateRequests() {
    return Get().socialRequests;
}

}  // namespace wf::platform
