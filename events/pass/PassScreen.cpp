/*
 * Runs the battle pass screen: it builds one row of reward buttons for each entry of the set,
 * sells the paid tiers and lets the player pay for the next day. The season record is the shared
 * state that rows, status cells and the reached area are drawn from, so each change is written
 * there first and shown afterwards. A paid day goes from the unlock screen through OnUnlockResult
 * to the growing reached area and then to its row. A bought tier goes from its status cell into
 * the season, and the cell then tells the screen to unlock that column. Delayed callbacks hold
 * checked references, and closing the screen stops its running tweens by their ids.
 */
#include "events/pass/PassScreen.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "events/pass/PassUnlockScreen.h"
#include "services/ads/AdsBanner.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "store/purchase/IPurchaseFulfilment.h"
#include "store/purchase/IapService.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::events {

namespace {

constexpr float kFadeTime = 0.2f;

// Works for any graphic type with SetColor. An empty reference is skipped, so a layout may leave
// out any of the coloured parts.
template <class T>
void Paint(const Ref<T>& graphic, const settings::SettingsColor32& color) {
    if (graphic) graphic->SetColor(color.ToColor());
}

// The tween can outlive the rectangle, so both functions check a Ref on every step. The width is
// read anew each time, which leaves a width changed by the layout alone.
Tween SizeYTo(RectTransform& rect, float height, float duration) {
    Ref<RectTransform> ref(&rect);
    return Tweening::To([ref] { return ref ? ref->SizeDelta().y : 0.0f; },
                        [ref](float y) {
                            if (ref) ref->SetSizeDelta(Vector2(ref->SizeDelta().x, y));
                        },
                        height, duration);
}

}  // namespace

// ---- a row ----

void BattlePassScreenSlot::Initialize(int index, const std::string& seasonID,
                                      const settings::PremiumPassEntry& entry,
                                      storage::BattlePassSeason& season,
                                      const settings::PassScreenData* passScreenData) {
    // The index counts from zero and the days are a count: with 3 days unlocked, rows 0, 1 and 2
    // are reached and row 3 is not.
    const bool reached = index < season.DaysUnlocked();
    if (_slotNumberText) _slotNumberText->SetText(std::to_string(index + 1));
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // A named local, because the reference below may be bound to it and is used until the end of
    // the function.
    const settings::PremiumPassEntryCell fallback;
    const settings::PremiumPassEntryCell& defaultCell =
        settings ? settings->BattlePassDefaultCell() : fallback;
    // The press handler keeps this pointer after Initialize has returned, so the season has to
    // live longer than the row's buttons.
    storage::BattlePassSeason* record = &season;
    // Column 0 is the free tier, 1 the premium and 2 the super premium. With the day reached and
    // only premium bought, columns 0 and 1 are available and column 2 is not.
    for (int i = 0; i < static_cast<int>(_buttons.size()); ++i) {
        BattlePassScreenSlotButton* button = _buttons[i].Get();
        if (!button) continue;
        const settings::PremiumPassEntryCell* cell = entry.GetCell(i);
        const bool taken = season.IsRewardTaken(index, i);
        bool available = reached;
        if (i == 1) available = reached && season.IsPremiumPurchased();
        if (i == 2) available = reached && season.IsSuperPremiumPurchased();
        std::optional<PassScreenSlotButton::SlotButtonColorScheme> scheme;
        // Only the free column takes its colours from the pass data; the paid ones get no scheme.
        if (i == 0 && passScreenData) {
            PassScreenSlotButton::SlotButtonColorScheme colors;
            colors.sideColor0 = passScreenData->ButtonBackColor1().ToColor();
            colors.topColor0 = colors.topColor1 = passScreenData->ButtonBackColor2().ToColor();
            scheme = colors;
        }
        // Runs on a later press, so the season id is captured by value. The reward is marked as
        // taken in the season before it is handed out, and the tracking comes last because it
        // reads the event from the button. The day is tracked counting from one.
        auto takeReward = [record, seasonID](PassScreenSlotButton& pressed) {
            record->TakeReward(pressed.Index(), pressed.RewardIndex());
            PassScreenSlotButton::GetReward(pressed);
            services::AnalyticsHelper::SeasonGetRewards(seasonID, pressed.Index() + 1, pressed.RewardIndex(),
                                                        pressed.RewardReceivedAnalyticsEvent());
        };
        // Reached is passed beside available, so the button can tell a day that has not come from
        // a tier that is not bought. An entry without a cell for this column shows the default
        // cell.
        button->Initialize(cell ? *cell : defaultCell, index, i, available, reached, i != 0, taken,
                           takeReward, scheme, defaultCell);
    }
    if (reached) ColorReached(passScreenData);
}

