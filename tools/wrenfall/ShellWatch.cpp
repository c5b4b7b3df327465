/*
 * Turns the state of the shell's screens (mail, settings, sign-in, map, downloading and others)
 * into lines told with Tell. Watch runs the checks one after another: most look up their screen,
 * build a text or flag of what it shows and compare that with what was remembered from the last
 * call, so an unchanged screen tells nothing. Screens that are still setting up count as absent,
 * which delays their opening line until there is something to read. Alerts work differently: they
 * are queued from the objects passed to Watch and judged once they have text. Clear forgets
 * everything remembered, without telling any closing.
 */
#include "tools/wrenfall/ShellWatch.h"

#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Toggle.h"
#include "screens/cloudsave/SaveSelectionScreen.h"
#include "screens/cloudsave/SocialLoginScreen.h"
#include "screens/itemops/ItemsUpgradeScreen.h"
#include "screens/mail/GameUpdateInfoScreen.h"
#include "screens/mail/MailScreens.h"
#include "screens/map/MapScreen.h"
#include "screens/settings/SettingsScreen.h"
#include "services/localization/LocalizationService.h"
#include "session/hud/GameHudManager.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/PlayLine.h"
#include "travel/TravelScreens.h"
#include "ui/alerts/CommonAlert.h"
#include "ui/screens/UIScreenLayout.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::tools {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Joins the visible letter rows into one text, for example "A" of 1 May, "B" of 2 May (done),
// where the mark stands on rows that are no longer actual. WatchMail compares this text from call
// to call, so whatever is added here also decides when the list is told again. Inactive rows are
// skipped, and a list without visible rows gives an empty text.
std::string Rows(const screens::MailListScreen& list) {
    std::string rows;
    for (const Ref<screens::UIMailMessage>& row : list.Rows()) {
        if (!row || !row->GetGameObject().ActiveSelf()) continue;
        rows += (rows.empty() ? "" : ", ") + Quoted(row->Title()) + " of " + row->Date() +
                (row->IsActual() ? "" : " (done)");
    }
    return rows;
}

// Words the letter by its state; gift amounts are joined with spaces and appear only in the two
// gift states. A letter going from GetGifts to Claimed changes this text, and that change is what
// makes WatchMail tell the claim.
std::string MessageState(const screens::MailMessageScreen& message) {
    using State = screens::MailMessageScreen::ScreenState;
    std::string gifts;
    for (const Ref<screens::MailGiftItem>& gift : message.Gifts())
        if (gift) gifts += (gifts.empty() ? "" : " ") + gift->AmountText();
    std::string state;
    switch (message.State()) {
        case State::Message:
            state = "the button reads OK";
            break;
        case State::GetGifts:
            state = "gifts " + gifts + "; the button offers the claim";
            break;
        case State::Claimed:
            state = "gifts " + gifts + "; claimed";
            break;
        case State::None:
            state = "nothing shown";
            break;
    }
    return state;
}

// A missing toggle reads as off, the same as one that is switched off.
std::string OnOff(const Toggle* toggle) {
    return toggle && toggle->IsOn() ? "on" : "off";
}

// The switch of the settings named on its object.
const Toggle* NamedToggle(const Component& screen, const std::string& name) {
    for (Toggle* toggle : screen.GetGameObject().GetComponentsInChildren<Toggle>(true))
        if (toggle->GetGameObject().Name() == name) return toggle;
    return nullptr;
}

// The sign-in button's caption and the id line, when the screen shows them.
std::string SignIn(const screens::SettingsScreen& settings) {
    const screens::CloudSavesSocialButtonController* button = settings.SocialButton();
    if (!button || !button->GetGameObject().ActiveInHierarchy()) return "";
    std::string text = "; the sign-in button reads " + Quoted(button->Caption());
    if (settings.IsCopyIdShown()) text += ", the id line " + Quoted(settings.IdText());
    return text;
}

std::string TimeScale() {
    char text[32];
    // %g drops trailing zeros, so a scale of 1 reads "1" and a half reads "0.5".
    std::snprintf(text, sizeof text, "%g", Time::TimeScale());
    return text;
}

}  // namespace

