#pragma once
// A component base whose lifecycle hooks wait for the end of start-up. While the class-wide deferral is
// in force the engine's steps are only recorded; InvokeDeferredEvents() (raised once by the start-up,
// after the save, the services and the trusted clock are ready) replays, for every waiting component,
// the hooks that still matter: creation, then enable, then start, rereading the state after each. Once
// the deferral has ended the hooks run straight from the engine's steps.
//
// Subclasses override the Deferred* hooks only; the engine steps are final.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace wf::scene {

class DeferredComponent : public Component {
public:
    // The last lifecycle step the engine called on the component.
    enum class State : std::int32_t {
        None = 0,
        Created = 1,
        Enabled = 2,
        Started = 3,
        Disabled = 4,
        Destroyed = 5,
    };

    ~DeferredComponent() override;

    // Runs the replay of every component waiting at the moment of the call, in the order they were
    // created. The first replay ends the deferral for good; with nobody waiting the call does nothing.
    static void InvokeDeferredEvents();

    // Whether the class is still deferring (true until the first replay ran).
    static bool IsDeferred() { return _deferred; }
    // How many components wait for the signal.
    static int WaitingCount();

    State GetState() const { return _state; }
    bool IsStartCalled() const { return _startCalled; }

    // Back to the state at process start: deferred, nobody waiting. For tests.
    static void ResetForTests();

protected:
    DeferredComponent() = default;

    virtual void DeferredCreate() {}
    virtual void DeferredEnable() {}
    virtual void DeferredBegin() {}
    virtual void DeferredTick() {}
    virtual void DeferredDisable() {}
    virtual void DeferredDestroy() {}

    void Awake() final;
    void OnEnable() final;
    void Start() final;
    void Update() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    // A subscription to the signal. It outlives its component: a component destroyed while waiting
    // leaves its entry behind (with no component), so the signal still ends the deferral through it.
    struct Waiter {
        DeferredComponent* component = nullptr;
    };

    void SyncState(const std::shared_ptr<Waiter>& waiter);

    static inline bool _deferred = true;
    static inline std::vector<std::shared_ptr<Waiter>> _syncState;

    State _state = State::None;
    bool _startCalled = false;
    std::shared_ptr<Waiter> _waiter;
};

}  // namespace wf::scene
