/*
 * Builds a list of upgrade rows, sells the next level of each and keeps their shades, colours and
 * buttons in step with the save. OnLoaded orders the requested types, creates the rows, then
 * starts the fade-in and the scroll to the tutorial row. In a row, a paid button or a watched ad
 * leads to AddLevel, which writes the level and the XP to the save. When a resource falls short,
 * events of the row can make the screen hide its content and bring it back later. A separate
 * collection caches values and levels by upgrade type and reports when they are all unlocked.
 */
#include "progression/upgrade/UpgradeScreen.h"

#include <algorithm>
#include <memory>

#include "app/save/NimboGameSaveData.h"
#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "progression/PanelTweens.h"
#include "progression/ProgressionRules.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "screens/hero/ChangeFlyingCounter.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/ads/AdsService.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::progression {

namespace {

using settings::UpgradeType;

void HideAllHints() {
    if (missions::TutorialController* tutorial = missions::TutorialController::Current()) tutorial->HideAll();
}

// The fallback is the invariant culture, so the formatters can format numbers even when the text
// module hands them no culture.
const CultureInfo& Culture(services::CultureRef culture) {
    return culture ? *culture : CultureInfo::Invariant();
}

std::string Localized(const std::string& key) {
    try {
        return services::LocalizationService::Instance().GetLocalizedString(key);
    } catch (const std::exception&) {
        // Without the localization service the key itself shows.
        return key;
    }
}

}  // namespace

// ---- currency button view ----

void CurrencyButtonView::Init(int currencyType, int cost) {
    _currencyType = currencyType;
    _cost = cost;
    std::shared_ptr<app::NimboGameSaveData> save = app::NimboGameSaveData::Instance();
    // The button counts as active when the balance covers the cost exactly: with 100 in the save,
    // a cost of 100 is active and 101 is not. Without a save it is inactive.
    SetIsActive(save && save->GetCurrency(currencyType) >= cost);
}

void CurrencyButtonView::SetIsActive(bool active) {
    // Colours are written only on a change of state, so the frequent balance events cost nothing
    // while the answer stays the same.
    if (_isActive == active) return;
    _isActive = active;
    UpdateView();
}

void CurrencyButtonView::UpdateView() {
    if (_view) _view->SetColor(_isActive ? _activeFrontColor : _inactiveFrontColor);
    if (_back) _back->SetColor(_isActive ? _activeBackColor : _inactiveBackColor);
    if (_back2) _back2->SetColor(_isActive ? _activeBack2Color : _inactiveBack2Color);
}

void CurrencyButtonView::OnEnable() {
    if (std::shared_ptr<app::NimboGameSaveData> save = app::NimboGameSaveData::Instance())
        _currency = save->CurrencyChanged.Connect(
            [this](int index, std::int32_t total, std::int32_t, const std::string&) {
                // The event reports changes of any currency, so those of other types are filtered
                // out. The total is compared with the cost kept by Init, which must therefore run
                // again whenever the price changes.
                if (index == _currencyType) SetIsActive(total >= _cost);
            });
}

void CurrencyButtonView::OnDisable() {
    _currency.Disconnect();
}

// ---- row ----

UpgradeElement* UpgradeElement::Create(settings::UpgradeType type) {
    UpgradeElement* row = economy::TakeProduct<UpgradeElementFactory>("UpgradeElement.Create");
    // The factory may deliver no row, in which case null goes back to the caller; OnLoaded skips
    // such a type and goes on with the next.
    if (row) row->Initialize(type);
    return row;
}

void UpgradeElement::Awake() {
    FactoryProduct::Awake();
    SubscribeButtons();
}

