#pragma once
// The one-time explanation of the two task cards: after a pause the shade darkens and two mock cards swap
// between their collapsed tab and their expanded form, over and over, while a hand taps; a tap anywhere
// closes it.

#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

class QuestCardTutorialScreen : public ui::UIScreen<QuestCardTutorialScreen> {
public:
    static constexpr std::string_view kTypeName = "Quests.QuestCardTutorialScreen";
    static constexpr float kStartDelay = 3.5f;
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kShadeAlpha = 0.8f;
    static constexpr float kCollapsedWidth = 164.0f;
    static constexpr float kCollapsedX = 82.0f;
    static constexpr float kExpandedX = 251.0f;

    struct CardData {
        Ref<RectTransform> card;
        Ref<Image> sideRectGraphic;
        Ref<Image> topRectGraphic;
        Ref<CanvasGroup> zoomIconCanvas;
        WF_SERIALIZABLE(CardData, WF_FIELD(card), WF_FIELD(sideRectGraphic), WF_FIELD(topRectGraphic),
                        WF_FIELD(zoomIconCanvas))
    };

    void Close(Result result) override;
    bool IsClosing() const { return _closing; }
    // Whether the quest card is the expanded one at the moment.
    bool QuestCardExpanded() const { return _questExpanded; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine TutorialRoutine();
    Routine HandRoutine();
    void Collapse(CardData& data);
    void Expand(CardData& data, float delay);

    Ref<Image> _shade;
    Ref<ui::NimboButton> _touchBlocker;
    CardData _questCard;
    CardData _missionCard;
    Ref<Image> _handImage;
    std::shared_ptr<Sprite> _handNormal;
    std::shared_ptr<Sprite> _handPress;
    Color _sideRectCollapsedColor{1, 1, 1, 1};
    Color _sideRectExpandedColor{1, 1, 1, 1};
    Color _topRectCollapsedColor{1, 1, 1, 1};
    Color _topRectExpandedColor{1, 1, 1, 1};

    bool _closing = false;
    bool _questExpanded = true;
    SubscriptionId _touch = 0;

public:
    WF_SERIALIZABLE_DERIVED(QuestCardTutorialScreen, ui::UIScreenBase, WF_FIELD(_shade),
                            WF_FIELD(_touchBlocker), WF_FIELD(_questCard), WF_FIELD(_missionCard),
                            WF_FIELD(_handImage), WF_FIELD(_handNormal), WF_FIELD(_handPress),
                            WF_FIELD(_sideRectCollapsedColor), WF_FIELD(_sideRectExpandedColor),
                            WF_FIELD(_topRectCollapsedColor), WF_FIELD(_topRectExpandedColor))
};

}  // namespace wf::screens
