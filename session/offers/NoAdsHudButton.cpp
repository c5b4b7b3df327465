/*
 * Switches the button's own object on and off by asking the store again at a fixed interval, since
 * no store event is listened to here. The poll lives from enable to disable, the click handler
 * from Awake to destruction.
 */
#include "session/offers/NoAdsHudButton.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "session/offers/ISessionStore.h"
#include "session/offers/SessionOffers.h"

namespace wf::session {

void NoAdsHudButton::Awake() {
    if (_button)
        _click = _button->AddOnClick([] {
            // Looked up at the tap, so a store installed after Awake is used too.
            if (ISessionStore* store = SessionOffers::Store()) store->ShowStoreNoAdsPackScreen();
        });
    Refresh();
}

void NoAdsHudButton::OnEnable() {
    _poll = StartRoutine(Poll());
}

void NoAdsHudButton::OnDisable() {
    StopRoutine(_poll);
}

void NoAdsHudButton::Refresh() {
    ISessionStore* store = SessionOffers::Store();
    if (ui::NimboButton* button = _button.Get())
        button->GetGameObject().SetActive(store && store->IsNoAdsButtonEnabled());
}

Routine NoAdsHudButton::Poll() {
    while (true) {
        co_await WaitForSecondsRealtime{kPollSeconds};
        Refresh();
    }
}

void NoAdsHudButton::OnDestroy() {
    StopRoutine(_poll);
    if (_button && _click) _button->RemoveOnClick(_click);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::NoAdsHudButton, "NoAdsHudButton");
