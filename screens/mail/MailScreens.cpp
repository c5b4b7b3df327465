/*
 * Builds the mail list, the pop-up for one letter, the unread badge and the calls that open the
 * shell's screens. Letters are sorted and given one row kind each, and a tapped row opens either
 * its letter or the update notice. The letter's screen marks it read, pays its rewards on claim
 * and reports back so the list can update the row. Both pop-ups close in two stages, first the
 * tweens and then the base Close, with _closing barring a second run. The badge follows the mail
 * service's events, not the screens.
 */
#include "screens/mail/MailScreens.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "mailoffers/mail/MailService.h"
#include "mailoffers/mail/RewardUtils.h"
#include "screens/leaderboard/LeaderboardScreen.h"
#include "screens/mail/GameUpdateInfoScreen.h"
#include "screens/settings/SettingsScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/Sections.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

using mailoffers::LetterPtr;

// Takes null, so optional parts of a layout can be passed without a check at each call.
void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

bool IsBlankText(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

// The backdrop fades to its alpha and the pop-up grows from 0.1, or both are set at once.
void ShowPopup(const TweenId& owner, CanvasGroup* popup, Image* blocker, bool immediately, float blockerAlpha,
               float duration) {
    // Tweens still running under this id would go on writing alpha and scale against the values
    // set below, so they are ended before either branch.
    Tweening::Kill(owner);
    if (immediately) {
        if (blocker) blocker->SetAlpha(blockerAlpha);
        if (popup) popup->GetTransform().SetLocalScale({1, 1, 1});
        return;
    }
    if (blocker) {
        blocker->SetAlpha(0);
        DOFade(*blocker, blockerAlpha, duration).SetId(owner).SetUpdate(true);
    }
    if (popup) {
        popup->GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
        DOScale(popup->GetTransform(), 1.0f, duration).SetEase(Ease::OutBack).SetId(owner).SetUpdate(true);
    }
}

}  // namespace

// ---- views ----

void MailGiftItem::SetAmount(int amount) {
    if (_amountText) _amountText->SetText("x" + std::to_string(amount));
}

void MailGiftItem::SetIcon(std::shared_ptr<Sprite> sprite) {
    if (_iconImage) _iconImage->SetSprite(std::move(sprite));
}

void UIMailMessage::SetIsActual(bool actual) {
    _actual = actual;
    SetShown(_fadeRect.Get(), !actual);
}

void UIMailMessage::SetMessageIcon(std::shared_ptr<Sprite> sprite) {
    if (_messageIcon) _messageIcon->SetSprite(std::move(sprite));
}

void UIMailMessage::SetTitle(const std::string& title) {
    if (_titleText) _titleText->SetText(title);
}

void UIMailMessage::SetDate(const std::string& date) {
    if (_dateText) _dateText->SetText(date);
}

// ---- the list ----

std::vector<LetterPtr> MailListScreen::SortLetters(std::vector<LetterPtr> letters) {
    // Nulls go first, because the comparison below and PlanRows both dereference each letter.
    letters.erase(std::remove(letters.begin(), letters.end(), nullptr), letters.end());
    // Unclaimed letters come before claimed ones, newest first within each group. A letter without
    // a date compares as a default DateTime, and the stable sort keeps equal letters in their
    // incoming order. For example, claimed from day 9, unclaimed from day 3 and unclaimed from day
    // 5 come out as 5, 3, 9.
    std::stable_sort(letters.begin(), letters.end(), [](const LetterPtr& a, const LetterPtr& b) {
        const bool aClaimed = a->IsClaimed();
        const bool bClaimed = b->IsClaimed();
        if (aClaimed != bClaimed) return !aClaimed;
        const DateTime aTime = a->ReceivedAt().value_or(DateTime());
        const DateTime bTime = b->ReceivedAt().value_or(DateTime());
        return aTime > bTime;
    });
    return letters;
}

