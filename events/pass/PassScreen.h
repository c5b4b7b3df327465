#pragma once
// The battle-pass screen: one row per day of the season's set, each row holding a reward button per tier
// (0 free, 1 premium, 2 super-premium), the status cells that sell the premium tiers, the countdown to the
// season's end, and the button that buys the next day ahead of time through the pass unlock screen. The
// season record belongs to the save; the screen changes it in place (rewards taken, days and tiers
// bought) and the next save writes it. Every tween runs on unscaled time.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/pass/PassScreenSlotButton.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/PassSettings.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveGroups.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/screens/UIScreen.h"

namespace wf::events {

// What a status cell tells the screen that holds it.
class BattlePassStatusCellHandler {
public:
    virtual ~BattlePassStatusCellHandler() = default;
    virtual void PremiumStatusWasPurchased(bool isSuperPremium) = 0;
    virtual storage::BattlePassSeason* Season() const = 0;
    virtual std::string SeasonID() const = 0;
};

// One day of the track: its number and a reward button per tier.
class BattlePassScreenSlot : public Component {
public:
    void Initialize(int index, const std::string& seasonID, const settings::PremiumPassEntry& entry,
                    storage::BattlePassSeason& season, const settings::PassScreenData* passScreenData);
    void SetAsReached(const storage::BattlePassSeason& season,
                      const settings::PassScreenData* passScreenData);
    void UnlockButton(int index);
    void KillTweens();

    const std::vector<Ref<BattlePassScreenSlotButton>>& Buttons() const { return _buttons; }
    BattlePassScreenSlotButton* GetButton(int index) const;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ColorReached(const settings::PassScreenData* passScreenData);

    Ref<Text> _slotNumberText;
    std::vector<Ref<BattlePassScreenSlotButton>> _buttons;
    Ref<ui::RoundedRectImage> _reachedLevelBack1;
    Ref<ui::RoundedRectImage> _reachedLevelBack2;

public:
    WF_SERIALIZABLE(BattlePassScreenSlot, WF_FIELD(_slotNumberText), WF_FIELD(_buttons),
                    WF_FIELD(_reachedLevelBack1), WF_FIELD(_reachedLevelBack2))
};

// The head of a tier: its name, a crown once owned, and the purchase button while not.
class BattlePassStatusCell : public Component {
public:
    void Initialize(BattlePassStatusCellHandler* handler, bool isSuperPremium, const std::string& productId,
                    const std::string& nameKey);
    // The tier is owned: the crown shows, the season marks it and the screen unlocks its buttons.
    void GiveReward();

