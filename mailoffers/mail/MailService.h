#pragma once
// The process-wide client of in-game mail. It joins the letters of its providers, keeps in its state file
// ("mail-service.json", storage key "nt-mail-service", autosaved) the read and claimed letter ids and each
// provider's own data, forwards read and claim to the provider that owns a letter, counts unread and
// unclaimed letters, and runs debounced syncs reported through one bracket: one SyncLettersStarted and one
// SyncLettersCompleted per outermost sync, whoever started it. The host module configures and runs it on
// CommonServices. Main thread only.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/JsonRawDictionary.h"
#include "app/core/Logging.h"
#include "app/host/IAppHost.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "mailoffers/mail/Letters.h"
#include "storage/service/JsonFileProvider.h"

namespace wf::mailoffers {

inline constexpr const char* kMailServiceNotReady = "Service is not ready.";
inline constexpr const char* kMailServiceNotConfigured = "Service is not configured.";

class IMailServiceData {
public:
    virtual ~IMailServiceData() = default;
    virtual const std::shared_ptr<app::ILogger>& Logger() const = 0;
    // The provider's stored data: a raw entry is converted once and kept; nothing stored gives a new
    // default object when `create`, else null. An entry of another kind: app::InvalidCastException.
    template <class T>
    std::shared_ptr<T> ResolveProviderData(const std::string& id, bool create = false);

protected:
    virtual app::JsonRawDictionary& Entries() = 0;
};

class IMailProvider {
public:
    virtual ~IMailProvider() = default;
    virtual std::string Id() const = 0;
    // The current letters; a provider may replace the collection after a sync that changed something.
    virtual LettersViewPtr Letters() const = 0;
    // Raised when the provider begins a sync, and once after each such start when it ends (also after a
    // failure, with a result that is never absent). A sync of its own is raised only once the service runs.
    Event<IMailProvider&> SyncLettersStarted;
    Event<IMailProvider&, const LettersResultPtr&> SyncLettersCompleted;
    virtual Task<void> ConfigureAsync(IMailServiceData& serviceData, CancellationToken token) = 0;
    virtual Task<void> RunAsync(CancellationToken token) = 0;
    virtual Task<LettersResultPtr> SyncLettersAsync(CancellationToken token) = 0;
    virtual void ResetLocalState(IMailServiceData& serviceData) = 0;
    virtual Task<void> ResetRemoteStateAsync(CancellationToken token) = 0;
};

// Optional second interface of a provider: told whenever the player reads or claims one of its letters.
class IMailServiceEventsHandler {
public:
    virtual ~IMailServiceEventsHandler() = default;
    virtual void OnLetterRead(const std::string& id) = 0;
    virtual void OnLetterClaimed(const std::string& id) = 0;
};

// The content of the state file.
class MailServiceData final : public IMailServiceData {
public:
    app::JsonRawDictionary ProvidersData;

    const std::shared_ptr<app::ILogger>& Logger() const override { return _logger; }
    void SetLogger(std::shared_ptr<app::ILogger> logger) { _logger = std::move(logger); }
    // Made on first use; a set never used is written as null. Ids outlive their letters.
    std::set<std::string>& ReadLetterIds();
    std::set<std::string>& ClaimedLetterIds();

protected:
    app::JsonRawDictionary& Entries() override { return ProvidersData; }

private:
    std::optional<std::set<std::string>> _readLettersIds;
    std::optional<std::set<std::string>> _claimedLetterIds;
    std::shared_ptr<app::ILogger> _logger;

    WF_SERIALIZABLE(MailServiceData,
                    WF_MEMBER("ProvidersData", ProvidersData,
                              ser::Converter<app::JsonRawDictionaryConverter>()),
                    WF_MEMBER("ReadLettersIds", _readLettersIds),
                    WF_MEMBER("ClaimedLetterIds", _claimedLetterIds))
};

struct MailServiceConfig {
    bool Enabled = true;
    std::vector<std::shared_ptr<IMailProvider>> Providers;
    std::vector<std::shared_ptr<app::ILogger>> Loggers;
};

class MailService {
public:
    static constexpr const char* kFileName = "mail-service.json";
    static constexpr const char* kStorageKey = "nt-mail-service";

    MailService() = default;
    // Leaves the providers' events it listens to.
    ~MailService();
    MailService(const MailService&) = delete;
    MailService& operator=(const MailService&) = delete;

    static MailService& Instance();
    // A fresh instance for the next test (the old one's providers and file provider are dropped).
    static void ResetForTests();

    bool IsConfigured() const { return _workStatus > 0; }
    bool IsReady() const { return _workStatus == 2; }
    bool IsEnabled() const { return _enabled && IsReady(); }
    bool IsSyncInProgerss() const { return _syncCount.load() > 0; }
    const std::vector<std::shared_ptr<IMailProvider>>& Providers() const { return _providers; }