void UpgradeElement::SubscribeButtons() {
    // The connections last until OnDestroy and do not depend on the upgrade type, so they are made
    // once. A second round would grant two levels for one payment.
    if (_buttonsSubscribed) return;
    _buttonsSubscribed = true;
    if (ui::ResourceSetButtonModule* price = _resourceSetButtonModule.Get()) {
        _buttonConnections.push_back(price->SuccessPurchase.Connect([this] { OnPaidPurchase(); }));
        _buttonConnections.push_back(price->NotEnough.Connect(
            [this](settings::ResourceType type, int count) { OnResourceNotEnough(type, count); }));
    }
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // The money button is connected only if the video setting is on at this moment; the setting is
    // not looked at again for the subscription, although UpdateButtons reads it on each call to
    // choose the layout.
    if (gameSettings && gameSettings->UpgradesForVideoEnable()) {
        if (ui::CurrencyButtonModule* money = _currencyButtonModule2.Get()) {
            _buttonConnections.push_back(money->SuccessPurchase.Connect([this] { OnPaidPurchase(); }));
            _buttonConnections.push_back(
                money->NotEnough.Connect([this](int missing) { OnMoneyNotEnough(missing); }));
        }
    }
    // Placements can be set on the concrete ticket module alone. Another implementation of the
    // interface makes the cast give null and keeps its own placements, but its completion event is
    // still subscribed below.
    if (session::travel::TicketRewardedVideoButtonModule* ticket = TicketButton()) {
        ticket->SetAdsPlacement(kRewardedPlacement);
        ticket->SetTicketPlacement(Placement);
    }
    if (ui::ITicketRewardedVideoButton* module = _ticketRewardedVideoButtonModule.Get()) {
        // The module is remembered together with the handle, because OnDestroy has to unsubscribe
        // from the very object that issued it.
        _ticketSubscribed.Reset(module);
        _ticketCompleted = module->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
}

session::travel::TicketRewardedVideoButtonModule* UpgradeElement::TicketButton() const {
    return dynamic_cast<session::travel::TicketRewardedVideoButtonModule*>(
        _ticketRewardedVideoButtonModule.Get());
}

void UpgradeElement::OnDestroy() {
    _buttonConnections.clear();
    if (ui::ITicketRewardedVideoButton* module = _ticketSubscribed.Get())
        module->TicketAdUseCompleted.Unsubscribe(_ticketCompleted);
    _ticketSubscribed.Reset(nullptr);
    FactoryProduct::OnDestroy();
}

void UpgradeElement::OnEnable() {
    FactoryProduct::OnEnable();
    // Before Initialize there is no descriptor to judge the lock by, so the shade is left as it
    // is. Later the lock may have changed while the row was disabled, so it is worked out again.
    if (_upgradeDescriptor) UpdateShade();
}

void UpgradeElement::OnDisable() {
    // A disabled row no longer follows its descriptor. Only Initialize makes this connection
    // again, so a row that comes back into use has to be initialized.
    _descriptorConnections.clear();
    StopTutorialZoom();
    FactoryProduct::OnDisable();
}

bool UpgradeElement::IsTutorialType() const {
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    // None also stands for "no tutorial upgrade" in the save, so without the check for it an
    // unbound row would match and be coloured as the tutorial row.
    return experience && _type != UpgradeType::None && experience->TutorialUpgradeType() == _type;
}

void UpgradeElement::StopTutorialZoom() {
    if (Transform* zoom = _tutorialZoom.Get()) Tweening::Kill(zoom);
}

// Binds the row to a type and may be called again for another one. The order matters: the type is
// set first because IsTutorialType reads it, and the descriptor is fetched before the buttons, the
// formatters and the shade, which all read it. UpdateView comes after InstallFormatters so that
// the texts are built with the new formatters.
void UpgradeElement::Initialize(settings::UpgradeType type) {
    _type = type;
    // Each row's buttons carry its type in their names, so that a player's taps can be told apart.
    const std::string suffix = "_" + std::string(ser::NameOrNumber(type));
    if (_resourceSetButtonModule)
        _resourceSetButtonModule->gameObject()->SetName("UpgradePriceButton" + suffix);
    if (_currencyButtonModule2) _currencyButtonModule2->gameObject()->SetName("UpgradeMoneyButton" + suffix);
    StopTutorialZoom();
    if (Transform* zoom = _tutorialZoom.Get()) {
        const bool tutorial = IsTutorialType();
        zoom->gameObject()->SetActive(tutorial);
        // A pulse stopped halfway leaves the object at some scale between 1 and 1.1, so the scale
        // is put back before a new pulse starts or the object is hidden.
        zoom->SetLocalScale({1, 1, 1});
        if (tutorial) {
            auto pulse = Tweening::CreateSequence();
            // The zoom object is the id of the sequence, which is how StopTutorialZoom finds it.
            // One beat takes 0.35 s up and 0.35 s down, 0.7 s in all, and -1 repeats it until it
            // is killed.
            pulse.SetId(zoom)
                .Append(DOScale(*zoom, 1.1f, 0.35f).SetEase(Ease::OutQuad))
                .Append(DOScale(*zoom, 1.0f, 0.35f).SetEase(Ease::InQuad))
                .SetLoops(-1);
        }
    }
    UpdateBack();
    // The connection to the previous descriptor goes first; otherwise a rebound row would also
    // refresh on upgrades of its old type.
    _descriptorConnections.clear();
    settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    _upgradeDescriptor = gameSettings ? &gameSettings->GetUpgradeDescriptor(type, "") : nullptr;
    if (_upgradeDescriptor) {
        // Levels can also rise without this row's buttons, so the texts and the tutorial colours
        // follow the descriptor's event and not just AddLevel.
        _descriptorConnections.push_back(_upgradeDescriptor->UpgradeApplied().Connect([this] {
            UpdateView();
            UpdateBack();
        }));
    }
    UpdateButtons();
    if (ui::ITicketRewardedVideoButton* ticket = _ticketRewardedVideoButtonModule.Get())
        ticket->Initialize("", "");
    if (_upgradeDescriptor) {
        if (_icon && !_upgradeDescriptor->Icon().empty())
            _icon->SetSprite(Sprite::Named(_upgradeDescriptor->Icon()));
        if (_nameText) _nameText->SetKey(_upgradeDescriptor->NameKey());
    }
    InstallFormatters();
    UpdateView();
    UpdateShade();
}

// The formatters run whenever a text is rebuilt, long after this method has returned. They
// therefore read the level at that moment instead of capturing it, and test self in case the row
// is gone by then.
void UpgradeElement::InstallFormatters() {
    Ref<UpgradeElement> self(this);
    if (services::LocalizedTextModule* level = _levelText.Get())
        level->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            const int current =
                self && self->_upgradeDescriptor ? self->_upgradeDescriptor->CurrentLevel() : 0;
            return FormatOrRaw(Culture(culture), text, "Upgrade level",
                               {Format(CultureInfo::Invariant(), "{0}", current)});
        });
    if (services::LocalizedTextModule* xp = _xpValue.Get())
        xp->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            int next = 0;
            const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
            auto products = storage::SaveGroup<storage::SaveProductMembers>();
            // The XP shown is that of the level about to be bought. At saved level 3 it asks for
            // level 4, the same level AddLevel looks up after the purchase, so the promise and the
            // reward agree.
            if (self && gameSettings && products)
                next = gameSettings->GetXPForToolLevel(products->GetLevel(self->_type) + 1);
            return FormatOrRaw(Culture(culture), text, "Upgrade XP",
                               {Format(CultureInfo::Invariant(), "+{0}", next)});
        });
    if (services::LocalizedTextModule* description = _description.Get())
        description->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            const settings::IUpgradeDescriptor* descriptor = self ? self->_upgradeDescriptor : nullptr;
            if (!descriptor) return text;
            // At the last level there is no next value to compare with, so the maximum text
            // replaces the description before GetValue is asked for a level beyond the end.
            if (descriptor->CurrentLevel() >= descriptor->MaxLevel()) return MaxText(Localized(kMaxKey));
            float bonus = 0;
            // The backpack bonus applies to the player's bag alone and is added to both numbers,
            // so the difference shown is still that of the upgrade. With a bonus of 5 and level
            // values of 10 and 12, the text gets 15 and 17.
            if (self->_type == UpgradeType::PlayerBagCapacity)
                if (auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>())
                    bonus = static_cast<float>(backpacks->CalculateFullBackpackBonus());
            return UpgradeDescription(Culture(culture), text, bonus + descriptor->GetCurrentLevelValue(),
                                      bonus + descriptor->GetValue(descriptor->CurrentLevel() + 1));
        });
}

