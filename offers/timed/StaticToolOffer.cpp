/*
 * Runs a golden tool stand from the hero's approach to the start of the boost. Entering the
 * trigger opens a popup made by the level's factory; its ticket-or-video button reports back to
 * the popup, which calls the stand's GetOffer, which passes the tool type to
 * PlayerActiveBoostController. The model is not hidden along that path: the stand listens to
 * PlayerBoostController, so a boost of its tool started elsewhere hides it just the same.
 * Subscriptions are made in Start and Awake and given back in the matching OnDestroy.
 */
#include "offers/timed/StaticToolOffer.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "offers/timed/PlayerBoostControllers.h"
#include "settings/GameSettings.h"

namespace wf::offers {

using settings::UpgradeType;

// ---- the model ----

void StaticToolOfferView::Switch(UpgradeType type) {
    for (const ToolViewContainer& container : _viewContainers) container.Switch(type);
}

void StaticToolOfferView::Update() {
    // Scaled by the frame time, so the model turns at the same speed at any frame rate.
    GetTransform().Rotate(Vector3(0, _rotationSpeed * ::wf::Time::DeltaTime(), 0));
}

// ---- the stand ----

// At Start, once every object of the level exists: the boost controller may come later in the scene.
void StaticToolOffer::Start() {
    const auto* settings = settings::GameSettings::Instance();
    // Switched off before anything is subscribed, so both ids stay 0 and OnDestroy has nothing to
    // undo.
    if (settings && settings->DisableStaticOffers()) {
        GetGameObject().SetActive(false);
        return;
    }
    PlayerBoostController* boosts = PlayerBoostController::Instance();
    if (!boosts) {
        Debug::LogError(
            "StaticToolOffer: no PlayerBoostController on the loaded scenes; the stand offers nothing.");
        SetOfferEnabled(false);
        return;
    }
    // There is no handler for the boost's end, because the cooldown follows and the model has to
    // stay hidden through it. With 60 s of boost and 120 s of cooldown it is away for about 180 s.
    _offerCreated = boosts->OfferCreated.Subscribe([this](settings::UpgradeType type, float) {
        if (type == _upgradeType) SetOfferEnabled(false);
    });
    _cooldownCompleted = boosts->CooldownCompleted.Subscribe([this](settings::UpgradeType type) {
        if (type == _upgradeType) SetOfferEnabled(true);
    });
    if (StaticToolOfferView* view = _view.Get()) view->Switch(_upgradeType);
    // Read after subscribing, for a boost or cooldown that was already running when the level
    // loaded: its start event came too early for this stand.
    SetOfferEnabled(!HasActive() && !HasActiveCooldown());
}

void StaticToolOffer::OnDestroy() {
    // The controller may be destroyed before the stand when a level goes down. Its events went
    // with it, so zeroing the ids is then enough.
    if (PlayerBoostController* boosts = PlayerBoostController::Instance()) {
        if (_offerCreated) boosts->OfferCreated.Unsubscribe(_offerCreated);
        if (_cooldownCompleted) boosts->CooldownCompleted.Unsubscribe(_cooldownCompleted);
    }
    _offerCreated = _cooldownCompleted = 0;
}

bool StaticToolOffer::HasActive() const {
    PlayerBoostController* boosts = PlayerBoostController::Instance();
    return boosts && boosts->HasActive(_upgradeType);
}

bool StaticToolOffer::HasActiveCooldown() const {
    PlayerBoostController* boosts = PlayerBoostController::Instance();
    return boosts && boosts->HasActiveCooldown(_upgradeType);
}

// Hides the model alone. The trigger stays on and still sees the hero, which is why
// OnBeginInteraction asks for the boost and cooldown itself.
void StaticToolOffer::SetOfferEnabled(bool value) {
    if (StaticToolOfferView* view = _view.Get()) view->SetActive(value);
}

void StaticToolOffer::GetOffer() {
    if (PlayerActiveBoostController* active = PlayerActiveBoostController::Instance())
        active->ApplyOfferBonus(_upgradeType, true);
    else
        Debug::LogError(
            "StaticToolOffer: no PlayerActiveBoostController on the loaded scenes; the boost is not "
            "started.");
    // Comes last because this call usually arrives from the popup's own button event, and the
    // popup is destroyed here. It also closes when no controller was found.
    HidePopup();
}

void StaticToolOffer::ShowPopup() {
    if (_popup) return;
    // Create gives null without a factory; the reference then stays empty and the next entry tries
    // again.
    _popup.Reset(StaticToolOfferPopup::Create(*this));
}

void StaticToolOffer::HidePopup() {
    StaticToolOfferPopup* popup = _popup.Get();
    if (!popup) return;
    // Forgotten before it is told to go, so that ShowPopup can make a new one at once and a second
    // HidePopup does not reach the popup that is leaving.
    _popup.Reset(nullptr);
    popup->HideAndDestroy();
}

void StaticToolOffer::OnBeginInteraction(session::PlayerCharacter&) {
    if (!HasActive() && !HasActiveCooldown()) ShowPopup();
}

void StaticToolOffer::OnEndInteraction(session::PlayerCharacter&) {
    HidePopup();
}

// ---- the popup ----

StaticToolOfferPopup* StaticToolOfferPopup::Create(StaticToolOffer& handler) {
    StaticToolOfferPopupFactory* factory = StaticToolOfferPopupFactory::Instance();
    if (!factory) {
        Debug::LogError("StaticToolOfferPopup: no factory on the loaded scenes; the popup is not shown.");
        return nullptr;
    }
    StaticToolOfferPopup* popup = factory->Create(nullptr);
    if (popup) popup->Initialize(handler);
    return popup;
}

bool StaticToolOfferPopup::TextKeys(UpgradeType type, std::string& title, std::string& description) {
    switch (type) {
        case UpgradeType::Axe:
        case UpgradeType::NewAxe:
            title = "golden_axe_name_key";
            description = "golden_axe_info_key";
            return true;
        case UpgradeType::Pickaxe:
        case UpgradeType::NewPickaxe:
            title = "golden_pickaxe_name_key";
            description = "golden_pickaxe_info_key";
            return true;
        // Both strings keep what the caller passed in. Initialize then sets no keys and the popup
        // keeps the texts it already has.
        default:
            return false;
    }
}

int StaticToolOfferPopup::BoostMinutes() {
    const auto* settings = settings::GameSettings::Instance();
    // The cast drops the fraction: 60 s give 1, 90 s give 1, 120 s give 2.
    return int((settings ? settings->BoostTime() : 60.0f) / 60.0f);
}

void StaticToolOfferPopup::Awake() {
    WorldButton::Awake();
    if (auto* button = _ticketRewardedVideoButtonModule.Get()) {
        button->SetAdsPlacement(kAdsPlacement);
        button->SetTicketPlacement(kTicketPlacement);
        _ticketAdUse = button->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
    // The minutes are worked out whenever the text is formatted, so a changed BoostTime is picked
    // up. The formatter captures nothing and so does not depend on the popup's life.
    if (services::LocalizedTextModule* time = _timeText.Get())
        time->SetFormatter(
            [](services::CultureRef, const std::string& text) { return Format(text, BoostMinutes()); });
}

void StaticToolOfferPopup::OnDestroy() {
    // The button is held by reference and may be gone before the popup; its event then needs no
    // unsubscribing.
    if (auto* button = _ticketRewardedVideoButtonModule.Get(); button && _ticketAdUse)
        button->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    _ticketAdUse = 0;
    WorldButton::OnDestroy();
}

void StaticToolOfferPopup::Initialize(StaticToolOffer& handler) {
    // Set before Show, since the button's result is passed to this handler and would be dropped
    // without it.
    _handler.Reset(&handler);
    std::string title;
    std::string description;
    if (TextKeys(handler.UpgradeType(), title, description)) {
        if (_title) _title->SetKey(title);
        if (_description) _description->SetKey(description);
    }
    if (auto* button = _ticketRewardedVideoButtonModule.Get()) button->Initialize("", "");
    SetAnchor(handler.Achor());
    Show();
}

void StaticToolOfferPopup::OnTicketAdUseCompleted(bool isTicket, bool isWatched) {
    // A spent ticket counts as watched; a video left before its end gives nothing and leaves the popup.
    (void)isTicket;
    if (!isWatched) return;
    // The stand may be gone by the time a video ends, so it is looked up through the reference;
    // without it no boost starts.
    if (StaticToolOffer* handler = _handler.Get()) handler->GetOffer();
}

}  // namespace wf::offers

WF_COMPONENT(wf::offers::StaticToolOfferView, "StaticToolOfferView");
WF_COMPONENT(wf::offers::StaticToolOffer, "StaticToolOffer");
WF_COMPONENT(wf::offers::StaticToolOfferPopup, "StaticToolOfferPopup");
WF_COMPONENT(wf::offers::StaticToolOfferPopupFactory, "StaticToolOfferPopupFactory");
