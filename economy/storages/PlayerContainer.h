#pragma once
// The player's container: a chest in the world with a storage of its own ("ContainerStorage"), apart from
// the hero's bag. The hero walking in opens its lid and the container screen, where resources move between
// bag and chest; walking away closes both. Its capacity is the gameplay data's container upgrade value,
// and its animator shows how full it is. Main thread only.

#include <functional>
#include <memory>

#include "economy/harvest/ResourceCollector.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"

namespace wf::economy {

// The container screen as the chest drives it; the screens' layer implements it.
class IPlayerContainerScreen {
public:
    virtual ~IPlayerContainerScreen() = default;
    virtual bool IsOpen() const = 0;
    // Opens the screen; closed runs once when it closes, by its own button too.
    virtual void Open(std::function<void()> closed) = 0;
    virtual void Close() = 0;
};

class PlayerContainer : public ResourceCollectorTrigger {
public:
    static constexpr int FillingValue = Animator::StringToHash("Value");
    static constexpr int OpenValue = Animator::StringToHash("Open");
    static constexpr int CloseValue = Animator::StringToHash("Close");
    // The fill shown by a full chest: the last frame before the animation loops.
    static constexpr float kMaxFill = 0.999f;

    // Sets the animator's fill from the storage's total and limit; nothing while the limit is 0.
    void Redraw();

    void SetScreen(std::shared_ptr<IPlayerContainerScreen> screen) { _screen = std::move(screen); }
    // The screen of every chest that was given none; the screens' layer installs it at start-up.
    static void SetDefaultScreen(std::shared_ptr<IPlayerContainerScreen> screen) {
        DefaultScreen() = std::move(screen);
    }
    // For scenes set up in code; designers set the fields.
    void SetParts(ResourceStorage* storage, Animator* animator) {
        _resourceStorage.Reset(storage);
        _animator.Reset(animator);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(ResourceCollector& collector) override;
    void OnEndInteraction(ResourceCollector& collector) override;

private:
    void CloseLid();
    IPlayerContainerScreen* Screen() const { return _screen ? _screen.get() : DefaultScreen().get(); }
    static std::shared_ptr<IPlayerContainerScreen>& DefaultScreen();

    Ref<ResourceStorage> _resourceStorage;
    Ref<Animator> _animator;
    std::shared_ptr<IPlayerContainerScreen> _screen;
    SubscriptionId _capacitySubscription{};
    bool _capacitySubscribed = false;
    SubscriptionId _resourcesSubscription{};
    bool _resourcesSubscribed = false;

public:
    WF_SERIALIZABLE_DERIVED(PlayerContainer, ResourceCollectorTrigger, WF_FIELD(_resourceStorage),
                            WF_FIELD(_animator))
};

}  // namespace wf::economy