void UpgradeElement::UpdateShade() {
    // Level 0 means not yet unlocked, and a mission can lock a type at a higher level as well. A
    // row without a descriptor is shown unshaded. OnLoaded uses the same two conditions when it
    // orders the rows, so a change here belongs there too.
    const bool locked = _upgradeDescriptor &&
                        (_upgradeDescriptor->CurrentLevel() == 0 || _upgradeDescriptor->IsLockedByMission());
    SetIsShadeEnable(locked);
}

void UpgradeElement::SetIsShadeEnable(bool value) {
    _isShadeEnable = value;
    if (GameObject* shade = _shade.Get()) shade->SetActive(value);
}

// Called on binding and after each applied upgrade, so the tutorial look goes away once the save
// names another type. The tutorial branch sets colours only; the pulse itself is started by
// Initialize.
void UpgradeElement::UpdateBack() {
    if (!IsTutorialType()) {
        StopTutorialZoom();
        if (Transform* zoom = _tutorialZoom.Get()) zoom->gameObject()->SetActive(false);
        if (_back) _back->SetColor(_backColor);
        if (_front) _front->SetColor(_frontColor);
    } else {
        if (_back) _back->SetColor(_tutorialBackColor);
        if (_front) _front->SetColor(_tutorialFrontColor);
    }
}

