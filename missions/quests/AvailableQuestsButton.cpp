/*
 * Turns presses of the button into a ShowAvailableQuestsAction on the current session, keeping the
 * click subscription's id from Awake until OnDestroy gives it back.
 */
#include "missions/quests/AvailableQuestsButton.h"

#include <memory>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "missions/quests/ShowAvailableQuestsAction.h"
#include "session/manager/GameSession.h"

namespace wf::missions {

void AvailableQuestsButton::ShowAvailableQuests() {
    if (session::GameSession* session = session::GameSession::Instance())
        session->AddAction(std::make_shared<ShowAvailableQuestsAction>(0.0f));
}

void AvailableQuestsButton::Awake() {
    if (_button) _click = _button->AddOnClick([] { ShowAvailableQuests(); });
}

void AvailableQuestsButton::OnDestroy() {
    // A zero id means Awake subscribed nothing, so there is nothing to remove.
    if (_button && _click) _button->RemoveOnClick(_click);
    _click = 0;
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::AvailableQuestsButton, "AvailableQuestsButton");