void ShellWatch::Watch(const FrameObjects& appeared) {
    WatchMessages(appeared);
    WatchBadge();
    WatchMail();
    WatchUpdateInfo();
    WatchSettings();
    WatchSocialLogin();
    WatchSaveWarning();
    WatchMenu();
    WatchMap();
    WatchDownloading();
}

void ShellWatch::WatchDownloading() {
    session::travel::DownloadingScreen* screen = FindScreen<session::travel::DownloadingScreen>();
    // Told once loaded: its progress sink comes with the loading.
    if (screen && !screen->ProgressSink()) screen = nullptr;
    // A different screen, or none, starts afresh: the cleared state makes the next text count as
    // an opening. The closing is told by the screen's own event, because only its result says
    // whether the content arrived. The handler captures nothing, so it does not depend on this
    // object's state.
    if (screen != _downloading.Get()) {
        _downloading.Reset(screen);
        _downloadState.clear();
        if (screen)
            _connections.push_back(
                screen->ScreenClosed.Connect([](session::travel::DownloadingScreenResult result) {
                    Tell(result.IsDownloaded ? "the downloading screen closes: the content is on the device"
                                             : "the downloading screen closes: nothing downloaded");
                }));
    }
    if (!screen || screen->IsClosing()) return;
    // The text is quoted, so it is never empty even when the screen's own text is. That lets an
    // empty _downloadState mean that nothing has been told yet for this screen.
    const std::string state = screen->ProgressSink()->Mode() == 1 ? "the error " + Quoted(screen->ErrorText())
                                                                  : Quoted(screen->ProgressText());
    if (state == _downloadState) return;
    Tell(std::string(_downloadState.empty() ? "the downloading screen opens: "
                                            : "the downloading screen shows ") +
         state);
    _downloadState = state;
}

void ShellWatch::WatchMap() {
    const screens::MapScreen* map = FindScreen<screens::MapScreen>();
    const screens::UIMap* view = map ? map->Map() : nullptr;
    // Told once its view has drawn its cells.
    if (map && (!view || !view->GetGameObject().ActiveInHierarchy() || !view->Drawn())) map = nullptr;
    // The remembered pointer serves only for comparison and is not followed. A map whose view is
    // not drawn yet was turned into null above, so it is neither told nor remembered until it is
    // ready.
    if (map == _map) return;
    _map = map;
    if (!map) {
        Tell("the map closes");
        return;
    }
    std::string cells;
    for (const screens::UIMapCell* cell : map->GetGameObject().GetComponentsInChildren<screens::UIMapCell>())
        cells += Format(CultureInfo::Invariant(), "; {0} at ({1}, {2})", cell->Type(),
                        cell->GetTransform().LocalPosition().x, cell->GetTransform().LocalPosition().y);
    Tell(Format(CultureInfo::Invariant(), "the map opens with {0} cells", view->CellCount()) + cells);
}

// Alerts are queued before the localization check, so those appearing while the texts are not
// ready wait in _alerts instead of being missed.
void ShellWatch::WatchMessages(const FrameObjects& appeared) {
    for (GameObject* object : appeared)
        if (auto* alert = object ? object->GetComponent<ui::CommonAlert>() : nullptr)
            _alerts.emplace_back(alert);
    services::LocalizationService& localization = services::LocalizationService::Instance();
    if (!localization.IsReady()) return;
    for (auto it = _alerts.begin(); it != _alerts.end();) {
        ui::CommonAlert* alert = it->Get();
        Text* text = alert ? alert->TextView() : nullptr;
        // Without an alert or a text view there is nothing to read, so the entry goes. An entry
        // whose text is still empty stays for a later call. The iterator moves on by hand only
        // when the entry is kept, since erase already returns the next one.
        if (!text) {
            it = _alerts.erase(it);
            continue;
        }
        if (text->GetText().empty()) {
            ++it;
            continue;
        }
        // The message is recognised by comparing its shown text with the current translation of
        // each known key. Keys without a translation are passed over.
        for (const char* key : {screens::CloudSavesSocialButtonController::kAuthFailedKey,
                                screens::SettingsScreen::kIdCopiedKey, worldui::NotEnoughFlow::kResourcesKey,
                                worldui::NotEnoughFlow::kMoneyKey, worldui::NotEnoughFlow::kProgressKey,
                                screens::ItemsUpgradeScreen::NotEnoughEquipmentKey})
            if (localization.HasLocalizedString(key) &&
                text->GetText() == localization.GetLocalizedString(key))
                Tell("a message shows " + Quoted(text->GetText()));
        // Dropped whether or not a key matched: an alert is judged once, by the first text it
        // shows, and later changes to it are not followed.
        it = _alerts.erase(it);
    }
}

