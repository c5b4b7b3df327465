#pragma once
// The mail provider over the publisher's back end, and its base (shared with the test mail provider). The
// base holds the sync cycle (every 100 ms it checks whether a sync is due: at once when the account
// arrives, then a period after every sync, also a failed one), the sync bracket with its state lock and
// events, and the user-data write; the publisher provider adds the game-server client, its stored data
// (models, the last answer's hash and the reads and claims still to report, kept in the mail service's
// state file) and the fetch of "/v1/mails/list". Letters the back end stops listing stay until they
// expire. Reads and claims are reported one letter at a time as PUT ".../mails/{id}/read" and
// ".../claimed": deferred while offline, retried 60 s after a failure, sooner when something new happens.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mailoffers/mail/MailService.h"
#include "online/client/CorvGamesServicesClient.h"
#include "online/userdata/StorageUserDataProvider.h"

namespace wf::mailoffers {

namespace wire {
struct LetterModel;
}

class CorvGamesLetterModel final : public LetterModel {
public:
    CorvGamesLetterModel() = default;
    // From a wire letter, received now.
    explicit CorvGamesLetterModel(const wire::LetterModel& letter);
    WF_SERIALIZABLE_BASES(CorvGamesLetterModel, LetterModel)
};
using CorvGamesLetterModelPtr = std::shared_ptr<CorvGamesLetterModel>;

// A publisher letter whose attachment stays JSON.
class CorvGamesLetter : public Letter {
public:
    explicit CorvGamesLetter(const CorvGamesLetterModel& model)
        : Letter(model), Attachment(model.Attachment) {}
    const std::optional<nlohmann::json> Attachment;
};

struct CorvGamesMailProviderConfig {
    std::vector<int> Versions;  // each value once, in insertion order
    std::shared_ptr<online::IUserDataProvider> UserDataProvider;
    std::function<LetterPtr(const CorvGamesLetterModelPtr&)> LettersFactory;
    bool EnableLocalizationFallback = true;
    bool AutoSync = true;
    std::optional<std::chrono::minutes> AutoSyncPeriod = std::chrono::minutes(10);

    void AddVersions(const std::vector<int>& versions);
};

class CorvGamesMailProviderData {
public:
    std::optional<std::vector<CorvGamesLetterModelPtr>> Letters;
    std::optional<std::string> LastResponseHash;
    std::optional<std::set<std::string>> DeferredRead;
    std::optional<std::set<std::string>> DeferredClaim;

    // Through an index built on first use (a repeated id: std::invalid_argument).
    CorvGamesLetterModelPtr FindLetter(const std::string& id);
    void SetLetters(std::vector<CorvGamesLetterModelPtr> letters);
    // True when the id was new to its set; removing the last id makes the set absent.
    bool AddDeferredRead(const std::string& id);
    bool AddDeferredClaim(const std::string& id);
    bool RemoveDeferredRead(const std::string& id);
    bool RemoveDeferredClaim(const std::string& id);
    bool ContainsExpiredLetters() const;
    void Clear();

private:
    std::optional<std::map<std::string, CorvGamesLetterModelPtr>> _lettersIndex;