std::vector<MailRowKind> MailListScreen::PlanRows(const std::vector<LetterPtr>& sorted, bool showUpdateInfo) {
    // Holds exactly one kind per letter, hidden ones included, so that kinds[i] belongs to
    // sorted[i] in SetupMailElements. Leaving a letter out here would shift the kinds of the rows
    // after it.
    std::vector<MailRowKind> kinds;
    int updateInfoLetters = 0;
    for (const LetterPtr& letter : sorted) {
        // Only the first update letter may show, and only if the setting allows it: two of them
        // give UpdateInfo and Hidden with the setting on, and Hidden twice with it off. The
        // emptiness test below is skipped, so an update letter without text can still show.
        if (letter->Id() == mailoffers::LocalMailComposer::UpdateInfoMailId) {
            ++updateInfoLetters;
            kinds.push_back(updateInfoLetters > 1 || !showUpdateInfo ? MailRowKind::Hidden
                                                                     : MailRowKind::UpdateInfo);
            continue;
        }
        const auto* game = dynamic_cast<const mailoffers::GameLetter*>(letter.get());
        // A game letter decides for itself whether it is empty; another kind counts as empty only
        // when title and message are both missing or nothing but white space.
        const bool empty =
            game ? game->IsEmpty() : IsBlankText(letter->Title()) && IsBlankText(letter->Message());
        kinds.push_back(empty ? MailRowKind::Hidden : MailRowKind::Message);
    }
    return kinds;
}

std::string MailListScreen::DateText(const mailoffers::ILetter& letter) {
    // The stored UTC date, as the list's short date.
    return letter.ReceivedAt() ? letter.ReceivedAt()->ToString("d") : std::string();
}

void MailListScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_blockerButton) _blockerClick = _blockerButton->onClick.Subscribe([this] { Close(); });
}

void MailListScreen::OnLoaded(Parameters parameters) {
    _parameters = std::move(parameters);
    UIScreen::OnLoaded(_parameters);
    SetupMailElements();
    ShowPopup(TweenId(this), _popupGroup.Get(), _blockerImage.Get(), _parameters.ShowImmediately,
              kBlockerAlpha, kAnimationTime);
    services::AnalyticsHelper::TrackMailScreenOrMessageOpened(false, ClaimedCount());
}

// Tests for null because it counts over the letters as they were passed in, not over the sorted
// list with the nulls removed.
int MailListScreen::ClaimedCount() const {
    return static_cast<int>(
        std::count_if(_parameters.Mails.begin(), _parameters.Mails.end(),
                      [](const LetterPtr& letter) { return letter && letter->IsClaimed(); }));
}

bool MailListScreen::IsEmptyTextShown() const {
    return _emptyMailboxText && _emptyMailboxText->GetGameObject().ActiveSelf();
}

bool MailListScreen::AreFadersShown() const {
    return (_topScrollFader && _topScrollFader->GetGameObject().ActiveSelf()) ||
           (_bottomScrollFader && _bottomScrollFader->GetGameObject().ActiveSelf());
}