void UpgradeElement::UpdateButtons() {
    const settings::IUpgradeDescriptor* descriptor = _upgradeDescriptor;
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    GameObject* single = _resourceSetButtonModule ? _resourceSetButtonModule->gameObject() : nullptr;
    // Below the last level either the single price button or the pair is shown, and the disabled
    // button is hidden. At the last level, for example 10 of 10, or without a descriptor, both
    // kinds are hidden and the disabled button takes their place.
    if (descriptor && descriptor->CurrentLevel() < descriptor->MaxLevel()) {
        const settings::ResourceSet price = descriptor->GetNextLevelPrice();
        const int cost = UpgradeMoneyCost(price);
        if (_resourceSetButtonModule) _resourceSetButtonModule->Initialize({price}, Placement);
        // Two buttons need the settings to be present; the rule then weighs the video switch, its
        // maximum and the money cost of this level. As the cost changes with the level, a row can
        // change its layout after a purchase.
        const bool two = gameSettings && UsesTwoButtons(gameSettings->UpgradesForVideoEnable(),
                                                        gameSettings->UpgradesForVideoMax(), cost);
        if (GameObject* base = _twoButtonsBase.Get()) base->SetActive(two);
        if (single) single->SetActive(!two);
        if (two) {
            if (_currencyButtonModule2) _currencyButtonModule2->Init(0, cost, "");
            // The view gets the same currency and cost as the button it colours; if they differed,
            // the button could look affordable while the purchase falls short.
            if (_moneyButtonView2) _moneyButtonView2->Init(0, cost);
        }
        if (GameObject* disabled = _disabledButton.Get()) disabled->SetActive(false);
    } else {
        if (GameObject* base = _twoButtonsBase.Get()) base->SetActive(false);
        if (single) single->SetActive(false);
        if (GameObject* disabled = _disabledButton.Get()) disabled->SetActive(true);
    }
}

void UpgradeElement::UpdateView() {
    // Only these three texts have formatters that read the level or the XP. The name depends on
    // the type alone and is set in Initialize.
    for (const Ref<services::LocalizedTextModule>& text : {_levelText, _xpValue, _description})
        if (text) text->UpdateView(true);
}

bool UpgradeElement::ShowsTwoButtons() const {
    // This and the two queries below report the flag UpdateButtons set on the object itself, so
    // they give the right layout even while a parent is inactive.
    return _twoButtonsBase && _twoButtonsBase->ActiveSelf();
}

bool UpgradeElement::ShowsSingleButton() const {
    return _resourceSetButtonModule && _resourceSetButtonModule->gameObject()->ActiveSelf();
}

bool UpgradeElement::ShowsDisabledButton() const {
    return _disabledButton && _disabledButton->ActiveSelf();
}

std::string UpgradeElement::LevelText() const {
    return _levelText ? _levelText->GetText() : std::string();
}

std::string UpgradeElement::DescriptionText() const {
    return _description ? _description->GetText() : std::string();
}

std::string UpgradeElement::XpText() const {
    return _xpValue ? _xpValue->GetText() : std::string();
}

