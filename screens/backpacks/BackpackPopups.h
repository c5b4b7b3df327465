#pragma once
// The three small popups of one backpack, each answering a PurchaseScreenResult:
// - BackpackScreen, the ads offer: the hero wearing the offered backpack, the places taking it adds, and
//   a free "get" button or a video-or-ticket button; taking it answers Purchased.
// - BackpackInfoScreen, a locked backpack from a pass or a store bundle: by the pass's state it offers to
//   go to the pass (SearchRequested), to buy the backpack (Purchased), or only reads.
// - BuyBackpackScreen, a backpack for sale: the hero wearing it, its capacity bonus, its rarity colours and
//   the purchase block; a backpack not for sale is logged and answered None at once.
// The caller acts on the answer; the popups grant only through their purchase block. Each pops in (scale
// from 0 with an overshoot and a fade, 0.3 s of real time), takes taps only once open, and pops out (0.2 s)
// before it closes; the back button closes it while it takes taps and is held otherwise. Main thread only.

#include <string>
#include <string_view>

#include "engine/render/ParticleSystem.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "screens/backpacks/BackpackSources.h"
#include "screens/backpacks/BuyBackpackModule.h"
#include "services/text/LocalizedTextModule.h"
#include "session/player/CharacterBackpack.h"
#include "ui/buttons/NimboButton.h"
#include "ui/rewards/ITicketRewardedVideoButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::settings {
class BackpackDescriptor;
}

namespace wf::screens {

// The popup motion and the close, back and shade buttons the three share.
template <class TScreen, class TInput>
class BackpackPopup : public ui::UIScreen<TScreen, TInput, PurchaseScreenResult> {
    using Base = ui::UIScreen<TScreen, TInput, PurchaseScreenResult>;

public:
    static constexpr float kShowTime = 0.3f;
    static constexpr float kHideTime = 0.2f;

    // Pops out, then closes with the result; later calls do nothing.
    void Close(PurchaseScreenResult result) override;
    void Close() { Close(PurchaseScreenResult::None); }
    bool IsClosing() const { return _closing; }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
    // Scale 0 first, then the pop in; the panel takes taps once it has ended.
    void ShowPanel();
    // Closes with the result without the motion (a popup that never opened).
    void CloseAtOnce(PurchaseScreenResult result);
    // Runs as closing starts, before the motion.
    virtual void BeforeClose() {}
    // Outline strokes off the hero copy, then the backpack on it.
    void DressHero(GameObject* hero, session::CharacterBackpack* backpack, const std::string& id);

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;

private:
    void SetPanelInteractable(bool value);

    bool _closing = false;
    SubscriptionId _closeClick = 0;
    SubscriptionId _blockerClick = 0;
};

struct BackpackScreenInput {
    std::string ID;
    int Places = 0;
    bool IsFree = false;
};

class BackpackScreen : public BackpackPopup<BackpackScreen, BackpackScreenInput> {
public:
    using Input = BackpackScreenInput;
    static constexpr std::string_view kTypeName = "Backpacks.BackpackScreen";
    static constexpr const char* kAdsPlacement = "ad_rewarded_get_backpack";
    static constexpr const char* kTicketPlacement = "GetBackpack";
    static constexpr const char* kOwnedKey = "buy_backpack_no_skin_key";
    static constexpr const char* kDescriptionKey = "backpack_screen_description_text";

    // The spend feedback, then closes with Purchased.
    void GetBackpack();
    const Input& GetInput() const { return _input; }

protected:
    void Awake() override;
    void OnLoaded(Input input) override;
    void BeforeClose() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    Ref<GameObject> _placesRoot;
    Ref<services::LocalizedTextModule> _descriptionText;
    Ref<services::LocalizedTextModule> _placesText;
    Ref<ui::NimboButton> _getButton;
    Ref<ui::ITicketRewardedVideoButton> _ticketRewardedVideoButtonModule;
    Ref<GameObject> _hero;
    Ref<session::CharacterBackpack> _characterBackpack;

    Input _input;
    SubscriptionId _getClick = 0;
    SubscriptionId _ticketAdUse = 0;

public:
    WF_SERIALIZABLE_DERIVED(BackpackScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup), WF_FIELD(_closeButton),
                            WF_FIELD(_touchBlocker), WF_FIELD(_placesRoot), WF_FIELD(_descriptionText),
                            WF_FIELD(_placesText), WF_FIELD(_getButton),
                            WF_FIELD(_ticketRewardedVideoButtonModule), WF_FIELD(_hero),
                            WF_FIELD(_characterBackpack))
};

struct BackpackInfoScreenInput {
    const settings::BackpackDescriptor* Backpack = nullptr;
    std::string DescriptionKey;
    std::string PassID;
    std::string PassName;
    GameEventState State = GameEventState::NotExisted;

