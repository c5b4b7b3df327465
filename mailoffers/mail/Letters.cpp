/*
 * Supplies the state of letters and works out how one set of letters differs from another. A
 * letter's content is fixed, while its read and claimed state is looked up in the mail service by
 * id, so a new letter object for the same id needs no state copied. The merge pairs letters by id,
 * compares hashes and files one status per letter in a result, whose change flag tells callers
 * whether anything happened.
 */
#include "mailoffers/mail/Letters.h"

#include "app/core/MD5HashUtils.h"
#include "engine/system/DeviceClock.h"
#include "mailoffers/mail/MailService.h"

namespace wf::mailoffers {

// The GenerateHash template in the header goes through this function, which keeps the MD5 include
// out of the header.
std::string HashOfLetterText(const std::string& text) {
    return app::MD5HashUtils::CalculateHash(text);
}

// ---- letters ----

Letter::Letter(const LetterModel& model)
    : Letter(model.Id, model.Hash, model.Title, model.Message, model.TrackingPayload.value_or(std::string()),
             model.ReceivedAt, model.ExpiredAt) {}

Letter::Letter(std::string id, std::optional<std::string> hash, std::optional<std::string> title,
               std::optional<std::string> message, std::string trackingPayload,
               std::optional<DateTime> receivedAt, std::optional<DateTime> expiredAt)
    : _id(std::move(id)),
      _hash(std::move(hash)),
      _title(std::move(title)),
      _message(std::move(message)),
      _trackingPayload(std::move(trackingPayload)),
      _receivedAt(receivedAt),
      _expiredAt(expiredAt) {}

bool Letter::IsRead() const {
    // Asked anew at each call, so marking an id shows at once on all Letter objects that carry it.
    return MailService::Instance().IsLetterRead(_id);
}

bool Letter::IsClaimed() const {
    return MailService::Instance().IsLetterClaimed(_id);
}

bool Letter::IsExpired() const {
    return LetterExtensions::IsExpired(*this, DeviceClock::UtcNow());
}

bool LetterExtensions::IsExpired(const ILetter& letter, DateTime time) {
    // The expiry moment itself counts: a letter expiring at 12:00:00 is expired at 12:00:00. Only
    // the given time is converted to UTC; the stored expiry is compared as it is.
    return letter.ExpiredAt() && time.ToUniversalTime() >= *letter.ExpiredAt();
}

void LetterExtensions::Read(const LetterPtr& letter) {
    MailService::Instance().ReadLetter(letter.get());
}

void LetterExtensions::Claim(const LetterPtr& letter) {
    MailService::Instance().ClaimLetter(letter.get());
}

// ---- models ----

bool LetterModel::Validate(app::ILogger* logger) const {
    // An empty id and one made up of spaces, tabs or line breaks both give npos here and fail.
    if (Id.find_first_not_of(" \t\r\n") != std::string::npos) return true;
    if (logger) logger->Log(app::LogLevel::Error, "Letter model has no Id.");
    return false;
}

bool LetterModel::IsExpired(DateTime time) const {
    return ExpiredAt && time.ToUniversalTime() >= *ExpiredAt;
}

bool LetterModel::IsExpired() const {
    return IsExpired(DeviceClock::UtcNow());
}

// ---- results ----

SyncLettersResult::SyncLettersResult(const std::vector<LetterPtr>& letters, LetterSyncStatus status) {
    // Bypasses AddLetter, which would raise the change flag for a status other than Unchanged.
    for (const LetterPtr& letter : letters) _items.push_back({letter, status});
}

const std::shared_ptr<const SyncLettersResult>& SyncLettersResult::Empty() {
    // One shared object for all callers, const so that none of them can add to it.
    static const auto empty = std::make_shared<const SyncLettersResult>();
    return empty;
}

void SyncLettersResult::AddLetter(LetterPtr letter, LetterSyncStatus status) {
    _items.push_back({std::move(letter), status});
    if (status != LetterSyncStatus::Unchanged) _hasChanges = true;
}

void SyncLettersResult::AddLetters(const std::vector<LetterPtr>& letters, LetterSyncStatus status) {
    for (const LetterPtr& letter : letters) AddLetter(letter, status);
}

void SyncLettersResult::UnionWith(const ISyncLettersResult& result) {
    // Items are appended without matching ids, so an id in both results appears twice and StatusOf
    // reports the earlier one. The flag is taken from the other result, not worked out from its
    // statuses.
    for (const LetterSyncItem& item : result.Items()) _items.push_back(item);
    if (result.HasChanges()) _hasChanges = true;
}

std::optional<LetterSyncStatus> SyncLettersResult::StatusOf(const std::string& id) const {
    for (const LetterSyncItem& item : _items)
        if (item.Letter && item.Letter->Id() == id) return item.Status;
    return std::nullopt;
}

// ---- merges ----

namespace MailServiceUtils {

// The letters must not be null, as each one is asked for its id.
std::map<std::string, LetterPtr> CreateLettersDictionary(const std::vector<LetterPtr>& letters) {
    std::map<std::string, LetterPtr> dictionary;
    for (const LetterPtr& letter : letters)
        if (!dictionary.emplace(letter->Id(), letter).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        letter->Id());
    return dictionary;
}

void RecordReadAndClaimed(const LetterModel& model, const ILetter& letter) {
    // Goes from false to true only, and skips ids the service already has marked, so a provider
    // repeating the same report causes no further call.
    if (model.IsRead && !letter.IsRead()) MailService::Instance().SetLetterRead(model.Id);
    if (model.IsClaimed && !letter.IsClaimed()) MailService::Instance().SetLetterClaimed(model.Id);
}

// With base a:1, b:2, c:3 and new a:1, b:9, d:4, the result is a Unchanged, b Changed, d Added, c
// Removed. Ids must be unique in both lists: a repeat in the base throws, and a repeat among the
// new letters would count as Added, its base entry being used up.
std::shared_ptr<SyncLettersResult> MergeLetters(const std::vector<LetterPtr>& baseLetters,
                                                const std::vector<LetterPtr>& newLetters) {
    std::map<std::string, LetterPtr> base = CreateLettersDictionary(baseLetters);
    auto result = std::make_shared<SyncLettersResult>();
    for (const LetterPtr& letter : newLetters) {
        auto found = base.find(letter->Id());
        if (found == base.end()) {
            result->AddLetter(letter, LetterSyncStatus::Added);
            continue;
        }
        // The pointer is copied first because erasing invalidates the iterator. Erasing each match
        // is what leaves only the removed letters in base.
        LetterPtr old = found->second;
        base.erase(found);
        // Two letters that both lack a hash compare as equal and count as Unchanged.
        if (old->Hash() == letter->Hash())
            result->AddLetter(old, LetterSyncStatus::Unchanged);
        else
            result->AddLetter(letter, LetterSyncStatus::Changed);
    }
    // The removed letters come last, in id order, since that is how std::map is walked.
    for (auto& [id, letter] : base) result->AddLetter(letter, LetterSyncStatus::Removed);
    return result;
}

}  // namespace MailServiceUtils

}  // namespace wf::mailoffers
