#pragma once
// The on-device mail provider: letters the game composes itself (the update-info letter among them),
// stored in the mail service's state file under "LocalMailProvider" ("Letters" in the order added and
// "LastChangeId", raised by every change of the list). Every change asks for a debounced sync (0.1 s by
// default), which removes expired letters and rebuilds the letters from the stored models by id and hash;
// a sync with no change since the last rebuild reports every letter unchanged without building anything.
// It has no back end: its remote reset does nothing.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mailoffers/mail/MailService.h"

namespace wf::mailoffers {

class LocalLetterModel : public LetterModel {
public:
    WF_SERIALIZABLE_BASES(LocalLetterModel, LetterModel)
};
using LocalLetterModelPtr = std::shared_ptr<LocalLetterModel>;

// A local letter whose attachment stays JSON.
class LocalLetter : public Letter {
public:
    explicit LocalLetter(const LocalLetterModel& model) : Letter(model), Attachment(model.Attachment) {}
    const std::optional<nlohmann::json> Attachment;
};

struct LocalMailProviderConfig {
    float SyncDelay = 0.1f;
    std::function<LetterPtr(const LocalLetterModelPtr&)> LettersFactory;
    bool AutoRemoveExpiredLetters = true;
};

class LocalMailProviderData {
public:
    const std::vector<LocalLetterModelPtr>& Letters() const;
    bool HasLetters() const { return _letters.has_value(); }
    bool ContainsLetter(const std::string& id);
    LocalLetterModelPtr FindLetter(const std::string& id);
    // A repeated id: std::invalid_argument, nothing added.
    void AddLetter(LocalLetterModelPtr model);
    bool RemoveLetter(const std::string& id);
    // Removes every letter expired now; true when any went (the change id grows once).
    bool RemoveExpiredLetters();
    void Clear();
    int LastChangeId = 0;

private:
    std::map<std::string, LocalLetterModelPtr>* Index();

    std::optional<std::vector<LocalLetterModelPtr>> _letters;
    std::optional<std::map<std::string, LocalLetterModelPtr>> _lettersIndex;

    WF_SERIALIZABLE(LocalMailProviderData, WF_MEMBER("Letters", _letters, ser::OmitNull()),
                    WF_MEMBER("LastChangeId", LastChangeId))
};

class LocalMailProvider final : public IMailProvider, public IMailServiceEventsHandler {
public:
    static constexpr const char* kId = "LocalMailProvider";
    explicit LocalMailProvider(const LocalMailProviderConfig& config);
    ~LocalMailProvider() override;

    std::string Id() const override { return kId; }
    LettersViewPtr Letters() const override { return _letters; }
    Task<void> ConfigureAsync(IMailServiceData& serviceData, CancellationToken token) override;
    Task<void> RunAsync(CancellationToken token) override;
    Task<LettersResultPtr> SyncLettersAsync(CancellationToken token) override;
    Task<LettersResultPtr> SyncLettersAsync(int delayMs, CancellationToken token);
    void ResetLocalState(IMailServiceData& serviceData) override;
    Task<void> ResetRemoteStateAsync(CancellationToken token) override;
    void OnLetterRead(const std::string& id) override;
    void OnLetterClaimed(const std::string& id) override;

    // The game's operations; each fails with "Provider is not configured." before configuration.
    bool ContainsLetter(const std::string& id);
    // The current letter, or a new one from the stored model while it waits for its sync.
    LetterPtr FindLetter(const std::string& id);
    // Fills the received time and hash when missing, stores the model and asks for a sync after the delay.
    void AddLetter(LocalLetterModelPtr model);
    bool RemoveLetter(const std::string& id);
    bool RemoveExpiredLetters();
    void SyncLetters(float delaySeconds = 0);

    LetterPtr CreateLetter(const LocalLetterModelPtr& model) const;
    bool IsConfigured() const { return _isConfigured; }
    const std::shared_ptr<LocalMailProviderData>& Data() const { return _data; }

private:
    void CheckConfigured() const;
    int DelayMs() const;
    void RequestSync();
    Task<LettersResultPtr> SyncLettersInternalAsync(CancellationToken token);
    Task<LettersResultPtr> DoSyncLettersAsync(CancellationToken token);

    std::shared_ptr<app::ILogger> _logger;
    std::shared_ptr<LocalMailProviderData> _data;
    LettersViewPtr _letters = std::make_shared<LettersView>();
    std::function<LetterPtr(const LocalLetterModelPtr&)> _lettersFactory;
    bool _autoRemoveExpiredLetters;
    float _syncDelay;
    int _lastChangeId = 0;
    std::atomic<int> _sync{0};
    bool _isConfigured = false;
    int _syncLettersDelay = -1;
    std::optional<Task<LettersResultPtr>> _syncLettersTask;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace wf::mailoffers
