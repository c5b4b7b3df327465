/*
 * Carries the backpack popups from waking to closing. Awake hooks the buttons, OnLoaded fills the
 * view from the input and normally ends in ShowPanel, and a tap, a purchase or the back button
 * leads to Close. The shared base owns the motion and the _closing flag, so the first close wins
 * and later ones are dropped. Close runs BeforeClose, locks the panel and passes the result on
 * only once the pop out has ended. A subscription id of 0 means nothing is hooked, which the
 * teardown code tests before it removes a listener.
 */
#include "screens/backpacks/BackpackPopups.h"

#include "app/core/AANotationNumberFormatter.h"
#include "app/lark/ColorExtensions.h"
#include "engine/core/Format.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "screens/PopupTweens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/palette/Palette.h"

namespace wf::screens {

namespace {

// The text's {0} filled with the argument.
template <class T>
services::LocalizedTextModule::TextFormatter FormatWith(T argument) {
    // The argument is captured by value, so the formatter can still run after the caller's local
    // is gone. With 3 and the text "+{0}" it gives "+3".
    return [argument](services::CultureRef, const std::string& text) { return Format(text, argument); };
}

void SetKey(services::LocalizedTextModule* text, const std::string& key) {
    if (text) text->SetKey(key);
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the component's whole object, so whatever hangs under it goes with it.
void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

std::string AANotation(int value) {
    return app::AANotationNumberFormatter::Default().FormatNumber(static_cast<double>(value));
}

}  // namespace

// ---- the shared popup ----

template <class TScreen, class TInput>
void BackpackPopup<TScreen, TInput>::Awake() {
    Base::Awake();
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_touchBlocker)
        _blockerClick = _touchBlocker->AddOnClick([this] {
            // The shade goes dead before the close starts, so a quick second tap has nothing to
            // hit.
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Close();
        });
}

template <class TScreen, class TInput>
void BackpackPopup<TScreen, TInput>::OnDestroy() {
    // The listeners capture this raw, so they have to be gone before the popup is.
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_touchBlocker && _blockerClick) _touchBlocker->RemoveOnClick(_blockerClick);
    // Both motions are keyed on this popup, so one kill covers a pop in or a pop out that is still
    // running.
    Tweening::Kill(this);
    Base::OnDestroy();
}

// Sets two locks together: the screen's own flag, which the back button handler reads, and the
// canvas group's, which covers the panel. Setting only one would let taps and the back button
// disagree.
template <class TScreen, class TInput>
void BackpackPopup<TScreen, TInput>::SetPanelInteractable(bool value) {
    this->SetInteractable(value);
    if (_canvasGroup) _canvasGroup->SetInteractable(value);
}

template <class TScreen, class TInput>
void BackpackPopup<TScreen, TInput>::ShowPanel() {
    SetPanelInteractable(false);
    // A layout without a canvas group still moves: the popup's own transform is scaled instead.
    Transform& panel = _canvasGroup ? _canvasGroup->GetTransform() : this->GetTransform();
    Ref<BackpackPopup> self(this);
    PopIn(this, panel, _canvasGroup.Get(), kShowTime).AppendCallback([self] {
        // The popup may be gone, or already closing, by the time the pop in ends; unlocking it
        // then would let taps through during the pop out.
        if (self && !self->_closing) self->SetPanelInteractable(true);
    });
}

template <class TScreen, class TInput>
void BackpackPopup<TScreen, TInput>::Close(PurchaseScreenResult result) {
    if (_closing || !this->ScreenHandle()) return;
    // Raised before BeforeClose, so a close asked for from inside that hook returns at the test
    // above.
    _closing = true;
    BeforeClose();
    SetPanelInteractable(false);
    // Stops a pop in that has not ended, which would otherwise pull the same panel the other way.
    Tweening::Kill(this);
    Transform& panel = _canvasGroup ? _canvasGroup->GetTransform() : this->GetTransform();
    Ref<BackpackPopup> self(this);
    PopOut(this, panel, _canvasGroup.Get(), kHideTime).AppendCallback([self, result] {
        // The qualified call skips this override, which would return at once because _closing is
        // already set.
        if (self) self->Base::Close(result);
    });
}