void BattlePassScreenSlot::ColorReached(const settings::PassScreenData* passScreenData) {
    if (!passScreenData) return;
    Paint(_reachedLevelBack1, passScreenData->ReachedLevelBackColor1());
    Paint(_reachedLevelBack2, passScreenData->ReachedLevelBackColor2());
}

// Brings a row that was built as locked up to date once its day has been paid for. The paid
// columns open only if their tier is owned by now.
void BattlePassScreenSlot::SetAsReached(const storage::BattlePassSeason& season,
                                        const settings::PassScreenData* passScreenData) {
    ColorReached(passScreenData);
    UnlockButton(0);
    if (season.IsPremiumPurchased()) UnlockButton(1);
    if (season.IsSuperPremiumPurchased()) UnlockButton(2);
}

// Gives null for an index outside the row as well as for an empty place in it, so callers need
// just one check.
BattlePassScreenSlotButton* BattlePassScreenSlot::GetButton(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) return nullptr;
    return _buttons[index].Get();
}

// Only a locked button changes. One that is already active or in another state stays as it is, so
// repeated calls do no harm.
void BattlePassScreenSlot::UnlockButton(int index) {
    BattlePassScreenSlotButton* button = GetButton(index);
    if (button && button->State() == SlotButtonState::Locked) button->SetState(SlotButtonState::Active);
}

void BattlePassScreenSlot::KillTweens() {
    for (const Ref<BattlePassScreenSlotButton>& button : _buttons)
        if (button) button->KillTweens();
}

// ---- a status cell ----

void BattlePassStatusCell::Awake() {
    if (_iapButton) {
        // The handler holds a plain pointer to this cell; the token is kept so that OnDestroy can
        // remove it.
        _purchase = _iapButton->PurchaseCompleted.Subscribe(
            [this](store::PurchaseProductButtonModule&, const store::PurchaseProductResult& result) {
                OnPurchaseCompleted(result);
            });
        // Hidden until Initialize has found a product to sell and a tier that is not owned yet.
        _iapButton->GetGameObject().SetActive(false);
    }
}

// Without this a purchase that completes later would call into a destroyed cell. Zero means that
// there is no subscription.
void BattlePassStatusCell::OnDestroy() {
    if (_iapButton && _purchase) _iapButton->PurchaseCompleted.Unsubscribe(_purchase);
    _purchase = 0;
}

void BattlePassStatusCell::Initialize(BattlePassStatusCellHandler* handler, bool isSuperPremium,
                                      const std::string& productId, const std::string& nameKey) {
    _passHandler = handler;
    _isSuperPremium = isSuperPremium;
    if (_statusInfo) _statusInfo->SetKey(nameKey);
    // A tier without a product shows its name only: the buy button stays hidden as Awake left it,
    // and the crown is not touched.
    if (settings::IsBlankName(productId)) return;
    SetProductId(productId);
    const storage::BattlePassSeason* season = handler ? handler->Season() : nullptr;
    // Without a season the tier counts as not owned, so the buy button is shown and the crown
    // hidden.
    const bool owned =
        season && (isSuperPremium ? season->IsSuperPremiumPurchased() : season->IsPremiumPurchased());
    if (_iapButton) _iapButton->GetGameObject().SetActive(!owned);
    if (_crown) _crown->GetGameObject().SetActive(owned);
}

// A failed purchase changes nothing. After a successful one the content of the product is opened
// first, and the tier is then given even when there is no fulfilment to open it.
void BattlePassStatusCell::OnPurchaseCompleted(const store::PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    if (store::IPurchaseFulfilment* fulfilment = store::IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, store::IapOperationType::Purchase);
    GiveReward();
}

