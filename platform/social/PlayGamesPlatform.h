#pragma once
// Headless stand-ins of the platform's games service (Google Play Games) and of the engine's social
// interface. There is no device account, so each sign-in answers on a later frame with the status the
// simulation holds, and every request is counted for the program and its tests to read. Main thread.

#include <functional>
#include <string>

namespace wf::platform {

// What a games-service sign-in reports.
enum class SignInStatus { Success, InternalError, Canceled };
const char* ToString(SignInStatus status);

// How the stand-ins answer.
struct SocialSimulation {
    SignInStatus signInStatus = SignInStatus::Success;
    // The engine's local-user authentication result.
    bool socialAuthenticated = true;
    // The local user's id once authenticated. The headless device has no games account, so it is
    // empty unless a test gives one.
    std::string localUserId;
    // Frames until a callback arrives (at least 1).
    int answerFrames = 1;
    // Keeps every callback from arriving (a sign-in prompt the player never answers).
    bool neverAnswer = false;
};

class PlayGamesPlatform {
public:
    // Makes the games service the engine's social provider.
    static void Activate();
    static bool IsActivated();
    // Asks the games service to sign the player in; the callback gets the status on a later frame.
    static void Authenticate(std::function<void(SignInStatus)> callback);
    static int AuthenticateRequests();

    static SocialSimulation& Simulation();
    // Tests: forgets activation, counts and the simulation.
    static void Reset();
};

// The engine's social interface: its local user.
class Social {
public:
    // Authenticates the local user; the callback gets the result on a later frame.
    static void LocalUserAuthenticate(std::function<void(bool success)> callback);
    static bool LocalUserAuthenticated();
    // The local user's id: empty while the user is not authenticated or has none.
    static std::string LocalUserId();
    static int LocalUserAuthenticateRequests();
};

}  // namespace wf::platform
