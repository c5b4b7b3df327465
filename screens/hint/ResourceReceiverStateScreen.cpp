/*
 * Builds one card per counter of a resource receiver and runs the screen around them from opening
 * to closing. OnLoaded makes the cards, listens to the current not-enough flow and plays the show
 * animation, with input blocked until it ends. A card's find button starts that flow, whose answer
 * comes back through OnShowResourceSource and either rebuilds the cards or closes the screen.
 * Close runs once: it stops listening, plays the hide animation and only then hands over to the
 * base class. Show and hide tweens share one id, so a single Kill stops whichever is running.
 */
#include "screens/hint/ResourceReceiverStateScreen.h"

#include <utility>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/TravelUi.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::screens {

// ---- ResourceReceiverCardView ----

void ResourceReceiverCardView::Awake() {
    if (_findButton) _click = _findButton->AddOnClick([this] { OnFindButton.Invoke(*this); });
}

void ResourceReceiverCardView::OnDestroy() {
    if (_findButton && _click) _findButton->RemoveOnClick(_click);
    OnFindButton.Clear();
}

const std::string& ResourceReceiverCardView::CountText() const {
    // The function returns a reference, so the case without a text view needs a string that
    // outlives the call.
    static const std::string none;
    return _countText ? _countText->GetText() : none;
}

void ResourceReceiverCardView::Initialize(settings::ResourceType resourceType, int availableCount,
                                          int requiredCount) {
    _type = resourceType;
    // Having exactly enough is not short: 7 of 7 shows the complete icon and a plain "7/7", while
    // 4 of 7 shows the find button and a coloured 4.
    const bool short_ = availableCount < requiredCount;
    if (_findButton) _findButton->GetGameObject().SetActive(short_);
    if (_completeIcon) _completeIcon->SetActive(!short_);
    if (_resourceIcon) {
        const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
        const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(resourceType) : nullptr;
        _resourceIcon->SetSprite(icon ? Sprite::Named(*icon) : nullptr);
    }
    if (_countText)
        _countText->SetText(Format(CultureInfo::Invariant(), short_ ? kShortFormat : "{0}/{1}",
                                   availableCount, requiredCount));
}

// ---- ResourceReceiverStateScreen ----

void ResourceReceiverStateScreen::Awake() {
    auto close = [this] { Close(ui::NoValue{}); };
    if (_closeButton) _clicks.emplace_back(_closeButton, _closeButton->AddOnClick(close));
    if (_touchBlocker) _clicks.emplace_back(_touchBlocker, _touchBlocker->AddOnClick(close));
}

void ResourceReceiverStateScreen::OnLoaded(Parameters parameters) {
    _parameters = std::move(parameters);
    CreateCards();
    if (worldui::NotEnoughFlow* flow = worldui::CurrentNotEnoughFlow()) {
        // Held weakly, so the screen does not keep the flow alive and can tell later whether it
        // still exists.
        _flow = flow->weak_from_this();
        _sourceShown = flow->OnShowResourceSource.Subscribe(
            [this](settings::ResourcesHintType type) { OnShowResourceSource(type); });
    }
    // The argument was moved from above, so the base gets the stored copy.
    UIScreen::OnLoaded(_parameters);
    SetInteractable(false);
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        // With no canvas group there is nothing to animate, so the screen takes input at once.
        SetInteractable(true);
        return;
    }
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->GetTransform().SetLocalScale(Vector3::zero);
    session::travel::FadeCanvasGroup(*group, 1.0f, kShowTime).SetId(TweenId(this)).SetUpdate(true);
    Ref<ResourceReceiverStateScreen> self(this);
    DOScale(group->GetTransform(), 1.0f, kShowTime)
        .SetEase(Ease::OutBack)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self] {
            // The screen may be gone or already closing when the tween completes; input must not
            // be turned back on then.
            if (!self || self->_closing) return;
            if (self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
            self->SetInteractable(true);
        });
}