void BattlePassStatusCell::GiveReward() {
    if (_iapButton) _iapButton->GetGameObject().SetActive(false);
    if (_crown) _crown->GetGameObject().SetActive(true);
    if (!_passHandler) return;
    // The season has to record the purchase before the handler is told, because the screen
    // repaints the status cells from the season's flags.
    if (storage::BattlePassSeason* season = _passHandler->Season()) {
        const std::string productId = ProductId();
        if (_isSuperPremium)
            season->SuperPremiumPurchased(_passHandler->SeasonID(), productId);
        else
            season->PremiumPurchased(_passHandler->SeasonID(), productId);
    }
    _passHandler->PremiumStatusWasPurchased(_isSuperPremium);
}

// ---- the screen ----

void PassScreen::Awake() {
    if (_backButton) _backButton->AddOnClick([this] { Close(); });
    if (_unlockButton) {
        _unlockButton->AddOnClick([this] { UnlockNextSlot(); });
        // May stay empty when the button has no CanvasGroup; the methods that show and hide the
        // button then switch the object itself.
        _unlockButtonCanvas.Reset(_unlockButton->GetComponent<CanvasGroup>());
    }
    // While the ad banner is active the rows' viewport gets a bottom offset of zero and the bottom
    // content moves up by the banner offset.
    if (services::AdsBanner::IsActive()) {
        if (_passSlotsViewport)
            _passSlotsViewport->SetOffsetMin(Vector2(_passSlotsViewport->OffsetMin().x, 0));
        if (_bottomContent) {
            const Vector2 at = _bottomContent->AnchoredPosition();
            _bottomContent->SetAnchoredPosition(Vector2(at.x, at.y + kBannerOffset));
        }
    }
}

// The season can have more days unlocked than the set has entries: 12 days with 10 entries give
// 10. The reached area and the scroll position use this value, so they end at the last row.
int PassScreen::DaysUnlockedWithEntries() const {
    if (!_parameters.Season || !_parameters.Set) return 0;
    const int entries = static_cast<int>(_parameters.Set->Entries().size());
    return std::clamp(_parameters.Season->DaysUnlocked(), 0, entries);
}

BattlePassStatusCell* PassScreen::StatusCell(int index) const {
    if (index < 0 || index >= static_cast<int>(_passStatusCells.size())) return nullptr;
    return _passStatusCells[index].Get();
}

// The height of the reached area with no row reached. OnLoaded reads it from the layout, so it
// means nothing before that.
float PassScreen::ReachedAreaBase() const {
    return _reachedAreaY;
}

void PassScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _parameters = parameters;
    // The parameters hold plain pointers; sharing the save keeps a season that lives in it valid
    // while the screen is there.
    _keptSave = storage::RegisteredSave();
    if (!_parameters.Set || !_parameters.Season) {
        Debug::LogError("PassScreen: opened without a season or its set; it closes.");
        Close();
        return;
    }
    const settings::BattlePassSet& set = *_parameters.Set;
    storage::BattlePassSeason& season = *_parameters.Season;

    // Everything the entrance brings in starts at scale zero, so nothing flashes up before its
    // turn.
    if (_dateInfo) _dateInfo->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    for (const Ref<BattlePassStatusCell>& cell : _passStatusCells)
        if (cell && cell->Canvas()) cell->Canvas()->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    if (_unlockButtonCanvas) {
        _unlockButtonCanvas->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        _unlockButtonCanvas->SetAlpha(0);
    }
    // Also switched off, so that it cannot be pressed before the entrance ends and
    // UpdateUnlockButtonView decides whether it is needed.
    if (_unlockButton) _unlockButton->GetGameObject().SetActive(false);

    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Null when there are no settings. The colour methods then return at once and the layout keeps
    // its own colours.
    _passScreenData = settings ? settings->GetPassScreenData(set.PassColorType()) : nullptr;
    // Remembers whether this screen set the tracking data, because Close may reset only its own.
    _ownTrackingData = services::AnalyticsHelper::TrySetPurchaseTrackingData(kTrackingSource,
                                                                             services::ActionInitiator::User);
    UpdateColorView(_passScreenData);

    // The template is measured and then hidden, which is why each copy has to be switched on
    // below.
    if (_passSlotTemplate) {
        if (const auto* layout = _passSlotTemplate->GetComponent<LayoutElement>())
            _slotHeight = layout->PreferredHeight();
        _passSlotTemplate->GetGameObject().SetActive(false);
    }

    const int number = settings ? settings->GetBattlePassNumber(set.PassID()) : 0;
    if (_seasonNumber)
        _seasonNumber->SetFormatter(
            [number](services::CultureRef, const std::string& text) { return Format(text, number); });
    if (_seasonName) _seasonName->SetKey(set.PassNameKey(), true);
    if (_seasonNameMask) _seasonNameMask->SetKey(set.PassNameKey(), true);

    // Only cells 1 and 2 sell something; cell 0 belongs to the free tier.
    if (BattlePassStatusCell* premium = StatusCell(1))
        premium->Initialize(this, false, set.PassPremiumIapID(), set.PassPremiumNameKey());
    if (BattlePassStatusCell* super = StatusCell(2))
        super->Initialize(this, true, set.PassSuperPremiumIapID(), set.PassPremiumNameKey());

    const int reached = DaysUnlockedWithEntries();
    if (_passSlotTemplate) {
        Transform* parent = _passSlotsContentRoot ? &_passSlotsContentRoot->GetTransform() : &GetTransform();
        const auto& entries = set.Entries();
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            BattlePassScreenSlot* slot = Instantiate(_passSlotTemplate.Get(), parent);
            slot->GetGameObject().SetName("BattlePassSlot_" + std::to_string(i + 1));
            slot->GetGameObject().SetActive(true);
            slot->Initialize(i, set.PassID(), entries[i], season, _passScreenData);
            // Named by day and tier, so that a player's play can press the one it means.
            static constexpr const char* kTiers[] = {"Free", "Premium", "SuperPremium"};
            // Limited to the three names in the table. The premium button of the fourth day
            // becomes "BattlePassReward_4_Premium".
            for (int tier = 0; tier < static_cast<int>(slot->Buttons().size()) && tier < 3; ++tier)
                if (BattlePassScreenSlotButton* button = slot->GetButton(tier))
                    button->GetGameObject().SetName("BattlePassReward_" + std::to_string(i + 1) + "_" +
                                                    kTiers[tier]);
            _passSlots.emplace_back(slot);
        }
    }
    if (_passSlotsBlueBack) {
        // Read once here and kept, because UpdateReachedArea needs the same base later. With a
        // base of 20, rows of 100 and 3 days reached, the area is 320 high.
        _reachedAreaY = _passSlotsBlueBack->AnchoredPosition().y;
        _passSlotsBlueBack->SetSizeDelta(
            Vector2(_passSlotsBlueBack->SizeDelta().x, _reachedAreaY + _slotHeight * reached));
    }
    // The new rows must count in the content's size now, since the scroll position set below is
    // clamped to it.
    if (_passSlotsContentRoot) LayoutRebuilder::ForceRebuildLayoutImmediate(*_passSlotsContentRoot);

    if (_timer) {
        _timer->InitializeTimer(season.StartTime(), set.Days());
        _timer->StartTimerUpdate();
    }
    // Leaves half a row visible above the last reached one: with 5 days and rows of 100 it scrolls
    // to 350, while the fifth row begins at 400. With one day or none the result is negative and
    // is clamped to the top.
    SetScrollPosition(_slotHeight * (static_cast<float>(reached) - 1.5f), false, true);
    PlayEntrance();
    services::AnalyticsHelper::BPSeasonOpen(set.PassID());
}

