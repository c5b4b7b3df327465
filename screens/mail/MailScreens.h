#pragma once
// The in-game mailbox as the player sees it: the list of letters (unclaimed first, newest first within
// each group), one letter's message with its gifts and claim button, the gift and row views, and the
// badge on the HUD's mail button. Opening a letter reads it; claiming grants its resources to the hero
// once ("mail_screen") and marks it claimed; a letter without rewards counts as claimed once opened. The
// update-info letter opens the game-update information instead. Every tween runs on real time with the
// screen as id. Main thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "mailoffers/mail/Letters.h"
#include "mailoffers/mail/MailServiceHelper.h"
#include "scene/deferred/DeferredComponent.h"
#include "screens/cloudsave/CloudSavesSocialButtonController.h"
#include "screens/quests/QuestScreen.h"
#include "session/hud/IShellScreens.h"
#include "ui/buttons/ButtonStateModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

// One gift of a letter (the quick-earning and idle-raid screens show rewards with it too).
class MailGiftItem : public Component {
public:
    // "x{0}".
    void SetAmount(int amount);
    void SetIcon(std::shared_ptr<Sprite> sprite);
    std::string AmountText() const { return _amountText ? _amountText->GetText() : std::string(); }

private:
    Ref<Image> _iconImage;
    Ref<Text> _amountText;

public:
    WF_SERIALIZABLE(MailGiftItem, WF_FIELD(_iconImage), WF_FIELD(_amountText))
};

// One row of the mail list.
class UIMailMessage : public Component {
public:
    ui::NimboButton* NimboButton() const { return _nimboButton.Get(); }
    // A row that is no longer actual wears its fade.
    void SetIsActual(bool actual);
    bool IsActual() const { return _actual; }
    void SetMessageIcon(std::shared_ptr<Sprite> sprite);
    void SetTitle(const std::string& title);
    void SetDate(const std::string& date);
    std::string Title() const { return _titleText ? _titleText->GetText() : std::string(); }
    std::string Date() const { return _dateText ? _dateText->GetText() : std::string(); }
    const Sprite* Icon() const { return _messageIcon ? _messageIcon->GetSprite().get() : nullptr; }

private:
    Ref<CanvasGroup> _group;
    Ref<Text> _titleText;
    Ref<Text> _dateText;
    Ref<Image> _messageIcon;
    Ref<ui::NimboButton> _nimboButton;
    Ref<RectTransform> _fadeRect;
    bool _actual = true;

public:
    WF_SERIALIZABLE(UIMailMessage, WF_FIELD(_group), WF_FIELD(_titleText), WF_FIELD(_dateText),
                    WF_FIELD(_messageIcon), WF_FIELD(_nimboButton), WF_FIELD(_fadeRect))
};

// How the list treats one letter.
enum class MailRowKind { Message, UpdateInfo, Hidden };

struct MailListParameters {
    bool ShowImmediately = false;
    std::vector<mailoffers::LetterPtr> Mails;
};

class MailListScreen : public ui::UIScreen<MailListScreen, MailListParameters>, public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Mail.MailListScreen";
    static constexpr float kBlockerAlpha = 0.6f;
    static constexpr float kAnimationTime = 0.3f;
    // More letters than this (hidden ones included) turn the faders and scrolling on.
    static constexpr std::size_t kRowsWithoutScrolling = 4;

    // Unclaimed before claimed, then newest first; equal keys keep their order.
    static std::vector<mailoffers::LetterPtr> SortLetters(std::vector<mailoffers::LetterPtr> letters);
    // The row of each sorted letter: the first update-info letter opens the update information when the
    // designer data shows it, later ones and empty letters are hidden.
    static std::vector<MailRowKind> PlanRows(const std::vector<mailoffers::LetterPtr>& sorted,
                                             bool showUpdateInfo);
    static std::string DateText(const mailoffers::ILetter& letter);

    void Close(ui::NoValue result = {}) override;
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    // ---- what the screen shows ----
    const std::vector<Ref<UIMailMessage>>& Rows() const { return _rows; }
    bool IsEmptyTextShown() const;
    bool AreFadersShown() const;
    bool IsScrollingOn() const { return _scrollRect && _scrollRect->IsEnabled(); }
    bool IsClosing() const { return _closing; }
    // The rows are built (once the scene has loaded).
    bool IsSetUp() const { return _setUp; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetupMailElements();
    void OnMailPressed(const mailoffers::LetterPtr& letter, UIMailMessage* row);
    void OnUpdateInfoMailPressed(const mailoffers::LetterPtr& letter, UIMailMessage* row);
    int ClaimedCount() const;

    Ref<CanvasGroup> _popupGroup;
    Ref<Image> _blockerImage;
    Ref<ui::NimboButton> _closeButton;
    Ref<Button> _blockerButton;
    Ref<RectTransform> _topScrollFader;
    Ref<RectTransform> _bottomScrollFader;
    Ref<ScrollRect> _scrollRect;
    Ref<RectTransform> _mailsParent;
    Ref<UIMailMessage> _mailElementPrefab;
    Ref<RectTransform> _emptyMailboxText;
    std::shared_ptr<Sprite> _messageSprite;
    std::shared_ptr<Sprite> _messageReadedSprite;
    std::shared_ptr<Sprite> _presentBoxSprite;

    Parameters _parameters;
    std::vector<Ref<UIMailMessage>> _rows;
    bool _closing = false;
    bool _setUp = false;
    bool _messageOpen = false;
    SubscriptionId _closeClick = 0;
    SubscriptionId _blockerClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(MailListScreen, ui::UIScreenBase, WF_FIELD(_popupGroup), WF_FIELD(_blockerImage),
                            WF_FIELD(_closeButton), WF_FIELD(_blockerButton), WF_FIELD(_topScrollFader),
                            WF_FIELD(_bottomScrollFader), WF_FIELD(_scrollRect), WF_FIELD(_mailsParent),
                            WF_FIELD(_mailElementPrefab), WF_FIELD(_emptyMailboxText),
                            WF_FIELD(_messageSprite), WF_FIELD(_messageReadedSprite),
                            WF_FIELD(_presentBoxSprite))
};