void MailListScreen::SetupMailElements() {
    std::vector<LetterPtr> sorted = SortLetters(_parameters.Mails);
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const bool showUpdateInfo = gameSettings && gameSettings->Mail().ShowUpdateInfoMessage();
    const std::vector<MailRowKind> kinds = PlanRows(sorted, showUpdateInfo);

    SetShown(_emptyMailboxText.Get(), sorted.empty());
    // With no letters the loop below never runs, so the template, which otherwise serves as the
    // first row, has to be hidden here.
    if (sorted.empty()) SetShown(_mailElementPrefab.Get(), false);

    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const LetterPtr& letter = sorted[i];
        UIMailMessage* row = _mailElementPrefab.Get();
        // The template itself becomes the first row and later rows are cloned from it, so three
        // letters need two clones. Without a _mailsParent the clones are placed beside the
        // template.
        if (row && i > 0) {
            Transform* parent = _mailsParent ? &_mailsParent->GetTransform() : row->GetTransform().Parent();
            row = Instantiate(_mailElementPrefab.Get(), parent);
        }
        if (!row) continue;
        _rows.emplace_back(row);
        const bool shown = kinds[i] != MailRowKind::Hidden;
        // The active state is set both ways for each row, because the template may have been
        // hidden as row 0 and later rows are cloned from it.
        row->GetGameObject().SetActive(shown);
        if (!shown) continue;
        if (ui::NimboButton* button = row->NimboButton()) {
            // The handlers keep the letter alive through its shared pointer but hold the row only
            // by Ref, and both targets check the row before they touch it.
            Ref<UIMailMessage> rowRef(row);
            if (kinds[i] == MailRowKind::UpdateInfo)
                button->AddOnClick([this, letter, rowRef] { OnUpdateInfoMailPressed(letter, rowRef.Get()); });
            else
                button->AddOnClick([this, letter, rowRef] { OnMailPressed(letter, rowRef.Get()); });
        }
        const bool claimed = letter->IsClaimed();
        // Claimed wins over rewards: a claimed letter with gifts shows the read icon and not the
        // present box.
        row->SetMessageIcon(claimed                ? _messageReadedSprite
                            : letter->HasRewards() ? _presentBoxSprite
                                                   : _messageSprite);
        row->SetTitle(letter->Title().value_or(std::string()));
        row->SetDate(DateText(*letter));
        row->SetIsActual(!claimed);
    }

    const bool scrolling = sorted.size() > kRowsWithoutScrolling;
    SetShown(_topScrollFader.Get(), scrolling);
    SetShown(_bottomScrollFader.Get(), scrolling);
    if (_scrollRect) _scrollRect->SetEnabled(scrolling);
    _setUp = true;
}

void MailListScreen::OnMailPressed(const LetterPtr& letter, UIMailMessage* row) {
    if (_closing || _messageOpen) return;
    auto game = std::dynamic_pointer_cast<mailoffers::GameLetter>(letter);
    if (!game) {
        Debug::LogError("MailListScreen: letter '" + letter->Id() +
                        "' is not a game letter; it cannot open.");
        return;
    }
    // Raised before Show, so a second tap cannot open another letter. The callback lowers it when
    // the letter closes, and the catch lowers it if none could open; left raised, it would block
    // the opening of later letters.
    _messageOpen = true;
    Ref<MailListScreen> self(this);
    Ref<UIMailMessage> rowRef(row);
    MailMessageParameters parameters;
    parameters.MailData = game;
    try {
        // The answer comes only when the letter closes, and by then the list or the row may be
        // gone, hence the two Refs and their checks.
        MailMessageScreen::Show(parameters, [self, rowRef](MailMessageResult result) {
            if (!self) return;
            self->_messageOpen = false;
            if (result.GiftClaimed && rowRef) {
                rowRef->SetIsActual(false);
                rowRef->SetMessageIcon(self->_messageReadedSprite);
            }
        });
    } catch (const std::exception& e) {
        _messageOpen = false;
        Debug::LogError(std::string("MailListScreen: the letter cannot open: ") + e.what());
        return;
    }
    services::AnalyticsHelper::TrackMailScreenOrMessageOpened(true, ClaimedCount());
}

void MailListScreen::OnUpdateInfoMailPressed(const LetterPtr& letter, UIMailMessage* row) {
    if (_closing) return;
    try {
        GameUpdateInfoScreen::Show();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MailListScreen: the update information cannot open: ") + e.what());
    }
    if (row) {
        row->SetIsActual(false);
        row->SetMessageIcon(_messageReadedSprite);
    }
    mailoffers::LetterExtensions::Read(letter);
    mailoffers::LetterExtensions::Claim(letter);
}

void MailListScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (Interactable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void MailListScreen::Close(ui::NoValue) {
    // A second tap during the closing tween, or a screen without a handle, is ignored; otherwise
    // the base Close could be called twice.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    const TweenId id(this);
    Tweening::Kill(id);
    ClosingStarted();
    if (_blockerImage) DOFade(*_blockerImage, 0, kAnimationTime).SetId(id).SetUpdate(true);
    Ref<MailListScreen> self(this);
    auto done = [self] {
        if (self) self->UIScreen::Close();
    };
    // The base Close waits for the pop-up to finish shrinking. Without a pop-up there is no tween
    // to complete, so it has to be called at once or the screen would stay open.
    if (!_popupGroup) {
        done();
        return;
    }
    DOScale(_popupGroup->GetTransform(), 0.0f, kAnimationTime).SetId(id).SetUpdate(true).OnComplete(done);
}

void MailListScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_blockerButton && _blockerClick) _blockerButton->onClick.Unsubscribe(_blockerClick);
    UIScreen::OnDestroy();
}