template <class TScreen, class TInput>
void BackpackPopup<TScreen, TInput>::CloseAtOnce(PurchaseScreenResult result) {
    // Shares the guard with Close, so whichever runs first decides the result and the other does
    // nothing.
    if (_closing || !this->ScreenHandle()) return;
    _closing = true;
    BeforeClose();
    SetPanelInteractable(false);
    Base::Close(result);
}

template <class TScreen, class TInput>
void BackpackPopup<TScreen, TInput>::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, this->Interactable() && !_closing, [this] { Close(); });
}

template <class TScreen, class TInput>
void BackpackPopup<TScreen, TInput>::DressHero(GameObject* hero, session::CharacterBackpack* backpack,
                                               const std::string& id) {
    // The two parts are independent: a layout may lack the hero object or the backpack component
    // and the other is still handled.
    if (hero) {
        std::vector<Renderer*> renderers = hero->GetComponentsInChildren<Renderer>(true);
        scene::Helpers::RemoveRendererStrokes(renderers);
    }
    if (backpack) backpack->Select(id);
}

// The template bodies live in this file and the header declares these instantiations extern. A
// further popup on the same base needs its own pair of lines, or it will not link.
template class BackpackPopup<BackpackScreen, BackpackScreenInput>;
template class BackpackPopup<BackpackInfoScreen, BackpackInfoScreenInput>;
template class BackpackPopup<BuyBackpackScreen, BuyBackpackScreenInput>;

// ---- the ads offer popup ----

void BackpackScreen::Awake() {
    BackpackPopup::Awake();
    if (ui::ITicketRewardedVideoButton* video = _ticketRewardedVideoButtonModule.Get()) {
        video->Initialize(kAdsPlacement, kTicketPlacement);
        // Only the watched flag decides; a ticket and a video are treated alike.
        _ticketAdUse = video->TicketAdUseCompleted.Subscribe([this](bool /*isTicket*/, bool isWatched) {
            if (isWatched) GetBackpack();
        });
    }
    if (_getButton) _getClick = _getButton->AddOnClick([this] { GetBackpack(); });
}

void BackpackScreen::OnLoaded(Input input) {
    // The base gets a copy first. The next line moves the input away, so everything below reads
    // _input.
    BackpackPopup::OnLoaded(input);
    _input = std::move(input);
    DressHero(_hero.Get(), _characterBackpack.Get(), _input.ID);
    auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    // Without a save group the backpack counts as not owned and the ordinary description is shown.
    const bool owned = save && save->IsBackpackOwned(_input.ID);
    SetKey(_descriptionText.Get(), owned ? kOwnedKey : kDescriptionKey);
    if (_placesText) _placesText->SetFormatter(FormatWith(_input.Places));
    SetShown(_placesRoot.Get(), _input.Places > 0);
    // One of the two ways to take the backpack is shown and the other hidden: the get button for a
    // free offer, the video-or-ticket button otherwise.
    SetShown(_getButton.Get(), _input.IsFree);
    SetShown(_ticketRewardedVideoButtonModule.Get(), !_input.IsFree);
    // Blank placements keep the ones set on waking and only refresh the ticket-or-ad state.
    if (_ticketRewardedVideoButtonModule) _ticketRewardedVideoButtonModule->Initialize("", "");
    services::AnalyticsHelper::BackpackPreview(_input.ID);
    ShowPanel();
}

void BackpackScreen::GetBackpack() {
    // The get button and the watched ad both lead here. Close would ignore a second call by
    // itself, but the spend feedback would play again.
    if (IsClosing()) return;
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(settings::ResourceType::Money);
    Close(PurchaseScreenResult::Purchased);
}

void BackpackScreen::Unsubscribe() {
    if (_ticketRewardedVideoButtonModule && _ticketAdUse)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    // Zeroing the id makes this repeatable, as closing and destruction both call it.
    _ticketAdUse = 0;
}

void BackpackScreen::BeforeClose() {
    // From here on an ad that finishes during the pop out no longer reaches GetBackpack.
    Unsubscribe();
}

