/*
 * Runs the quest screen and its cancel popup from loading to animated close, and lets the givers
 * open them with a callback for the answer. On loading, the quest screen finds the quest's
 * sequence, fills the road model from settings and save, builds the points, then hides its parts
 * and animates them in. Both screens keep input off until their pop has ended. Both leave through
 * Close, where the _closing flag lets only the first result count, and the base class's Close runs
 * after the closing animation. Tweens are tagged with ids so that Close can stop the opening
 * before it starts its own.
 */
#include "screens/quests/QuestScreen.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "screens/quests/QuestCardTutorialScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/ProductsSettings.h"
#include "settings/SettingsHelpers.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveQuestMembers.h"
#include "travel/TravelUi.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

using session::travel::FadeCanvasGroup;
using session::travel::IsBlank;

// Takes null so that optional designer references can be passed straight in.
void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

// A button's own canvas group, added when the designer left none.
CanvasGroup* GroupOf(ui::NimboButton* button, Ref<CanvasGroup>& slot) {
    // The slot is filled once and then reused. AnimateIn and Close read the slots directly, so the
    // group found or added here has to be stored, not just returned.
    if (!slot && button) {
        CanvasGroup* group = button->GetComponent<CanvasGroup>();
        if (!group) group = button->GetGameObject().AddComponent<CanvasGroup>();
        slot.Reset(group);
    }
    return slot.Get();
}

void Hide(CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(0);
    group->GetTransform().SetLocalScale(Vector3(0, 0, 0));
}

// The bounce of an item in: from scale 0 up to 1.1 and back to 1 in 0.2 s, half the time rising.
void BounceIn(Transform& transform, float delay, const void* id) {
    // Set now and not as a step of the sequence, so the item is already invisible while the delay
    // runs.
    transform.SetLocalScale(Vector3(0, 0, 0));
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(id)).SetUpdate(true);
    sequence.AppendInterval(delay);
    sequence.Append(DOScale(transform, 1.1f, 0.1f));
    sequence.Append(DOScale(transform, 1.0f, 0.1f));
}

// The popup's pop: the group fades to 1 and scales to 1 (OutBack) in 0.2 s; `done` when the scale ends
// (at once without a group).
void PopIn(const void* id, CanvasGroup* group, std::function<void()> done) {
    // Here done runs before PopIn returns, so for both screens input opens while OnLoaded is still
    // on the stack.
    if (!group) {
        done();
        return;
    }
    FadeCanvasGroup(*group, 1.0f, 0.2f).SetId(TweenId(id)).SetUpdate(true);
    DOScale(group->GetTransform(), 1.0f, 0.2f)
        .SetEase(Ease::OutBack)
        .SetId(TweenId(id))
        .SetUpdate(true)
        .OnComplete(std::move(done));
}

// The closing: the group fades out (OutExpo) while the shade fades, then the group shrinks to 0, then
// `done`; all in 0.2 s steps on real time.
void AnimateOut(const void* id, CanvasGroup* group, Image* shade, std::function<void()> done) {
    // The fade stands outside the sequence so that it runs beside the shade's. With both shade and
    // group the whole takes about 0.4 s: 0.2 s of fading, then 0.2 s of shrinking. With neither,
    // the sequence holds only the callback, so done is still reached.
    if (group) FadeCanvasGroup(*group, 0.0f, 0.2f).SetEase(Ease::OutExpo).SetId(TweenId(id)).SetUpdate(true);
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(id)).SetUpdate(true);
    if (shade) sequence.Append(DOFade(*shade, 0, 0.2f));
    if (group) sequence.Append(DOScale(group->GetTransform(), 0.0f, 0.2f));
    sequence.AppendCallback(std::move(done));
}

}  // namespace

// ---- QuestScreen ----