    WF_SERIALIZABLE(CorvGamesMailProviderData, WF_MEMBER("Letters", Letters, ser::OmitNull()),
                    WF_MEMBER("LastResponseHash", LastResponseHash, ser::OmitNull()),
                    WF_MEMBER("DeferredRead", DeferredRead, ser::OmitNull()),
                    WF_MEMBER("DeferredClaim", DeferredClaim, ser::OmitNull()))
};

class CorvGamesBaseMailProvider : public IMailProvider,
                                  public std::enable_shared_from_this<CorvGamesBaseMailProvider> {
public:
    explicit CorvGamesBaseMailProvider(const CorvGamesMailProviderConfig& config);
    ~CorvGamesBaseMailProvider() override;

    LettersViewPtr Letters() const override { return _letters; }
    Task<void> ConfigureAsync(IMailServiceData& serviceData, CancellationToken token) override;
    Task<void> RunAsync(CancellationToken token) override;
    Task<LettersResultPtr> SyncLettersAsync(CancellationToken token) override;
    void ResetLocalState(IMailServiceData& serviceData) override;
    Task<void> ResetRemoteStateAsync(CancellationToken token) override;

    // Schedules a sync at once, or `delay` seconds from now.
    void SyncLetters() { _nextSyncTimestamp = 0; }
    void SyncLetters(float delaySeconds);
    void SuspendSyncLettersCycle() { _nextSyncTimestamp.reset(); }
    std::optional<double> NextSyncTimestamp() const { return _nextSyncTimestamp; }
    std::optional<double> GetNextSyncTimestamp() const;
    bool IsSyncInProgress() const { return _sync.load() == 1; }
    const std::vector<int>& Versions() const { return _versions; }
    const std::optional<std::chrono::minutes>& AutoSyncPeriod() const { return _autoSyncPeriod; }
    LetterPtr CreateLetter(const CorvGamesLetterModelPtr& model) const;

protected:
    virtual Task<LettersResultPtr> DoSyncLettersAsync(CancellationToken token) = 0;

    Task<bool> TryWriteUserDataAsync(CancellationToken token);
    Task<void> DeleteUserDataAsync(CancellationToken token);
    void LockState();
    void UnlockState() { _sync.store(0); }
    void Log(app::LogLevel level, const std::string& message) const {
        if (_logger) _logger->Log(level, message);
    }

    LettersViewPtr _letters;
    std::shared_ptr<app::ILogger> _logger;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

private:
    Task<void> RunSyncLettersCycleAsync(CancellationToken token);
    Task<LettersResultPtr> SyncLettersInternalAsync(CancellationToken token);

    std::vector<int> _versions;
    std::function<LetterPtr(const CorvGamesLetterModelPtr&)> _lettersFactory;
    std::shared_ptr<online::IUserDataProvider> _userDataProvider;
    bool _autoSync;
    std::optional<std::chrono::minutes> _autoSyncPeriod;
    std::optional<double> _nextSyncTimestamp;
    std::atomic<int> _sync{0};
    std::optional<Task<LettersResultPtr>> _syncLetterTask;
};

class CorvGamesMailProvider final : public CorvGamesBaseMailProvider, public IMailServiceEventsHandler {
public:
    static constexpr const char* kId = "CorvGamesMailProvider";
    // `client`: the game-server client; none takes the registered publisher-services client at configure.
    explicit CorvGamesMailProvider(const CorvGamesMailProviderConfig& config,
                                   std::shared_ptr<online::ICorvGamesServicesClient> client = nullptr);
    ~CorvGamesMailProvider() override;

    std::string Id() const override { return kId; }
    Task<void> ConfigureAsync(IMailServiceData& serviceData, CancellationToken token) override;
    Task<void> RunAsync(CancellationToken token) override;
    void ResetLocalState(IMailServiceData& serviceData) override;
    Task<void> ResetRemoteStateAsync(CancellationToken token) override;
    void OnLetterRead(const std::string& id) override;
    void OnLetterClaimed(const std::string& id) override;

    bool IsConnected() const { return _isConnected; }
    void OnAccountChanged(const std::shared_ptr<online::IAccount>& account);
    const std::shared_ptr<CorvGamesMailProviderData>& Data() const { return _data; }
    // The reports wait `delay` ms (a shorter request shortens a pending wait); one task at a time.
    void ProcessDeferredOperations(int delay);
    void CancelDeferredOperations();
    int DeferredOperationsDelay() const { return _deferredOperationsDelay; }

protected:
    Task<LettersResultPtr> DoSyncLettersAsync(CancellationToken token) override;

private:
    void AssertConnected(std::optional<app::LogLevel> level) const;
    Task<void> ProcessDeferredOperationsAsync(CancellationToken token);
    Task<void> ProcessDeferredReadAsync(CancellationToken token);
    Task<void> ProcessDeferredClaimAsync(CancellationToken token);

    std::shared_ptr<online::ICorvGamesServicesClient> _client;
    std::shared_ptr<CorvGamesMailProviderData> _data;
    bool _enableLocalizationFallback;
    bool _isConnected = false;
    int _deferredOperationsDelay = -1;
    std::optional<Task<void>> _deferredOperationsTask;
    std::optional<CancellationTokenSource> _deferredOperationsCts;
    std::optional<std::uint64_t> _accountSubscription;
};

}  // namespace wf::mailoffers