void ShellWatch::WatchBadge() {
    // The HUD is looked for again only while none is known.
    if (!_badgeView)
        if (session::GameHudManager* hud = GameHud()) {
            if (const auto badges = _badgeSearch.In(hud->GetGameObject(), true); !badges.empty())
                _badgeView.Reset(badges.front());
        }
    if (!_badgeView) return;
    const bool shown = _badgeView->IsShown();
    // While _badge is unset no value equals it, so the first look tells the badge's state either
    // way.
    if (_badge == shown) return;
    _badge = shown;
    Tell(std::string("the mail button ") + (shown ? "wears its badge" : "has no badge"));
}

void ShellWatch::WatchMail() {
    const screens::MailListScreen* list = FindScreen<screens::MailListScreen>();
    if (list && !list->IsSetUp()) list = nullptr;
    if (list != _mailList) {
        if (!list) {
            Tell("the mail list closes");
        } else {
            const std::string rows = Rows(*list);
            Tell("the mail list opens: " + (rows.empty() ? std::string("no letter rows") : rows) +
                 (list->IsEmptyTextShown() ? "; it reads that the mailbox is empty" : "") +
                 (list->IsScrollingOn() ? "; it scrolls" : ""));
            // Remembered at the opening so that the next call does not tell the same rows again as
            // a change.
            _rowsState = rows;
        }
        _mailList = list;
    } else if (list) {
        const std::string rows = Rows(*list);
        if (rows != _rowsState) {
            _rowsState = rows;
            Tell("the mail list now shows " + rows);
        }
    }

    const screens::MailMessageScreen* message = FindScreen<screens::MailMessageScreen>();
    if (message != _message) {
        if (!message) Tell("the letter closes");
        _message = message;
        // Cleared on each change of letter, so the next state is worded as an opening and not as a
        // change of the previous letter.
        _messageState.clear();
    }
    if (message && message->State() != screens::MailMessageScreen::ScreenState::None) {
        const std::string state = MessageState(*message);
        if (state != _messageState) {
            Tell((_messageState.empty() ? "the letter opens: " : "the letter: ") + state);
            _messageState = state;
        }
    }
}

void ShellWatch::WatchUpdateInfo() {
    const screens::GameUpdateInfoScreen* info = FindScreen<screens::GameUpdateInfoScreen>();
    if (info != _updateInfo) {
        if (!info) Tell("the update information closes");
        _updateInfo = info;
        _updateStep = -1;
    }
    // A step at or past the page count has no page to tell. With three pages, step 0 is told as
    // page 1 of 3 and step 2 as page 3 of 3, while step 3 tells nothing. The reset to -1 above
    // makes step 0 count as new for each screen.
    if (!info || info->Step() == _updateStep || info->Step() >= info->MaxStepCount()) return;
    _updateStep = info->Step();
    Tell(std::string(_updateStep == 0 ? "the update information opens" : "the update information turns") +
         " to page " + std::to_string(_updateStep + 1) + " of " + std::to_string(info->MaxStepCount()) +
         ": " + Quoted(info->TitleShown()));
}