void ResourceReceiverStateScreen::CreateCards() {
    // This only forgets the old cards. On a rebuild DestroyCards has to run first, or their
    // objects would stay in the rows.
    _resourceCards.clear();
    ResourceReceiverCardView* cardTemplate = _cardTemplate.Get();
    // The template is hidden before the early return below, so it does not show as a card even
    // when there is no receiver.
    if (cardTemplate) cardTemplate->GetGameObject().SetActive(false);
    economy::LimitedResourceReceiverBase* receiver = _parameters.ResourceReceiver.Get();
    if (!receiver || !cardTemplate) return;
    const auto& counters = receiver->Counters();
    if (_secondCardsLineParent) _secondCardsLineParent->GetGameObject().SetActive(counters.size() > 2);
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    const std::string receiverId = receiver->Id();
    int index = 0;
    for (economy::ResourceReceiverCounter* counter : counters) {
        // The index advances for null counters too, so a card's row follows the counter's
        // position: 0 to 2 go to the first row, 3 and up to the second.
        const int i = index++;
        if (!counter) continue;
        RectTransform* row = i < 3 ? _firstCardsLineParent.Get() : _secondCardsLineParent.Get();
        ResourceReceiverCardView* card = Instantiate(cardTemplate, row ? &row->GetTransform() : nullptr);
        if (!card) continue;
        // What is still to be delivered, not the full price: a target of 10 with 3 delivered needs
        // 7. A filled counter still gets a card, but a hidden one.
        const int need = counter->TargetCount() - counter->CurrentCount();
        card->GetGameObject().SetActive(need > 0);
        const settings::ResourceType type = counter->ResourceType();
        // Without the save group the player counts as having nothing, so each counter still in
        // need shows as short.
        const int have =
            storages ? storages->GetResource(std::string(economy::ResourceStorage::PlayerStorageName), type)
                     : 0;
        card->Initialize(type, have, need);
        // The amounts and the id are captured by value when the card is built. With 7 needed and 4
        // carried the flow is asked for 3, and that number changes only when the cards are
        // rebuilt. The find button is active only while the card is short, so the difference is
        // above zero whenever it can be clicked.
        card->OnFindButton.Subscribe([type, need, have, receiverId](ResourceReceiverCardView&) {
            settings::NotEnough::Something(type, need - have, receiverId, {});
        });
        _resourceCards.emplace_back(card);
    }
}

void ResourceReceiverStateScreen::DestroyCards() {
    for (const Ref<ResourceReceiverCardView>& card : _resourceCards)
        if (card) Object::Destroy(&card->GetGameObject());
    _resourceCards.clear();
}

bool ResourceReceiverStateScreen::AnyCardShown() const {
    // Cards of filled counters stay in the list hidden, so a non-empty list does not mean that
    // something is still needed.
    for (const Ref<ResourceReceiverCardView>& card : _resourceCards)
        if (card && card->GetGameObject().ActiveSelf()) return true;
    return false;
}

void ResourceReceiverStateScreen::OnShowResourceSource(settings::ResourcesHintType type) {
    if (_closing) return;
    // The amounts may have changed in the meantime, so the cards are made anew instead of being
    // updated. If the receiver is gone or all its counters are filled, no card shows and the
    // screen closes.
    if (type == settings::ResourcesHintType::None || type == settings::ResourcesHintType::Store) {
        DestroyCards();
        CreateCards();
        if (!AnyCardShown()) Close(ui::NoValue{});
        return;
    }
    Close(ui::NoValue{});
}

void ResourceReceiverStateScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // While the show or hide animation runs the group is not interactable, so the press is
    // suppressed instead of closing the screen. Without a group the screen's own flag decides.
    if (_canvasGroup ? _canvasGroup->Interactable() : Interactable())
        Close(ui::NoValue{});
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void ResourceReceiverStateScreen::Unsubscribe() {
    // Zero means not subscribed, which lets both Close and OnDestroy call this.
    if (!_sourceShown) return;
    // The flow it subscribed to, not whichever is installed now.
    if (std::shared_ptr<worldui::NotEnoughFlow> flow = _flow.lock())
        flow->OnShowResourceSource.Unsubscribe(_sourceShown);
    _flow.reset();
    _sourceShown = 0;
}

void ResourceReceiverStateScreen::Close(ui::NoValue result) {
    if (_closing || !ScreenHandle()) return;
    // Set before anything else, so a second click, a back press or a flow event during the hide
    // animation does not start another close.
    _closing = true;
    Unsubscribe();
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    // Must come before the hide tweens are made, since they carry the same id and would be killed
    // as well. It also stops a show animation that is still running from working against them.
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    Ref<ResourceReceiverStateScreen> self(this);
    auto finish = [self, result] {
        // The base version is named explicitly: the override would return at once because _closing
        // is already set.
        if (self) self->UIScreen::Close(result);
    };
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        finish();
        return;
    }
    session::travel::FadeCanvasGroup(*group, 0.0f, kHideTime)
        .SetEase(Ease::OutExpo)
        .SetId(TweenId(this))
        .SetUpdate(true);
    // The base close hangs on the scale tween alone; the fade runs beside it for the same time.
    DOScale(group->GetTransform(), 0.0f, kHideTime).SetId(TweenId(this)).SetUpdate(true).OnComplete(finish);
}

void ResourceReceiverStateScreen::OnDestroy() {
    // Repeated here for a screen destroyed without Close, whose handler and tweens would otherwise
    // still point to it.
    Unsubscribe();
    Tweening::Kill(TweenId(this));
    for (auto& [button, id] : _clicks)
        if (button) button->RemoveOnClick(id);
    _clicks.clear();
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ResourceReceiverCardView, "ResourceReceiverCardView");
WF_COMPONENT(wf::screens::ResourceReceiverStateScreen, "ResourceReceiverStateScreen");