struct MailMessageParameters {
    bool ShowImmediately = false;
    std::shared_ptr<mailoffers::GameLetter> MailData;
};

struct MailMessageResult {
    bool GiftClaimed = false;
};

class MailMessageScreen : public ui::UIScreen<MailMessageScreen, MailMessageParameters, MailMessageResult>,
                          public IGameplayScreen {
public:
    enum class ScreenState { None = 0, GetGifts = 1, Claimed = 2, Message = 3 };

    static constexpr std::string_view kTypeName = "Mail.MailMessageScreen";
    // Up to this many rewards sit centred without scrolling.
    static constexpr int kGiftsWithoutScrolling = 3;
    // The least height of a short message's view while gifts show under it.
    static constexpr float kMinMessageHeightWithGifts = 210;

    void Close(Result result) override;
    void CloseWithoutResult() override { Close(Result{_isClaimed}); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnClaimButtonClicked();

    // ---- what the screen shows ----
    ScreenState State() const { return _currentScreenState; }
    bool IsClaimed() const { return _isClaimed; }
    const std::vector<Ref<MailGiftItem>>& Gifts() const { return _gifts; }
    ui::NimboButton* ClaimButton() const { return _claimButton.Get(); }
    bool IsGiftsScrollingOn() const { return _giftsScrollRect && _giftsScrollRect->IsEnabled(); }
    Vector2 GiftsPivot() const;

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetupScreen();
    void SetClaimed();
    void SetScreenState(ScreenState state);
    void HandleMessageLayout();
    Routine LayoutNextFrame();

    Ref<CanvasGroup> _popupGroup;
    Ref<Image> _blockerImage;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _claimButton;
    Ref<ui::ButtonStateModule> _claimButtonStateModule;
    Ref<Button> _blockerButton;
    Ref<Text> _claimedText;
    Ref<Text> _claimText;
    Ref<Text> _okText;
    Ref<RectTransform> _bottomScrollFader;
    Ref<ScrollRect> _messageScrollRect;
    Ref<RectTransform> _messageContent;
    Ref<RectTransform> _messageViewport;
    Ref<ScrollRect> _giftsScrollRect;
    Ref<Text> _messageText;
    Ref<Text> _titleText;
    Ref<CanvasGroup> _giftsGroup;
    Ref<RectTransform> _giftsFader;
    Ref<MailGiftItem> _mailGiftItemPrefab;
    Ref<RectTransform> _mailGiftsParent;

    Parameters _parameters;
    std::vector<Ref<MailGiftItem>> _gifts;
    bool _isClaimed = false;
    bool _closing = false;
    ScreenState _currentScreenState = ScreenState::None;
    SubscriptionId _closeClick = 0;
    SubscriptionId _blockerClick = 0;
    SubscriptionId _claimClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(MailMessageScreen, ui::UIScreenBase, WF_FIELD(_popupGroup),
                            WF_FIELD(_blockerImage), WF_FIELD(_closeButton), WF_FIELD(_claimButton),
                            WF_FIELD(_claimButtonStateModule), WF_FIELD(_blockerButton),
                            WF_FIELD(_claimedText), WF_FIELD(_claimText), WF_FIELD(_okText),
                            WF_FIELD(_bottomScrollFader), WF_FIELD(_messageScrollRect),
                            WF_FIELD(_messageContent), WF_FIELD(_messageViewport), WF_FIELD(_giftsScrollRect),
                            WF_FIELD(_messageText), WF_FIELD(_titleText), WF_FIELD(_giftsGroup),
                            WF_FIELD(_giftsFader), WF_FIELD(_mailGiftItemPrefab), WF_FIELD(_mailGiftsParent))
};

// The badge on the HUD's mail button: shown while a letter is unread or unclaimed.
class UnreadMailNotificator : public scene::DeferredComponent {
public:
    void UpdateNotificatorsState();
    bool IsShown() const;
    // Designer data for a badge built in code.
    void SetIcon(GameObject* icon) { notificatorIcon.Reset(icon); }

protected:
    void DeferredCreate() override;
    void DeferredDestroy() override;

private:
    Ref<GameObject> notificatorIcon;
    SubscriptionId _syncCompleted = 0;
    SubscriptionId _letterClaimed = 0;
    bool _subscribed = false;

public:
    WF_SERIALIZABLE(UnreadMailNotificator, WF_FIELD(notificatorIcon))
};

// The HUD's way to the shell's screens.
class ShellScreensOpener final : public session::IShellScreens {
public:
    void ShowMailList() override;
    void ShowSettings(session::SettingsScreenMode mode) override;
    void ShowLeaderboard() override;
    // What the settings' sign-in button switches (the composition root's cloud saves).
    void SetCloudSaves(std::shared_ptr<ICloudSavesSwitch> cloudSaves) { _cloudSaves = std::move(cloudSaves); }

private:
    std::shared_ptr<ICloudSavesSwitch> _cloudSaves;
};

}  // namespace wf::screens
