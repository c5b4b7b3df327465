#include "tools/wrenfall/TaskCardsWatch.h"

#include <string>
#include <vector>

#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/quests/TaskCardsHandler.h"
#include "session/manager/GameSession.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

std::string CardState(const char* name, session::ITaskCard* card) {
    const auto* base = CachedCast<missions::BaseTaskCard>(card);
    if (!base || !base->IsShown()) return {};
    return std::string(name) + (base->IsCollapsed() ? " collapsed" : " expanded");
}

}  // namespace

void TaskCardsWatch::Watch() {
    session::GameSession* game = session::GameSession::Instance();
    if (!game) return;
    if (!_handler) {
        if (_searchedAt == GameObject::HierarchyVersion()) return;
        _handler.Reset(game->GetGameObject().GetComponentInChildren<missions::TaskCardsHandler>(true));
        _searchedAt = _handler ? 0 : GameObject::HierarchyVersion();
        if (!_handler) return;
    }
    std::vector<std::string> parts;
    for (const std::string& card :
         {CardState("the mission card", game->MissionCard()), CardState("the quest card", game->QuestCard())})
        if (!card.empty()) parts.push_back(card);
    std::string shown = parts.empty() ? std::string("no card shown") : parts[0];
    if (parts.size() > 1) shown += ", " + parts[1];
    // In the player's terms: whether the column keeps room for a collapsed card, and whether the
    // available-quests button has slid into that place or waits at the column's end.
    if (const LayoutElement* slot = _handler->CollapsedCardArea(); slot && slot->FlexibleWidth() > 0.5f)
        shown += "; room kept for a collapsed card";
    const RectTransform* button = _handler->AvailableQuestsButton();
    if (button && button->GetGameObject().ActiveSelf())
        shown += button->AnchoredPosition().x < -0.5f
                     ? "; the available-quests button in the collapsed card's place"
                     : "; the available-quests button at the column's end";
    // Told once it held still for a frame: the slot and the button move over a fifth of a second.
    if (shown == _last && shown != _told) {
        _told = shown;
        Tell("HUD: task cards: " + shown);
    }
    _last = shown;
}

void TaskCardsWatch::Clear() {
    _handler.Reset(nullptr);
    _told.clear();
    _last.clear();
}

}  // namespace wf::tools
