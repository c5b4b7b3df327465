#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

struct Hook {
    int id;
    EnginePhase phase;
    std::function<void()> fn;
};

struct EngineState {
    std::vector<std::shared_ptr<const Hook>> hooks;
    // A pass runs the hooks it began with, a removed one too: what is removed while a pass runs waits
    // here until the outermost pass ends, so that a pass holds its hooks by plain pointers.
    std::vector<std::shared_ptr<const Hook>> retired;
    int passes = 0;
    int nextHook = 0;
    bool initialised = false;
    SubscriptionId pause = 0, focus = 0, quit = 0;
};

EngineState& State() {
    static EngineState s;
    return s;
}

void RunHooks(EnginePhase phase) {
    // The phase's hooks as they stand when the pass starts: one added meanwhile waits for the next pass,
    // one removed meanwhile still runs in this one. A phase has a few; more than that go to the heap.
    constexpr std::size_t kFew = 8;
    std::array<const Hook*, kFew> few{};
    std::vector<const Hook*> more;
    std::size_t count = 0;
    auto& st = State();
    for (const auto& h : st.hooks) {
        if (h->phase != phase) continue;
        if (count < kFew)
            few[count] = h.get();
        else
            more.push_back(h.get());
        ++count;
    }
    ++st.passes;
    struct PassEnd {
        EngineState& st;
        ~PassEnd() {
            if (--st.passes == 0 && !st.retired.empty()) {
                // Released outside the list: a hook's captures may add or remove hooks as they go.
                auto retired = std::move(st.retired);
                st.retired.clear();
            }
        }
    } passEnd{st};
    for (std::size_t i = 0; i < count; ++i) {
        const Hook& h = i < kFew ? *few[i] : *more[i - kFew];
        try {
            h.fn();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace

void Engine::Init() {
    auto& st = State();
    if (st.initialised) return;
    st.initialised = true;
    MainThreadContext::SetMainThread();
    st.pause = Application::OnPause().Subscribe([](bool paused) { World::Get().BroadcastPause(paused); });
    st.focus = Application::OnFocus().Subscribe([](bool focused) { World::Get().BroadcastFocus(focused); });
    st.quit = Application::OnQuitting().Subscribe([] { World::Get().BroadcastQuit(); });
}

void Engine::Tick(float unscaledDelta) {
    if (!State().initialised) Init();
    auto& t = Time::Mutable();
    auto& world = World::Get();

    // Time.
    t.frameCount += 1;
    t.unscaledDeltaTime = unscaledDelta;
    t.realtime += unscaledDelta;
    t.unscaledTime += unscaledDelta;
    t.deltaTime = std::min(unscaledDelta, kMaximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    SceneManager::ProcessPending();
    RunHooks(EnginePhase::Input);

    // Fixed steps: as many as game time needs.
    world.RunPendingStarts();
    float frameDelta = t.deltaTime;
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        world.RunFixedUpdates();
        RunHooks(EnginePhase::Physics);
        RunHooks(EnginePhase::Triggers);
        t.inFixedStep = false;
        RoutineScheduler::OnFixedStepDone();
        RoutineScheduler::StepFixed();
    }
    t.deltaTime = frameDelta;

    world.RunPendingStarts();
    world.RunUpdates();
    RunHooks(EnginePhase::Navigation);
    RoutineScheduler::StepFrame();
    MainThreadContext::Pump();
    world.RunLateUpdates();
    RunHooks(EnginePhase::Tweens);

    RoutineScheduler::StepEndOfFrame();
    RunHooks(EnginePhase::EndOfFrame);
    world.ProcessDestroys();
}

void Engine::RunFor(double seconds, float frameTime) {
    double end = Time::RealtimeSinceStartup() + seconds - 1e-9;
    while (Time::RealtimeSinceStartup() < end && !Application::QuitRequested()) Tick(frameTime);
}

int Engine::AddPhaseHook(EnginePhase phase, std::function<void()> hook) {
    int id = ++State().nextHook;
    State().hooks.push_back(std::make_shared<const Hook>(Hook{id, phase, std::move(hook)}));
    return id;
}

void Engine::RemovePhaseHook(int id) {
    auto& st = State();
    auto& hooks = st.hooks;
    const auto gone =
        std::stable_partition(hooks.begin(), hooks.end(), [id](auto& h) { return h->id != id; });
    if (st.passes > 0)
        st.retired.insert(st.retired.end(), std::make_move_iterator(gone),
                          std::make_move_iterator(hooks.end()));
    hooks.erase(gone, hooks.end());
}

void Engine::Reset() {
    SceneManager::DropPending();
    World::Get().Clear();
    RoutineScheduler::Reset();
    MainThreadContext::Reset();
    SceneManager::SetSceneSource(nullptr);
    SceneManager::SceneLoaded().Clear();
    SceneManager::SceneUnloaded().Clear();
    SceneManager::ActiveSceneChanged().Clear();
    Time::Reset();
    auto& st = State();
    if (st.passes > 0)
        st.retired.insert(st.retired.end(), std::make_move_iterator(st.hooks.begin()),
                          std::make_move_iterator(st.hooks.end()));
    st.hooks.clear();
    if (st.initialised) {
        Application::OnPause().Unsubscribe(st.pause);
        Application::OnFocus().Unsubscribe(st.focus);
        Application::OnQuitting().Unsubscribe(st.quit);
        st.initialised = false;
    }
}

}  // namespace wf
