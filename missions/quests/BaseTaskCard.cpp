/*
 * Runs the mission and quest cards from being filled with data to the claim of their reward.
 * Initialize fills a card and keeps it hidden until ShowCard; MakePerformed then swaps the task
 * view for the reward view and may start the finger hint and the automatic claim as routines. A
 * claim ends in GetMissionReward, which the mission card reaches after a review request or an
 * interstitial and the quest card only while the save has the side quest in focus. Collapse and
 * Expand tween between the narrow and wide layouts under the card's own tween id. The EnsureFor
 * methods find or build a card, register it on the session and pass both cards to one handler.
 */
#include "missions/quests/BaseTaskCard.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/host/AppHost.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "missions/MissionActions.h"
#include "missions/quests/AvailableQuestsButton.h"
#include "missions/quests/IHomeUpgradeInfo.h"
#include "missions/quests/TaskCardsHandler.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "scene/resources/SharedTemplates.h"
#include "services/ads/AdsService.h"
#include "services/review/AppReviewServiceHelper.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::missions {

namespace {

using ui::TweenPresetExtensions::DOFade;

// The game manager's run-time flag, shared with the intro card: the claim hand was shown once, so a later
// card waits before showing it again.
bool GetRewardTutorialWasShown() {
    // Without a game manager the hand counts as not yet shown, so TutorialRoutine does not wait.
    const session::GameManager* manager = session::GameManager::Instance();
    return manager && manager->IsGetRewardTutorialWasShown;
}

void SetGetRewardTutorialWasShown() {
    if (session::GameManager* manager = session::GameManager::Instance())
        manager->IsGetRewardTutorialWasShown = true;
}

// Seconds for the slide and the width change, which run side by side in both Collapse and Expand.
constexpr float kCardAnimationTime = 0.25f;

// The getters and setters below test their captured Ref on each call, so a tween still running
// when the Ref has become empty reads a fallback and writes nothing.
std::function<float()> XGetter(Ref<RectTransform> card) {
    return [card] { return card ? card->AnchoredPosition().x : 0.0f; };
}
std::function<void(float)> XSetter(Ref<RectTransform> card) {
    return [card](float x) {
        // Reads y afresh instead of capturing it, because Collapse tweens x and y at the same time
        // and a stale y would cancel the hop.
        if (card) card->SetAnchoredPosition(Vector2(x, card->AnchoredPosition().y));
    };
}
std::function<float()> YGetter(Ref<RectTransform> card) {
    return [card] { return card ? card->AnchoredPosition().y : 0.0f; };
}
std::function<void(float)> YSetter(Ref<RectTransform> card) {
    return [card](float y) {
        if (card) card->SetAnchoredPosition(Vector2(card->AnchoredPosition().x, y));
    };
}
std::function<float()> WidthGetter(Ref<RectTransform> card) {
    return [card] { return card ? card->SizeDelta().x : 0.0f; };
}
std::function<void(float)> WidthSetter(Ref<RectTransform> card) {
    return [card](float width) {
        if (card) card->SetSizeDelta(Vector2(width, card->SizeDelta().y));
    };
}
std::function<float()> XScaleGetter(Ref<RectTransform> card) {
    // The fallback is 1, the resting scale, and not 0 as for positions and widths.
    return [card] { return card ? card->GetTransform().LocalScale().x : 1.0f; };
}
std::function<void(float)> XScaleSetter(Ref<RectTransform> card) {
    return [card](float x) {
        if (!card) return;
        // Keeps y and z as they are, so the bounces stretch the card sideways only.
        Vector3 scale = card->GetTransform().LocalScale();
        scale.x = x;
        card->GetTransform().SetLocalScale(scale);
    };
}

// The card's x position when it sits with its pivot at the centre.
float CentredX(float width, bool collapsed) {
    // An expanded card has its left edge at 0, so its centre lies at half its width: a card 300
    // wide would sit at x 150.
    return collapsed ? BaseTaskCard::CollapsedX : width / 2.0f;
}

}  // namespace

// Hands the card its parts directly. Any of them may be null, as BareCard shows for the four
// canvas groups it does not build, so code that uses these members has to test them first.
void BaseTaskCard::Setup(RectTransform* card, CanvasGroup* canvas, CanvasGroup* zoomIcon, CanvasGroup* info,
                         CanvasGroup* rewardInfo, CanvasGroup* notification, GameObject* taskView,
                         GameObject* rewardView) {
    _card.Reset(card);
    _canvas.Reset(canvas);
    _zoomIconCanvas.Reset(zoomIcon);
    _infoCanvas.Reset(info);
    _rewardInfoCanvas.Reset(rewardInfo);
    _notificationCanvas.Reset(notification);
    _taskView.Reset(taskView);
    _rewardView.Reset(rewardView);
}