    static BackpackInfoScreenInput ForPass(const settings::BackpackDescriptor* backpack, std::string passId,
                                           std::string passName, GameEventState state) {
        return {backpack, {}, std::move(passId), std::move(passName), state};
    }
    static BackpackInfoScreenInput WithDescription(const settings::BackpackDescriptor* backpack,
                                                   std::string descriptionKey) {
        return {backpack, std::move(descriptionKey), {}, {}, GameEventState::NotExisted};
    }
};

class BackpackInfoScreen : public BackpackPopup<BackpackInfoScreen, BackpackInfoScreenInput> {
public:
    using Input = BackpackInfoScreenInput;
    static constexpr std::string_view kTypeName = "Backpacks.BackpackInfoScreen";
    static constexpr const char* kPlacement = "BackpacksCollection";
    static constexpr const char* kEventNowKey = "event_now_backpack_key";
    static constexpr const char* kGoToEventKey = "go_to_event_key";
    static constexpr const char* kEventEndedKey = "event_backpack_key";
    static constexpr const char* kAskUnlockKey = "ask_unlock_key";

    // Closes with SearchRequested; the caller opens the pass.
    void GoToPass();
    const Input& GetInput() const { return _input; }
    // What the popup shows, for watchers and tests.
    bool PurchaseBlockShown() const;
    bool FindEventButtonShown() const;
    bool CloseButtonShown() const;

protected:
    void Awake() override;
    void OnLoaded(Input input) override;
    void OnDestroy() override;

private:
    Ref<services::LocalizedTextModule> _title;
    Ref<services::LocalizedTextModule> _description;
    Ref<services::LocalizedTextModule> _actionText;
    Ref<Image> _icon;
    Ref<BuyBackpackModule> _buyBackpackModule;
    Ref<GameObject> _purchaseBlock;
    Ref<ui::NimboButton> _purchaseCancelButton;
    Ref<ui::NimboButton> _findEventButton;

    Input _input;
    SubscriptionId _cancelClick = 0;
    SubscriptionId _findClick = 0;
    SubscriptionId _purchased = 0;

public:
    WF_SERIALIZABLE_DERIVED(BackpackInfoScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_touchBlocker), WF_FIELD(_title),
                            WF_FIELD(_description), WF_FIELD(_actionText), WF_FIELD(_icon),
                            WF_FIELD(_buyBackpackModule), WF_FIELD(_purchaseBlock),
                            WF_FIELD(_purchaseCancelButton), WF_FIELD(_findEventButton))
};

struct BuyBackpackScreenInput {
    const settings::BackpackDescriptor* Backpack = nullptr;
};

class BuyBackpackScreen : public BackpackPopup<BuyBackpackScreen, BuyBackpackScreenInput> {
public:
    using Input = BuyBackpackScreenInput;
    static constexpr std::string_view kTypeName = "Backpacks.BuyBackpackScreen";
    static constexpr const char* kPlacement = "BackpacksCollection";
    static constexpr const char* kNoBonusKey = "buy_backpack_no_bonus_key";
    static constexpr const char* kDescriptionKey = "buy_backpack_description_key";
    static constexpr float kStarsShift = -0.03f;

    const Input& GetInput() const { return _input; }
    BuyBackpackModule* Module() const { return _buyBackpackModule.Get(); }
    bool OwnsTrackingData() const { return _ownTrackingData; }

protected:
    void Awake() override;
    void OnLoaded(Input input) override;
    void BeforeClose() override;
    void OnDestroy() override;

private:
    void PaintRarity();

    Ref<services::LocalizedTextModule> _title;
    Ref<services::LocalizedTextModule> _description;
    Ref<GameObject> _hero;
    Ref<session::CharacterBackpack> _characterBackpack;
    Ref<GameObject> _placesRoot;
    Ref<services::LocalizedTextModule> _placesText;
    Ref<BuyBackpackModule> _buyBackpackModule;
    Ref<Graphic> _stroke;
    Ref<Graphic> _background;
    Ref<Graphic> _shadow;
    Ref<Image> _line;
    Ref<ParticleSystem> _topStars;
    Ref<ParticleSystem> _bottomStars;
    Ref<ParticleSystem> _centerStars;

    Input _input;
    bool _ownTrackingData = false;
    SubscriptionId _purchased = 0;

public:
    WF_SERIALIZABLE_DERIVED(BuyBackpackScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_touchBlocker), WF_FIELD(_title),
                            WF_FIELD(_description), WF_FIELD(_hero), WF_FIELD(_characterBackpack),
                            WF_FIELD(_placesRoot), WF_FIELD(_placesText), WF_FIELD(_buyBackpackModule),
                            WF_FIELD(_stroke), WF_FIELD(_background), WF_FIELD(_shadow), WF_FIELD(_line),
                            WF_FIELD(_topStars), WF_FIELD(_bottomStars), WF_FIELD(_centerStars))
};

extern template class BackpackPopup<BackpackScreen, BackpackScreenInput>;
extern template class BackpackPopup<BackpackInfoScreen, BackpackInfoScreenInput>;
extern template class BackpackPopup<BuyBackpackScreen, BuyBackpackScreenInput>;

}  // namespace wf::screens
