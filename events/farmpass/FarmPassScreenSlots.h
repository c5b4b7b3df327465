#pragma once
// The pieces of the farm-pass screen's rewards tab: a stage slot per stage of the season (its number and a
// free and a premium reward button), the repeatable bonus chest after the last stage (bought with the
// points earned beyond it), the premium cell that sells the premium, and the tab button with its pattern.
// The season record belongs to the save; these change it in place and the next save writes it.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "events/pass/PassScreenSlotButton.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/PassSettings.h"
#include "storage/save/PassRecords.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/controls/Tabs.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/progress/ProgressBar.h"
#include "ui/skins/ShiningRays.h"

namespace wf::events {

// A farm-pass reward button, linked to its season.
class FarmPassScreenSlotButton final : public MissionPassSlotButton {
public:
    void LinkSeason(const storage::FarmPassSeason* season) { _farmPassSeason = season; }

protected:
    bool IsPremiumPurchased() const override {
        return _farmPassSeason && _farmPassSeason->IsPremiumPurchased();
    }

private:
    const storage::FarmPassSeason* _farmPassSeason = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(FarmPassScreenSlotButton, MissionPassSlotButton)
};

// One stage of the track: its number and the free (0) and premium (1) reward buttons.
class FarmPassScreenSlot : public Component {
public:
    static constexpr float kPunchScale = 1.2f;

    void Initialize(int index, const std::string& seasonID, const settings::PremiumPassEntry& data,
                    storage::FarmPassSeason& season, bool isReached,
                    const settings::FarmPassScreenData* skinData);
    void SetAsReached(const storage::FarmPassSeason& season);
    void SyncBounceAnimations();
    void UnlockPremiumButtons(float delay, float duration);
    void UnlockPremiumButtonsImmediate();
    void UnlockButton(int idx);
    void SetNumberSlotActive();
    void SetNumberSlotActiveImmediate();
    void KillTweens();