void BaseTaskCard::Awake() {
    // Through the virtual slots, so each card claims and tips its own way.
    if (Button* tip = _tipButton.Get()) tip->onClick.Subscribe([this] { OnTipButtonClicked(); });
    if (Button* claim = _rewardViewButton.Get())
        claim->onClick.Subscribe([this] { OnRewardButtonClicked(); });
}

std::string BaseTaskCard::DescriptionText() const {
    const services::LocalizedTextModule* description = _description.Get();
    return description ? description->GetText() : std::string();
}

void BaseTaskCard::OnDestroy() {
    // Routines and tweens stop first, since both work on this card's members.
    StopRoutine(_performedRoutine);
    StopRoutine(_autoRewardRoutine);
    StopRoutine(_tutorialRoutine);
    KillAnimations();
    // KillAnimations reaches only tweens registered under the card itself; those keyed to the
    // canvas group or its transform need their own kill.
    if (_canvas) {
        Tweening::Kill(_canvas.Get());
        Tweening::Kill(&_canvas->GetTransform());
    }
    // A slot is cleared only while it still holds this card, so another card registered in the
    // meantime keeps its place.
    if (session::GameSession* session = session::GameSession::Instance()) {
        if (session->MissionCard() == this) session->SetMissionCard(nullptr);
        if (session->QuestCard() == this) session->SetQuestCard(nullptr);
    }
}

void BaseTaskCard::SetupIcons(Image* icon, Image* upgradeIcon, Image* iconCompleted,
                              Image* upgradeIconCompleted) {
    _icon.Reset(icon);
    _upgradeIcon.Reset(upgradeIcon);
    _iconCompleted.Reset(iconCompleted);
    _upgradeIconCompleted.Reset(upgradeIconCompleted);
}

// Measured from the anchors, the normal icon is inset by 12 on all four sides, while NPC mode
// insets it by 7 left and right and lets it reach 2 below and 9 above them.
void BaseTaskCard::SetIconNPCMode(Image* image, bool npcMode) {
    if (!image) return;
    RectTransform& rect = image->GetRectTransform();
    rect.SetOffsetMin(npcMode ? Vector2(7, -2) : Vector2(12, 12));
    rect.SetOffsetMax(npcMode ? Vector2(-7, 9) : Vector2(-12, -12));
}

void BaseTaskCard::SetDescription(services::LocalizedTextModule& description, const std::string& key,
                                  int target) {
    // The formatter outlives this call inside the description, so target is captured by value. A
    // null culture falls back to the invariant one.
    description.SetFormatter([target](services::CultureRef culture, const std::string& text) {
        try {
            return Format(culture ? *culture : CultureInfo::Invariant(), text, target);
        } catch (const FormatException& error) {
            // A translation with broken holes shows as written rather than taking the card down.
            Debug::LogError(std::string("Task card description \"") + text + "\": " + error.what());
            return text;
        }
    });
    // Comes after the formatter, so the text that the new key brings up already passes through it.
    description.SetKey(key, true);
}

// Stops the tweens tagged with SetId(this): the collapse and expand sequences, the notification
// fades and the quest card's pulse. A new tween on the card needs the same id to be stopped with
// them.
void BaseTaskCard::KillAnimations() {
    Tweening::Kill(this);
}

// At 0 the card is both transparent and shrunk to nothing, which is the state Initialize leaves it
// in until ShowCard.
void BaseTaskCard::SetCardScaleAndAlpha(float value) {
    if (!_canvas) return;
    _canvas->SetAlpha(value);
    _canvas->GetTransform().SetLocalScale(Vector3(value, value, value));
}

// The two views exclude each other, and the reward view's active flag doubles as the state that
// IsRewardViewActive reads. A card without a reward view therefore never reports one as active.
void BaseTaskCard::SetViews(bool rewardView) {
    if (_taskView) _taskView->SetActive(!rewardView);
    if (_rewardView) _rewardView->SetActive(rewardView);
}

bool BaseTaskCard::IsRewardViewActive() const {
    return _rewardView && _rewardView->ActiveSelf();
}