void UpgradeElement::OnPaidPurchase() {
    HideAllHints();
    Ref<UpgradeElement> self(this);
    // Shared by the path with the interstitial and the one without it, so the feedback and the
    // level are the same in both.
    auto granted = [self] {
        if (!self) return;
        if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
            feedbacks->PlaySpendResource(settings::ResourceType::Money);
        self->AddLevelAndUpdateButtons();
    };
    if (const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance()) {
        // The level is granted whatever the impression result says, because the price was taken
        // before the button reported success. The button must not charge again for this level in
        // the callback.
        ads->ShowInterstitial(kInterstitialPlacement,
                              [granted](const services::IAdsImpressionResult&) { granted(); });
        return;
    }
    // The price is already paid: without an ads service the level comes at once.
    granted();
}

void UpgradeElement::OnTicketAdUseCompleted(bool /*isTicket*/, bool isWatched) {
    // An advert that was not watched to its end gives nothing. Otherwise the level comes at once:
    // this way of paying takes no resources and shows no interstitial.
    if (!isWatched) return;
    HideAllHints();
    AddLevelAndUpdateButtons();
}

// Raises the level in the save, credits the XP, launches the flying number and refreshes the
// texts. It takes no payment, so callers must have settled the price first. Without the product
// group, or with type None, nothing changes.
void UpgradeElement::AddLevel() {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    if (!products || _type == UpgradeType::None) return;
    const UpgradeType type = _upgradeDescriptor ? _upgradeDescriptor->UpgradeType() : _type;
    const int newLevel = products->AddLevel(type);
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // The level is read after it was raised, so the XP belongs to the new level: going from 3 to 4
    // pays the amount set for level 4.
    const int xp = gameSettings ? gameSettings->GetXPForToolLevel(products->GetLevel(type)) : 0;
    if (experience) {
        // XP from the tutorial's upgrade goes to a separate counter. With 20 tutorial XP and a
        // gain of 15 that counter becomes 35, and the ordinary XP stays as it was.
        if (experience->TutorialUpgradeType() == type)
            experience->SetTutorialXP(experience->TutorialXP() + xp);
        else
            experience->SetXP(experience->XP() + xp);
    }
    if (screens::ChangeFlyingCounterFactory::Instance()) {
        Transform* parent = nullptr;
        // Climbs from the row to the nearest ancestor that carries the UpgradeScreen and hangs the
        // number there. A row used outside such a screen becomes the parent itself.
        for (Transform* at = GetTransform().Parent(); at && !parent; at = at->Parent())
            if (at->gameObject()->GetComponent<UpgradeScreen>()) parent = at;
        if (!parent) parent = &GetTransform();
        const Vector3 from = (_icon ? _icon->GetTransform().Position() : GetTransform().Position()) +
                             Vector3{0, kFlyingNumberRise, 0};
        screens::ChangeFlyingCounter::Create(static_cast<float>(newLevel), from, parent,
                                             std::string(kLevelFormat), true);
    }
    UpdateView();
}

// The level must rise before the buttons are updated, since the next price or the disabled button
// follows from it. LevelAdded comes last, so listeners find the row already in its new state.
void UpgradeElement::AddLevelAndUpdateButtons() {
    AddLevel();
    UpdateButtons();
    if (_upgradeDescriptor) LevelAdded.Invoke(*this, _upgradeDescriptor->CurrentLevel());
}

void UpgradeElement::OnResourceNotEnough(settings::ResourceType type, int count) {
    HideAllHints();
    Ref<UpgradeElement> self(this);
    // Only this kind of flow reports when its window appears and goes. Its two callbacks are
    // passed on as row events, which the screen uses to hide and restore its content; with another
    // handler the plain call is made and the content stays in place.
    if (auto* flow = dynamic_cast<worldui::NotEnoughFlow*>(settings::NotEnough::Current())) {
        flow->Something(
            type, count,
            [self](bool flag) {
                if (self) self->NotEnoughShown.Invoke(self.Get(), flag);
            },
            [self](bool flag) {
                if (self) self->NotEnoughHid.Invoke(self.Get(), flag);
            },
            kNotEnoughSource, {});
        return;
    }
    settings::NotEnough::Something(type, count, kNotEnoughSource, {});
}

void UpgradeElement::OnMoneyNotEnough(int missing) {
    HideAllHints();
    settings::NotEnough::Something(settings::ResourceType::Money, missing, kNotEnoughSource, {});
}