// Each part starts 0.05 after the one before. With all parts and three cells, the number starts at
// 0.1, the name at 0.15, the date at 0.2, the cells at 0.25, 0.3 and 0.35, and the unlock button
// is decided on at 0.35.
void PassScreen::PlayEntrance() {
    float delay = 0.05f;
    if (_seasonNumber) {
        if (Text* text = _seasonNumber->GetComponent<Text>()) {
            ui::TweenPresetExtensions::DOShowBounce(*text, 0.25f, 1.1f, 0.1f);
            delay = 0.1f;
        }
    }
    if (_seasonName) {
        if (Text* text = _seasonName->GetComponent<Text>()) {
            delay += 0.05f;
            ui::TweenPresetExtensions::DOShowBounce(*text, 0.25f, 1.1f, delay);
        }
    }
    delay += 0.05f;
    if (_dateInfo) ui::UIAnimationExtensions::ShowCanvasGroup(*_dateInfo, delay, kFadeTime);
    for (const Ref<BattlePassStatusCell>& cell : _passStatusCells) {
        // Counted for an empty cell too, so the others keep their places in the timing.
        delay += 0.05f;
        if (cell && cell->Canvas())
            ui::UIAnimationExtensions::ShowCanvasGroup(*cell->Canvas(), delay, kFadeTime);
    }
    Ref<PassScreen> self(this);
    Sequence after = Tweening::CreateSequence();
    // Carries the unlock button's id, by which KillTweens finds this sequence when the screen
    // closes during the entrance.
    after.SetId(TweenId(_unlockButton.Get())).SetUpdate(true);
    after.AppendInterval(delay);
    after.AppendCallback([self] {
        if (self) self->UpdateUnlockButtonView();
    });
}

void PassScreen::UpdateUnlockButtonView() {
    if (!_parameters.Season || !_parameters.Set) return;
    // Compares with the days of the set and not with its rows: the button goes away only when no
    // day is left to unlock.
    if (_parameters.Season->DaysUnlocked() >= _parameters.Set->Days()) {
        if (_unlockButtonCanvas)
            ui::UIAnimationExtensions::HideCanvasGroup(*_unlockButtonCanvas, 0, kFadeTime);
        else if (_unlockButton)
            _unlockButton->GetGameObject().SetActive(false);
        return;
    }
    // The object has to be active before the fade, as OnLoaded switched it off.
    if (_unlockButton) _unlockButton->GetGameObject().SetActive(true);
    if (_unlockButtonCanvas) ui::UIAnimationExtensions::ShowCanvasGroup(*_unlockButtonCanvas, 0, kFadeTime);
}

// An active object is not enough, because the button is also hidden by its alpha and scale. Both
// must be above 0.01, so a button still waiting at scale zero counts as not shown.
bool PassScreen::IsUnlockButtonShown() const {
    if (!_unlockButton || !_unlockButton->GetGameObject().ActiveSelf()) return false;
    if (!_unlockButtonCanvas) return true;
    return _unlockButtonCanvas->Alpha() > 0.01f && _unlockButtonCanvas->GetTransform().LocalScale().x > 0.01f;
}

float PassScreen::MaxScrollPosition() const {
    const float content = _passSlotsContentRoot ? _passSlotsContentRoot->Size().y : 0.0f;
    const float viewport = _passSlotsViewport ? _passSlotsViewport->Size().y : 0.0f;
    // Content of 3000 in a viewport of 1200 can scroll by 1800. Shorter content gives zero, never
    // less, which std::clamp needs because its upper bound may not lie below the lower one.
    return std::max(0.0f, content - viewport);
}

void PassScreen::SetScrollPosition(float y, bool forceRebuildLayout, bool animate) {
    if (!_passSlotsRoot) return;
    // Has to come before the clamp, which reads the content's size.
    if (forceRebuildLayout && _passSlotsContentRoot)
        LayoutRebuilder::ForceRebuildLayoutImmediate(*_passSlotsContentRoot);
    y = std::clamp(y, 0.0f, MaxScrollPosition());
    if (!animate) {
        _passSlotsRoot->SetAnchoredPosition(Vector2(0, y));
        return;
    }
    Ref<RectTransform> root(_passSlotsRoot.Get());
    Tweening::To([root] { return root ? root->AnchoredPosition().y : 0.0f; },
                 [root](float at) {
                     if (root) root->SetAnchoredPosition(Vector2(0, at));
                 },
                 y, 0.25f)
        .SetUpdate(true)
        .SetId(TweenId(this));
}

