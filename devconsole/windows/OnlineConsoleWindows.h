#pragma once
// The console windows of the online services, on the console's second page:
// - "Nakama Client": the game-server connection's status and the signed-in user's id (cut to 19
//   characters and "..." when longer; "Copy" puts the whole id on the clipboard), and buttons that open,
//   close, sign in and sign out; it follows the client's events while the console is open.
// - "Cloud Save": the cloud-save service's switches, whether it is connected and can sync or upload, and
//   "Sync" (closes the console, then shows the result as a toast that stays until tapped), "Upload" and
//   "Delete" (every cloud save, without asking). A failed upload or delete shows its failure as a toast
//   too, so that a tester never takes a failure for a success. The buttons follow the service every frame
//   while the console is open; none can be used while the service is switched off.
// - "Remote Offers" and "Mail": "Sync" and "Reset" (remote state, then local state) of their services;
//   the window cannot be used while its operation runs or while the service is off.
// A window's buttons are locked while its own operation runs, so it runs one at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devconsole/shell/IDevConsole.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/async/Task.h"
#include "engine/scene/Routine.h"
#include "online/cloudsave/CloudSaveService.h"

namespace wf::online {
class ICorvGamesServicesClient;
}

namespace wf::devconsole {

class NakamaClientConsoleWindow final : public CustomConsoleWindow,
                                        public IConsoleOpeningHandler,
                                        public IConsoleClosedHandler {
public:
    static constexpr const char* WindowCaption = "Nakama Client";
    static constexpr std::size_t ShownUserIdLength = 19;

    NakamaClientConsoleWindow();
    ~NakamaClientConsoleWindow() override;

    void OnConsoleOpening() override;
    void OnConsoleClosed() override;

    // The id as the window shows it: whole up to 19 characters, else its first 19 and "...".
    static std::string ShownUserId(const std::string& userId);

    ConsoleText& ConnectionText() const { return *_connectionText; }
    ConsoleText& UserIdText() const { return *_userIdText; }
    ConsoleButton& CopyUserIdButton() const { return *_copyUserIdButton; }

private:
    static std::shared_ptr<online::ICorvGamesServicesClient> Client();
    void ShowStatus();
    void ShowAccount();
    void Unsubscribe();

    ConsoleText* _connectionText = nullptr;
    ConsoleText* _userIdText = nullptr;
    ConsoleButton* _copyUserIdButton = nullptr;
    std::weak_ptr<online::ICorvGamesServicesClient> _subscribedClient;
    std::uint64_t _statusSubscription = 0;
    std::uint64_t _accountSubscription = 0;
};

class CloudSavesConsoleWindow final : public CustomConsoleWindow,
                                      public IConsoleOpeningHandler,
                                      public IConsoleClosedHandler {
public:
    static constexpr const char* WindowCaption = "Cloud Save";

    // The service defaults to the process's one.
    explicit CloudSavesConsoleWindow(std::function<void()> closeConsole,
                                     online::CloudSaveService* service = nullptr);
    ~CloudSavesConsoleWindow() override;

    void OnConsoleOpening() override;
    void OnConsoleClosed() override;

    // The toast text of a sync's result.
    static std::string SyncResultText(online::SyncGameSaveResult result);
    // Shows the service's state: each of connected, can sync and can upload when it changed (or always
    // when forced), and which buttons can be used.
    void UpdateView(bool force);

    ConsoleToggle& ServiceToggle() const { return *_serviceEnabled; }
    ConsoleToggle& AutosyncToggle() const { return *_autosyncEnabled; }
    ConsoleToggle& AutouploadToggle() const { return *_autouploadEnabled; }
    ConsoleText& ConnectedText() const { return *_connectedText; }
    ConsoleText& CanSyncText() const { return *_canSyncText; }
    ConsoleText& CanUploadText() const { return *_canUploadText; }
    ConsoleButton& SyncButton() const { return *_syncButton; }
    ConsoleButton& UploadButton() const { return *_uploadButton; }
    ConsoleButton& DeleteButton() const { return *_deleteButton; }
    // What "Sync", "Upload" and "Delete" do.
    Task<void> SyncAsync();
    Task<void> UploadAsync();
    Task<void> DeleteAsync();
    // The last toast the window showed; empty before any.
    const std::string& LastMessage() const { return _lastMessage; }
    bool Subscribed() const { return _connectionSubscription != 0; }

private:
    online::CloudSaveService& Service() const;
    // A setter of the service that refuses (not ready yet) is shown, not thrown.
    void Change(const std::function<void(online::CloudSaveService&)>& change);
    void ShowMessage(const std::string& message);
    // Upload or delete: the window locked meanwhile, a failure shown as a toast.
    Task<void> RunAsync(std::function<Task<void>(online::CloudSaveService&)> operation, std::string failure);
    Routine UpdateEveryFrame();

    online::CloudSaveService* _service;
    std::function<void()> _closeConsole;
    ConsoleToggle* _serviceEnabled = nullptr;
    ConsoleToggle* _autosyncEnabled = nullptr;
    ConsoleToggle* _autouploadEnabled = nullptr;
    ConsoleText* _connectedText = nullptr;
    ConsoleText* _canSyncText = nullptr;
    ConsoleText* _canUploadText = nullptr;
    ConsoleButton* _syncButton = nullptr;
    ConsoleButton* _uploadButton = nullptr;
    ConsoleButton* _deleteButton = nullptr;
    RoutineHandle _updateRoutine;
    bool _connected = false;
    bool _canSync = false;
    bool _canUpload = false;
    std::uint64_t _connectionSubscription = 0;
    std::string _lastMessage;
    // Dropped with the window: an operation that ends after it touches nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// "Remote Offers" and "Mail" share their shape: "Sync" and "Reset" of one synchronised service.
class SyncedServiceConsoleWindow : public CustomConsoleWindow, public IConsoleOpeningHandler {
public:
    ~SyncedServiceConsoleWindow() override;
    void OnConsoleOpening() override { UpdateView(); }
    // Usable only when no operation runs and the service is on.
    void UpdateView();

    ConsoleButton& SyncButton() const { return *_syncButton; }
    ConsoleButton& ResetButton() const { return *_resetButton; }
    bool LockedView() const { return _lockedView; }

protected:
    SyncedServiceConsoleWindow(const std::string& caption, const std::string& namePrefix);
    virtual bool ServiceEnabled() const = 0;
    virtual Task<void> SyncServiceAsync() = 0;
    // The remote reset, then (when it succeeded) the local one.
    virtual Task<void> ResetServiceAsync() = 0;

private:
    Task<void> LockedAsync(bool reset);

    ConsoleButton* _syncButton = nullptr;
    ConsoleButton* _resetButton = nullptr;
    bool _lockedView = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class OffersConsoleWindow final : public SyncedServiceConsoleWindow {
public:
    static constexpr const char* WindowCaption = "Remote Offers";
    OffersConsoleWindow() : SyncedServiceConsoleWindow(WindowCaption, "Offers") {}

protected:
    bool ServiceEnabled() const override;
    Task<void> SyncServiceAsync() override;
    Task<void> ResetServiceAsync() override;
};

class MailConsoleWindow final : public SyncedServiceConsoleWindow {
public:
    static constexpr const char* WindowCaption = "Mail";
    MailConsoleWindow() : SyncedServiceConsoleWindow(WindowCaption, "Mail") {}

protected:
    bool ServiceEnabled() const override;
    Task<void> SyncServiceAsync() override;
    Task<void> ResetServiceAsync() override;
};

}  // namespace wf::devconsole