void BaseTaskCard::Initialize(const session::TaskCardData& data, bool show) {
    // A mission performed at its show marks its card before filling it: that pending mark stays, as the
    // running performed routine will show the reward view anyway.
    _isPerformed = _performedRoutine.IsRunning();
    // Hidden before its contents change, so a card that is refilled while visible does not show
    // old and new data mixed.
    SetCardScaleAndAlpha(0.0f);
    // Set directly, without VisibilityChanged: only ShowCard and HideCard raise that event.
    _isShown = false;
    _data = data;
    // A tip action of another type becomes null here, and ShowTarget then has no camera move to
    // run.
    _tipAction.Reset(dynamic_cast<FocusCameraMissionAction*>(data.TipAction.Get()));
    SetViews(false);
    if (services::LocalizedTextModule* description = _description.Get())
        SetDescription(*description, data.DescriptionKey, data.DescriptionTargetValue);
    for (const Ref<Image>& badge : {_upgradeIcon, _upgradeIconCompleted})
        if (badge) badge->gameObject()->SetActive(data.IsUpgradeMission);
    if (ui::UIProgressBar* bar = _progressBar.Get()) bar->Initialize(data.CurrentValue, data.TargetValue);
    // Both views start with the target's icon; a quest may replace the completed one further down.
    for (const Ref<Image>& icon : {_icon, _iconCompleted})
        if (icon) icon->SetSprite(data.TargetIcon);
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Stays null for data without an owner, without settings or with no descriptor for the owner,
    // and the completion message then keeps the key it had.
    const settings::NPCQuestDescriptor* giver =
        data.Owner.empty() || !gameSettings ? nullptr : gameSettings->GetQuestQuestNPCDescriptor(data.Owner);
    // The loop above switches the badge's object by IsUpgradeMission, while this switches its
    // image by owner. Both must be on for the badge to show, so a quest's reward view never has
    // one.
    if (_upgradeIconCompleted) _upgradeIconCompleted->SetEnabled(data.Owner.empty());
    if (giver) {
        // A quest's reward view speaks for its giver and shows the giver's portrait.
        if (_completeMessage) _completeMessage->SetKey(giver->QuestRewardMessageKey(), true);
        // Overrides the sprite set by the icon loop and so has to stay after it. A giver without a
        // sprite of its own keeps the target's icon.
        if (_iconCompleted)
            if (const std::string* sprite = gameSettings->GetNPCTaskSprite(giver->NpcType()))
                _iconCompleted->SetSprite(Sprite::Named(*sprite));
    }
    // The two icons follow different conditions: the completed one uses the NPC layout for any
    // quest, the task one only when the data says its target icon is an NPC.
    SetIconCompletedNPCMode(!data.Owner.empty());
    SetIconTaskNPCMode(data.NPCTargetIcon);
    // A fade left over from an earlier HideCard would otherwise go on writing alpha against the
    // show that follows.
    if (_canvas) Tweening::Kill(_canvas.Get());
    // TryShowTaskCardTutorial ignores the card until this is set.
    _isInitialized = true;
    if (show) ShowCard(0.0f);
}

// Keeps the stored data in step with the bar. Before Initialize there is no data and only the bar
// moves.
void BaseTaskCard::UpdateValue(int value) {
    if (_data) _data->CurrentValue = value;
    if (ui::UIProgressBar* bar = _progressBar.Get()) bar->UpdateValue(value, true);
}

// Listeners hear of the change before the animation begins, and on each call, even when the card
// was already shown.
void BaseTaskCard::ShowCard(float delay) {
    _isShown = true;
    VisibilityChanged.Invoke(*this, true);
    if (_canvas) ui::UIAnimationExtensions::ShowCanvasGroup(*_canvas, 1.15f, 0.95f, delay, 0.1f, true);
}

void BaseTaskCard::HideCard(float delay) {
    _isShown = false;
    VisibilityChanged.Invoke(*this, false);
    if (_canvas) ui::UIAnimationExtensions::HideCanvasGroup(*_canvas, delay, 0.2f, true);
}

void BaseTaskCard::MakePerformed(float performDelay) {
    // Set at once rather than after the delay, so a mission card accepts a claim while its reward
    // view is still waiting to appear.
    _isPerformed = true;
    // A second call restarts the wait. Stopping both routines keeps two calls from leading to two
    // automatic claims.
    StopRoutine(_performedRoutine);
    StopRoutine(_autoRewardRoutine);
    if (!GetGameObject().ActiveInHierarchy()) {
        // An inactive card runs no routine: its reward view waits for the next Initialize or a claim.
        SetViews(true);
        return;
    }
    _performedRoutine = StartRoutine(PerformedRoutine(performDelay));
}

Routine BaseTaskCard::PerformedRoutine(float performDelay) {
    if (performDelay > 0) co_await WaitForSeconds{performDelay};
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // The reward view is skipped only when both settings are on. The automatic claim at the end
    // does not look at them; it depends on the data's IsAutoGetReward.
    const bool hideRewardView = gameSettings && gameSettings->IsAllMissionsAutoCompliteEnabled() &&
                                gameSettings->HideMissionRewardView();
    if (!hideRewardView) {
        // The views change before the bounce, so it is the reward view that bounces.
        SetViews(true);
        // Collapse faded out the card's reward info, so on a collapsed card the notification is
        // what tells of the waiting reward.
        if (_isCollapsed && _notificationCanvas)
            DOFade(*_notificationCanvas, 1.0f, 0.2f).SetId(this).SetUpdate(true);
        if (_canvas) {
            _canvas->SetAlpha(1.0f);
            ui::UIAnimationExtensions::LightBounce(_canvas->GetTransform(), 1, 1.1f, 0.95f, 0.1f, 0.15f);
        }
        const session::GameSession* session = session::GameSession::Instance();
        // Outside a running session no hint starts here; TryShowTaskCardTutorial can start it when
        // it shows the card.
        if (session && session->IsRunning()) {
            StopRoutine(_tutorialRoutine);
            _tutorialRoutine = StartRoutine(TutorialRoutine());
        }
    }
    // The claim follows this pause plus the configured delay: with a performDelay of 1 and an
    // automatic delay of 2, it comes about 3.2 seconds after MakePerformed.
    co_await WaitForSeconds{0.2f};
    if (_data && _data->IsAutoGetReward)
        _autoRewardRoutine =
            StartRoutine(AutoRewardRoutine(gameSettings ? gameSettings->MissionAutoCompliteDelay() : 0.0f));
}