    bool IsReached() const { return _isReached; }
    int Index() const { return _index; }
    const std::vector<Ref<FarmPassScreenSlotButton>>& Buttons() const { return _buttons; }
    FarmPassScreenSlotButton* GetButton(int idx) const;
    // Asked when a button's reward was claimed (the badges refresh).
    void SetRewardClaimed(std::function<void()> claimed) { _claimed = std::move(claimed); }

protected:
    void OnDestroy() override { KillTweens(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::SkinnedCounter> _numberSlot;
    std::vector<Ref<FarmPassScreenSlotButton>> _buttons;
    bool _isReached = false;
    int _index = 0;
    std::function<void()> _claimed;

public:
    WF_SERIALIZABLE(FarmPassScreenSlot, WF_FIELD(_numberSlot), WF_FIELD(_buttons))
};

// The chest after the last stage: each further `_bonusRewardPoints` points pay for one more.
class FarmPassScreenBonusSlot : public Component {
public:
    static constexpr const char* Placement = "farm_pass_bonus";

    void Initialize(const settings::FarmPassSet& settings, storage::FarmPassSeason& season,
                    const settings::FarmPassScreenData* skinData);
    void UpdateProgress(bool immediate);
    // The button: grants the chest's resources and counts the bonus taken before the loot screen shows.
    void TryTakeReward();

    bool IsRewardAvailable() const { return _isRewardAvailable; }
    RectTransform* Rect() const { return _transform.Get(); }
    ui::ProgressBarNumbered* ProgressBar() const { return _progressBar.Get(); }
    ui::NimboButton* Button() const { return _button.Get(); }
    // The loot screen to show the chest on (the game's when none is given).
    void SetLootScreen(caves::ILootScreen* lootScreen) { _lootScreen = lootScreen; }
    // Asked when the chest was taken (the badges refresh).
    void SetRewardTaken(std::function<void()> taken) { _taken = std::move(taken); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateRewardAnimation();

    Ref<RectTransform> _transform;
    Ref<ui::RoundedRectImage> _outline0;
    Ref<ui::RoundedRectImage> _outline1;
    Ref<ui::RoundedRectImage> _fill;
    Ref<ui::RoundedRectImage> _progressBarBack;
    Ref<Image> _resourceIcon;
    Ref<Image> _headerOutline0;
    Ref<Image> _headerOutline1;
    Ref<Image> _headerFill;
    Ref<ui::NimboButton> _button;
    Ref<ui::ProgressBarNumbered> _progressBar;
    Ref<Image> _rewardIcon;
    Ref<services::LocalizedTextModule> _description;

    const settings::FarmPassSet* _settings = nullptr;
    storage::FarmPassSeason* _season = nullptr;
    bool _isRewardAvailable = false;
    EventConnection _progress;
    caves::ILootScreen* _lootScreen = nullptr;
    std::function<void()> _taken;

public:
    WF_SERIALIZABLE(FarmPassScreenBonusSlot, WF_FIELD(_transform), WF_FIELD(_outline0), WF_FIELD(_outline1),
                    WF_FIELD(_fill), WF_FIELD(_progressBarBack), WF_FIELD(_resourceIcon),
                    WF_FIELD(_headerOutline0), WF_FIELD(_headerOutline1), WF_FIELD(_headerFill),
                    WF_FIELD(_button), WF_FIELD(_progressBar), WF_FIELD(_rewardIcon), WF_FIELD(_description))
};

// What the premium cell tells the screen that holds it.
class FarmPassStatusCellHandler {
public:
    virtual ~FarmPassStatusCellHandler() = default;
    virtual void PremiumStatusWasPurchased() = 0;
    virtual storage::FarmPassSeason* Season() const = 0;
    virtual std::string SeasonID() const = 0;
    // 1 while the rewards tab shows, 2 otherwise.
    virtual int Placement() const = 0;
};

// The premium purchase button at the bottom of the screen; hidden once the premium is owned.
class FarmPassStatusCell : public Component {
public:
    void Initialize(FarmPassStatusCellHandler* passHandler, const std::string& passProductID,
                    const std::string& passNameKey);
    // The premium is owned: the button hides and the season records the purchase.
    void GiveReward();

    CanvasGroup* Canvas() const { return _canvas.Get(); }
    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    void SetProductId(const std::string& id) {
        if (_iapButton) _iapButton->SetProductId(id);
    }
    bool IsPurchaseButtonShown() const { return _iapButton && _iapButton->GetGameObject().ActiveSelf(); }
    store::PurchaseProductButtonModule* PurchaseButton() const { return _iapButton.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnPurchaseCompleted(const store::PurchaseProductResult& result);

    Ref<CanvasGroup> _canvas;
    Ref<store::PurchaseProductButtonModule> _iapButton;
    FarmPassStatusCellHandler* _handler = nullptr;
    SubscriptionId _purchase = 0;

public:
    WF_SERIALIZABLE(FarmPassStatusCell, WF_FIELD(_canvas), WF_FIELD(_iapButton))
};

// A tab of the farm-pass screen: its pattern shows while it is selected.
class FarmPassScreenTab final : public ui::TabButton {
public:
    void SetPatternColor(Color color);
    Image* Pattern() const { return _pattern.Get(); }

protected:
    void OnSelected() override;
    void OnDeselected() override;

private:
    Ref<Image> _pattern;

public:
    WF_SERIALIZABLE_DERIVED(FarmPassScreenTab, ui::TabButton, WF_FIELD(_pattern))
};

// Keeps a pattern as wide as its parent whenever this rectangle changes size.
class FarmPassScreenPatternLayout : public UIBehaviour {
protected:
    void OnRectTransformDimensionsChange() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<RectTransform> _pattern;
    Ref<RectTransform> _parent;

public:
    WF_SERIALIZABLE(FarmPassScreenPatternLayout, WF_FIELD(_pattern), WF_FIELD(_parent))
};

}  // namespace wf::events
