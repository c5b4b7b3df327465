#pragma once
// The two bases of timed offers, per key.
//
// BaseOfferController runs the benefit of an offer for Time() seconds per key and, when it runs out, a
// cooldown of CooldownTime() seconds for the same key; it raises OfferCreated, then on expiry
// CooldownStarted before OfferExpired, and CooldownCompleted when the cooldown ends. It may put a HUD
// timer icon up for an offer.
//
// BaseActiveOfferController holds offers made to the player that stay open for OfferTime() seconds;
// ApplyOfferBonus turns one into a running offer of its companion BaseOfferController.
//
// Each container is chosen at its first use and kept for the life of the controller object: the save's
// when its settings flag says to save those times, otherwise one kept for the process per controller
// type (it outlives level changes, not a restart). Both survive a controller's destruction. Containers are
// ticked every frame by the scaled frame time, offers before cooldowns, so a cooldown started by an expiry
// is ticked in the same frame. Main thread only.

#include <memory>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "session/markers/TimerIcons.h"
#include "storage/save/OfferRecords.h"

namespace wf::offers {

template <class TController, class TType>
class BaseOfferController : public app::Singleton<TController> {
public:
    using Container = storage::OfferTimeContainer<TType>;

    // The containers in use, chosen at the first call.
    Container& OffersContainer() {
        if (!_container) _container = SaveOffers() ? &GetContainer() : &_staticContainer;
        return *_container;
    }
    Container& CooldownContainer() {
        if (!_cooldownContainer)
            _cooldownContainer = SaveCooldowns() ? &GetCooldownContainer() : &_staticCooldownContainer;
        return *_cooldownContainer;
    }

    // Neither an offer nor a cooldown of any key runs.
    bool CanCreate() { return !HasActive() && !HasActiveCooldown(); }
    bool HasActive() { return OffersContainer().HasActive(); }
    bool HasActive(const TType& key) { return OffersContainer().HasActive(key); }
    bool HasActiveCooldown() { return CooldownContainer().HasActive(); }
    bool HasActiveCooldown(const TType& key) { return CooldownContainer().HasActive(key); }
    // Seconds left; 0 when none runs.
    float GetOfferTime(const TType& key) { return OffersContainer().GetTime(key); }
    float GetActiveCooldown(const TType& key) { return CooldownContainer().GetTime(key); }
    // The first running key; one must run.
    TType GetFirst() { return OffersContainer().GetFirst(); }
    std::vector<TType> GetAll() { return OffersContainer().GetAll(); }

    // Starts (or restarts) the key's offer with the full Time(); with icons on and asked for, a timer icon.
    virtual void Create(const TType& key, bool createIcon) {
        OffersContainer().Create(key, Time());
        if (_useIcon && createIcon) CreateTimerIcon(key);
    }
    // A HUD timer icon of the key's seconds left against the full Time(); the last one is kept.
    void CreateTimerIcon(const TType& key) {
        _timerIcon.Reset(
            session::TimerIcon::Create(TimerIconType(), GetIcon(key), Time(), GetOfferTime(key)));
    }
    // Ends the key's offer at once, without an event or a cooldown.
    void Remove(const TType& key) { OffersContainer().Remove(key); }
    void StartCoooldown(const TType& key) { CooldownContainer().Create(key, CooldownTime()); }
    // Clears offers and cooldowns without events and takes the last timer icon down.
    void RemoveAllOffers() {
        OffersContainer().Clear();
        CooldownContainer().Clear();
        if (session::TimerIcon* icon = _timerIcon.Get()) icon->Destroy();
        _timerIcon.Reset(nullptr);
    }

    bool UseIcon() const { return _useIcon; }
    void SetUseIcon(bool value) { _useIcon = value; }
    session::TimerIcon* LastTimerIcon() const { return _timerIcon.Get(); }

    // The process's containers of this controller type emptied, as in a new process.
    static void ResetProcessContainers() {
        _staticContainer.Clear();
        _staticCooldownContainer.Clear();
    }

    Event<TType, float> OfferCreated;
    Event<TType> OfferExpired;
    Event<TType, float> CooldownStarted;
    Event<TType> CooldownCompleted;