void QuestScreen::Subscribe(ui::NimboButton* button, std::function<void()> action) {
    if (!button) return;
    // The button is kept with its subscription id because OnDestroy needs both to remove the
    // handler. Buttons made later, such as the blueprint icon's, are recorded here too.
    _clicks.emplace_back(Ref<ui::NimboButton>(button), button->AddOnClick(std::move(action)));
}

void QuestScreen::Awake() {
    Subscribe(_noButton.Get(), [this] { CloseQuestDoingNothing(); });
    Subscribe(_touchBlocker.Get(), [this] { CloseQuestDoingNothing(); });
    Subscribe(_getButton.Get(), [this] { AcceptQuest(); });
    Subscribe(_continueButton.Get(), [this] { CloseQuestDoingNothing(); });
    Subscribe(_cancelActiveQuestButton.Get(), [this] { DisplayCancellationPopup(); });
}

void QuestScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    SetInteractable(false);
    // Both failure paths below leave through the ordinary Close with QuestAccepted false, before
    // any road or button is set up.
    if (!parameters.Quest.IsValid()) {
        Debug::LogError("QuestScreen: opened without a quest; closing.");
        CloseQuestDoingNothing();
        return;
    }
    // The base class's OnLoaded has to come before this, since the members are moved out of
    // parameters.
    _quest = std::move(parameters.Quest);
    _owner = std::move(parameters.Owner);
    Debug::Log(" Quest Id : " + _quest.Id());

    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::QuestSequenceDescriptor* sequence =
        settings ? settings->GetQuestSequenceOfQuest(_quest.Id()) : nullptr;
    if (!sequence) {
        Debug::LogError("QuestScreen: quest " + _quest.Id() + " belongs to no sequence; closing.");
        CloseQuestDoingNothing();
        return;
    }
    _sequenceId = sequence->Id();
    _road.quests = settings->GetQuests(sequence->QuestsIds());
    // Without a save the giver counts as having no running quest, so the screen offers the quest.
    // In that case currentQuest comes from a default descriptor, and StageIndex returns 0 without
    // looking at it.
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    settings::QuestMissionDescriptor current;
    _road.currentQuestOfOwner = save && save->GetCurrentQuest(_owner, current);
    _road.currentQuest = current.Id();
    _road.hasQuestReward = save && save->HasQuestReward();

    if (_questCaption) _questCaption->SetKey(sequence->SequenceNameKey());
    if (_questInfo) _questInfo->SetKey(sequence->SequenceDescriptionKey());
    if (Image* image = _questIcon.Get()) {
        const std::string* icon = settings->GetQuestSequenceIcon(_sequenceId);
        image->SetSprite(icon ? Sprite::Named(*icon) : nullptr);
    }

    SetupRoad();
    // Needs _sequenceId set above, because the cancel button depends on the sequence's prefix.
    SetContinueButtonActive(CurrentQuestOfThisOwner());
    // Must come before AnimateIn: it fills the two button group slots that AnimateIn reads, and
    // sets the zero scale and alpha that the animations start from.
    AnimateInPreparation();
    AnimateIn();
}

bool QuestScreen::CurrentQuestOfThisOwner() const {
    return _road.currentQuestOfOwner;
}