void UpgradeElement::ShowTutorialTip() {
    missions::TutorialController* tutorial = missions::TutorialController::Current();
    if (!tutorial) return;
    // Earlier hints are cleared before the hand is fetched and shown, since HideAll afterwards
    // would remove the new one too.
    tutorial->HideAll();
    missions::ClickTutorial* hand = tutorial->GetClickTutorial();
    if (!hand) return;
    Transform* target = nullptr;
    // The hand points at the button the player can see. If the single price button is not active
    // in the hierarchy, the row is taken to show the pair, and the money button becomes the
    // target.
    if (_resourceSetButtonModule && _resourceSetButtonModule->gameObject()->ActiveInHierarchy())
        target = &_resourceSetButtonModule->GetTransform();
    else if (_currencyButtonModule2)
        target = &_currencyButtonModule2->GetTransform();
    if (target)
        missions::ClickTutorialExtensions::ShowBindedToUiObject(*hand, target, Vector3(0, -40, 0), 0.0f);
}

// ---- screen ----

void UpgradeScreen::Awake() {
    UIScreen::Awake();
    SetUnloadUnusedAssetsAfterClose(false);
    if (_closeButton)
        _connections.push_back(_closeButton->onClick.Connect([this] { OnCloseButtonClicked(); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] { OnTouchBlockerClicked(); }));
}

// The rows must exist before the layout is rebuilt, and the panel is put in its starting state
// before the fade-in begins. Scrolling waits for a later frame in its own routine.
void UpgradeScreen::OnLoaded(UpgradeScreenParameters parameters) {
    _parameters = parameters;
    UIScreen::OnLoaded(parameters);
    settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    const std::vector<UpgradeType> order =
        UpgradeDisplayOrder(_parameters.Upgrades, [gameSettings](UpgradeType type) {
            if (!gameSettings) return false;
            settings::IUpgradeDescriptor& descriptor = gameSettings->GetUpgradeDescriptor(type, "");
            return descriptor.CurrentLevel() == 0 || descriptor.IsLockedByMission();
        });
    for (UpgradeType type : order) {
        UpgradeElement* row = UpgradeElement::Create(type);
        if (!row) continue;
        _rowConnections.push_back(
            row->NotEnoughShown.Connect([this](UpgradeElement* r, bool flag) { OnNotEnoughShown(r, flag); }));
        _rowConnections.push_back(
            row->NotEnoughHid.Connect([this](UpgradeElement* r, bool flag) { OnNotEnoughHid(r, flag); }));
        _elements.emplace_back(row);
    }
    UpdateLockedViews();
    ForceRebuildLayoutImmediate();
    if (_timerRewardedButton)
        _timerRewardedButton->Initialize(this, kRewardAdsPlacement, kRewardTicketPlacement,
                                         kRewardSourcePlacement);
    // One upgrade can lift the lock of another type, so the shades of the whole list are checked
    // after each, not just that of the row that was bought.
    if (auto products = storage::SaveGroup<storage::SaveProductMembers>())
        _upgradeApplied = products->UpgradeApplied.Connect([this](UpgradeType) { UpdateLockedViews(); });
    AnimateInPreparation();
    AnimateIn({});
    StartRoutine(ScrollToTutorialElement());
}

UpgradeElement* UpgradeScreen::ElementOf(settings::UpgradeType type) const {
    for (const Ref<UpgradeElement>& row : _elements)
        if (row && row->Type() == type) return row.Get();
    return nullptr;
}

void UpgradeScreen::UpdateLockedViews() {
    for (const Ref<UpgradeElement>& row : _elements)
        if (row) row->UpdateShade();
}

int UpgradeScreen::GetRewardButtonValue() {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    // Without settings the button's built-in amount is used. A missing product group counts as
    // zero earlier uses, which gives the reward of the first step.
    if (!gameSettings) return ui::TimerRewardedButton::kDefaultMoneyAmount;
    return UpgradeRewardValue(gameSettings->UpgradeScreenMoneyAmount(),
                              gameSettings->UpgradeScreenMoneyProgressionStep(),
                              gameSettings->UpgradeScreenMoneyProgressionPeriod(),
                              products ? products->UpgradeScreenMoneyRewardUseCount() : 0);
}

