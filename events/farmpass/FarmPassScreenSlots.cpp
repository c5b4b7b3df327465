/*
 * Builds and updates the parts of the pass screen: a stage with its rewards, the bonus chest, the
 * premium purchase cell, and the tab with its pattern. The stage, the chest and the cell all
 * change one shared FarmPassSeason record, which must outlive them. A stage claim marks the record
 * and then hands out the reward, while the chest adds its resources first and marks the record
 * before the loot screen opens. The chest refreshes whenever the missions manager reports new
 * points. The premium cell waits for a successful store result, records it and then notifies its
 * handler.
 */
#include "events/farmpass/FarmPassScreenSlots.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/lark/StringExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "events/farmpass/PassMissionsManager.h"
#include "screens/loot/LootScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "settings/RewardChestsSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/purchase/IPurchaseFulfilment.h"
#include "store/purchase/IapService.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/palette/Palette.h"

namespace wf::events {

namespace {

constexpr const char* kPlayerStorage = "PlayerStorage";
constexpr const char* kRewardsTitleKey = "season_rewards_key";

// Works for any graphic type with SetColor. An unassigned reference is skipped, so a layout may
// leave out some of the painted parts.
template <class T>
void Paint(const Ref<T>& graphic, const settings::SettingsColor32& color) {
    if (graphic) graphic->SetColor(color.ToColor());
}

// The key itself while the texts are not ready: the chest is still given and shown.
std::string Localized(const std::string& key) {
    // Both the service lookup and the text lookup sit inside the try, so an exception from either
    // ends in the key and a warning instead of stopping the claim halfway.
    try {
        services::LocalizationService& texts = services::LocalizationService::Instance();
        return texts.HasLocalizedString(key) ? texts.GetLocalizedString(key) : key;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("FarmPassScreenBonusSlot: ") + e.what() + " The title shows its key.");
        return key;
    }
}

}  // namespace

// ---- the reward button ----

// ---- a stage ----

void FarmPassScreenSlot::Initialize(int index, const std::string& seasonID,
                                    const settings::PremiumPassEntry& data, storage::FarmPassSeason& season,
                                    bool isReached, const settings::FarmPassScreenData* skinData) {
    _isReached = isReached;
    _index = index;
    if (_numberSlot) {
        // The inactive colours are set before the active or inactive look is chosen at the end of
        // this method, so that choice already sees the skin.
        if (skinData) {
            const Color back = skinData->RewardsSlotLevelFillColor().ToColor();
            const Color stroke = skinData->RewardsSlotLevelOutlineColor().ToColor();
            _numberSlot->SetInactiveColors(back, stroke);
        }
        // Stage indexes start at 0 and the label at 1: index 0 shows 1, index 29 shows 30.
        _numberSlot->SetCounter(index + 1);
    }
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Stands in for the default cell when the settings are not loaded. defaultCell can refer to
    // this local, so it must stay in scope until the loop is done.
    const settings::PremiumPassEntryCell fallback;
    const settings::PremiumPassEntryCell& defaultCell = settings ? settings->FarmPassDefaultCell() : fallback;
    storage::FarmPassSeason* record = &season;
    for (int idx = 0; idx < static_cast<int>(_buttons.size()); ++idx) {
        FarmPassScreenSlotButton* button = _buttons[idx].Get();
        if (!button) continue;
        // Button 0 is the free reward and opens once the stage is reached; button 1 is the premium
        // one and also needs the purchase. On a reached stage without premium, button 0 is
        // available and button 1 is not.
        const bool available = idx == 1 ? isReached && season.IsPremiumPurchased() : isReached;
        std::optional<PassScreenSlotButton::SlotButtonColorScheme> scheme;
        // Only the premium button gets colours from the skin. The free one is passed an empty
        // scheme.
        if (idx == 1 && skinData) {
            PassScreenSlotButton::SlotButtonColorScheme colors;
            colors.topColor0 = colors.topColor1 = skinData->RewardsSlotButtonFillColor().ToColor();
            colors.sideColor0 = skinData->RewardsSlotButtonSideColor().ToColor();
            colors.glowColor = Color(0, 0, 0, 0);
            scheme = colors;
        }
        const bool taken = season.IsRewardTaken(index, idx);
        button->LinkSeason(&season);
        const settings::PremiumPassEntryCell* cell = data.GetCell(idx);
        // Holds a raw pointer to the season but its own copy of the id, so the record must still
        // exist when the button is pressed. The record is marked before the reward is handed out,
        // and the analytics event comes last with the stage counted from 1.
        auto takeReward = [record, seasonID](PassScreenSlotButton& pressed) {
            record->TakeReward(pressed.Index(), pressed.RewardIndex());
            PassScreenSlotButton::GetReward(pressed);
            services::AnalyticsHelper::SeasonGetRewards(seasonID, pressed.Index() + 1, pressed.RewardIndex(),
                                                        FarmPassScreenSlotButton::RewardEventName);
        };
        // A stage with no cell for this position falls back to the default cell, which is also
        // passed separately as the last argument.
        button->Initialize(cell ? *cell : defaultCell, index, idx, available, isReached, idx == 1, taken,
                           takeReward, scheme, defaultCell);
        // Passes a button's claim on to whoever listens to the stage. The listener is looked up at
        // the time of the claim, so it may be set after Initialize.
        button->RewardClaimed.Subscribe([this](PassScreenSlotButton&) {
            if (_claimed) _claimed();
        });
    }
    // A stage that is already reached when built shows its number as active at once. The animated
    // form is kept for SetAsReached, when the player sees the stage being reached.
    if (isReached)
        SetNumberSlotActiveImmediate();
    else if (_numberSlot)
        _numberSlot->SetInactive();
}