// Uses the same position as the opening of the screen. No rows are added after that, so no layout
// rebuild is asked for.
void PassScreen::UpdateContentPosition(bool animated) {
    SetScrollPosition(_slotHeight * (static_cast<float>(DaysUnlockedWithEntries()) - 1.5f), false, animated);
}

void PassScreen::UnlockNextSlot() {
    // A press that arrives while the screen is closing must not open another screen.
    if (!_parameters.Season || _closing) return;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // The price is looked up by the number of unlocked days less one: with 3 days unlocked, price
    // 2 is asked for.
    const settings::ResourceSet* price =
        settings ? settings->GetDayUnlockPrice(_parameters.Season->DaysUnlocked() - 1) : nullptr;
    PassUnlockScreen::Input input;
    if (price) input.UnlockPrice = *price;
    Ref<PassScreen> self(this);
    try {
        // The answer comes through a callback, and this screen may be gone by then, so it is
        // checked first.
        PassUnlockScreen::Show(input, [self](PassUnlockScreenResult result) {
            if (self) self->OnUnlockResult(result.UnlockPaid);
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PassScreen: the unlock screen cannot open: ") + e.what());
    }
}

// An unpaid result changes nothing. A paid one raises the season's count first, because the
// reached area and the tracked day number are both read from it.
void PassScreen::OnUnlockResult(bool unlockPaid) {
    if (!unlockPaid || !_parameters.Season || !_parameters.Set) return;
    storage::BattlePassSeason& season = *_parameters.Season;
    season.SetAdditionalDaysUnlocked(season.AdditionalDaysUnlocked() + 1);
    UpdateReachedArea();
    services::AnalyticsHelper::BPSeasonUnlockDay(_parameters.Set->PassID(), season.DaysUnlocked());
}

// Shows a day that the season already holds, so stopping the sequence loses only the animation. It
// waits 0.15, grows the area for 0.5, waits 0.25, opens the row, waits another 0.25 and then shows
// the button again, 1.15 in all.
void PassScreen::UpdateReachedArea() {
    if (!_parameters.Season) return;
    // Faded out while the area grows; the last step brings it back if there are still days to
    // unlock.
    if (_unlockButtonCanvas) ui::UIAnimationExtensions::HideCanvasGroup(*_unlockButtonCanvas, 0, kFadeTime);
    const int reachedLevel = _parameters.Season->DaysUnlocked();
    const int rows = static_cast<int>(_passSlots.size());
    Ref<PassScreen> self(this);
    Sequence sequence = Tweening::CreateSequence();
    const TweenId id(_passSlotsBlueBack.Get());
    sequence.SetId(id).SetUpdate(true);
    sequence.AppendInterval(0.15f);
    if (_passSlotsBlueBack)
        sequence.Append(
            SizeYTo(*_passSlotsBlueBack, _reachedAreaY + _slotHeight * std::min(reachedLevel, rows), 0.5f));
    sequence.AppendInterval(0.25f);
    sequence.AppendCallback([self, reachedLevel, rows] {
        // The level is a count, so level 4 opens the row at index 3. A level above the number of
        // rows has no row to open, and the screen may have gone in the meantime.
        if (!self || reachedLevel <= 0 || reachedLevel > rows) return;
        if (BattlePassScreenSlot* slot = self->_passSlots[reachedLevel - 1].Get())
            slot->SetAsReached(*self->_parameters.Season, self->_passScreenData);
    });
    sequence.AppendInterval(0.25f);
    sequence.AppendCallback([self] {
        if (self) self->UpdateUnlockButtonView();
    });
}

// Opens the bought column in the reached rows only: with 3 days unlocked, rows 0 to 2. Later rows
// open their paid columns in SetAsReached when their day comes.
void PassScreen::PremiumStatusWasPurchased(bool isSuperPremium) {
    if (!_parameters.Season) return;
    const int days = _parameters.Season->DaysUnlocked();
    for (int i = 0; i < static_cast<int>(_passSlots.size()) && i < days; ++i)
        if (BattlePassScreenSlot* slot = _passSlots[i].Get()) slot->UnlockButton(isSuperPremium ? 2 : 1);
    UpdateStatusCellView(_passScreenData);
    // The HUD's pass button shows the tier now owned.
    if (session::GameSession* session = session::GameSession::Instance())
        session->ShowSeasonPassButton(_parameters.Season, _parameters.Set);
}

// Some colours serve several graphics, such as the reached zone's second line colour, which also
// paints the back of the unlock button. The status cells come last and depend on what is bought.
void PassScreen::UpdateColorView(const settings::PassScreenData* data) {
    if (!data) return;
    Paint(_headBack, data->HeadBackColor());
    Paint(_headShine, data->HeadShineColor());
    Paint(_statusBack, data->StatusBackColor());
    Paint(_reachedZoneBack, data->ReachedZoneBackColor());
    Paint(_reachedZoneBackPattern, data->ReachedZoneBackColor2());
    Paint(_reachedZoneLine, data->ReachedZoneLineColor());
    Paint(_reachedZoneLine2, data->ReachedZoneLineColor());
    Paint(_reachedZoneLineDown, data->ReachedZoneLineColor2());
    Paint(_unlockButtonBack, data->ReachedZoneLineColor2());
    Paint(_lockedZoneBack, data->LockedZoneBackColor());
    Paint(_lockedZoneBackPatternUp, data->LockedZoneBackColor2());
    Paint(_lockedZoneBackPatternDown, data->LockedZoneBackColor2());
    Paint(_lockedZoneLine1, data->LockedZoneLineColor());
    Paint(_lockedZoneLine2, data->LockedZoneLineColor());
    Paint(_lockedZoneShine, data->LockedZoneShineColor());
    Paint(_bottomBack, data->BottomBackColor());
    UpdateStatusCellView(data);
}

void PassScreen::UpdateStatusCellView(const settings::PassScreenData* data) {
    if (!data) return;
    const storage::BattlePassSeason* season = _parameters.Season;
    for (int i = 0; i < static_cast<int>(_passStatusCells.size()); ++i) {
        BattlePassStatusCell* cell = _passStatusCells[i].Get();
        if (!cell || !cell->Back()) continue;
        // Only cells 1 and 2 can count as bought, so the free cell keeps the plain colour.
        const bool bought = season && ((i == 1 && season->IsPremiumPurchased()) ||
                                       (i == 2 && season->IsSuperPremiumPurchased()));
        cell->Back()->SetColor(
            (bought ? data->StatusCellPurchasedBackColor() : data->StatusCellBackColor()).ToColor());
    }
}

// The ids must match those given where the tweens start: the reached area for its growth, the
// unlock button for the entrance and the screen itself for the scrolling. Both Close and OnDestroy
// call this, so it has to cope with parts that are missing or already stopped.
void PassScreen::KillTweens() {
    if (_passSlotsBlueBack) Tweening::Kill(TweenId(_passSlotsBlueBack.Get()));
    if (_unlockButton) Tweening::Kill(TweenId(_unlockButton.Get()));
    if (_unlockButtonCanvas) Tweening::Kill(TweenId(_unlockButtonCanvas.Get()));
    Tweening::Kill(TweenId(this));
    for (const Ref<BattlePassScreenSlot>& slot : _passSlots)
        if (slot) slot->KillTweens();
}

void PassScreen::Close(Result result) {
    if (_closing) return;
    // Set before anything else, so a second call returns at once and the tracking data is reset
    // only once.
    _closing = true;
    if (_rootContent) _rootContent->SetInteractable(false);
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    _ownTrackingData = false;
    KillTweens();
    // The base class closes the screen only if there is a handle for it; the cleanup above has
    // been done in either case.
    if (ScreenHandle()) UIScreen::Close(result);
}

void PassScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Closes only while the content can be used. Otherwise the press is suppressed, also when
    // there is no root content or the screen is already closing.
    if (_rootContent && _rootContent->Interactable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void PassScreen::OnDestroy() {
    // Repeated here because the screen can be destroyed without Close having run.
    KillTweens();
    UIScreen::OnDestroy();
}

}  // namespace wf::events

WF_COMPONENT(wf::events::BattlePassScreenSlot, "BattlePassScreenSlot");
WF_COMPONENT(wf::events::BattlePassStatusCell, "BattlePassStatusCell");
WF_COMPONENT(wf::events::PassScreen, "PassScreen");