Routine BaseTaskCard::AutoRewardRoutine(float delay) {
    if (delay > 0) co_await WaitForSeconds{delay};
    GetReward();
}

// Reads delay and then advances it, so one variable passed through several cards makes them appear
// in turn. Starting at 0 with a shift of 0.2, two cards show at 0 and 0.2 and the variable ends at
// 0.4. A card not yet initialized returns early and takes up no slot.
void BaseTaskCard::TryShowTaskCardTutorial(float& delay, float shift) {
    if (!_isInitialized) return;
    ShowCard(delay);
    StopRoutine(_tutorialRoutine);
    if (GetGameObject().ActiveInHierarchy()) _tutorialRoutine = StartRoutine(TutorialRoutine());
    delay += shift;
}

Routine BaseTaskCard::TutorialRoutine() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // The hint is for a performed card that the player has to claim by hand, so automatic
    // completion of all missions rules it out.
    if (!_isPerformed || (gameSettings && gameSettings->IsAllMissionsAutoCompliteEnabled()) ||
        !_showFingerTutorial || !CanShowCardTutorial())
        co_return;
    // The first hint comes at once; after the manager's flag is set, later ones wait 5 seconds of
    // real time, which a paused game does not hold up.
    co_await WaitForSecondsRealtime{GetRewardTutorialWasShown() ? 5.0f : 0.0f};
    // Checked again because the reward may have been claimed during the wait.
    if (!_isPerformed) co_return;
    SetGetRewardTutorialWasShown();
    TutorialController* tutorial = TutorialController::Current();
    if (!tutorial) co_return;
    // Clears whatever hints are up, so the hand is the only one on screen.
    tutorial->HideAll();
    // On the claim button; a card without one points at its reward view, where the claim lives.
    Transform* claim = _rewardViewButton ? &_rewardViewButton->GetTransform()
                                         : (_rewardView ? &_rewardView->GetTransform() : nullptr);
    if (ClickTutorial* hand = tutorial->GetClickTutorial(); hand && claim)
        ClickTutorialExtensions::ShowBindedToUiObject(*hand, claim, Vector3(0, -40, 0), 0.0f);
}

// The part of a claim shared by both cards: it only removes the hints. The payout is added by each
// card's own GetReward, which calls this first.
void BaseTaskCard::GetReward() {
    if (TutorialController* tutorial = TutorialController::Current()) tutorial->HideAll();
}

// On a collapsed card one press does both: it asks for the card to be expanded and goes on to show
// the target.
void BaseTaskCard::OnTipButtonClicked() {
    if (_isCollapsed) OnNeedToExpand.Invoke();
    ShowTarget();
}

void BaseTaskCard::ShowTarget() {
    // The home upgrade screen takes precedence; the camera tip runs only when that screen was not
    // opened.
    if (ShowHomeUpgradeInfo()) return;
    FocusCameraMissionAction* tip = _tipAction.Get();
    // A tip that is still active is not executed again, so repeated presses leave the running one
    // alone.
    if (tip && !tip->IsActive()) tip->Execute(false);
}

bool BaseTaskCard::ShowHomeUpgradeInfo() {
    const session::Location* location = session::Location::Instance();
    const auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!location || !location->IsHome() || !missions) return false;
    // Matches the name anywhere in the current mission's text, so a longer name that contains it
    // counts too.
    if (missions->CurrentMission().find(kUpgradeHomeMission) == std::string::npos) return false;
    // The home's HUD carries the screen's opener; a home without one shows the tip's target instead.
    IHomeUpgradeInfo* info = FindObjectOfType<IHomeUpgradeInfo>();
    if (!info) return false;
    info->ShowHomeUpgradeScreen();
    return true;
}

// Needs a location, a save and settings, and answers false if one is missing. The level limit is
// inclusive: with a maximum of 3, level 3 still gets the hint and level 4 does not.
bool BaseTaskCard::CanShowCardTutorial() const {
    const session::Location* location = session::Location::Instance();
    const auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return location && save && gameSettings && location->LevelName() == "Level" &&
           save->LevelNumber() <= gameSettings->MaxTaskCardTutorialLevel();
}