void ShellWatch::WatchSocialLogin() {
    const screens::SocialLoginScreen* login = FindScreen<screens::SocialLoginScreen>();
    if (login && !login->IsSetUp()) login = nullptr;
    if (login == _socialLogin) return;
    _socialLogin = login;
    if (!login) {
        Tell("the sign-in offer closes");
        return;
    }
    const screens::CloudSavesSocialButtonController* button = login->SocialButton();
    Tell("the sign-in offer opens: its button reads " + Quoted(button ? button->Caption() : std::string()));
}

void ShellWatch::WatchMenu() {
    session::GameHudManager* hud = GameHud();
    const ui::PopupMenu* menu = hud ? hud->Menu() : nullptr;
    const bool shown = menu && menu->IsShown();
    if (_menuShown == shown) return;
    // Must be read before _menuShown is set. A menu found closed on the first look is not told,
    // since nothing closed; one found open is. A missing HUD or menu counts as closed.
    const bool first = !_menuShown.has_value();
    _menuShown = shown;
    if (!first || shown) Tell(shown ? "the HUD's menu opens" : "the HUD's menu closes");
}

void ShellWatch::WatchSaveWarning() {
    const screens::SaveSelectionWarningScreen* warning = FindScreen<screens::SaveSelectionWarningScreen>();
    if (warning == _saveWarning) return;
    _saveWarning = warning;
    Tell(warning ? "the save choice asks: take the less advanced save?"
                 : "the save choice's question closes");
}

void ShellWatch::WatchSettings() {
    const screens::SettingsScreen* settings = FindScreen<screens::SettingsScreen>();
    if (settings && !settings->IsSetUp()) settings = nullptr;
    if (settings != _settings) {
        if (!settings) Tell("the settings close; the game's time runs at " + TimeScale());
        _settings = settings;
        _settingsState.clear();
    }
    // While the screen is closing its switches are no longer compared; the closing line follows
    // once it is gone.
    if (!settings || settings->IsClosing()) return;
    services::LocalizationService& localization = services::LocalizationService::Instance();
    const std::string language = localization.IsReady() ? localization.CurrentCultureName() : "none";
    const std::string flag = settings->LanguageIcon() ? settings->LanguageIcon()->Name() : "no flag";
    // This text is what is compared between calls. Title, version and time scale are left out of
    // it, so they are told at the opening but a change in them alone tells nothing. The switches
    // are found by object name, so a renamed object would read as off without any other sign.
    const std::string state = "music " + OnOff(NamedToggle(*settings, "SettingsMusicToggle")) + ", sounds " +
                              OnOff(NamedToggle(*settings, "SettingsSoundToggle")) + ", vibration " +
                              OnOff(NamedToggle(*settings, "SettingsHapticToggle")) + "; language " +
                              language + " (" + flag + ")" + SignIn(*settings);
    if (state == _settingsState) return;
    if (_settingsState.empty())
        Tell(std::string("the settings open") +
             (settings->Mode() == session::SettingsScreenMode::Pause ? " in pause" : "") + " titled " +
             Quoted(Localized(settings->TitleKey())) + ": " + state + "; version " +
             Quoted(settings->VersionText()) + "; the game's time runs at " + TimeScale());
    else
        Tell("the settings now read " + state);
    _settingsState = state;
}

// Screens still up after this are told as opening again, because the remembered pointers and
// states are back to their starting values. Dropping the badge view and its search makes
// WatchBadge look in the HUD anew, and emptying _connections lets go of the downloading screens'
// closing handlers.
void ShellWatch::Clear() {
    _mailList = nullptr;
    _message = nullptr;
    _messageState.clear();
    _rowsState.clear();
    _updateInfo = nullptr;
    _updateStep = -1;
    _settings = nullptr;
    _settingsState.clear();
    _map = nullptr;
    _socialLogin = nullptr;
    _saveWarning = nullptr;
    _menuShown.reset();
    _badge.reset();
    _badgeView.Reset(nullptr);
    _badgeSearch.Clear();
    _alerts.clear();
    _downloading.Reset(nullptr);
    _downloadState.clear();
    _connections.clear();
}

}  // namespace wf::tools
