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

// 0: the card is not shown; 1: shown collapsed; 2: shown expanded.
int CardState(session::ITaskCard* card) {
    const auto* base = CachedCast<missions::BaseTaskCard>(card);
    if (!base || !base->IsShown()) return 0;
    return base->IsCollapsed() ? 1 : 2;
}

std::string Worded(const TaskCardsWatch::Column& column) {
    std::vector<std::string> parts;
    if (column.mission)
        parts.push_back(std::string("the mission card") + (column.mission == 1 ? " collapsed" : " expanded"));
    if (column.quest)
        parts.push_back(std::string("the quest card") + (column.quest == 1 ? " collapsed" : " expanded"));
    std::string shown = parts.empty() ? std::string("no card shown") : parts[0];
    if (parts.size() > 1) shown += ", " + parts[1];
    if (column.roomKept) shown += "; room kept for a collapsed card";
    if (column.button == 1) shown += "; the available-quests button in the collapsed card's place";
    if (column.button == 2) shown += "; the available-quests button at the column's end";
    return shown;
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
    Column shown;
    shown.mission = CardState(game->MissionCard());
    shown.quest = CardState(game->QuestCard());
    // In the player's terms: whether the column keeps room for a collapsed card, and whether the
    // available-quests button has slid into that place or waits at the column's end.
    if (const LayoutElement* slot = _handler->CollapsedCardArea(); slot && slot->FlexibleWidth() > 0.5f)
        shown.roomKept = true;
    const RectTransform* button = _handler->AvailableQuestsButton();
    if (button && button->GetGameObject().ActiveSelf())
        shown.button = button->AnchoredPosition().x < -0.5f ? 1 : 2;
    // Told once it held still for a frame: the slot and the button move over a fifth of a second. What the
    // column shows is worded only when it is told.
    if (shown == _last && shown != _told) {
        _told = shown;
        Tell("HUD: task cards: " + Worded(shown));
    }
    _last = shown;
}

void TaskCardsWatch::Clear() {
    _handler.Reset(nullptr);
    _told.reset();
    _last.reset();
}

}  // namespace wf::tools