void QuestScreen::SetupRoad() {
    const int count = _road.StageCount();
    const int index = _road.StageIndex();
    const std::map<int, settings::QuestReward> rewards = _road.Rewards();
    SetShown(_roadPointCurrent.Get(), _road.MarkerShown());

    RectTransform* normal = _roadPointPrefab.Get();
    RectTransform* completed = _roadPointCompletedPrefab.Get();
    if (_horizontalLayoutGroup && normal) {
        const float roadWidth = _roadRT ? _roadRT->Size().x : 0.0f;
        _horizontalLayoutGroup->SetSpacing(_road.Spacing(roadWidth, normal->Size().x));
    }
    Transform* layout = _horizontalLayoutGroup ? &_horizontalLayoutGroup->GetTransform() : nullptr;
    for (int k = 0; k < count; ++k) {
        // With three stages and index 1, point 0 is a completed one and points 1 and 2 are normal.
        // An index past the road's end makes every point completed; without a completed template
        // the normal one serves for all.
        RectTransform* source = k < index && completed ? completed : normal;
        RectTransform* point = source ? Instantiate(source, layout) : nullptr;
        if (!point) continue;
        point->GetGameObject().SetActive(true);
        point->GetGameObject().SetName("RoadPoint" + std::to_string(k));
        // Shrunk and not deactivated, so the point remains an active child of the layout while the
        // marker stands in for it.
        if (k == index) point->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        _points.emplace_back(point);
        auto reward = rewards.find(k);
        if (reward == rewards.end()) continue;
        // A child of the current point would inherit its zero scale and vanish, so the current
        // stage's reward hangs on the marker when there is one.
        Transform& holder =
            (k == index && _roadPointCurrent ? _roadPointCurrent.Get() : point)->GetTransform();
        RectTransform* icon = AddRewardIcon(holder, Vector3(0, 88, 0), k < index ? 0.64f : 1.0f);
        if (icon && k < index) AddPastRewardPicture(*point, *icon, reward->second);
    }
    // Both bars take the same x scale so that the outline ends where the filling does; index 1 of
    // three stages gives 0.5.
    const float scale = _road.BarScale();
    for (RectTransform* bar : {_roadBarCompleted.Get(), _roadBarCompletedOutline.Get()})
        if (bar) bar->GetTransform().SetLocalScale(Vector3(scale, 1, 0));
    // Only after the loop, once all copies are made; the copies were activated one by one and stay
    // visible.
    SetShown(normal, false);
    SetShown(completed, false);
}

RectTransform* QuestScreen::AddRewardIcon(Transform& holder, Vector3 imageAt, float alpha) {
    RectTransform* icon = _roadPointIconPrefab ? Instantiate(_roadPointIconPrefab.Get(), &holder) : nullptr;
    if (!icon) return nullptr;
    icon->GetGameObject().SetActive(true);
    icon->GetTransform().SetLocalPosition(imageAt);
    if (Image* image = icon->GetComponent<Image>()) image->SetAlpha(alpha);
    // Reward icons ignore taps by default; AddPastRewardPicture switches this one on again for a
    // blueprint.
    if (ui::NimboButton* button = icon->GetComponent<ui::NimboButton>()) button->SetInteractable(false);
    return icon;
}

void QuestScreen::AddPastRewardPicture(RectTransform& point, RectTransform& firstIcon,
                                       const settings::QuestReward& reward) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return;
    std::shared_ptr<Sprite> picture;
    // The first kind present wins: resources, then equipment, then blueprint. Only the front entry
    // is pictured, so a reward of two resources shows just the first.
    if (!reward.Resources().empty()) {
        if (const std::string* icon = gameSettings->GetResourceIcon(reward.Resources().front().Type()))
            picture = Sprite::Named(*icon);
    } else if (!reward.EquipmentItems().empty()) {
        const std::string id = reward.EquipmentItems().front().As<storage::EquipmentItem>().ID();
        if (const std::optional<settings::AtlasSprite> icon = gameSettings->GetEquipmentIcon(id))
            picture = Sprite::Named(icon->name);
    } else if (!IsBlank(reward.Blueprint())) {
        // The same fixed icon key as in ShowBlueprintHint, so the road and the hint show the same
        // picture.
        const std::string* icon = gameSettings->ProductsSettings().GetBlueprintIcon(kQuestBlueprintIcon);
        GameObject* inside = GameObject::Create("BlueprintIcon", &firstIcon.GetTransform());
        inside->AddComponent<RectTransform>();
        inside->GetTransform().SetLocalPosition(Vector3(40, 0, 0));
        inside->AddComponent<Image>()->SetSprite(icon ? Sprite::Named(*icon) : nullptr);
        if (ui::NimboButton* button = firstIcon.GetComponent<ui::NimboButton>()) {
            button->SetInteractable(true);
            // The handler holds a Ref and not the reference parameter, so a tap after the point is
            // gone does nothing.
            Ref<RectTransform> at(&point);
            Subscribe(button, [this, at] {
                if (at) ShowBlueprintHint(*at);
            });
        }
        return;
    }
    if (RectTransform* second = AddRewardIcon(point.GetTransform(), Vector3(30, 0, 0), 1.0f))
        if (Image* image = second->GetComponent<Image>()) image->SetSprite(std::move(picture));
}