    // The containers' handlers: each passes its container's event on as the controller's.
    void InvokeOfferCreated(TType key, float seconds) { OfferCreated.Invoke(key, seconds); }
    void InvokeOfferExpired(TType key) { OfferExpired.Invoke(key); }
    void InvokeCooldownStarted(TType key, float seconds) { CooldownStarted.Invoke(key, seconds); }
    void InvokeCooldownCompleted(TType key) { CooldownCompleted.Invoke(key); }

protected:
    // The saved containers.
    virtual Container& GetContainer() = 0;
    virtual Container& GetCooldownContainer() = 0;
    virtual bool SaveOffers() const = 0;
    virtual bool SaveCooldowns() const = 0;
    virtual float Time() const = 0;
    virtual float CooldownTime() const = 0;
    virtual std::shared_ptr<Sprite> GetIcon(const TType& key) const = 0;
    virtual session::TimerIconType TimerIconType() const { return session::TimerIconType::None; }

    void Awake() override {
        Container& offers = OffersContainer();
        Container& cooldowns = CooldownContainer();
        _subscriptions.push_back(offers.Expired.Connect([this](TType key) { StartCoooldown(key); }));
        _subscriptions.push_back(
            offers.Created.Connect([this](TType key, float seconds) { InvokeOfferCreated(key, seconds); }));
        _subscriptions.push_back(offers.Expired.Connect([this](TType key) { InvokeOfferExpired(key); }));
        _subscriptions.push_back(cooldowns.Created.Connect(
            [this](TType key, float seconds) { InvokeCooldownStarted(key, seconds); }));
        _subscriptions.push_back(
            cooldowns.Expired.Connect([this](TType key) { InvokeCooldownCompleted(key); }));
    }
    void OnDestroy() override { _subscriptions.clear(); }
    void Update() override {
        const float dt = ::wf::Time::DeltaTime();
        OffersContainer().Update(dt);
        CooldownContainer().Update(dt);
    }

    bool _useIcon = true;

private:
    // One pair per controller type, kept for the process.
    static inline Container _staticContainer;
    static inline Container _staticCooldownContainer;

    Container* _container = nullptr;
    Container* _cooldownContainer = nullptr;
    Ref<session::TimerIcon> _timerIcon;
    std::vector<EventConnection> _subscriptions;
};

template <class TActiveController, class TController, class TType>
class BaseActiveOfferController : public app::Singleton<TActiveController> {
public:
    using Container = storage::OfferTimeContainer<TType>;

    Container& OffersContainer() {
        if (!_container) _container = SaveOffers() ? &GetContainer() : &_staticContainer;
        return *_container;
    }
    bool HasActive() { return OffersContainer().HasActive(); }
    bool HasActive(const TType& key) { return OffersContainer().HasActive(key); }
    // Opens (or reopens) the key's offer for the full OfferTime().
    void CreateOffer(const TType& key) { OffersContainer().Create(key, OfferTime()); }
    float GetOfferTime(const TType& key) { return OffersContainer().GetTime(key); }
    // Starts the companion's offer, then closes the key's open offer without an event (also when none is
    // open).
    virtual void ApplyOfferBonus(const TType& key, bool createIcon) {
        if (TController* controller = TController::Instance()) controller->Create(key, createIcon);
        OffersContainer().Remove(key);
    }

    static void ResetProcessContainers() { _staticContainer.Clear(); }

    Event<TType, float> OfferCreated;
    Event<TType> OfferExpired;

    void InvokeOfferCreated(TType key, float seconds) { OfferCreated.Invoke(key, seconds); }
    void InvokeOfferExpired(TType key) { OfferExpired.Invoke(key); }

protected:
    virtual Container& GetContainer() = 0;
    virtual bool SaveOffers() const = 0;
    virtual float OfferTime() const = 0;

    void Awake() override {
        Container& offers = OffersContainer();
        _subscriptions.push_back(
            offers.Created.Connect([this](TType key, float seconds) { InvokeOfferCreated(key, seconds); }));
        _subscriptions.push_back(offers.Expired.Connect([this](TType key) { InvokeOfferExpired(key); }));
    }
    void OnDestroy() override { _subscriptions.clear(); }
    void Update() override { OffersContainer().Update(::wf::Time::DeltaTime()); }

private:
    static inline Container _staticContainer;

    Container* _container = nullptr;
    std::vector<EventConnection> _subscriptions;
};

}  // namespace wf::offers
