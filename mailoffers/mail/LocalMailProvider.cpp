/*
 * Keeps locally composed letters as stored models and publishes them as a view of letter objects
 * that a sync rebuilds. A change goes into the stored data at once, raises its change id and
 * requests a sync; the sync waits, drops expired models if configured to, compares the change id
 * with the one it saw last and merges the models into a new view. Until then data and view may
 * differ, so lookups consult both. Configuration has to come first, and a shared alive flag tells
 * coroutines and continuations whether the provider still exists.
 */
#include "mailoffers/mail/LocalMailProvider.h"

#include "app/core/Exceptions.h"
#include "app/host/AppCancellationTokenSource.h"
#include "engine/system/DeviceClock.h"

namespace wf::mailoffers {

// ---- the stored data ----

const std::vector<LocalLetterModelPtr>& LocalMailProviderData::Letters() const {
    // A reference is returned, so the empty case needs a vector that outlives the call.
    static const std::vector<LocalLetterModelPtr> none;
    return _letters ? *_letters : none;
}

// Builds the id index on first use, since a loaded file brings the list without it. Null means
// that no list exists yet; later changes must touch list and index together.
std::map<std::string, LocalLetterModelPtr>* LocalMailProviderData::Index() {
    if (!_letters) return nullptr;
    if (!_lettersIndex) {
        // A file holding an id twice (edited by hand) keeps its first model in the index.
        _lettersIndex.emplace();
        for (const LocalLetterModelPtr& model : *_letters)
            if (model) _lettersIndex->emplace(model->Id, model);
    }
    return &*_lettersIndex;
}

bool LocalMailProviderData::ContainsLetter(const std::string& id) {
    auto* index = Index();
    return index && index->count(id) != 0;
}

LocalLetterModelPtr LocalMailProviderData::FindLetter(const std::string& id) {
    auto* index = Index();
    if (!index) return nullptr;
    auto it = index->find(id);
    return it == index->end() ? nullptr : it->second;
}

void LocalMailProviderData::AddLetter(LocalLetterModelPtr model) {
    if (!_letters) {
        _letters.emplace();
        _lettersIndex.emplace();
    }
    // The index goes first because it detects a repeated id: a throw here leaves the list and the
    // change id as they were.
    if (!Index()->emplace(model->Id, model).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + model->Id);
    _letters->push_back(std::move(model));
    ++LastChangeId;
}

bool LocalMailProviderData::RemoveLetter(const std::string& id) {
    auto* index = Index();
    if (!index || !index->erase(id)) return false;
    auto it = std::find_if(_letters->begin(), _letters->end(),
                           [&](const LocalLetterModelPtr& model) { return model->Id == id; });
    if (it != _letters->end()) _letters->erase(it);
    ++LastChangeId;
    return true;
}

bool LocalMailProviderData::RemoveExpiredLetters() {
    if (!_letters) return false;
    auto* index = Index();
    const DateTime now = DeviceClock::UtcNow();
    bool removed = false;
    // Runs from the back, so an erase shifts just the entries already visited. With 3 letters i is
    // 2, 1, 0; the test comes before the decrement, so the unsigned index does not wrap inside the
    // body.
    for (std::size_t i = _letters->size(); i-- > 0;) {
        if (!(*_letters)[i]->IsExpired(now)) continue;
        index->erase((*_letters)[i]->Id);
        _letters->erase(_letters->begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) ++LastChangeId;
    return removed;
}

void LocalMailProviderData::Clear() {
    _letters.reset();
    _lettersIndex.reset();
    LastChangeId = 0;
}

// ---- the provider ----

LocalMailProvider::LocalMailProvider(const LocalMailProviderConfig& config)
    : _lettersFactory(config.LettersFactory),
      _autoRemoveExpiredLetters(config.AutoRemoveExpiredLetters),
      _syncDelay(config.SyncDelay) {}

LocalMailProvider::~LocalMailProvider() {
    *_alive = false;
}

void LocalMailProvider::CheckConfigured() const {
    if (!_isConfigured) throw app::InvalidOperationException("Provider is not configured.");
}

LetterPtr LocalMailProvider::CreateLetter(const LocalLetterModelPtr& model) const {
    if (_lettersFactory) return _lettersFactory(model);
    return std::make_shared<LocalLetter>(*model);
}

Task<void> LocalMailProvider::ConfigureAsync(IMailServiceData& serviceData, CancellationToken) {
    _logger = serviceData.Logger();
    _data = serviceData.ResolveProviderData<LocalMailProviderData>(kId, true);
    // Starting from the stored id, a first sync finds nothing to rebuild: 3 in the file equals 3
    // here, unless removing expired letters raises it to 4.
    _lastChangeId = _data->LastChangeId;
    _letters = std::make_shared<LettersView>();
    // Expired letters are still listed here; they go at the first sync. A stored letter that cannot be
    // shown (a repeated id, an unreadable attachment) is left out with an error and kept in the file.
    for (const LocalLetterModelPtr& model : _data->Letters())
        if (model && model->Validate(_logger.get()))
            MailServiceUtils::AddStoredLetter(
                *_letters, model, _logger.get(),
                [this](const LocalLetterModelPtr& m) { return CreateLetter(m); });
    _isConfigured = true;
    return CompletedTask();
}

Task<void> LocalMailProvider::RunAsync(CancellationToken) {
    return CompletedTask();
}

Task<void> LocalMailProvider::ResetRemoteStateAsync(CancellationToken) {
    return CompletedTask();
}

// Until the sync, the view still holds a removed letter and the data already holds an added one,
// so either counts.
bool LocalMailProvider::ContainsLetter(const std::string& id) {
    CheckConfigured();
    return _letters->Contains(id) || _data->ContainsLetter(id);
}

LetterPtr LocalMailProvider::FindLetter(const std::string& id) {
    CheckConfigured();
    if (LetterPtr letter = _letters->FindLetter(id)) return letter;
    if (LocalLetterModelPtr model = _data->FindLetter(id)) return CreateLetter(model);
    return nullptr;
}

int LocalMailProvider::DelayMs() const {
    return _syncDelay > 0 ? static_cast<int>(_syncDelay * 1000) : 0;
}

void LocalMailProvider::RequestSync() {
    auto task = SyncLettersAsync(DelayMs(), app::AppCancellationTokenSource::GlobalToken());
    // Nobody awaits it; the mail service logs a failed rebuild through the completed bracket.
    std::shared_ptr<bool> alive = _alive;
    // The flag is captured by itself and tested first, because after destruction the provider's
    // members, the logger among them, must not be touched.
    task.ContinueWith([this, alive](const Task<LettersResultPtr>& done) {
        if (!*alive || !done.IsFaulted() || !_logger) return;
        app::LogException(*_logger, std::string(kId) + ": Failed to synchronize letters.", done.Exception());
    });
}

void LocalMailProvider::AddLetter(LocalLetterModelPtr model) {
    CheckConfigured();
    if (!model || !model->Validate(_logger.get()))
        throw app::InvalidOperationException("Invalid letter model.");
    // The stored models decide, not the view, so a removed id is free again even before its sync.
    if (_data->ContainsLetter(model->Id))
        throw app::InvalidOperationException("Letter with id '" + model->Id + "' already exists.");
    if (!model->ReceivedAt) model->ReceivedAt = DeviceClock::UtcNow();
    if (!model->HasHash()) model->Hash = MailServiceUtils::GenerateHash(*model);
    _data->AddLetter(std::move(model));
    RequestSync();
}

bool LocalMailProvider::RemoveLetter(const std::string& id) {
    CheckConfigured();
    if (!_data->RemoveLetter(id)) return false;
    RequestSync();
    return true;
}

bool LocalMailProvider::RemoveExpiredLetters() {
    CheckConfigured();
    if (!_data->RemoveExpiredLetters()) return false;
    RequestSync();
    return true;
}

void LocalMailProvider::SyncLetters(float delaySeconds) {
    CheckConfigured();
    const int delayMs = delaySeconds > 0 ? static_cast<int>(delaySeconds * 1000) : 0;
    auto task = SyncLettersAsync(delayMs, app::AppCancellationTokenSource::GlobalToken());
    (void)task;
}

Task<LettersResultPtr> LocalMailProvider::SyncLettersAsync(CancellationToken token) {
    return SyncLettersAsync(0, std::move(token));
}

// Joins a sync that is still running: its task is returned and the new token is not used. A
// shorter delay takes effect on the running wait, a longer one does not: during a 500 ms wait, a
// request for 0 ends it after the current step, and one for 900 changes nothing.
Task<LettersResultPtr> LocalMailProvider::SyncLettersAsync(int delayMs, CancellationToken token) {
    CheckConfigured();
    if (delayMs < _syncLettersDelay) _syncLettersDelay = delayMs;
    if (!_syncLettersTask || _syncLettersTask->IsCompleted()) {
        _syncLettersDelay = delayMs;
        _syncLettersTask = SyncLettersInternalAsync(std::move(token));
    }
    return *_syncLettersTask;
}

Task<LettersResultPtr> LocalMailProvider::SyncLettersInternalAsync(CancellationToken token) {
    int expected = 0;
    if (!_sync.compare_exchange_strong(expected, 1)) throw app::InvalidOperationException("Sync in progress");
    // Raised before the wait, so the mail service's bracket opens as soon as a change is made.
    SyncLettersStarted.Invoke(*this);
    std::shared_ptr<bool> alive = _alive;
    LettersResultPtr result;
    std::exception_ptr failure;
    // A failure is held back until the completed event has gone out, so a failed sync also closes
    // the bracket it opened; then it is rethrown to whoever awaits the task.
    try {
        result = co_await DoSyncLettersAsync(token);
    } catch (...) {
        failure = std::current_exception();
    }
    // A provider that went away (a test's) is not touched again.
    if (!*alive) throw OperationCanceledException();
    _sync.store(0);
    if (!result) result = std::make_shared<SyncLettersResult>(_letters->Items(), LetterSyncStatus::Unchanged);
    SyncLettersCompleted.Invoke(*this, result);
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

Task<LettersResultPtr> LocalMailProvider::DoSyncLettersAsync(CancellationToken token) {
    std::shared_ptr<bool> alive = _alive;
    // Waits in steps of 100 ms and rereads the delay before each: 100 takes one step, 250 takes
    // three, 0 none.
    for (int waited = 0; waited < _syncLettersDelay; waited += 100) {
        co_await Delay(100, token);
        if (!*alive) throw OperationCanceledException();
    }
    // Comes before the change id is read, so that removed letters raise it and this same sync
    // rebuilds.
    if (_autoRemoveExpiredLetters) _data->RemoveExpiredLetters();
    auto result = std::make_shared<SyncLettersResult>();
    const int changeId = _data->LastChangeId;
    if (changeId == _lastChangeId) {
        result->AddLetters(_letters->Items(), LetterSyncStatus::Unchanged);
        co_return result;
    }
    auto letters = std::make_shared<LettersView>();
    std::map<std::string, LetterPtr> old = MailServiceUtils::CreateLettersDictionary(_letters->Items());
    MailServiceUtils::MergeLetters<LocalLetterModel>(
        _data->Letters(), old, *letters,
        [this](const LocalLetterModelPtr& model) { return CreateLetter(model); }, *result, _logger.get());
    // A letter added and removed within one wait moves the id by 2 yet merges to no change; the
    // old view then stays, and recording the id lets the next sync skip the merge.
    if (result->HasChanges()) _letters = letters;
    _lastChangeId = changeId;
    co_return result;
}

// Marks the stored model without raising the change id, so reading a letter causes no rebuild.
void LocalMailProvider::OnLetterRead(const std::string& id) {
    if (!_data) return;
    if (LocalLetterModelPtr model = _data->FindLetter(id)) model->IsRead = true;
}

void LocalMailProvider::OnLetterClaimed(const std::string& id) {
    if (!_data) return;
    if (LocalLetterModelPtr model = _data->FindLetter(id)) model->IsClaimed = true;
}

void LocalMailProvider::ResetLocalState(IMailServiceData& serviceData) {
    if (_data) _data->Clear();
    _data = serviceData.ResolveProviderData<LocalMailProviderData>(kId, true);
    _letters = std::make_shared<LettersView>();
    // Matches the id that Clear sets; a leftover 1 would make the sync after one new letter look
    // unchanged.
    _lastChangeId = 0;
}

}  // namespace wf::mailoffers