Routine UpgradeScreen::ScrollToTutorialElement() {
    // The new rows and the content get a frame to take their sizes, which GetScrollPosition needs
    // for its limit.
    co_await NextFrame{};
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    const UpgradeType tutorial = experience ? experience->TutorialUpgradeType() : UpgradeType::None;
    // Without a tutorial upgrade the list goes to its first row and no hand is shown.
    if (tutorial == UpgradeType::None) {
        if (!_elements.empty() && _elements.front()) ScrollToElement(_elements.front()->Type());
        co_return;
    }
    ScrollToElement(tutorial);
    co_await WaitForSeconds{kTipDelay};
    // The group is fetched again after the delay, because the save may have changed in the
    // meantime.
    experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    if (!experience || experience->IsUpgradeTipTutorialWasShown()) co_return;
    // The flag is set only when a row of the tutorial type is in the list; if this screen was
    // opened without that type, the tip is kept for a later opening.
    if (UpgradeElement* row = ElementOf(tutorial)) {
        row->ShowTutorialTip();
        experience->SetIsUpgradeTipTutorialWasShown(true);
    }
}

float UpgradeScreen::GetScrollPosition(settings::UpgradeType type) const {
    int index = -1;
    for (std::size_t i = 0; i < _elements.size(); ++i)
        if (_elements[i] && _elements[i]->Type() == type) {
            index = static_cast<int>(i);
            break;
        }
    // Rows are taken to be evenly spaced. With a pitch of 200 the fifth row, index 4, lies at 800;
    // if the content is 1500 high and the viewport 900, the limit is 600 and 600 is returned. An
    // unknown type keeps index -1, gives a negative offset and ends at 0.
    const float y = _rowPitch * static_cast<float>(index);
    if (y < 0) return 0;
    float limit = y;
    if (_scroll && _scroll->Content()) {
        const float content = _scroll->Content()->Size().y;
        RectTransform* viewport = _scroll->Viewport();
        const float view = viewport ? viewport->Size().y : 0;
        limit = content - view;
    }
    return y > limit ? limit : y;
}

void UpgradeScreen::ScrollToElement(settings::UpgradeType type) {
    if (!_scroll || !_scroll->Content()) return;
    // Leftover inertia would carry the list away from the position set below.
    _scroll->StopMovement();
    RectTransform* content = _scroll->Content();
    content->SetAnchoredPosition({content->AnchoredPosition().x, GetScrollPosition(type)});
}

// Puts the panel away while the window for missing resources is up, without closing the screen.
// The scroll offset is saved here so that ShowScreenContent can return to the same row.
void UpgradeScreen::HideScreenContent() {
    _contentHidden = true;
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    if (_scroll) {
        if (_scroll->Content()) _scrollContentOffset = _scroll->Content()->AnchoredPosition();
        _scroll->SetVertical(false);
    }
    AnimateOut({});
}

void UpgradeScreen::ShowScreenContent() {
    _contentHidden = false;
    if (_scroll && _scroll->Content()) _scroll->Content()->SetAnchoredPosition(_scrollContentOffset);
    Ref<UpgradeScreen> self(this);
    // Scrolling and the touch blocker come back only after the fade-in has finished, so a tap
    // during the animation cannot close the screen. If the screen has begun to close by then,
    // AnimateIn drops this callback.
    AnimateIn([self] {
        if (!self) return;
        if (self->_scroll) self->_scroll->SetVertical(true);
        if (self->_touchBlocker) self->_touchBlocker->SetInteractable(true);
    });
}

void UpgradeScreen::OnNotEnoughShown(UpgradeElement*, bool flag) {
    // The flag comes from the flow; when it is false the content is left alone, and OnNotEnoughHid
    // treats its own flag in the same way.
    if (flag) HideScreenContent();
}

void UpgradeScreen::OnNotEnoughHid(UpgradeElement*, bool flag) {
    if (flag) ShowScreenContent();
}

void UpgradeScreen::AnimateInPreparation() {
    PreparePanel(_shade.Get(), _canvasGroup.Get());
}

void UpgradeScreen::AnimateIn(std::function<void()> callback) {
    Ref<UpgradeScreen> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), kShadeAlpha, kOpenTime, [self, callback] {
        // A fade-in that ends after Close has begun must not make the screen interactable again.
        if (!self || self->_closing) return;
        self->SetInteractable(true);
        if (callback) callback();
    });
}

