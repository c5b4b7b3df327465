/*
 * Each call to Watch turns changes on screen into told lines. It first hands the newly appeared
 * objects to one list per screen type, then runs one step per screen and one for the network. The
 * pause and the network are followed as on/off states and told when they flip. The other screens
 * are told when NewLoadedScreen yields one, which also hooks a line to its ScreenClosed event.
 * Those hooks gather in _connections, and Clear drops them together with the lists.
 */
#include "tools/wrenfall/InPlayWatch.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Application.h"
#include "screens/quickearning/QuickEarningScreen.h"
#include "screens/result/ResultScreen.h"
#include "screens/shell/FailScreen.h"
#include "screens/shell/NoInternetConnectionScreen.h"
#include "screens/shell/PausedGameScreen.h"
#include "screens/welcomeback/WelcomeBackScreen.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// An entry with a count of 0 is still listed; only an empty map gives "nothing". The separator
// depends on text being non-empty, so the first entry gets none: counts 5 and 3 read as 5 and the
// first type's name, a comma, then 3 and the second's.
std::string Amounts(const std::map<settings::ResourceType, int>& amounts) {
    std::string text;
    for (const auto& [type, count] : amounts)
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + ser::NameOrNumber(type);
    return text.empty() ? std::string("nothing") : text;
}

}  // namespace

void InPlayWatch::Watch(const FrameObjects& appeared) {
    // All six lists take in the new objects before any step below reads them.
    Remember(_pauses, appeared);
    Remember(_results, appeared);
    Remember(_welcomes, appeared);
    Remember(_quicks, appeared);
    Remember(_fails, appeared);
    Remember(_noInternets, appeared);
    WatchPause();
    WatchResult();
    WatchWelcomeBack();
    WatchQuickEarning();
    WatchFail();
    WatchNoInternet();
    WatchConnection();
}

void InPlayWatch::WatchPause() {
    screens::PausedGameScreen* pause = FoundNow(_pauses);
    // No pause screen counts as not paused, so a pause also ends when its screen is gone, not only
    // when IsPaused turns false.
    const bool paused = pause && pause->IsPaused();
    if (paused == _paused) return;
    _paused = paused;
    if (paused)
        Tell(std::string("the game pauses behind a still picture of the world") +
             (Time::TimeScale() == 0 ? "; the game stands still" : ""));
    else
        Tell(std::string("the pause ends") + (Time::TimeScale() == 1 ? "; the game goes on" : ""));
}

void InPlayWatch::WatchResult() {
    // NewLoadedScreen gets both the screen told last and the list; null means there is nothing new
    // to tell. The Reset after it stores the screen for the next call, and the other screen steps
    // below follow the same pattern.
    screens::ResultScreen* result = NewLoadedScreen(_result, _results);
    if (!result) return;
    _result.Reset(result);
    const int reward = result->Input().Reward;
    // The multiplier is told only with a reward above 0: a reward of 50 with multiplier 3 reads
    // "50 coins, x3 for a video".
    Tell(reward > 0 ? Format(CultureInfo::Invariant(), "result screen opens: {0} coins, x{1} for a video",
                             reward, result->Input().RewardMultiplier)
                    : std::string("result screen opens: no reward, the next button"));
    // The handler captures nothing, so it does not rely on this watch or on the screen pointer
    // when the event fires. The connection is held in _connections until Clear.
    _connections.push_back(result->ScreenClosed.Connect([](const screens::ResultScreenOutput& output) {
        Tell(Format(CultureInfo::Invariant(), "result screen closes: {0} coins credited{1}", output.Reward,
                    output.IsGiftUnlocked ? ", the gift unlocked" : ""));
    }));
}

void InPlayWatch::WatchWelcomeBack() {
    screens::WelcomeBackScreen* welcome = NewLoadedScreen(_welcome, _welcomes);
    if (!welcome) return;
    _welcome.Reset(welcome);
    std::map<settings::ResourceType, int> earned;
    // Several entries may carry the same type, so they are summed before telling: 10 and 15 of one
    // type are told as 25. The map's operator[] starts a new type at 0.
    for (const screens::WelcomeBackData& entry : welcome->Elements()) earned[entry._type] += entry._value;
    Tell("welcome back screen opens: earned while away " + Amounts(earned));
    _connections.push_back(
        welcome->ScreenClosed.Connect([](ui::NoValue) { Tell("welcome back screen closes"); }));
}

void InPlayWatch::WatchQuickEarning() {
    screens::QuickEarningScreen* quick = NewLoadedScreen(_quick, _quicks);
    if (!quick) return;
    _quick.Reset(quick);
    Tell("quick earning screen opens: the next take gives " + Amounts(quick->ResourceRewards()));
    _connections.push_back(
        quick->ScreenClosed.Connect([](ui::NoValue) { Tell("quick earning screen closes"); }));
}

void InPlayWatch::WatchFail() {
    screens::FailScreen* fail = NewLoadedScreen(_fail, _fails);
    if (!fail) return;
    _fail.Reset(fail);
    // The skip choice is read once, as the screen is told; a later change of IsSkipShown gives no
    // line of its own.
    Tell(std::string("fail screen opens") + (fail->IsSkipShown() ? ": restart or skip" : ": restart"));
    _connections.push_back(fail->ScreenClosed.Connect([](const screens::FailScreenOutput& output) {
        // Every result code other than Skip is told as a restart.
        Tell(output.ResultCode == screens::FailResultCode::Skip ? "fail screen closes: skip"
                                                                : "fail screen closes: restart");
    }));
}

void InPlayWatch::WatchNoInternet() {
    screens::NoInternetConnectionScreen* screen = NewLoadedScreen(_noInternet, _noInternets);
    if (!screen) return;
    _noInternet.Reset(screen);
    Tell("no internet screen opens");
    _connections.push_back(
        screen->ScreenClosed.Connect([](ui::NoValue) { Tell("no internet screen closes"); }));
}

void InPlayWatch::WatchConnection() {
    // Any kind of reachability other than NotReachable counts as online, so a change from one kind
    // of network to another tells nothing.
    const bool online = Application::InternetReachability() != NetworkReachability::NotReachable;
    // _online starts as true, so a device that is online at the first call gives no line, while
    // one that is offline is told at once.
    if (online == _online) return;
    _online = online;
    Tell(online ? "the device has its internet connection back" : "the device loses its internet connection");
}

// The close handlers go first, then each list together with the reference to the screen told last,
// so that neither outlives the other.
void InPlayWatch::Clear() {
    _connections.clear();
    _pauses.clear();
    _paused = false;
    _results.clear();
    _result.Reset(nullptr);
    _welcomes.clear();
    _welcome.Reset(nullptr);
    _quicks.clear();
    _quick.Reset(nullptr);
    _fails.clear();
    _fail.Reset(nullptr);
    _noInternets.clear();
    _noInternet.Reset(nullptr);
}

}  // namespace wf::tools