// The notification group is left out on purpose of its opposite role: it shows on the collapsed
// card, where these three are hidden.
void BaseTaskCard::SetGroupsAlpha(float alpha) {
    for (const Ref<CanvasGroup>& group : {_zoomIconCanvas, _infoCanvas, _rewardInfoCanvas})
        if (group) group->SetAlpha(alpha);
}

void BaseTaskCard::Collapse(bool animated, float delay) {
    // Raised before _isCollapsed changes, and also for a card without a rect, which then returns
    // with only its flag updated.
    OnCollapse.Invoke();
    _isCollapsed = true;
    // A running Expand would go on writing the same position and width as the tweens below.
    KillAnimations();
    if (!_card) return;
    // Read once, before anything moves, and used by both paths: the notification appears only when
    // a reward is waiting.
    const bool rewardView = IsRewardViewActive();
    if (!animated) {
        _card->SetPivot(Vector2(0.5f, 0.5f));
        _card->SetSizeDelta(Vector2(CollapsedWidth, _card->SizeDelta().y));
        _card->SetAnchoredPosition(Vector2(CollapsedX, _card->AnchoredPosition().y));
        SetGroupsAlpha(0.0f);
        if (_notificationCanvas && rewardView) _notificationCanvas->SetAlpha(1.0f);
        return;
    }
    Ref<RectTransform> card = _card;
    const float y = card->AnchoredPosition().y;
    // With the pivot on the left edge the width shrinks from the right. An expanded card, centred
    // at half its width, has its left edge at 0, so setting x to 0 with the new pivot keeps it
    // from jumping.
    card->SetPivot(Vector2(0.0f, 0.5f));
    card->SetAnchoredPosition(Vector2(0.0f, y));
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(delay);
    sequence.Append(Tweening::ToValue(XGetter(card), XSetter(card), SlideX, kCardAnimationTime));
    // Two yoyo loops of 0.125 seconds fill the 0.25 seconds of the slide: y goes 15 down and is
    // back where it was as the slide ends.
    sequence.Join(
        Tweening::ToValue(YGetter(card), YSetter(card), y - 15.0f, 0.125f).SetLoops(2, LoopType::Yoyo));
    for (const Ref<CanvasGroup>& group : {_zoomIconCanvas, _infoCanvas, _rewardInfoCanvas})
        if (group) sequence.Join(DOFade(*group, 0.0f, 0.05f));
    sequence.Join(Tweening::ToValue(WidthGetter(card), WidthSetter(card), CollapsedWidth, kCardAnimationTime)
                      .SetEase(Ease::OutSine));
    // Moves the pivot to the right edge. The left edge has come to SlideX, so the right one lies
    // at the width plus SlideX, and setting x to that keeps the card in place. The stretch to 1.1
    // and back then holds the right edge still.
    sequence.AppendCallback([card] {
        if (!card) return;
        card->SetPivot(Vector2(1.0f, 0.5f));
        card->SetAnchoredPosition(Vector2(card->SizeDelta().x + SlideX, card->AnchoredPosition().y));
    });
    sequence.Append(
        Tweening::ToValue(XScaleGetter(card), XScaleSetter(card), 1.1f, 0.15f).SetEase(Ease::OutSine));
    sequence.Append(
        Tweening::ToValue(XScaleGetter(card), XScaleSetter(card), 1.0f, 0.1f).SetEase(Ease::OutSine));
    // Returns to the centred pivot and CollapsedX, so the animated path ends in the same layout as
    // the immediate one.
    sequence.AppendCallback([card] {
        if (!card) return;
        card->SetPivot(Vector2(0.5f, 0.5f));
        card->SetAnchoredPosition(Vector2(CollapsedX, card->AnchoredPosition().y));
    });
    sequence.SetId(this).SetUpdate(true);
    // Kept out of the sequence, so it starts now even when delay holds back the rest; the shared
    // id still lets KillAnimations stop it.
    if (rewardView && _notificationCanvas)
        DOFade(*_notificationCanvas, 1.0f, 0.2f).SetId(this).SetUpdate(true);
}

