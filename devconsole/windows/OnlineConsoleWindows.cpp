/*
 * Builds the console windows of the online services and keeps their texts and buttons in step with
 * those services. The connection and cloud-save windows subscribe when the console opens and
 * unsubscribe when it closes or the window is destroyed, because their callbacks hold a bare this;
 * cloud save also refreshes once per frame. In the cloud-save, offers and mail windows a click
 * starts a coroutine that locks the window, runs the service call and checks through a weak
 * pointer that the window still exists before touching it again. Offers and mail share that path
 * in a base class and supply just the service calls.
 */
#include "devconsole/windows/OnlineConsoleWindows.h"

#include <exception>

#include "app/host/AppCancellationTokenSource.h"
#include "app/host/TaskExtensions.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/ColumnsLayout.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/windows/WindowParts.h"
#include "engine/system/Log.h"
#include "mailoffers/mail/MailService.h"
#include "mailoffers/offers/OffersService.h"
#include "online/client/CorvGamesServicesClient.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "ui/alerts/IAlertsService.h"

namespace wf::devconsole {

namespace {

using windowparts::FixedWidthButton;
using windowparts::NamedButton;
using windowparts::OptionalService;

std::string TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

// Started and left running; the window follows it through the client's events, and a failure is logged.
void Forget(Task<void> task) {
    // Nobody awaits the task after this, so an exception it ends with would go unseen without the
    // logger.
    app::ApplyTaskExceptionLogger(task);
}

}  // namespace

// ---- "Nakama Client" ----

NakamaClientConsoleWindow::NakamaClientConsoleWindow() {
    SetCaption(WindowCaption);
    _connectionText = &ConsoleTextExtensions::AddLabelProperty(*this, "Connection", "N/A");
    auto& user = ConsolePropertyLayoutExtensions::AddPropertyLayout(*this, "User ID");
    _userIdText = &LayoutWidthApiExtensions::SetFlexibleWidth(ConsoleTextExtensions::AddText(user, "N/A"), 1);
    _copyUserIdButton = &FixedWidthButton(user, "Copy", 100).AddClickHandler([](ConsoleButton&) {
        // The account is looked up again at the click, so the whole id is copied and not the
        // shortened text on screen; without a client or an account the clipboard stays as it is.
        const auto client = Client();
        if (const auto account = client ? client->Account() : nullptr)
            ConsoleUtils::SetClipboard(account->UserId());
    });
    auto& buttons = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    // Makes a click handler out of a pointer to one of the client's operations. The client is
    // looked up at each click instead of being captured, so the buttons work with whichever client
    // is registered then and do nothing when there is none.
    const auto start = [](Task<void> (online::INakamaClient::*operation)()) {
        return [operation](ConsoleButton&) {
            if (const auto client = Client()) Forget((client.get()->*operation)());
        };
    };
    ConsoleButtonExtensions::AddButton(buttons, "Open")
        .AddClickHandler(start(&online::INakamaClient::OpenAsync));
    ConsoleButtonExtensions::AddButton(buttons, "Close")
        .AddClickHandler(start(&online::INakamaClient::CloseAsync));
    ConsoleButtonExtensions::AddButton(buttons, "Login")
        .AddClickHandler(start(&online::INakamaClient::LoginAsync));
    ConsoleButtonExtensions::AddButton(buttons, "Logout")
        .AddClickHandler(start(&online::INakamaClient::LogoutAsync));
}

NakamaClientConsoleWindow::~NakamaClientConsoleWindow() {
    // The client can outlive the window, and its callbacks would then call into a destroyed
    // object.
    Unsubscribe();
}

std::shared_ptr<online::ICorvGamesServicesClient> NakamaClientConsoleWindow::Client() {
    return OptionalService<online::ICorvGamesServicesClient>();
}

// The size is counted in bytes. An id of 19 is returned whole; one of 20 becomes its first 19 plus
// three dots, 22 in all, and one of 36 becomes 22 as well.
std::string NakamaClientConsoleWindow::ShownUserId(const std::string& userId) {
    if (userId.size() <= ShownUserIdLength) return userId;
    return userId.substr(0, ShownUserIdLength) + "...";
}

// Without a client nothing is subscribed and the texts stay as they were, "N/A" if none was ever
// shown. Otherwise the current state is shown first, as the subscriptions are there for later
// changes.
void NakamaClientConsoleWindow::OnConsoleOpening() {
    const auto client = Client();
    if (!client) return;
    ShowStatus();
    ShowAccount();
    // Drops what an earlier opening left, so that opening twice without a close does not leave two
    // sets of callbacks.
    Unsubscribe();
    _statusSubscription =
        client->SubscribeConnectionStatusChanged([this](online::ConnectionStatus) { ShowStatus(); });
    _accountSubscription =
        client->SubscribeAccountChanged([this](std::shared_ptr<online::IAccount>) { ShowAccount(); });
    // The ids mean something only to the client that issued them, so that client is remembered
    // instead of being looked up again when unsubscribing. The weak pointer does not keep it
    // alive.
    _subscribedClient = client;
}

void NakamaClientConsoleWindow::OnConsoleClosed() {
    Unsubscribe();
}

// Can be called repeatedly: an id of 0 stands for no subscription. If the client is already gone
// there is nobody to unsubscribe from, and the ids are simply cleared.
void NakamaClientConsoleWindow::Unsubscribe() {
    if (const auto client = _subscribedClient.lock()) {
        if (_statusSubscription) client->UnsubscribeConnectionStatusChanged(_statusSubscription);
        if (_accountSubscription) client->UnsubscribeAccountChanged(_accountSubscription);
    }
    _statusSubscription = 0;
    _accountSubscription = 0;
    _subscribedClient.reset();
}

void NakamaClientConsoleWindow::ShowStatus() {
    if (const auto client = Client())
        _connectionText->SetText(online::ConnectionStatusName(client->ConnectionStatus()));
}

// A missing client counts as a missing account: the text says so and "Copy" is switched off.
// ShowStatus differs, leaving the last status in place when there is no client.
void NakamaClientConsoleWindow::ShowAccount() {
    const auto client = Client();
    const auto account = client ? client->Account() : nullptr;
    _userIdText->SetText(account ? ShownUserId(account->UserId()) : "Not authenticated");
    _copyUserIdButton->SetInteractable(account != nullptr);
}

// ---- "Cloud Save" ----

CloudSavesConsoleWindow::CloudSavesConsoleWindow(std::function<void()> closeConsole,
                                                 online::CloudSaveService* service)
    : _service(service), _closeConsole(std::move(closeConsole)) {
    SetCaption(WindowCaption);
    auto& columns = ConsoleColumnsLayoutExtensions::AddColumnsLayout(*this);
    columns.SetColumnsCount(2);
    columns.SetFillMode(ColumnsLayoutFillMode::ByColumns);
    _serviceEnabled = &ConsoleToggleExtensions::AddToggleProperty(columns, "Service");
    ConsoleSpaceExtensions::AddSpace(columns);
    _autosyncEnabled = &ConsoleToggleExtensions::AddToggleProperty(columns, "Autosync");
    _autouploadEnabled = &ConsoleToggleExtensions::AddToggleProperty(columns, "Autoupload");
    ValueChangedApiExtensions::AddValueChangedHandler(*_serviceEnabled, [this](ConsoleToggle& toggle) {
        // Capturing the toggle by reference works because Change runs the function before it
        // returns.
        Change([&toggle](online::CloudSaveService& s) { s.SetEnabled(toggle.Value()); });
    });
    ValueChangedApiExtensions::AddValueChangedHandler(*_autosyncEnabled, [this](ConsoleToggle& toggle) {
        Change([&toggle](online::CloudSaveService& s) { s.SetAutosyncEnabled(toggle.Value()); });
    });
    ValueChangedApiExtensions::AddValueChangedHandler(*_autouploadEnabled, [this](ConsoleToggle& toggle) {
        Change([&toggle](online::CloudSaveService& s) { s.SetAutouploadEnabled(toggle.Value()); });
    });

    _connectedText = &ConsoleTextExtensions::AddLabelProperty(*this, "Connected", "N/A");
    _connectedText->SetTextAlignment(TextAnchor::MiddleRight);
    _canSyncText = &LayoutWidthApiExtensions::SetFlexibleWidth(
        ConsoleTextExtensions::AddLabelProperty(*this, "Can sync", "N/A"), 1);
    _canUploadText = &LayoutWidthApiExtensions::SetFlexibleWidth(
        ConsoleTextExtensions::AddLabelProperty(*this, "Can upload", "N/A"), 1);

    auto& buttons = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    _syncButton = &NamedButton(buttons, "Sync", "CloudSaveSyncButton");
    _uploadButton = &NamedButton(buttons, "Upload", "CloudSaveUploadButton");
    _deleteButton = &NamedButton(buttons, "Delete", "CloudSaveDeleteButton");
    _syncButton->AddClickHandler([this](ConsoleButton&) { Forget(SyncAsync()); });
    _uploadButton->AddClickHandler([this](ConsoleButton&) { Forget(UploadAsync()); });
    _deleteButton->AddClickHandler([this](ConsoleButton&) { Forget(DeleteAsync()); });
}

CloudSavesConsoleWindow::~CloudSavesConsoleWindow() {
    *_alive = false;
    // Ends the subscription and the frame routine, which both use this window; it does nothing if
    // the console was closed before.
    OnConsoleClosed();
}

// A service passed in is held as a bare pointer and must outlive the window. Without one, the
// process's instance is fetched at each call, not in the constructor.
online::CloudSaveService& CloudSavesConsoleWindow::Service() const {
    return _service ? *_service : online::CloudSaveService::Instance();
}

std::string CloudSavesConsoleWindow::SyncResultText(online::SyncGameSaveResult result) {
    using online::SyncGameSaveResult;
    switch (result) {
        case SyncGameSaveResult::Failed:
            return "Failed.";
        case SyncGameSaveResult::NoData:
            return "No cloud saves.";
        case SyncGameSaveResult::InvalidData:
            return "Cloud save doesn't fit to the game.";
        case SyncGameSaveResult::KeepLocalSave:
            return "Local save is newer.";
        case SyncGameSaveResult::ApplyLocalSave:
            return "Kept local save.";
        case SyncGameSaveResult::ApplyCloudSave:
            return "Applied cloud save.";
    }
    // Reached by a value that none of the cases names. The switch has no default, so compilers
    // that check enum switches can point out a missing result.
    return "Sync result = '" + online::SyncGameSaveResultName(result) + "'";
}

void CloudSavesConsoleWindow::OnConsoleOpening() {
    online::CloudSaveService& service = Service();
    _serviceEnabled->SetValue(service.Enabled());
    _autosyncEnabled->SetValue(service.AutosyncEnabled());
    _autouploadEnabled->SetValue(service.AutouploadEnabled());
    // Forced because the remembered values start as false while the texts start as "N/A": an
    // unforced pass over a disconnected service would find false equal to false and leave "N/A"
    // standing.
    UpdateView(true);
    if (_connectionSubscription == 0)
        _connectionSubscription = service.SubscribeConnectionStatusChanged([this](bool connected) {
            _connectedText->SetText(TrueOrFalse(connected));
            UpdateView(false);
        });
    // A second opening keeps the routine that is already running. Without a host or host object
    // none starts, and the view then changes only through the connection event, the switches and
    // direct calls to UpdateView.
    if (_updateRoutine.IsRunning()) return;
    if (app::IAppHost* host = app::AppHost::Instance())
        if (app::IAppHostObject* object = host->HostObject())
            _updateRoutine = object->StartRoutine(UpdateEveryFrame());
}

// Both steps check what is active, so closing twice, or closing and then destroying the window, is
// harmless. The service is not even fetched when there is no subscription.
void CloudSavesConsoleWindow::OnConsoleClosed() {
    if (_connectionSubscription != 0) Service().UnsubscribeConnectionStatusChanged(_connectionSubscription);
    _connectionSubscription = 0;
    if (_updateRoutine.IsRunning())
        if (app::IAppHost* host = app::AppHost::Instance())
            if (app::IAppHostObject* object = host->HostObject()) object->StopRoutine(_updateRoutine);
    _updateRoutine = RoutineHandle();
}

// Has no end of its own and runs until OnConsoleClosed stops it. It waits before its first pass,
// since opening has just refreshed the view.
Routine CloudSavesConsoleWindow::UpdateEveryFrame() {
    while (true) {
        co_await NextFrame{};
        UpdateView(false);
    }
}

void CloudSavesConsoleWindow::UpdateView(bool force) {
    const online::CloudSaveService& service = Service();
    // Rewrites a text only when its value differs from the one last shown, which spares the
    // per-frame calls needless text changes. The remembered value is passed by reference and
    // updated here.
    const auto show = [force](bool value, bool& shown, ConsoleText& text) {
        if (!force && value == shown) return;
        shown = value;
        text.SetText(TrueOrFalse(value));
    };
    show(service.Connected(), _connected, *_connectedText);
    show(service.CanSync(), _canSync, *_canSyncText);
    show(service.CanUpload(), _canUpload, *_canUploadText);
    // Must come after the three show calls, which refresh _canSync and _canUpload. For example,
    // with the service enabled and connected, sync possible and upload not, "Sync" and "Delete"
    // can be used and "Upload" cannot.
    const bool usable = service.Enabled() && service.Connected();
    _syncButton->SetInteractable(usable && _canSync);
    _uploadButton->SetInteractable(usable && _canUpload);
    _deleteButton->SetInteractable(usable);
}

// Runs the setter at once, so a refusal is caught here and does not escape into the toggle's
// handler. The view is refreshed either way, since a switch can change which buttons are usable.
void CloudSavesConsoleWindow::Change(const std::function<void(online::CloudSaveService&)>& change) {
    try {
        change(Service());
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    UpdateView(false);
}

void CloudSavesConsoleWindow::ShowMessage(const std::string& message) {
    // Recorded before the alerts service is looked up, so LastMessage holds the text even where no
    // toast can be shown.
    _lastMessage = message;
    if (const auto alerts = OptionalService<ui::IAlertsService>())
        ui::AlertsServiceExtensions::ShowMessage(*alerts, message, -1);
}

Task<void> CloudSavesConsoleWindow::SyncAsync() {
    // Taken while the window surely exists; once the last owner of _alive, the window, is gone,
    // this pointer expires.
    const std::weak_ptr<bool> alive = _alive;
    SetInteractable(false);
    // The console closes before the sync begins, which may end the subscription and the frame
    // routine; the coroutine does not depend on either.
    if (_closeConsole) _closeConsole();
    std::string message;
    try {
        // Fetching the service and starting the sync are inside the try as well, so a failure
        // there also becomes the message instead of leaving the window locked.
        auto sync = Service().SyncGameSaveAsync(app::AppCancellationTokenSource::GlobalToken());
        const online::SyncGameSaveResult result = co_await sync;
        message = SyncResultText(result);
    } catch (const std::exception& e) {
        message = e.what();
    }
    // ShowMessage writes to a member, so this check has to come before it. If the window is gone,
    // the result is dropped without a toast.
    if (alive.expired()) co_return;
    ShowMessage(message);
    SetInteractable(true);
}

Task<void> CloudSavesConsoleWindow::UploadAsync() {
    return RunAsync(
        [](online::CloudSaveService& service) {
            return service.UploadGameSaveAsync(app::AppCancellationTokenSource::GlobalToken());
        },
        "Upload failed.");
}

Task<void> CloudSavesConsoleWindow::DeleteAsync() {
    return RunAsync(
        [](online::CloudSaveService& service) {
            return service.DeleteAllCloudSavesAsync(app::AppCancellationTokenSource::GlobalToken());
        },
        "Delete failed.");
}

// The operation and the failure text are taken by value so that they live in the coroutine's frame
// across the wait; references to the callers' temporaries would dangle.
Task<void> CloudSavesConsoleWindow::RunAsync(std::function<Task<void>(online::CloudSaveService&)> operation,
                                             std::string failure) {
    const std::weak_ptr<bool> alive = _alive;
    SetInteractable(false);
    std::string error;
    try {
        auto task = operation(Service());
        co_await task;
    } catch (const std::exception& e) {
        error = failure + "\n" + e.what();
    }
    if (alive.expired()) co_return;
    // Success is silent, unlike in SyncAsync. An empty error does mean success, because both
    // callers pass a non-empty failure text that comes first, as in "Upload failed." followed by
    // the reason on the next line.
    if (!error.empty()) ShowMessage(error);
    SetInteractable(true);
}

// ---- "Remote Offers" and "Mail" ----

SyncedServiceConsoleWindow::SyncedServiceConsoleWindow(const std::string& caption,
                                                       const std::string& namePrefix) {
    // The view is not updated here: ServiceEnabled is pure virtual and has no implementation until
    // the derived class is constructed. The first update comes with the console's opening.
    SetCaption(caption);
    auto& row = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    _syncButton = &NamedButton(row, "Sync", namePrefix + "SyncButton");
    _resetButton = &NamedButton(row, "Reset", namePrefix + "ResetButton");
    _syncButton->AddClickHandler([this](ConsoleButton&) { Forget(LockedAsync(false)); });
    _resetButton->AddClickHandler([this](ConsoleButton&) { Forget(LockedAsync(true)); });
}

SyncedServiceConsoleWindow::~SyncedServiceConsoleWindow() {
    *_alive = false;
}

void SyncedServiceConsoleWindow::UpdateView() {
    // The service is asked only when this runs, on opening and around an operation; switching it
    // off in between does not show until the next call.
    SetInteractable(!_lockedView && ServiceEnabled());
}

Task<void> SyncedServiceConsoleWindow::LockedAsync(bool reset) {
    const std::weak_ptr<bool> alive = _alive;
    // Kept as a flag of its own because OnConsoleOpening calls UpdateView too: reopening the
    // console during an operation must not unlock the window.
    _lockedView = true;
    UpdateView();
    std::exception_ptr error;
    try {
        auto operation = reset ? ResetServiceAsync() : SyncServiceAsync();
        co_await operation;
    } catch (...) {
        // The exception is stored so that success and failure share the unlocking below.
        error = std::current_exception();
    }
    if (!alive.expired()) {
        _lockedView = false;
        // Goes through UpdateView and does not simply unlock, as the service may have been
        // switched off while the operation ran.
        UpdateView();
    }
    // Not the window's to tell: it goes on to the logger of operations left running.
    if (error) std::rethrow_exception(error);
}

// Awaited and dropped: the windows do not show what a sync brought.
template <class T>
Task<void> Awaited(Task<T> task) {
    // The task is a by-value parameter and so lives in this coroutine's frame until it completes.
    // Its exception passes on to the caller.
    co_await task;
}

// The remote state first; the local one only once the remote reset went through.
template <class Service>
Task<void> ResetRemoteThenLocal(Service& service) {
    // The service is held by reference across the wait and must outlive it; the callers pass the
    // process-wide instances. No window is used here, so the local reset still follows if the
    // window is destroyed meanwhile.
    auto reset = service.ResetRemoteStateAsync(app::AppCancellationTokenSource::GlobalToken());
    co_await reset;
    service.ResetLocalState();
}

bool OffersConsoleWindow::ServiceEnabled() const {
    return mailoffers::OffersService::Instance().IsEnabled();
}

Task<void> OffersConsoleWindow::SyncServiceAsync() {
    // The token is the application's, not the window's, so closing the console does not cancel the
    // sync.
    return Awaited(mailoffers::OffersService::Instance().SyncOffersAsync(
        app::AppCancellationTokenSource::GlobalToken()));
}

Task<void> OffersConsoleWindow::ResetServiceAsync() {
    return ResetRemoteThenLocal(mailoffers::OffersService::Instance());
}

bool MailConsoleWindow::ServiceEnabled() const {
    return mailoffers::MailService::Instance().IsEnabled();
}

Task<void> MailConsoleWindow::SyncServiceAsync() {
    return Awaited(
        mailoffers::MailService::Instance().SyncLettersAsync(app::AppCancellationTokenSource::GlobalToken()));
}

Task<void> MailConsoleWindow::ResetServiceAsync() {
    return ResetRemoteThenLocal(mailoffers::MailService::Instance());
}

}  // namespace wf::devconsole
