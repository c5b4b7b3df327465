#include "ui/prices/OfferButtonModule.h"

#include <algorithm>

#include "app/lark/TimeSpanExtensions.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

void OfferButtonModule::Start() {
    // The play session binds its gems-offer countdown when it sets the offer up, before this first frame.
    if (!_timer) {
        Hide();
        return;
    }
    _finished = _timer->Finished().Subscribe([this] { Hide(); });
    _subscribed = true;
}

void OfferButtonModule::Update() {
    if (!_timer) return;
    if (wf::Text* text = _timerText.Get())
        text->SetText(lark::ToMMSS(TimeSpan::FromSeconds(std::max(0.0f, _timer->SecondsLeft()))));
}

void OfferButtonModule::OnDestroy() {
    if (_subscribed && _timer) _timer->Finished().Unsubscribe(_finished);
    _subscribed = false;
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::OfferButtonModule, "OfferButtonModule");