void BackpackScreen::OnDestroy() {
    Unsubscribe();
    if (_getButton && _getClick) _getButton->RemoveOnClick(_getClick);
    BackpackPopup::OnDestroy();
}

// ---- the info popup ----

void BackpackInfoScreen::Awake() {
    BackpackPopup::Awake();
    if (_purchaseCancelButton) _cancelClick = _purchaseCancelButton->AddOnClick([this] { Close(); });
}

void BackpackInfoScreen::OnLoaded(Input input) {
    BackpackPopup::OnLoaded(input);
    _input = std::move(input);
    const settings::BackpackDescriptor* backpack = _input.Backpack;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (backpack) SetKey(_title.Get(), backpack->NameKey());
    if (!_input.DescriptionKey.empty()) SetKey(_description.Get(), _input.DescriptionKey);
    // Puts the pass name in quotes into {0}: Summer becomes "Summer", quotes included.
    if (!_input.PassName.empty() && _description)
        _description->SetFormatter(FormatWith("\"" + _input.PassName + "\""));
    // The layout's own sprite stays if the backpack, the settings or the icon is missing.
    if (_icon && backpack && gameSettings)
        if (auto icon = gameSettings->Backpacks().GetIcon(backpack->Id()))
            _icon->SetSprite(Sprite::Named(icon->name));

    // Stays false for a backpack without a pass, for other pass states and for a finished pass
    // whose backpack cannot be bought; the popup then only reads and keeps its close button.
    bool block = false;
    if (!_input.PassID.empty()) {
        if (_input.State == GameEventState::Active) {
            SetKey(_description.Get(), kEventNowKey);
            SetKey(_actionText.Get(), kGoToEventKey);
            block = true;
            SetShown(_findEventButton.Get(), true);
            SetShown(_closeButton.Get(), false);
            // Hooked here and not in Awake, since only a running pass uses this button.
            if (_findEventButton) _findClick = _findEventButton->AddOnClick([this] { GoToPass(); });
            if (_buyBackpackModule) _buyBackpackModule->Disable();
        } else if (_input.State == GameEventState::Finished && backpack && _buyBackpackModule &&
                   _buyBackpackModule->Init(*backpack, kPlacement)) {
            // Init comes last in the test above, so it runs only for a finished pass with a
            // backpack and a module at hand. This key replaces any description set earlier.
            SetKey(_description.Get(), kEventEndedKey);
            SetKey(_actionText.Get(), kAskUnlockKey);
            block = true;
            SetShown(_findEventButton.Get(), false);
            SetShown(_closeButton.Get(), false);
            _purchased = _buyBackpackModule->ProductWasPurchased.Subscribe(
                [this](const BackpackProduct&) { Close(PurchaseScreenResult::Purchased); });
        }
    }
    SetShown(_purchaseBlock.Get(), block);
    if (!block) SetShown(_closeButton.Get(), true);
    ShowPanel();
}

void BackpackInfoScreen::GoToPass() {
    // Unhooked before closing, so the search is asked for once; the zeroed id keeps OnDestroy from
    // removing the listener again.
    if (_findEventButton && _findClick) _findEventButton->RemoveOnClick(_findClick);
    _findClick = 0;
    Close(PurchaseScreenResult::SearchRequested);
}

bool BackpackInfoScreen::PurchaseBlockShown() const {
    // Reads the object's own flag, not its parents', and a missing reference counts as not shown.
    return _purchaseBlock && _purchaseBlock->ActiveSelf();
}

bool BackpackInfoScreen::FindEventButtonShown() const {
    return _findEventButton && _findEventButton->GetGameObject().ActiveSelf();
}

bool BackpackInfoScreen::CloseButtonShown() const {
    return _closeButton && _closeButton->GetGameObject().ActiveSelf();
}

void BackpackInfoScreen::OnDestroy() {
    if (_purchaseCancelButton && _cancelClick) _purchaseCancelButton->RemoveOnClick(_cancelClick);
    if (_findEventButton && _findClick) _findEventButton->RemoveOnClick(_findClick);
    if (_buyBackpackModule && _purchased) _buyBackpackModule->ProductWasPurchased.Unsubscribe(_purchased);
    BackpackPopup::OnDestroy();
}