void QuestScreen::ShowBlueprintHint(RectTransform& point) {
    ui::MessageInfoUI* tip = _messageInfo.Get();
    // Tapping the same point again while its hint is up neither rebuilds it nor restarts its time;
    // tapping another point moves the hint there.
    if (!tip || (tip->IsVisible() && tip->Anchor() == &point)) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const std::string* icon =
        gameSettings ? gameSettings->ProductsSettings().GetBlueprintIcon(kQuestBlueprintIcon) : nullptr;
    ui::MessageInfoData data;
    data.NameKey = kBlueprintHintKey;
    data.Icon = icon ? Sprite::Named(*icon) : nullptr;
    tip->Initialize(&point, Vector3(0, 200, 0), data);
    tip->Show(kBlueprintHintSeconds);
}

// Either the continue button shows or the take-and-leave pair does, never both. Cancelling needs a
// running quest of this giver as well as a suitable sequence.
void QuestScreen::SetContinueButtonActive(bool active) {
    SetShown(_continueButton.Get(), active);
    SetShown(_noButton.Get(), !active);
    SetShown(_getButton.Get(), !active);
    SetShown(_cancelActiveQuestButton.Get(), active && QuestRoad::CancelAvailable(_sequenceId));
}

void QuestScreen::AnimateInPreparation() {
    if (_canvasGroup) _canvasGroup->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    if (_shade) _shade->SetAlpha(0);
    for (CanvasGroup* group :
         {_captionCanvas.Get(), _infoCanvas.Get(), GroupOf(_noButton.Get(), _noButtonCanvas),
          GroupOf(_getButton.Get(), _getButtonCanvas)})
        Hide(group);
}

void QuestScreen::AnimateIn() {
    namespace anim = ui::UIAnimationExtensions;
    if (_captionCanvas) anim::ShowCanvasGroup(*_captionCanvas, 0.18f, kShowTime);
    if (_infoCanvas) anim::ShowCanvasGroup(*_infoCanvas, 0.26f, kShowTime);
    // The delay grows only for items that exist, and the buttons add their step before using it.
    // With two items these start at 0.26 and 0.34 s, and the buttons at 0.50 and 0.58 s.
    float delay = 0.26f;
    for (const Ref<RectTransform>& item : _items) {
        if (!item) continue;
        BounceIn(item->GetTransform(), delay, this);
        delay += 0.08f;
    }
    if (CanvasGroup* group = _noButtonCanvas.Get()) anim::ShowCanvasGroup(*group, delay += 0.08f, kShowTime);
    if (CanvasGroup* group = _getButtonCanvas.Get()) anim::ShowCanvasGroup(*group, delay += 0.08f, kShowTime);
    if (_shade) DOFade(*_shade, kShadeAlpha, kShowTime).SetId(TweenId(this)).SetUpdate(true);
    // The pop ends after 0.2 s, before the later parts have appeared, so the screen can be closed
    // while they are still animating. The _closing test keeps a finished pop from switching input
    // back on during a close.
    Ref<QuestScreen> self(this);
    PopIn(this, _canvasGroup.Get(), [self] {
        if (self && !self->_closing) self->SetInteractable(true);
    });
}

