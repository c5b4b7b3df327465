/*
 * Feeds numbered batches of letter models from a subclass through the normal provider cycle. The
 * run turns batch 0 directly into letters; each later sync waits a random time, takes the next
 * batch and merges it by id and hash into the current letters. Both draw on the same counter, so
 * the run has to come first for batch 0 to be the starting view. The models and the letter view
 * are replaced together, and only when the merge found a change.
 */
#include "mailoffers/mail/CorvGamesTestMailProvider.h"

#include <cstdio>

namespace wf::mailoffers {

// Prints all 128 bits of two draws: high fills the first three groups, low the last two. The
// buffer holds 32 digits, 4 hyphens and the terminating zero, 37 in all.
std::string CorvGamesTestMailProvider::GenerateId() {
    static std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t high = random(), low = random();
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

CorvGamesLetterModelPtr CorvGamesTestMailProvider::CreateLetterModel(
    std::string id, std::optional<std::string> hash, std::optional<std::string> title,
    std::optional<std::string> message, std::optional<DateTime> receivedAt, std::optional<DateTime> expiredAt,
    bool isRead, bool isClaimed, std::optional<nlohmann::json> attachment) {
    auto model = std::make_shared<CorvGamesLetterModel>();
    model->Id = std::move(id);
    model->Hash = std::move(hash);
    model->Title = std::move(title);
    model->Message = std::move(message);
    model->ReceivedAt = receivedAt;
    model->ExpiredAt = expiredAt;
    model->IsRead = isRead;
    model->IsClaimed = isClaimed;
    model->SetAttachment(attachment);
    return model;
}

std::vector<CorvGamesLetterModelPtr> CorvGamesTestMailProvider::GetLetterModelsInternal() {
    // The counter moves on before the batch is fetched, so a batch that throws is not asked for
    // again.
    const int number = _syncCount++;
    std::vector<CorvGamesLetterModelPtr> models;
    for (CorvGamesLetterModelPtr model : GetLetterModels(number)) {
        if (!model) continue;
        // The id comes before the hash because the hash covers the model's JSON, id included.
        if (model->Id.empty()) model->Id = GenerateId();
        if (!model->HasHash()) model->Hash = MailServiceUtils::GenerateHash(*model);
        models.push_back(std::move(model));
    }
    return models;
}

Task<void> CorvGamesTestMailProvider::RunAsync(CancellationToken token) {
    Task<void> cycle = CorvGamesBaseMailProvider::RunAsync(token);
    (void)cycle;
    // Set after the base cycle has been started, whose task is not awaited here.
    _models = GetLetterModelsInternal();
    _letters = std::make_shared<LettersView>();
    // A model that fails validation, such as one whose id is a single space, stays in _models but
    // gets no letter. A repeated id makes Add throw.
    for (const CorvGamesLetterModelPtr& model : _models)
        if (model->Validate(_logger.get())) _letters->Add(CreateLetter(model));
    return CompletedTask();
}

Task<LettersResultPtr> CorvGamesTestMailProvider::DoSyncLettersAsync(CancellationToken token) {
    const int wait = std::uniform_int_distribution<int>(100, 499)(_random);
    // The coroutine holds its own share of the flag, so it can be read after the wait even if the
    // provider is gone; no member may be touched before that check.
    std::shared_ptr<bool> alive = _alive;
    co_await Delay(wait, token);
    if (!*alive) throw OperationCanceledException();
    // Fetched after the wait, so a sync cancelled while waiting uses up no batch number.
    std::vector<CorvGamesLetterModelPtr> batch = GetLetterModelsInternal();
    auto letters = std::make_shared<LettersView>();
    auto result = std::make_shared<SyncLettersResult>();
    std::map<std::string, LetterPtr> old =
        MailServiceUtils::CreateLettersDictionary(_letters ? _letters->Items() : std::vector<LetterPtr>{});
    MailServiceUtils::MergeLetters<CorvGamesLetterModel>(
        batch, old, *letters, [this](const CorvGamesLetterModelPtr& model) { return CreateLetter(model); },
        *result, _logger.get());
    // Without changes the old models stay, along with the flags OnLetterRead and OnLetterClaimed
    // put on them.
    if (result->HasChanges()) {
        _letters = letters;
        _models = std::move(batch);
    }
    co_return result;
}

void CorvGamesTestMailProvider::OnLetterRead(const std::string& id) {
    for (const CorvGamesLetterModelPtr& model : _models)
        if (model->Id == id) {
            model->IsRead = true;
            return;
        }
}

void CorvGamesTestMailProvider::OnLetterClaimed(const std::string& id) {
    for (const CorvGamesLetterModelPtr& model : _models)
        if (model->Id == id) {
            model->IsClaimed = true;
            return;
        }
}

void CorvGamesTestMailProvider::ResetLocalState(IMailServiceData& serviceData) {
    CorvGamesBaseMailProvider::ResetLocalState(serviceData);
    // The next sync, not only a new run, then asks for batch 0.
    _syncCount = 0;
    _models.clear();
}

}  // namespace wf::mailoffers