// ---- one letter ----

void MailMessageScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { CloseWithoutResult(); });
    if (_blockerButton) _blockerClick = _blockerButton->onClick.Subscribe([this] { CloseWithoutResult(); });
}

void MailMessageScreen::OnLoaded(Parameters parameters) {
    _parameters = std::move(parameters);
    UIScreen::OnLoaded(_parameters);
    SetupScreen();
    ShowPopup(TweenId(this), _popupGroup.Get(), _blockerImage.Get(), _parameters.ShowImmediately,
              MailListScreen::kBlockerAlpha, MailListScreen::kAnimationTime);
}

Vector2 MailMessageScreen::GiftsPivot() const {
    return _mailGiftsParent ? _mailGiftsParent->Pivot() : Vector2(0.5f, 0.5f);
}

void MailMessageScreen::SetupScreen() {
    const std::shared_ptr<mailoffers::GameLetter>& letter = _parameters.MailData;
    if (!letter) return;
    mailoffers::LetterExtensions::Read(letter);
    if (_titleText) _titleText->SetText(letter->Title().value_or(std::string()));
    if (_messageText) _messageText->SetText(letter->Message().value_or(std::string()));
    // The texts' sizes are known once the layout has run.
    StartRoutine(LayoutNextFrame());

    // A letter without rewards has nothing to collect, so it counts as claimed on opening and the
    // claim button merely closes the screen. The early return matters: the code below dereferences
    // the attachment's rewards.
    if (!letter->HasRewards()) {
        SetShown(_mailGiftItemPrefab.Get(), false);
        if (_claimButton) _claimClick = _claimButton->AddOnClick([this] { CloseWithoutResult(); });
        SetClaimed();
        SetScreenState(ScreenState::Message);
        return;
    }
    if (letter->IsClaimed()) {
        SetScreenState(ScreenState::Claimed);
        SetClaimed();
    } else {
        SetScreenState(ScreenState::GetGifts);
        if (_claimButton) _claimClick = _claimButton->AddOnClick([this] { OnClaimButtonClicked(); });
    }

    // This point is reached only when HasRewards() was true, which is what the double dereference
    // relies on.
    const storage::Rewards& rewards = *letter->Attachment()->Rewards;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (rewards.Resources()) {
        bool first = true;
        for (const storage::ResourceIntPair& pair : *rewards.Resources()) {
            MailGiftItem* gift = _mailGiftItemPrefab.Get();
            if (gift && !first) {
                Transform* parent =
                    _mailGiftsParent ? &_mailGiftsParent->GetTransform() : gift->GetTransform().Parent();
                gift = Instantiate(_mailGiftItemPrefab.Get(), parent);
            }
            first = false;
            if (!gift) continue;
            gift->GetGameObject().SetActive(true);
            gift->SetAmount(pair.Value());
            const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(pair.Type()) : nullptr;
            gift->SetIcon(icon ? Sprite::Named(*icon) : nullptr);
            _gifts.emplace_back(gift);
        }
    }
    if (rewards.Count() <= kGiftsWithoutScrolling && _giftsScrollRect) _giftsScrollRect->SetEnabled(false);
}

void MailMessageScreen::SetClaimed() {
    _isClaimed = true;
    if (_parameters.MailData) mailoffers::LetterExtensions::Claim(_parameters.MailData);
}