void BaseTaskCard::Expand(bool animated, float delay) {
    // As in Collapse, the event comes before the flag and does not depend on the card having a
    // rect.
    OnExpand.Invoke();
    _isCollapsed = false;
    KillAnimations();
    if (!_card) return;
    if (!animated) {
        _card->SetPivot(Vector2(0.5f, 0.5f));
        _card->SetSizeDelta(Vector2(ExpandedWidth, _card->SizeDelta().y));
        _card->SetAnchoredPosition(Vector2(CentredX(ExpandedWidth, false), _card->AnchoredPosition().y));
        SetGroupsAlpha(1.0f);
        if (_notificationCanvas) _notificationCanvas->SetAlpha(0.0f);
        return;
    }
    Ref<RectTransform> card = _card;
    card->SetPivot(Vector2(0.0f, 0.5f));
    // Begins with the left edge at SlideX, where Collapse's slide left it, and the first tween
    // brings it back to 0.
    card->SetAnchoredPosition(Vector2(SlideX, card->AnchoredPosition().y));
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(delay);
    sequence.Append(Tweening::ToValue(XGetter(card), XSetter(card), 0.0f, kCardAnimationTime));
    sequence.Join(Tweening::ToValue(WidthGetter(card), WidthSetter(card), ExpandedWidth, kCardAnimationTime)
                      .SetEase(Ease::OutSine));
    if (_notificationCanvas) sequence.Join(DOFade(*_notificationCanvas, 0.0f, 0.2f));
    // The first group present is appended after the slide and the others join it, so they fade in
    // together once the card is wide. The flag is needed because a group may be missing: with no
    // info group, the reward info has to be the one appended, or it would join the slide instead.
    bool first = true;
    for (const Ref<CanvasGroup>& group : {_infoCanvas, _rewardInfoCanvas, _zoomIconCanvas}) {
        if (!group) continue;
        if (first)
            sequence.Append(DOFade(*group, 1.0f, 0.125f));
        else
            sequence.Join(DOFade(*group, 1.0f, 0.125f));
        first = false;
    }
    // The pivot is still on the left edge here, so this stretch grows to the right.
    sequence.Append(
        Tweening::ToValue(XScaleGetter(card), XScaleSetter(card), 1.06f, 0.15f).SetEase(Ease::OutSine));
    sequence.Append(
        Tweening::ToValue(XScaleGetter(card), XScaleSetter(card), 1.0f, 0.1f).SetEase(Ease::OutSine));
    // With the left edge at 0 the centre is half the width, the same x that CentredX gives the
    // immediate path.
    sequence.AppendCallback([card] {
        if (!card) return;
        card->SetPivot(Vector2(0.5f, 0.5f));
        card->SetAnchoredPosition(Vector2(card->SizeDelta().x / 2.0f, card->AnchoredPosition().y));
    });
    sequence.SetId(this).SetUpdate(true);
}

// ---- the mission card ----

void TaskCard::OnRewardButtonClicked() {
    // The flag covers the time between MakePerformed and the switch of views, when the press
    // already counts as a claim.
    if (!IsRewardViewActive() && !_isPerformed) return;
    // A press on a collapsed card only asks for it to be expanded; claiming takes another press
    // once it is open.
    if (_isCollapsed) {
        OnNeedToExpand.Invoke();
        return;
    }
    GetReward();
}

void TaskCard::GetReward() {
    // True from the interstitial's request until its answer, so a further press or an automatic
    // claim in that time cannot pay twice.
    if (_claiming) return;
    BaseTaskCard::GetReward();
    // A claim by hand overtakes a pending automatic one, which would otherwise claim again when
    // its delay ran out.
    StopRoutine(_autoRewardRoutine);
    GetRewardAction();
}

void TaskCard::GetRewardAction() {
    // A claim brings either a review request or an interstitial, not both, and the review path
    // does not wait for an answer.
    if (services::AppReviewServiceHelper::IsReviewRequestAllowed()) {
        services::AppReviewServiceHelper::TryRequestReview();
        FinishReward();
        return;
    }
    services::IAdsService* ads = app::AppHost::Instance() ? services::AdsService::Instance().get() : nullptr;
    if (!ads) {
        // No ads service: nothing will ever answer, so the claim goes on at once.
        FinishReward();
        return;
    }
    // Set before the request, because a callback that ran inside the call would clear it first and
    // a later assignment would then block further claims.
    _claiming = true;
    Ref<TaskCard> self(this);
    // The result is ignored, so an ad that failed to show still leads to the reward. The Ref lets
    // the callback find out that the card is gone, in which case nothing is finished.
    ads->ShowInterstitial(kRewardInterstitial, [self](const services::IAdsImpressionResult&) {
        if (TaskCard* card = self.Get()) card->FinishReward();
    });
}

void TaskCard::FinishReward() {
    // Cleared before the event, so a handler that leads to a new claim is not turned away.
    _claiming = false;
    HideCard(0.15f);
    GetMissionReward.Invoke();
    _isPerformed = false;
}