// Returns null for an index out of range as well as for an empty entry, so callers need a single
// test.
FarmPassScreenSlotButton* FarmPassScreenSlot::GetButton(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(_buttons.size())) return nullptr;
    return _buttons[idx].Get();
}

// Moves a stage to reached once; later calls return at the first line, so the animation is not
// replayed. The free button is unlocked in any case, the premium one only if premium is already
// bought. A later purchase goes through UnlockPremiumButtons instead.
void FarmPassScreenSlot::SetAsReached(const storage::FarmPassSeason& season) {
    if (_isReached) return;
    _isReached = true;
    for (const Ref<FarmPassScreenSlotButton>& button : _buttons) {
        if (!button) continue;
        button->SetIsReached(true);
        button->PlayClaimAnimation();
    }
    UnlockButton(0);
    if (season.IsPremiumPurchased()) UnlockButton(1);
    SetNumberSlotActive();
}

// Only a locked button changes. One that is already active or claimed keeps its state, so a
// claimed reward cannot be opened again from here.
void FarmPassScreenSlot::UnlockButton(int idx) {
    FarmPassScreenSlotButton* button = GetButton(idx);
    if (button && button->State() == SlotButtonState::Locked) button->SetState(SlotButtonState::Active);
}

// Claimed buttons are left out, which lets the remaining ones bounce in step.
void FarmPassScreenSlot::SyncBounceAnimations() {
    for (const Ref<FarmPassScreenSlotButton>& button : _buttons)
        if (button && button->State() != SlotButtonState::Claimed) button->SyncBounceAnimation();
}

// Picks buttons by their own premium flag, not by position. Whether the stage is reached is not
// tested here, so an unreached stage passes the call on to its button as well.
void FarmPassScreenSlot::UnlockPremiumButtons(float delay, float duration) {
    for (const Ref<FarmPassScreenSlotButton>& button : _buttons)
        if (button && button->IsPremium()) button->Unlock(delay, duration);
}

void FarmPassScreenSlot::UnlockPremiumButtonsImmediate() {
    for (const Ref<FarmPassScreenSlotButton>& button : _buttons)
        if (button && button->IsPremium()) button->UnlockImmediate();
}

