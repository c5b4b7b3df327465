#pragma once
// The quest screen a giver opens: the giver's quest sequence drawn as a road of stages with its rewards
// (QuestRoad holds the rules), the offered quest to take or leave, or, while one of this giver's quests
// runs, the continue button and, for generated and keeper sequences, the cancel button. The cancel popup
// costs one ticket or one watched rewarded video; a confirmed cancel drops the running quest.
// QuestScreenOpener is how the quest givers (missions layer) reach the screens.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "missions/quests/IQuestScreens.h"
#include "screens/quests/QuestRoad.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/QuestSettings.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"
#include "ui/widgets/MessageInfoUI.h"

namespace wf::screens {

// A screen of the game's play that can be asked to close without a result.
class IGameplayScreen {
public:
    virtual ~IGameplayScreen() = default;
    virtual void CloseWithoutResult() = 0;
};

struct QuestScreenInput {
    settings::QuestMissionDescriptor Quest;
    std::string Owner;
};

struct QuestScreenResult {
    bool QuestAccepted = false;
};

class QuestScreen : public ui::UIScreen<QuestScreen, QuestScreenInput, QuestScreenResult>,
                    public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Quests.QuestScreen";
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kShowTime = 0.2f;

    void AcceptQuest() { Close(Result{true}); }
    void CloseQuestDoingNothing() { Close(Result{false}); }
    void DisplayCancellationPopup();
    void Close(Result result) override;
    void CloseWithoutResult() override { CloseQuestDoingNothing(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    // The cancel popup's answer: a confirmed cancel drops the running quest and closes the screen.
    void OnCloseQuestCancelScreen(bool canceled);

    // ---- what the screen shows ----
    const settings::QuestMissionDescriptor& Quest() const { return _quest; }
    const std::string& Owner() const { return _owner; }
    const std::string& SequenceId() const { return _sequenceId; }
    const QuestRoad& Road() const { return _road; }
    // The road's points in order (the current stage's point is hidden behind the marker).
    const std::vector<Ref<RectTransform>>& Points() const { return _points; }
    bool IsClosing() const { return _closing; }
    ui::NimboButton* GetButton() const { return _getButton.Get(); }
    ui::NimboButton* NoButton() const { return _noButton.Get(); }
    ui::NimboButton* ContinueButton() const { return _continueButton.Get(); }
    ui::NimboButton* CancelButton() const { return _cancelActiveQuestButton.Get(); }
    RectTransform* CurrentMarker() const { return _roadPointCurrent.Get(); }
    RectTransform* RoadBar() const { return _roadBarCompleted.Get(); }
    Image* QuestIcon() const { return _questIcon.Get(); }
    ui::MessageInfoUI* MessageInfo() const { return _messageInfo.Get(); }

    static constexpr const char* kBlueprintHintKey = "blueprint_quest_hint_key";
    static constexpr const char* kQuestBlueprintIcon = "Quest";
    static constexpr float kBlueprintHintSeconds = 2.5f;

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool CurrentQuestOfThisOwner() const;
    void SetupRoad();
    void SetContinueButtonActive(bool active);
    void AnimateInPreparation();
    void AnimateIn();
    void Subscribe(ui::NimboButton* button, std::function<void()> action);
    // The reward icon button of a road stage at the holder; null without an icon template.
    RectTransform* AddRewardIcon(Transform& holder, Vector3 imageAt, float alpha);
    // A past stage's own picture of its reward: the first resource's or item's icon as a second icon,
    // else the blueprint's icon inside the first one, which then explains the blueprint on a tap.
    void AddPastRewardPicture(RectTransform& point, RectTransform& firstIcon,
                              const settings::QuestReward& reward);
    void ShowBlueprintHint(RectTransform& point);

    // ---- designer data ----
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<services::LocalizedTextModule> _questCaption;
    Ref<services::LocalizedTextModule> _questInfo;
    Ref<Image> _questIcon;
    Ref<ui::NimboButton> _noButton;
    Ref<ui::NimboButton> _getButton;
    Ref<ui::NimboButton> _continueButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<CanvasGroup> _captionCanvas;
    Ref<CanvasGroup> _infoCanvas;
    Ref<CanvasGroup> _roadCanvas;
    Ref<ui::MessageInfoUI> _messageInfo;
    Ref<RectTransform> _roadRT;
    Ref<RectTransform> _roadPointPrefab;
    Ref<RectTransform> _roadPointCompletedPrefab;
    Ref<RectTransform> _roadPointCurrent;
    Ref<HorizontalLayoutGroup> _horizontalLayoutGroup;
    Ref<RectTransform> _roadBarCompletedOutline;
    Ref<RectTransform> _roadBarCompleted;
    Ref<RectTransform> _roadPointIconPrefab;
    Ref<ui::NimboButton> _cancelActiveQuestButton;
    std::vector<Ref<RectTransform>> _items;
    Ref<CanvasGroup> _noButtonCanvas;
    Ref<CanvasGroup> _getButtonCanvas;

    // ---- runtime ----
    settings::QuestMissionDescriptor _quest;
    std::string _owner;
    std::string _sequenceId;
    QuestRoad _road;
    std::vector<Ref<RectTransform>> _points;
    std::vector<std::pair<Ref<ui::NimboButton>, SubscriptionId>> _clicks;
    bool _closing = false;
    bool _cancelOpen = false;

public:
    WF_SERIALIZABLE_DERIVED(QuestScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup), WF_FIELD(_shade),
                            WF_FIELD(_questCaption), WF_FIELD(_questInfo), WF_FIELD(_questIcon),
                            WF_FIELD(_noButton), WF_FIELD(_getButton), WF_FIELD(_continueButton),
                            WF_FIELD(_touchBlocker), WF_FIELD(_captionCanvas), WF_FIELD(_infoCanvas),
                            WF_FIELD(_roadCanvas), WF_FIELD(_messageInfo), WF_FIELD(_roadRT),
                            WF_FIELD(_roadPointPrefab), WF_FIELD(_roadPointCompletedPrefab),
                            WF_FIELD(_roadPointCurrent), WF_FIELD(_horizontalLayoutGroup),
                            WF_FIELD(_roadBarCompletedOutline), WF_FIELD(_roadBarCompleted),
                            WF_FIELD(_roadPointIconPrefab), WF_FIELD(_cancelActiveQuestButton),
                            WF_FIELD(_items), WF_FIELD(_noButtonCanvas), WF_FIELD(_getButtonCanvas))
};

struct QuestCancelScreenInput {
    IGameplayScreen* ParentScreen = nullptr;
};

struct QuestCancelScreenResult {
    bool IsCanceled = false;
};

class QuestCancelScreen
    : public ui::UIScreen<QuestCancelScreen, QuestCancelScreenInput, QuestCancelScreenResult>,
      public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Quests.QuestCancelScreen";
    static constexpr const char* kAdsPlacement = "ad_rewarded_cancel_quest";
    static constexpr const char* kTicketPlacement = "cancel_quest_ticket";