// ---- the purchase popup ----

void BuyBackpackScreen::Awake() {
    BackpackPopup::Awake();
}

void BuyBackpackScreen::OnLoaded(Input input) {
    BackpackPopup::OnLoaded(input);
    _input = input;
    const settings::BackpackDescriptor* backpack = _input.Backpack;
    // The null tests stand before Init because it takes the descriptor by reference. On failure
    // nothing has been subscribed and no tracking data claimed, so the early return leaves nothing
    // to undo.
    if (!backpack || !_buyBackpackModule || !_buyBackpackModule->Init(*backpack, kPlacement)) {
        Debug::LogError("Backpack " + (backpack ? backpack->Id() : std::string()) +
                        " is not set up for purchase!");
        CloseAtOnce(PurchaseScreenResult::None);
        return;
    }
    // True only if this popup set the data itself. BeforeClose resets on that condition, so data
    // set by someone else is left alone.
    _ownTrackingData =
        services::AnalyticsHelper::TrySetPurchaseTrackingData(kPlacement, services::ActionInitiator::User);
    _purchased = _buyBackpackModule->ProductWasPurchased.Subscribe(
        [this](const BackpackProduct&) { Close(PurchaseScreenResult::Purchased); });
    DressHero(_hero.Get(), _characterBackpack.Get(), backpack->Id());
    SetKey(_title.Get(), backpack->NameKey());
    // A bonus of 0 gives the no-bonus text and hides the places; a bonus of 6 gives the usual text
    // with the formatted 6 in the places line.
    if (backpack->CapacityBonus() < 1) {
        SetKey(_description.Get(), kNoBonusKey);
        SetShown(_placesRoot.Get(), false);
    } else {
        SetKey(_description.Get(), kDescriptionKey);
        if (_placesText) _placesText->SetFormatter(FormatWith(AANotation(backpack->CapacityBonus())));
    }
    PaintRarity();
    services::AnalyticsHelper::BackpackPreview(backpack->Id());
    ShowPanel();
}

void BuyBackpackScreen::PaintRarity() {
    // Dereferences the backpack untested, so this may run only after OnLoaded has accepted the
    // input.
    const lark::ColorScheme& scheme = itemops::PaletteOrDefault().GetRarityColors(_input.Backpack->Rarity());
    const Color light = ui::RarityPalette::Light(scheme);
    const Color accent = ui::RarityPalette::Accent(scheme);
    if (_stroke) _stroke->SetColor(light);
    if (_background) _background->SetColor(ui::RarityPalette::Base(scheme));
    if (_shadow) _shadow->SetColor(ui::RarityPalette::Dark(scheme));
    if (_line) _line->SetColor(accent);
    // The top and bottom stars take the accent moved by kStarsShift, the centre ones the plain
    // light tone.
    const Color stars = lark::Shift(accent, kStarsShift);
    if (_topStars) _topStars->SetStartColor(stars);
    if (_bottomStars) _bottomStars->SetStartColor(stars);
    if (_centerStars) _centerStars->SetStartColor(light);
}

void BuyBackpackScreen::BeforeClose() {
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    // Clearing the flag lets OnDestroy call this again after a normal close without a second
    // reset.
    _ownTrackingData = false;
}

void BuyBackpackScreen::OnDestroy() {
    if (_buyBackpackModule && _purchased) _buyBackpackModule->ProductWasPurchased.Unsubscribe(_purchased);
    // Covers a popup destroyed without being closed, which would otherwise leave its tracking data
    // set.
    BeforeClose();
    BackpackPopup::OnDestroy();
}

}  // namespace wf::screens

// Scene layouts name a component by these strings, which lack the "Backpacks." prefix of
// kTypeName.
WF_COMPONENT(wf::screens::BackpackScreen, "BackpackScreen");
WF_COMPONENT(wf::screens::BackpackInfoScreen, "BackpackInfoScreen");
WF_COMPONENT(wf::screens::BuyBackpackScreen, "BuyBackpackScreen");