void FarmPassScreenSlot::SetNumberSlotActive() {
    if (_numberSlot) PlayNumberSlotActive(*_numberSlot);
}

void FarmPassScreenSlot::SetNumberSlotActiveImmediate() {
    if (_numberSlot) ShowNumberSlotActive(*_numberSlot);
}

// Stops the buttons' tweens through the buttons themselves, and the number's tweens by the id made
// from its transform.
void FarmPassScreenSlot::KillTweens() {
    for (const Ref<FarmPassScreenSlotButton>& button : _buttons)
        if (button) button->KillTweens();
    if (_numberSlot) Tweening::Kill(TweenId(&_numberSlot->GetTransform()));
}

// ---- the bonus chest ----

void FarmPassScreenBonusSlot::Awake() {
    // The click is wired before Initialize has supplied a season. A press that early does nothing,
    // because TryTakeReward returns when no reward is available.
    if (_button) _button->AddOnClick([this] { TryTakeReward(); });
}

// The progress callback captures a bare this, so it has to be disconnected before the component is
// gone. The icon tween is stopped for the same reason: it works on a transform about to be
// destroyed.
void FarmPassScreenBonusSlot::OnDestroy() {
    if (_rewardIcon) Tweening::Kill(TweenId(&_rewardIcon->GetTransform()));
    _progress.Disconnect();
}

void FarmPassScreenBonusSlot::Initialize(const settings::FarmPassSet& settings,
                                         storage::FarmPassSeason& season,
                                         const settings::FarmPassScreenData* skinData) {
    _settings = &settings;
    _season = &season;
    if (skinData) {
        Paint(_outline0, skinData->OutlineColor0());
        Paint(_headerOutline0, skinData->OutlineColor0());
        Paint(_outline1, skinData->OutlineColor1());
        Paint(_headerOutline1, skinData->OutlineColor1());
        Paint(_fill, skinData->MissionViewFillColor());
        Paint(_headerFill, skinData->MissionViewFillColor());
        Paint(_progressBarBack, skinData->MissionViewProgressBackColor());
        if (_resourceIcon && !skinData->ResourceIcon().empty())
            _resourceIcon->SetSprite(Sprite::Named(skinData->ResourceIcon()));
    }
    // Must follow the assignment of _settings and _season above, since UpdateProgress returns
    // early while either is null.
    UpdateProgress(true);
    if (_description) {
        const int days = settings.Days();
        const int points = settings.BonusRewardPoints();
        // The two numbers are captured by value, so the text can be formatted again later without
        // going back to the settings. Days fills the first placeholder and the bonus points the
        // second.
        _description->SetFormatter([days, points](services::CultureRef, const std::string& text) {
            return Format(text, days, points);
        });
    }
    // The old connection is dropped first, so a repeated Initialize does not leave two callbacks,
    // and none remains if there is no manager this time.
    _progress.Disconnect();
    if (PassMissionsManager* manager = PassMissionsManager::Instance())
        _progress = manager->PassProgressChanged().Connect([this](int) { UpdateProgress(false); });
}

void FarmPassScreenBonusSlot::UpdateProgress(bool immediate) {
    if (!_settings || !_season) return;
    const int maximum = _settings->BonusRewardPoints();
    const int entries = _settings->Days();
    // The stage being worked towards, capped at the number of entries. With 30 entries, 28
    // unlocked stages give 29 and the chest bar stays at 0; 29 or 30 unlocked both give 30, and
    // the bar starts to count.
    const int next = std::min(_season->StagesUnlocked(_settings->PointsForReward()) + 1, entries);
    int shown = 0;
    _isRewardAvailable = false;
    if (next >= entries) {
        const int relative = _season->GetBonusRewardRelativePoints(*_settings);
        // The bar is capped while availability uses the uncapped value. With a maximum of 500, 620
        // points show as 500 and open the chest; 320 points show as 320 and keep it closed.
        shown = std::min(relative, maximum);
        _isRewardAvailable = relative >= maximum;
        UpdateRewardAnimation();
    }
    if (_progressBar) {
        if (immediate)
            _progressBar->Set(shown, maximum);
        else {
            // The maximum is set before the value, so the new value is measured against the right
            // range.
            _progressBar->SetMaxValue(maximum);
            _progressBar->SetNumberedValue(shown);
        }
    }
    if (_button) _button->SetInteractable(_isRewardAvailable);
}