namespace {

// The HUD's column of task cards, or the session itself when the HUD has none.
Transform* CardsRoot(session::GameSession& session) {
    // Searches depth first and takes the first match at any level. It is a std::function because
    // the lambda has to call itself by name.
    std::function<Transform*(Transform&)> find = [&](Transform& at) -> Transform* {
        if (at.GetGameObject().Name() == TaskCard::kCardsRootName) return &at;
        for (std::size_t i = 0; i < at.ChildCount(); ++i)
            if (Transform* found = find(*at.GetChild(i))) return found;
        return nullptr;
    };
    Transform* root = find(session.GetTransform());
    return root ? root : &session.GetTransform();
}

// A copy of a card's built-in template under the HUD's column of task cards (under the session when the
// HUD has none); null, logged, when the template is unusable or carries no card of that kind.
template <class TCard>
TCard* CopyCardTemplate(session::GameSession& session, const std::string& name) {
    auto asset = Resources::Load(name);
    // A missing resource is not logged; EnsureFor falls back to a bare card.
    if (!asset) return nullptr;
    Transform* parent = CardsRoot(session);
    GameObject* copy = nullptr;
    // Turns a failure to read or copy the template into null, so the caller can still build a bare
    // card.
    try {
        copy = Instantiate(*scene::SharedTemplate(name, std::move(asset->text)), parent);
    } catch (const std::exception& e) {
        Debug::LogError("TaskCard: the built-in resource \"" + name + "\" cannot be used: " + e.what());
        return nullptr;
    }
    auto* card = copy ? copy->GetComponent<TCard>() : nullptr;
    if (!card) {
        Debug::LogError("TaskCard: the built-in resource \"" + name + "\" has no card component");
        // A copy without the wanted component would otherwise remain in the HUD with nothing
        // driving it.
        if (copy) Object::Destroy(copy);
    }
    return card;
}

// A bare card of that kind under the session: the claim never depends on the HUD's art.
template <class TCard>
TCard* BareCard(session::GameSession& session, const char* name) {
    GameObject* object = GameObject::Create(name, &session.GetTransform());
    auto* card = object->AddComponent<TCard>();
    auto* canvas = object->AddComponent<CanvasGroup>();
    auto* rect = object->AddComponent<RectTransform>();
    // Both views are empty objects. They are still needed, because SetViews and IsRewardViewActive
    // keep the card's state in their active flags.
    GameObject* taskView = GameObject::Create("TaskView", &object->GetTransform());
    GameObject* rewardView = GameObject::Create("RewardView", &object->GetTransform());
    card->Setup(rect, canvas, nullptr, nullptr, nullptr, nullptr, taskView, rewardView);
    return card;
}

// Looks at direct children only, unlike the deep search that finds the column itself.
GameObject* CardsRootChild(session::GameSession& session, std::string_view name) {
    Transform* root = CardsRoot(session);
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (root->GetChild(i)->GetGameObject().Name() == name) return &root->GetChild(i)->GetGameObject();
    return nullptr;
}

// The HUD column's button of that name becomes the available-quests button: it gets its press here, while
// it still waits hidden for its first show (the HUD template cannot name this layer's component).
RectTransform* HudAvailableQuestsButton(session::GameSession& session) {
    GameObject* object = CardsRootChild(session, TaskCardsHandler::kAvailableQuestsButtonName);
    if (!object) return nullptr;
    auto* nimbo = object->GetComponent<ui::NimboButton>();
    auto* rect = object->GetComponent<RectTransform>();
    if (!nimbo || !rect) {
        Debug::LogError(std::string("The HUD's ") + TaskCardsHandler::kAvailableQuestsButtonName +
                        " has no button or no rect: the available quests are not offered there.");
        return nullptr;
    }
    // This can run once for each card, so a component added by the first call is reused and not
    // doubled.
    if (!object->GetComponent<AvailableQuestsButton>()) {
        auto* button = object->AddComponent<AvailableQuestsButton>();
        // Must happen before the component wakes, since Awake subscribes only to a button it
        // already has.
        button->SetButton(nimbo);
    }
    return rect;
}

// The cards handler arranges the session's two cards. The session's HUD belongs to a lower layer and
// cannot carry it, so it joins the column of task cards with the first card.
void HandCardsToHandler(session::GameSession& session) {
    TaskCardsHandler* handler = session.GetGameObject().GetComponentInChildren<TaskCardsHandler>(true);
    if (!handler) handler = CardsRoot(session)->GetGameObject().AddComponent<TaskCardsHandler>();
    // The collapsed card's slot is the HUD column's layout element of that name.
    LayoutElement* slot = handler->CollapsedCardArea();
    if (!slot)
        if (GameObject* area = CardsRootChild(session, TaskCardsHandler::kCollapsedCardAreaName))
            slot = area->GetComponent<LayoutElement>();
    RectTransform* button = handler->AvailableQuestsButton();
    if (!button) button = HudAvailableQuestsButton(session);
    // Called after each card is registered, so the other card may still be null the first time;
    // the later call passes both.
    handler->Setup(dynamic_cast<BaseTaskCard*>(session.MissionCard()),
                   dynamic_cast<BaseTaskCard*>(session.QuestCard()), button, slot);
}

}  // namespace

