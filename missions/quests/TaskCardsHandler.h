#pragma once
// Arranges the HUD's two task cards: with both shown one is expanded and the other collapsed to a tab (the
// side quest's focus in the save decides when both appear in one frame; a card appearing later expands
// and, the first time in a save, opens the card tutorial), a tap on the collapsed tab swaps them, and the
// available-quests button takes the free slot while the player has no quest and a giver waits here: at
// x 0 with no card shown, at x -318 beside one. The collapsed card's slot in the HUD's layout (a layout
// element) grows its flexible size to 1000 while two cards show and shrinks it to 0 otherwise, and the
// button slides to its place; each over 0.2 s of real time. Each arrangement is reported as
// "active_task_window".

#include <set>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace wf::missions {

class BaseTaskCard;

class TaskCardsHandler : public app::Singleton<TaskCardsHandler> {
public:
    static constexpr float ButtonBesideCardX = -318.0f;
    static constexpr float AnimationTime = 0.2f;
    static constexpr float SwapExpandDelay = 0.15f;
    // The collapsed card's slot's flexible size while two cards show.
    static constexpr float CollapsedCardAreaSize = 1000.0f;

    void SetCardsVisible(bool visible) { GetGameObject().SetActive(visible); }
    void OnCardVisibilityChanged(BaseTaskCard& card, bool visible);
    void SwapButtons();
    void HandleAvailableQuestsButton();
    // Quests are on, the player has no quest, and a giver holding a sequence stands in this location (or
    // the settings show the hint everywhere).
    bool HasAwailableQuests() const;
    bool ButtonShown() const;

    // Scene content set up in code.
    void Setup(BaseTaskCard* taskCard, BaseTaskCard* questTaskCard, RectTransform* availableQuestsButton,
               LayoutElement* collapsedCardArea = nullptr);
    RectTransform* AvailableQuestsButton() const { return _availableQuestsButton.Get(); }
    LayoutElement* CollapsedCardArea() const { return _collapsedCardArea.Get(); }
    // The name of the collapsed card's slot in the HUD's column of task cards.
    static constexpr const char* kCollapsedCardAreaName = "CollapsedCardArea";
    // The name of the available-quests button in that column.
    static constexpr const char* kAvailableQuestsButtonName = "AvailableQuestsButton";

protected:
    void Awake() override;
    void Start() override { HandleAvailableQuestsButton(); }
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Subscribe();
    // Animates the slot's flexible width and height to the size.
    void AnimateCollapsedCardArea(float size);

    Ref<BaseTaskCard> _taskCard;
    Ref<BaseTaskCard> _questTaskCard;
    Ref<RectTransform> _availableQuestsButton;
    Ref<LayoutElement> _collapsedCardArea;
    std::set<BaseTaskCard*> _visible;
    long long _lastCardVisibilityChangedFrame = -1;
    EventConnection _connections[4];
    Tween _collapsedCardAreaTweener;

public:
    WF_SERIALIZABLE(TaskCardsHandler, WF_FIELD(_taskCard), WF_FIELD(_questTaskCard),
                    WF_FIELD(_availableQuestsButton), WF_FIELD(_collapsedCardArea))
};

}  // namespace wf::missions