    // "Service is not ready." before the run step. Every letter counts, expired ones included.
    LettersViewPtr Letters();
    int UnreadLettersCount();
    int UnclaimedLettersCount();
    // None while disabled.
    MailServiceData* Data() const;

    Task<void> ConfigureAsync(MailServiceConfig& config, CancellationToken token);
    Task<void> RunAsync(CancellationToken token);

    // All need the configuration: "Service is not configured." before it; an empty id is
    // ArgumentNullException "id", an absent letter "letter". A disabled service reads nothing as read.
    bool IsLetterRead(const std::string& id);
    bool IsLetterRead(const ILetter* letter);
    void ReadLetter(const std::string& id);
    void ReadLetter(const ILetter* letter);
    bool IsLetterClaimed(const std::string& id);
    bool IsLetterClaimed(const ILetter* letter);
    void ClaimLetter(const std::string& id);
    void ClaimLetter(const ILetter* letter);

    // Debounced: requests before the pending sync completes share it; a shorter wait asked later shortens
    // the pending one, a longer one does not lengthen it.
    void SyncLetters(float delaySeconds = 0);
    Task<LettersResultPtr> SyncLettersAsync(CancellationToken token = {});
    Task<LettersResultPtr> SyncLettersAsync(int delayMs, CancellationToken token);

    void ResetLocalState();
    Task<void> ResetRemoteStateAsync(CancellationToken token = {});
    Task<bool> TryResetRemoteStateAsync(CancellationToken token = {});

    // Records a read or claim without events; true when the id was new. A cached count drops by one.
    bool SetLetterRead(const std::string& id);
    bool SetLetterClaimed(const std::string& id);
    std::shared_ptr<IMailProvider> FindMailProvider(const std::string& id) const;
    void DropLettersCache();

    Event<> SyncLettersStarted;
    Event<const LettersResultPtr&> SyncLettersCompleted;
    Event<const LetterPtr&> LetterRead;
    Event<const LetterPtr&> LetterClaimed;

private:
    void CheckReady() const;
    void CheckConfigured() const;
    LetterPtr FindLetter(const std::string& id, std::shared_ptr<IMailProvider>& owner) const;
    Task<LettersResultPtr> SyncLettersInternalAsync(CancellationToken token);
    Task<LettersResultPtr> SyncLettersSafelyAsync(std::shared_ptr<SyncLettersResult> accumulator,
                                                  std::shared_ptr<IMailProvider> provider,
                                                  CancellationToken token);
    void StartSync(const std::string& source);
    void StopSync(const std::string& source, const LettersResultPtr& result);
    void Log(app::LogLevel level, const std::string& message) const;

    bool _enabled = false;
    int _workStatus = 0;
    std::shared_ptr<storage::JsonFileProvider<MailServiceData>> _dataProvider;
    std::vector<std::shared_ptr<IMailProvider>> _providers;
    LettersViewPtr _letters;
    std::shared_ptr<app::ILogger> _logger;
    std::optional<int> _unreadLettersCount;
    std::optional<int> _unclaimedLettersCount;
    int _syncLettersDelay = -1;
    std::optional<Task<LettersResultPtr>> _syncLettersTask;
    std::optional<std::vector<LetterPtr>> _baseLetters;
    bool _needDropCaches = false;
    std::atomic<int> _syncCount{0};
    std::vector<std::pair<SubscriptionId, SubscriptionId>> _providerSubscriptions;
};

// The host module: a configure step (the callback fills the configuration, then the service configures)
// and a run step, both on CommonServices.
class MailServiceModule final : public app::IAppHostModule,
                                public std::enable_shared_from_this<MailServiceModule> {
public:
    using ConfigAction = std::function<void(MailServiceConfig&)>;
    static constexpr const char* kConfigureActionName = "Nimbo.Mail.MailServiceModule.Configure";
    static constexpr const char* kRunActionName = "Nimbo.Mail.MailServiceModule.RunAsync";
    MailServiceModule(std::optional<MailServiceConfig> config, ConfigAction action)
        : _config(std::move(config)), _configAction(std::move(action)) {}
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.Mail.MailServiceModule"; }

private:
    std::optional<MailServiceConfig> _config;
    ConfigAction _configAction;
};

namespace MailServiceModuleExtensions {
app::IAppHostBuilder& AddMailService(app::IAppHostBuilder& builder, MailServiceConfig config,
                                     MailServiceModule::ConfigAction action);
app::IAppHostBuilder& AddMailService(app::IAppHostBuilder& builder, MailServiceModule::ConfigAction action);
app::IAppHostBuilder& AddMailService(app::IAppHostBuilder& builder, MailServiceConfig config);
}  // namespace MailServiceModuleExtensions

template <class T>
std::shared_ptr<T> IMailServiceData::ResolveProviderData(const std::string& id, bool create) {
    std::shared_ptr<T> value;
    if (Entries().TryResolveValue<T>(id, value)) return value;
    if (!create) return nullptr;
    value = std::make_shared<T>();
    Entries().Set(id, value);
    return value;
}

}  // namespace wf::mailoffers