TaskCard* TaskCard::CreateFromTemplate(session::GameSession& session) {
    return CopyCardTemplate<TaskCard>(session, kTemplateName);
}

TaskCard* TaskCard::EnsureFor(session::GameSession& session) {
    // Tries the registered card, then one already under the session, inactive ones included, then
    // the template and last a bare card. Repeated calls therefore return the same card while it
    // stays registered.
    if (auto* card = dynamic_cast<TaskCard*>(session.MissionCard())) return card;
    TaskCard* card = session.GetGameObject().GetComponentInChildren<TaskCard>(true);
    if (!card) {
        card = CreateFromTemplate(session);
        if (!card) card = BareCard<TaskCard>(session, "TaskCard");
        // Only a newly made card is put into the expanded layout; one found under the session
        // keeps its own.
        card->Expand(false);
    }
    // Has to come before the handler is called, which reads the cards from the session.
    session.SetMissionCard(card);
    HandCardsToHandler(session);
    return card;
}

// ---- the quest card ----

QuestTaskCard* QuestTaskCard::EnsureFor(session::GameSession& session) {
    // The same order of attempts as for the mission card, with the session's quest slot.
    if (auto* card = dynamic_cast<QuestTaskCard*>(session.QuestCard())) return card;
    QuestTaskCard* card = session.GetGameObject().GetComponentInChildren<QuestTaskCard>(true);
    if (!card) {
        card = CopyCardTemplate<QuestTaskCard>(session, kTemplateName);
        if (!card) card = BareCard<QuestTaskCard>(session, "QuestTaskCard");
        card->Expand(false);
    }
    session.SetQuestCard(card);
    HandCardsToHandler(session);
    return card;
}

void QuestTaskCard::HideHand() {
    if (TutorialController* tutorial = TutorialController::Current())
        if (ClickTutorial* hand = tutorial->GetClickTutorial()) hand->HideImmediate();
}

void QuestTaskCard::FocusOn() {
    // Calls during a running pulse are ignored, so it neither restarts nor stacks.
    if (_isFocused) return;
    _isFocused = true;
    KillAnimations();
    HideHand();
    if (TutorialController* tutorial = TutorialController::Current())
        if (ClickTutorial* hand = tutorial->GetClickTutorial())
            ClickTutorialExtensions::ShowBindedToUiObject(*hand, &GetTransform(), Vector3(0, -40, 0), 0.0f);
    // FocusOffImmediate must pick its transform the same way, or it would reset the scale of the
    // wrong object.
    Transform& card = _card ? _card->GetTransform() : GetTransform();
    Sequence pulse = Tweening::CreateSequence();
    pulse.Append(DOScale(card, 1.1f, 0.4f).SetEase(Ease::OutSine));
    pulse.Append(DOScale(card, 1.0f, 0.4f).SetEase(Ease::InSine));
    pulse.AppendInterval(0.6f);
    Ref<QuestTaskCard> self(this);
    // Each loop takes 0.4 + 0.4 + 0.6 = 1.4 seconds, so the focus ends by itself after about 4.2
    // seconds, hiding the hand and allowing a new FocusOn.
    pulse.SetLoops(3).SetId(this).SetUpdate(true).OnComplete([self] {
        if (QuestTaskCard* focused = self.Get()) {
            focused->_isFocused = false;
            focused->HideHand();
        }
    });
}

void QuestTaskCard::FocusOffImmediate() {
    if (!_isFocused) return;
    // The flag and the hand are reset here directly, since the pulse is cut off before its own
    // completion step.
    _isFocused = false;
    KillAnimations();
    Transform& card = _card ? _card->GetTransform() : GetTransform();
    // The pulse may stop anywhere between 1 and 1.1, so the resting scale is put back by hand.
    card.SetLocalScale(Vector3::one);
    HideHand();
}

void QuestTaskCard::OnTipButtonClicked() {
    // The player has responded, so the pulse and hand go before the press is handled.
    FocusOffImmediate();
    BaseTaskCard::OnTipButtonClicked();
}

void QuestTaskCard::OnRewardButtonClicked() {
    FocusOffImmediate();
    // A collapsed press leaves the saved focus as it was, while a press on the open card sets it,
    // which is what lets the claim below go through.
    if (_isCollapsed) {
        OnNeedToExpand.Invoke();
    } else if (auto save = storage::SaveGroup<storage::SaveQuestMembers>()) {
        save->SetIsSideQuestInFocus(true);
    }
    GetReward();
}

void QuestTaskCard::GetReward() {
    BaseTaskCard::GetReward();
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    // Without the saved focus the claim stops after hiding the hints, so a collapsed card pays
    // only if its quest was already in focus.
    if (save && save->IsSideQuestInFocus()) GetMissionReward.Invoke();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::TaskCard, "TaskCard");

WF_COMPONENT(wf::missions::QuestTaskCard, "QuestTaskCard");