void MailMessageScreen::SetScreenState(ScreenState state) {
    if (state == _currentScreenState) return;
    _currentScreenState = state;
    // Everything is hidden first, so that each case names only what it shows and nothing of the
    // former state is left behind. None returns with all of it hidden and the button off.
    SetShown(_claimedText.Get(), false);
    SetShown(_claimText.Get(), false);
    SetShown(_okText.Get(), false);
    SetShown(_giftsFader.Get(), false);
    SetShown(_giftsGroup.Get(), false);
    if (_claimButton) _claimButton->SetInteractable(false);
    bool interactable = true;
    switch (state) {
        case ScreenState::Message:
            SetShown(_okText.Get(), true);
            break;
        case ScreenState::Claimed:
            SetShown(_claimedText.Get(), true);
            SetShown(_giftsFader.Get(), true);
            SetShown(_giftsGroup.Get(), true);
            // The gifts stay in view under the fader, but the button goes dead, so they cannot be
            // claimed again from here.
            interactable = false;
            break;
        case ScreenState::GetGifts:
            SetShown(_claimText.Get(), true);
            SetShown(_giftsGroup.Get(), true);
            break;
        case ScreenState::None:
            return;
    }
    if (_claimButton) _claimButton->SetInteractable(interactable);
    if (_claimButtonStateModule) _claimButtonStateModule->SetIsButtonActive(interactable);
}

void MailMessageScreen::OnClaimButtonClicked() {
    if (_isClaimed || !_parameters.MailData || !_parameters.MailData->HasRewards()) return;
    // The reward is paid before the letter is marked, so an exception from GiveReward leaves it
    // unclaimed. Once SetClaimed has run, the _isClaimed test above keeps another tap from paying
    // again.
    mailoffers::RewardUtils::GiveReward(*_parameters.MailData->Attachment()->Rewards,
                                        mailoffers::RewardUtils::kMailScreenPlacement);
    SetClaimed();
    SetScreenState(ScreenState::Claimed);
}

Routine MailMessageScreen::LayoutNextFrame() {
    co_await NextFrame{};
    HandleMessageLayout();
}

void MailMessageScreen::HandleMessageLayout() {
    const std::shared_ptr<mailoffers::GameLetter>& letter = _parameters.MailData;
    const bool fewGifts =
        letter && letter->HasRewards() && letter->Attachment()->Rewards->Count() <= kGiftsWithoutScrolling;
    // Up to kGiftsWithoutScrolling gifts are centred on the middle pivot; a longer row hangs from
    // its left edge, so that it starts with the first gift. The x position is set to 0 at the end
    // of the method, after the pivot has changed.
    if (_mailGiftsParent) _mailGiftsParent->SetPivot(fewGifts ? Vector2(0.5f, 0.5f) : Vector2(0, 0.5f));
    if (_messageContent && _messageViewport && _messageScrollRect) {
        const float content = _messageContent->Size().y;
        // Only a text shorter than the viewport is handled: the scroll area shrinks to fit and
        // scrolling goes off. In a viewport of 300, a text of 120 gives a height of 120, or the
        // minimum with gifts if that is greater and the gifts are showing. A text of 400 leaves
        // the message area as it was laid out.
        if (content < _messageViewport->Size().y) {
            float height = content;
            if (_giftsGroup && _giftsGroup->GetGameObject().ActiveSelf())
                height = std::max(height, kMinMessageHeightWithGifts);
            if (auto* rect = _messageScrollRect->GetGameObject().GetComponent<RectTransform>()) {
                Vector2 size = rect->SizeDelta();
                rect->SetSizeDelta({size.x, height});
            }
            SetShown(_bottomScrollFader.Get(), false);
            _messageScrollRect->SetEnabled(false);
        }
    }
    if (_mailGiftsParent) {
        Vector2 position = _mailGiftsParent->AnchoredPosition();
        _mailGiftsParent->SetAnchoredPosition({0, position.y});
    }
}

void MailMessageScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (Interactable())
        CloseWithoutResult();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void MailMessageScreen::Close(Result result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    const TweenId id(this);
    ClosingStarted();
    Tweening::Kill(id);
    // Stops the layout routine if it is still waiting for its frame, so that it does not resize a
    // pop-up that is closing.
    StopAllRoutines();
    Ref<MailMessageScreen> self(this);
    auto done = [self, result] {
        if (self) self->UIScreen::Close(result);
    };
    if (_popupGroup)
        DOScale(_popupGroup->GetTransform(), 0.0f, MailListScreen::kAnimationTime).SetId(id).SetUpdate(true);
    // Here the fade of the backdrop carries the base Close, where the list uses the scaling of its
    // pop-up. Without a backdrop the screen closes at once and does not wait for the pop-up.
    if (!_blockerImage) {
        done();
        return;
    }
    DOFade(*_blockerImage, 0, MailListScreen::kAnimationTime).SetId(id).SetUpdate(true).OnComplete(done);
}

void MailMessageScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    // The handlers capture this, so they must be gone before the screen is. The id is tested too,
    // because a claim handler is not connected for each letter: one that opens already claimed has
    // none.
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_claimButton && _claimClick) _claimButton->RemoveOnClick(_claimClick);
    if (_blockerButton && _blockerClick) _blockerButton->onClick.Unsubscribe(_blockerClick);
    UIScreen::OnDestroy();
}

// ---- the badge ----

void UnreadMailNotificator::DeferredCreate() {
    mailoffers::MailService& mail = mailoffers::MailService::Instance();
    // A sync that changed nothing is ignored. The direct update at the end of this method is still
    // needed, since letters may be waiting before either event first fires.
    _syncCompleted = mail.SyncLettersCompleted.Subscribe([this](const mailoffers::LettersResultPtr& result) {
        if (result && result->HasChanges()) UpdateNotificatorsState();
    });
    _letterClaimed = mail.LetterClaimed.Subscribe([this](const LetterPtr&) { UpdateNotificatorsState(); });
    _subscribed = true;
    UpdateNotificatorsState();
}

void UnreadMailNotificator::DeferredDestroy() {
    // The flag lets a notificator that never subscribed, or has already unsubscribed, leave
    // without touching the mail service.
    if (!_subscribed) return;
    mailoffers::MailService& mail = mailoffers::MailService::Instance();
    mail.SyncLettersCompleted.Unsubscribe(_syncCompleted);
    mail.LetterClaimed.Unsubscribe(_letterClaimed);
    _subscribed = false;
}

bool UnreadMailNotificator::IsShown() const {
    return notificatorIcon && notificatorIcon->ActiveSelf();
}

void UnreadMailNotificator::UpdateNotificatorsState() {
    // Stays false if the counts throw, so the badge goes out instead of keeping its last state.
    // Letters that are read but unclaimed keep it lit: 0 unread and 1 unclaimed still shows it.
    bool shown = false;
    mailoffers::MailService& mail = mailoffers::MailService::Instance();
    try {
        shown = mail.UnreadLettersCount() >= 1 || mail.UnclaimedLettersCount() > 0;
    } catch (const std::exception& e) {
        // A mail service that does not run (switched off, not started) has nothing to show.
        Debug::LogWarning(std::string("UnreadMailNotificator: ") + e.what());
    }
    if (notificatorIcon) notificatorIcon->SetActive(shown);
}

// ---- the HUD's way in ----

void ShellScreensOpener::ShowMailList() {
    MailListParameters parameters;
    // Without a letters view the list still opens, with no mails and its empty text. The try also
    // covers the mail service, so an error there is logged just like one from the screen.
    try {
        mailoffers::LettersViewPtr letters = mailoffers::MailService::Instance().Letters();
        if (letters) parameters.Mails = letters->Items();
        MailListScreen::Show(parameters);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MailListScreen: the mail list cannot open: ") + e.what());
    }
}

void ShellScreensOpener::ShowSettings(session::SettingsScreenMode mode) {
    try {
        SettingsScreen::Show(SettingsScreenParameters{mode, _cloudSaves});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SettingsScreen: the settings cannot open: ") + e.what());
    }
}

void ShellScreensOpener::ShowLeaderboard() {
    try {
        LeaderboardScreen::Show();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("LeaderboardScreen: the leaderboard cannot open: ") + e.what());
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::MailGiftItem, "MailGiftItem");
WF_COMPONENT(wf::screens::UIMailMessage, "UIMailMessage");
WF_COMPONENT(wf::screens::MailListScreen, "MailListScreen");
WF_COMPONENT(wf::screens::MailMessageScreen, "MailMessageScreen");
WF_COMPONENT(wf::screens::UnreadMailNotificator, "UnreadMailNotificator");