    void Close(Result result) override;
    void CloseWithoutResult() override { Close(Result{false}); }
    IGameplayScreen* Owner() const { return _owner; }
    session::travel::TicketRewardedVideoButtonModule* CancelButton() const {
        return _cancelQuestButton.Get();
    }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<session::travel::TicketRewardedVideoButtonModule> _cancelQuestButton;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchButton;
    std::vector<Ref<CanvasGroup>> _animatedCanvasGroups;
    std::vector<Ref<RectTransform>> _items;

    IGameplayScreen* _owner = nullptr;
    bool _closing = false;
    SubscriptionId _ticketAdUse = 0;
    SubscriptionId _closeClick = 0;
    SubscriptionId _touchClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(QuestCancelScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup), WF_FIELD(_shade),
                            WF_FIELD(_cancelQuestButton), WF_FIELD(_closeButton), WF_FIELD(_touchButton),
                            WF_FIELD(_animatedCanvasGroups), WF_FIELD(_items))
};

// The givers' and the task cards' way to the quest screens, installed by the composition root.
class QuestScreenOpener : public missions::IQuestScreens {
public:
    void ShowQuestScreen(const settings::QuestMissionDescriptor& quest, const std::string& owner,
                         std::function<void(bool accepted)> done) override;
    bool IsQuestScreenOpen() const override { return *_open; }
    void ShowQuestCardTutorial() override;

private:
    std::shared_ptr<bool> _open = std::make_shared<bool>(false);
};

}  // namespace wf::screens