void UpgradeScreen::AnimateOut(std::function<void()> callback) {
    HideAllHints();
    // Running tweens of this screen are killed before ClosePanel starts new ones, so a
    // half-finished opening does not work against the closing. In the opposite order the closing
    // tweens would be killed as well.
    Tweening::Kill(this);
    SetInteractable(false);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kOpenTime, std::move(callback));
}

void UpgradeScreen::OnTouchBlockerClicked() {
    // Switched off before Close, so that further taps on the blocker do not start the closing
    // again.
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    Close();
}

void UpgradeScreen::Close(ui::NoValue result) {
    // Lock updates stop as soon as closing starts, as the rows are about to go.
    _upgradeApplied.Disconnect();
    _closing = true;
    Ref<UpgradeScreen> self(this);
    AnimateOut([self, result] {
        // The base Close runs when the panel has faded out, and only if the screen still exists
        // and has a handle. The qualified name keeps this override from calling itself.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void UpgradeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    screens::itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

void UpgradeScreen::OnDestroy() {
    _connections.clear();
    // The handlers capture this, so they are dropped before the base class takes the screen down.
    _rowConnections.clear();
    _upgradeApplied.Disconnect();
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

// ---- descriptor collection ----

void UpgradeDescriptorCollection::Initialize(const std::vector<settings::UpgradeType>& upgrades) {
    // Only the first list of types counts; later calls are ignored, even with other types. Values
    // and levels stay 0 until UpdateValues or an upgrade event refreshes them.
    if (_initialized) return;
    _initialized = true;
    _upgrades = upgrades;
    settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    for (UpgradeType type : upgrades) {
        _descriptors[type] = gameSettings ? &gameSettings->GetUpgradeDescriptor(type, "") : nullptr;
        _values[type] = 0;
        _levels[type] = 0;
    }
}

void UpgradeDescriptorCollection::Subscribe() {
    for (auto& [type, descriptor] : _descriptors)
        if (descriptor)
            _updaters[type] = descriptor->UpgradeApplied().Connect([this, type = type] { Refresh(type); });
}

void UpgradeDescriptorCollection::Unsubscribe() {
    _updaters.clear();
}

void UpgradeDescriptorCollection::UpdateValues() {
    for (UpgradeType type : _upgrades) Refresh(type);
}

void UpgradeDescriptorCollection::Refresh(settings::UpgradeType type) {
    auto it = _descriptors.find(type);
    // Types outside the list and those without a descriptor are passed over; the latter keep level
    // 0.
    if (it == _descriptors.end() || !it->second) return;
    _values[type] = it->second->GetCurrentLevelValue();
    _levels[type] = it->second->CurrentLevel();
    _upgradesWasUnlocked =
        std::all_of(_levels.begin(), _levels.end(), [](const auto& entry) { return entry.second >= 1; });
    if (_upgradesWasUnlocked) UpgradesUnlocked.Invoke();
}

float UpgradeDescriptorCollection::GetValue(settings::UpgradeType type) const {
    // Reads the cache and not the descriptor, so the answer is as fresh as the last Refresh. An
    // unknown type gives 0, as it does in GetLevel.
    auto it = _values.find(type);
    return it == _values.end() ? 0.0f : it->second;
}

int UpgradeDescriptorCollection::GetLevel(settings::UpgradeType type) const {
    auto it = _levels.find(type);
    return it == _levels.end() ? 0 : it->second;
}

void UpgradeDescriptorCollection::ForEachUpgrade(
    const std::function<void(settings::UpgradeType)>& action) const {
    // Follows the order of the list given to Initialize, with duplicates if it had them.
    for (UpgradeType type : _upgrades) action(type);
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::CurrencyButtonView, "CurrencyButtonView");
WF_COMPONENT(wf::progression::UpgradeElement, "UpgradeElement");
WF_COMPONENT(wf::progression::UpgradeElementFactory, "UpgradeElementFactory");
WF_COMPONENT(wf::progression::UpgradeScreen, "UpgradeScreen");

// The explicit instantiation emits the factory base's members for this product here, so other
// translation units can link against them.
template class wf::scene::FactoryBase<wf::progression::UpgradeElementFactory,
                                      wf::progression::UpgradeElementFactory::Product>;