void FarmPassScreenBonusSlot::UpdateRewardAnimation() {
    if (!_rewardIcon) return;
    Transform& icon = _rewardIcon->GetTransform();
    // Clears the previous tween before starting another, because repeated progress updates would
    // otherwise pile up tweens on the same scale.
    Tweening::Kill(TweenId(&icon));
    // An available chest bounces until this method runs again. Otherwise the icon is eased back to
    // scale 1, since stopping a bounce midway can leave it at another size.
    if (_isRewardAvailable)
        ui::TweenPresetExtensions::DOBounceInfinite(icon, 0.07f, 0.2f);
    else
        DOScale(icon, 1.0f, 0.2f).SetUpdate(true).SetId(TweenId(&icon));
}

// Grants the chest, marks it as taken, then shows the loot screen. The first test makes a second
// press harmless, as the flag is cleared before the screen opens.
void FarmPassScreenBonusSlot::TryTakeReward() {
    if (!_isRewardAvailable || !_settings || !_season) return;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::RewardChest* chest =
        settings ? settings->RewardChests().GetChest(_settings->BonusChestID()) : nullptr;
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!chest)
        Debug::LogError("FarmPassScreenBonusSlot: the bonus chest '" + _settings->BonusChestID() +
                        "' is not in the settings; the bonus gives nothing.");
    // Collected once and used for both the grant and the loot screen, so the player is shown
    // exactly what was added.
    std::vector<std::pair<settings::ResourceType, int>> content;
    if (chest && save)
        for (const auto& entry : chest->GetContent(save->GetKnownResources())) content.push_back(entry);
    if (save)
        for (const auto& [type, count] : content)
            save->AddResource(kPlayerStorage, type, count, Placement, true);
    // Counted with the grant, not when the loot screen closes: a save written while the loot screen shows
    // (the game sent to the background) already holds the resources, and a game ended there must not
    // offer the same chest again.
    _season->TakeBonusReward();
    _isRewardAvailable = false;
    if (_progressBar) _progressBar->Set(0);
    if (_button) _button->SetInteractable(false);

    caves::LootScreenParameters parameters;
    const ui::Palette* palette = ui::Palette::Instance();
    parameters.Title = lark::ColorizeRich(Localized(kRewardsTitleKey),
                                          palette ? palette->LootYellow : ui::Palette().LootYellow);
    parameters.Resources = content;
    // The loot screen may close after this component has been destroyed. The callback therefore
    // holds a reference it can test, instead of a bare this.
    Ref<FarmPassScreenBonusSlot> self(this);
    auto closed = [self] {
        if (!self) return;
        if (self->_taken) self->_taken();
        // Reads the points again after the claim. If enough are left over for another chest, the
        // button and the bounce come back at once.
        self->UpdateProgress(false);
    };
    // An assigned loot screen takes precedence; otherwise a temporary opener shows the standard
    // one. Both receive the same closing callback.
    if (_lootScreen)
        _lootScreen->Show(parameters, closed);
    else
        screens::LootScreenOpener().Show(parameters, closed);
    // Sent right after the loot screen is asked to show, not when it closes. The stage is the
    // number unlocked, and the reward index is reported as 0.
    services::AnalyticsHelper::SeasonGetRewards(_settings->PassID(),
                                                _season->StagesUnlocked(_settings->PointsForReward()), 0,
                                                FarmPassScreenSlotButton::RewardEventName);
}