// Close switches interaction off as well, so a back press during the closing animation is held in
// the same way.
void QuestScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Until the opening pop has ended the screen takes no taps, and the back press is held.
    if (Interactable())
        CloseQuestDoingNothing();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void QuestScreen::DisplayCancellationPopup() {
    // One popup at a time: the flag is raised before Show and lowered by the popup's answer, or by
    // the catch below, so that the button works again after a failed opening.
    if (_closing || _cancelOpen) return;
    _cancelOpen = true;
    Ref<QuestScreen> self(this);
    QuestCancelScreenInput input;
    input.ParentScreen = this;
    try {
        QuestCancelScreen::Show(input, [self](QuestCancelScreenResult result) {
            // The popup may answer after this screen is gone, so the screen is reached through the
            // Ref and not through this.
            if (QuestScreen* screen = self.Get()) {
                screen->_cancelOpen = false;
                screen->OnCloseQuestCancelScreen(result.IsCanceled);
            }
        });
    } catch (const std::exception& e) {
        _cancelOpen = false;
        Debug::LogError(std::string("QuestScreen: the cancel popup cannot open: ") + e.what());
    }
}

void QuestScreen::OnCloseQuestCancelScreen(bool canceled) {
    // A refusal leaves the quest running and this screen open. It is also ignored once the screen
    // is closing, so an answer that late does not touch the save.
    if (!canceled || _closing) return;
    if (_quest.IsValid()) services::AnalyticsHelper::TrackCancelQuestEvent(_quest.Id());
    if (auto save = storage::SaveGroup<storage::SaveQuestMembers>()) save->CancelCurrentQuest();
    CloseQuestDoingNothing();
}

void QuestScreen::Close(Result result) {
    // The first call decides the result. A tap on the blocker after accepting, for instance,
    // cannot turn true into false.
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    if (!ScreenHandle()) return;
    ClosingStarted();
    // These groups are stopped under their own ids, which killing the screen's id would not cover.
    // All kills must come before AnimateOut, because it tags its tweens with the screen's id too,
    // and a later kill would take the closing animation and its callback with it.
    for (CanvasGroup* group :
         {_captionCanvas.Get(), _infoCanvas.Get(), _noButtonCanvas.Get(), _getButtonCanvas.Get()})
        if (group) Tweening::Kill(TweenId(group));
    Tweening::Kill(TweenId(this));
    Ref<QuestScreen> self(this);
    AnimateOut(this, _canvasGroup.Get(), _shade.Get(), [self, result] {
        if (self) self->UIScreen::Close(result);
    });
}

void QuestScreen::OnDestroy() {
    // Tweens and click handlers lead back to this object, so both are removed before the base
    // class tears down. A button may already be gone, hence the test on each Ref.
    Tweening::Kill(TweenId(this));
    for (auto& [button, id] : _clicks)
        if (button) button->RemoveOnClick(id);
    _clicks.clear();
    UIScreen::OnDestroy();
}

// ---- QuestCancelScreen ----

void QuestCancelScreen::Awake() {
    if (_cancelQuestButton) {
        _cancelQuestButton->Initialize(kAdsPlacement, kTicketPlacement);
        // The handler captures this directly, so the id is kept for Close or OnDestroy to
        // unsubscribe, whichever comes first.
        _ticketAdUse = _cancelQuestButton->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(Result{false}); });
    if (_touchButton) _touchClick = _touchButton->AddOnClick([this] { Close(Result{false}); });
}

void QuestCancelScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    SetInteractable(false);
    _owner = parameters.ParentScreen;
    if (_shade) _shade->SetAlpha(0);
    if (_canvasGroup) _canvasGroup->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    float delay = 0.1f;
    for (const Ref<CanvasGroup>& group : _animatedCanvasGroups) {
        // Missing or inactive groups take no time slot. Two active groups start at 0.1 and 0.18 s,
        // and the first item then at 0.26 s.
        if (!group || !group->GetGameObject().ActiveInHierarchy()) continue;
        group->SetAlpha(0);
        FadeCanvasGroup(*group, 1.0f, 0.2f).SetDelay(delay).SetId(TweenId(group.Get())).SetUpdate(true);
        delay += 0.08f;
    }
    for (const Ref<RectTransform>& item : _items) {
        if (!item) continue;
        // Each item's own pointer is the id here, unlike in QuestScreen, which uses the screen's;
        // Close therefore walks both lists to stop them.
        BounceIn(item->GetTransform(), delay, item.Get());
        delay += 0.08f;
    }
    if (_shade) DOFade(*_shade, 0.6f, 0.2f).SetId(TweenId(this)).SetUpdate(true);
    Ref<QuestCancelScreen> self(this);
    PopIn(this, _canvasGroup.Get(), [self] {
        if (self && !self->_closing) self->SetInteractable(true);
    });
}

// The popup closes on any outcome. A ticket confirms by itself, a video only when watched; with
// both false the result is IsCanceled false.
void QuestCancelScreen::OnTicketAdUseCompleted(bool isTicket, bool isWatched) {
    // A video left before its end keeps the quest.
    Close(Result{isTicket || isWatched});
}

void QuestCancelScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    if (_cancelQuestButton && _ticketAdUse)
        _cancelQuestButton->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    // Zeroed so that OnDestroy does not unsubscribe a second time.
    _ticketAdUse = 0;
    if (!ScreenHandle()) return;
    // As in QuestScreen, the opening tweens are stopped before AnimateOut starts new ones under
    // the screen's id.
    for (const Ref<CanvasGroup>& group : _animatedCanvasGroups)
        if (group) Tweening::Kill(TweenId(group.Get()));
    for (const Ref<RectTransform>& item : _items)
        if (item) Tweening::Kill(TweenId(item.Get()));
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    Ref<QuestCancelScreen> self(this);
    AnimateOut(this, _canvasGroup.Get(), _shade.Get(), [self, result] {
        if (self) self->UIScreen::Close(result);
    });
}

void QuestCancelScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    // Reached with a live id when the popup is destroyed without having been closed first.
    if (_cancelQuestButton && _ticketAdUse)
        _cancelQuestButton->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_touchButton && _touchClick) _touchButton->RemoveOnClick(_touchClick);
    UIScreen::OnDestroy();
}

// ---- the givers' way in ----

void QuestScreenOpener::ShowQuestScreen(const settings::QuestMissionDescriptor& quest,
                                        const std::string& owner, std::function<void(bool accepted)> done) {
    // Shared because two places may need it: the result callback and the catch below. Moving done
    // into the callback would leave the catch with nothing to answer with.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    // The callback holds the flag itself and not this, so it stays valid even if the opener is
    // destroyed while the screen is up.
    std::shared_ptr<bool> open = _open;
    *open = true;
    QuestScreenInput input;
    input.Quest = quest;
    input.Owner = owner;
    try {
        QuestScreen::Show(input, [answer, open](QuestScreenResult result) {
            *open = false;
            // The flag is lowered before the answer goes out, so a giver that checks
            // IsQuestScreenOpen from its callback already sees false.
            if (*answer) (*answer)(result.QuestAccepted);
        });
    } catch (const std::exception& e) {
        // Without a screen manager the giver offers nothing, and a later tap may try again.
        *open = false;
        Debug::LogError(std::string("QuestScreen: ") + e.what() + "; the quest is not offered.");
        if (*answer) (*answer)(false);
    }
}

// Nobody waits for an answer here, so a failure is only logged and the caller carries on.
void QuestScreenOpener::ShowQuestCardTutorial() {
    try {
        QuestCardTutorialScreen::Show();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("QuestCardTutorialScreen: ") + e.what() +
                        "; the card tutorial is skipped.");
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::QuestScreen, "QuestScreen");
WF_COMPONENT(wf::screens::QuestCancelScreen, "QuestCancelScreen");