    Image* Back() const { return _back.Get(); }
    CanvasGroup* Canvas() const { return _canvas.Get(); }
    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    void SetProductId(const std::string& id) {
        if (_iapButton) _iapButton->SetProductId(id);
    }
    bool IsCrownShown() const { return _crown && _crown->GetGameObject().ActiveSelf(); }
    bool IsPurchaseButtonShown() const { return _iapButton && _iapButton->GetGameObject().ActiveSelf(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnPurchaseCompleted(const store::PurchaseProductResult& result);

    Ref<CanvasGroup> _canvas;
    Ref<services::LocalizedTextModule> _statusInfo;
    Ref<Image> _crown;
    Ref<store::PurchaseProductButtonModule> _iapButton;
    Ref<Image> _back;

    BattlePassStatusCellHandler* _passHandler = nullptr;
    bool _isSuperPremium = false;
    SubscriptionId _purchase = 0;

public:
    WF_SERIALIZABLE(BattlePassStatusCell, WF_FIELD(_canvas), WF_FIELD(_statusInfo), WF_FIELD(_crown),
                    WF_FIELD(_iapButton), WF_FIELD(_back))
};

struct PassScreenParameters {
    storage::BattlePassSeason* Season = nullptr;
    const settings::BattlePassSet* Set = nullptr;
};

class PassScreen final : public ui::UIScreen<PassScreen, PassScreenParameters>,
                         public BattlePassStatusCellHandler {
public:
    static constexpr std::string_view kTypeName = "BattlePass.PassScreen";
    static constexpr const char* kTrackingSource = "BattlePass";
    static constexpr float kBannerOffset = 200;

    void Close() { Close(Result{}); }
    void Close(Result result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    void UnlockNextSlot();
    void PremiumStatusWasPurchased(bool isSuperPremium) override;
    storage::BattlePassSeason* Season() const override { return _parameters.Season; }
    std::string SeasonID() const override {
        return _parameters.Set ? _parameters.Set->PassID() : std::string();
    }
    int DaysUnlockedWithEntries() const;

    void UpdateUnlockButtonView();
    void UpdateReachedArea();
    void UpdateContentPosition(bool animated);
    void SetScrollPosition(float y, bool forceRebuildLayout, bool animate);
    void UpdateColorView(const settings::PassScreenData* data);
    void UpdateStatusCellView(const settings::PassScreenData* data);
    // The result of the unlock screen: a paid day is added to the season.
    void OnUnlockResult(bool unlockPaid);

    // ---- what the screen shows ----
    const std::vector<Ref<BattlePassScreenSlot>>& Slots() const { return _passSlots; }
    BattlePassStatusCell* StatusCell(int index) const;
    float SlotHeight() const { return _slotHeight; }
    float ScrollPosition() const { return _passSlotsRoot ? _passSlotsRoot->AnchoredPosition().y : 0.0f; }
    float ReachedAreaHeight() const { return _passSlotsBlueBack ? _passSlotsBlueBack->SizeDelta().y : 0.0f; }
    // Active, and not faded or scaled away.
    bool IsUnlockButtonShown() const;
    // How far the track can scroll: the rows' height beyond the viewport's.
    float MaxScrollPosition() const;
    ui::NimboButton* UnlockButton() const { return _unlockButton.Get(); }
    ui::NimboButton* BackButton() const { return _backButton.Get(); }
    std::string TimerText() const { return _timer ? _timer->Text() : std::string(); }
    RectTransform* BottomContent() const { return _bottomContent.Get(); }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void PlayEntrance();
    void KillTweens();
    float ReachedAreaBase() const;

    Ref<CanvasGroup> _rootContent;
    Ref<ui::NimboButton> _backButton;
    std::vector<Ref<BattlePassStatusCell>> _passStatusCells;
    Ref<BattlePassScreenSlot> _passSlotTemplate;
    Ref<RectTransform> _passSlotsViewport;
    Ref<RectTransform> _passSlotsRoot;
    Ref<RectTransform> _passSlotsContentRoot;
    Ref<RectTransform> _passSlotsBlueBack;
    Ref<RectTransform> _bottomContent;
    Ref<services::LocalizedTextModule> _seasonNumber;
    Ref<services::LocalizedTextModule> _seasonName;
    Ref<services::LocalizedTextModule> _seasonNameMask;
    Ref<PassSeasonTimer> _timer;
    Ref<CanvasGroup> _dateInfo;
    Ref<ui::NimboButton> _unlockButton;
    Ref<Image> _headBack;
    Ref<Image> _headShine;
    Ref<Image> _statusBack;
    Ref<Image> _reachedZoneBack;
    Ref<Image> _reachedZoneBackPattern;
    Ref<Image> _reachedZoneLine;
    Ref<Image> _reachedZoneLine2;
    Ref<Image> _reachedZoneLineDown;
    Ref<ui::RoundedRectImage> _unlockButtonBack;
    Ref<Image> _lockedZoneBack;
    Ref<Image> _lockedZoneBackPatternUp;
    Ref<Image> _lockedZoneBackPatternDown;
    Ref<Image> _lockedZoneLine1;
    Ref<Image> _lockedZoneLine2;
    Ref<Image> _lockedZoneShine;
    Ref<Image> _bottomBack;

    Parameters _parameters;
    // The save that holds the season while the screen changes it: a cloud save applied meanwhile replaces
    // the registered one, and the season record must outlive the screen's rows.
    std::shared_ptr<storage::GameSaveData> _keptSave;
    std::vector<Ref<BattlePassScreenSlot>> _passSlots;
    float _slotHeight = 0;
    float _reachedAreaY = 0;
    const settings::PassScreenData* _passScreenData = nullptr;
    bool _ownTrackingData = false;
    bool _closing = false;
    Ref<CanvasGroup> _unlockButtonCanvas;

public:
    WF_SERIALIZABLE_DERIVED(
        PassScreen, ui::UIScreenBase, WF_FIELD(_rootContent), WF_FIELD(_backButton),
        WF_FIELD(_passStatusCells), WF_FIELD(_passSlotTemplate), WF_FIELD(_passSlotsViewport),
        WF_FIELD(_passSlotsRoot), WF_FIELD(_passSlotsContentRoot), WF_FIELD(_passSlotsBlueBack),
        WF_FIELD(_bottomContent), WF_FIELD(_seasonNumber), WF_FIELD(_seasonName), WF_FIELD(_seasonNameMask),
        WF_FIELD(_timer), WF_FIELD(_dateInfo), WF_FIELD(_unlockButton), WF_FIELD(_headBack),
        WF_FIELD(_headShine), WF_FIELD(_statusBack), WF_FIELD(_reachedZoneBack),
        WF_FIELD(_reachedZoneBackPattern), WF_FIELD(_reachedZoneLine), WF_FIELD(_reachedZoneLine2),
        WF_FIELD(_reachedZoneLineDown), WF_FIELD(_unlockButtonBack), WF_FIELD(_lockedZoneBack),
        WF_FIELD(_lockedZoneBackPatternUp), WF_FIELD(_lockedZoneBackPatternDown), WF_FIELD(_lockedZoneLine1),
        WF_FIELD(_lockedZoneLine2), WF_FIELD(_lockedZoneShine), WF_FIELD(_bottomBack))
};

}  // namespace wf::events