// ---- the premium cell ----

void FarmPassStatusCell::Awake() {
    if (!_iapButton) return;
    _purchase = _iapButton->PurchaseCompleted.Subscribe(
        [this](store::PurchaseProductButtonModule&, const store::PurchaseProductResult& result) {
            OnPurchaseCompleted(result);
        });
    // Hidden until Initialize supplies a product. Awake has to run before Initialize, or it would
    // hide a button that was just shown.
    _iapButton->GetGameObject().SetActive(false);
}

void FarmPassStatusCell::OnDestroy() {
    // An id of 0 means there was nothing to unsubscribe, which is the case when Awake found no
    // button.
    if (_iapButton && _purchase) _iapButton->PurchaseCompleted.Unsubscribe(_purchase);
    _purchase = 0;
}

void FarmPassStatusCell::Initialize(FarmPassStatusCellHandler* passHandler, const std::string& passProductID,
                                    const std::string&) {
    _handler = passHandler;
    // A blank product id leaves the button hidden, as there is nothing to sell.
    if (settings::IsBlankName(passProductID)) return;
    SetProductId(passProductID);
    const storage::FarmPassSeason* season = passHandler ? passHandler->Season() : nullptr;
    // The button shows unless the season is known to be premium already. With no season available
    // it shows too.
    if (_iapButton) _iapButton->GetGameObject().SetActive(!season || !season->IsPremiumPurchased());
}

// Failed or cancelled purchases end at the first line and leave the button in place. The product's
// content is opened before the pass itself is switched to premium, and a missing fulfilment object
// does not hold back the premium status.
void FarmPassStatusCell::OnPurchaseCompleted(const store::PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    if (store::IPurchaseFulfilment* fulfilment = store::IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, store::IapOperationType::Purchase);
    GiveReward();
}

// The button is hidden first, even without a handler. The record is updated before the handler is
// told, so a handler that reads the season on this call finds premium already set.
void FarmPassStatusCell::GiveReward() {
    if (_iapButton) _iapButton->GetGameObject().SetActive(false);
    if (!_handler) return;
    if (storage::FarmPassSeason* season = _handler->Season())
        season->PremiumPurchased(_handler->SeasonID(), ProductId(), _handler->Placement());
    _handler->PremiumStatusWasPurchased();
}

// ---- the tab and the pattern ----

void FarmPassScreenTab::OnSelected() {
    TabButton::OnSelected();
    if (_pattern) _pattern->GetGameObject().SetActive(true);
}

void FarmPassScreenTab::OnDeselected() {
    TabButton::OnDeselected();
    if (_pattern) _pattern->GetGameObject().SetActive(false);
}

void FarmPassScreenTab::SetPatternColor(Color color) {
    if (_pattern) _pattern->SetColor(color);
}

// Keeps the pattern as wide as the parent whenever the layout changes. Only the horizontal size is
// touched, so the height stays as designed.
void FarmPassScreenPatternLayout::OnRectTransformDimensionsChange() {
    if (!_pattern || !_parent) return;
    _pattern->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _parent->Size().x);
}

}  // namespace wf::events

// The registered names are plain strings, separate from the class names. Renaming a class does not
// change the name it is registered under.
WF_COMPONENT(wf::events::FarmPassScreenSlotButton, "FarmPassScreenSlotButton");
WF_COMPONENT(wf::events::FarmPassScreenSlot, "FarmPassScreenSlot");
WF_COMPONENT(wf::events::FarmPassScreenBonusSlot, "FarmPassScreenBonusSlot");
WF_COMPONENT(wf::events::FarmPassStatusCell, "FarmPassStatusCell");
WF_COMPONENT(wf::events::FarmPassScreenTab, "FarmPassScreenTab");
WF_COMPONENT(wf::events::FarmPassScreenPatternLayout, "FarmPassScreenPatternLayout");
