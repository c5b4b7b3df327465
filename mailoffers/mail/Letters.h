#pragma once
// The shared types of the mail service and its providers: the letter a screen shows (a read-only view of
// one model, whose read and claimed state is always asked of the mail service by id), the stored letter
// model with its JSON form, the id-keyed collection a provider keeps its letters in, the diff a sync
// produces (one status per letter), and the merges that compute it by id and hash. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Logging.h"
#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "services/analytics/AnalyticsRecords.h"

namespace wf::mailoffers {

enum class LetterSyncStatus : std::int32_t { Unchanged = 0, Changed = 1, Added = 2, Removed = 3 };
WF_ENUM_NAMES(LetterSyncStatus, Unchanged, Changed, Added, Removed)

// A letter as the player sees it. Its analytics view (id, tracking payload) is the analytics records'.
class ILetter : public services::IAnalyticsLetter {
public:
    const std::string& Id() const override = 0;
    virtual const std::optional<std::string>& Hash() const = 0;
    virtual const std::optional<std::string>& Title() const = 0;
    virtual const std::optional<std::string>& Message() const = 0;
    virtual const std::optional<DateTime>& ReceivedAt() const = 0;
    virtual const std::optional<DateTime>& ExpiredAt() const = 0;
    const std::string& TrackingPayload() const override = 0;
    virtual bool IsRead() const = 0;
    virtual bool IsClaimed() const = 0;
    virtual bool IsExpired() const = 0;
    bool IsGameLetter() const override { return false; }
    bool HasRewards() const override { return false; }
};
using LetterPtr = std::shared_ptr<ILetter>;

template <class T>
class ILetterOf : public virtual ILetter {
public:
    virtual const std::optional<T>& Attachment() const = 0;
};

class LetterModel;

// Fixed at construction; read and claimed are the mail service's state (they fail before it is
// configured), expired is asked of the clock.
class Letter : public virtual ILetter {
public:
    explicit Letter(const LetterModel& model);
    Letter(std::string id, std::optional<std::string> hash, std::optional<std::string> title,
           std::optional<std::string> message, std::string trackingPayload,
           std::optional<DateTime> receivedAt, std::optional<DateTime> expiredAt);

    const std::string& Id() const override { return _id; }
    const std::optional<std::string>& Hash() const override { return _hash; }
    const std::optional<std::string>& Title() const override { return _title; }
    const std::optional<std::string>& Message() const override { return _message; }
    const std::optional<DateTime>& ReceivedAt() const override { return _receivedAt; }
    const std::optional<DateTime>& ExpiredAt() const override { return _expiredAt; }
    const std::string& TrackingPayload() const override { return _trackingPayload; }
    bool IsRead() const override;
    bool IsClaimed() const override;
    bool IsExpired() const override;

private:
    std::string _id;
    std::optional<std::string> _hash;
    std::optional<std::string> _title;
    std::optional<std::string> _message;
    std::string _trackingPayload;
    std::optional<DateTime> _receivedAt;
    std::optional<DateTime> _expiredAt;
};

// The stored and transferred form of a letter. "Id" is required both ways.
class LetterModel {
public:
    virtual ~LetterModel() = default;
    std::string Id;
    std::optional<std::string> Hash;
    std::optional<std::string> Title;
    std::optional<std::string> Message;
    std::optional<std::string> TrackingPayload;
    std::optional<DateTime> ReceivedAt;
    std::optional<DateTime> ExpiredAt;
    bool IsRead = false;
    bool IsClaimed = false;
    std::optional<nlohmann::json> Attachment;

    // False (logging "Letter model has no Id." at Error) for a blank id.
    virtual bool Validate(app::ILogger* logger) const;
    bool HasHash() const { return Hash && !Hash->empty(); }
    // The expiry has passed at `time` (the expiry itself counts); a model without expiry never expires.
    bool IsExpired(DateTime time) const;
    bool IsExpired() const;
    // None stays none; a JSON value is kept; anything described is stored in its JSON form.
    template <class T>
    void SetAttachment(const std::optional<T>& attachment);
    void SetAttachment(std::nullptr_t) { Attachment.reset(); }

    WF_SERIALIZABLE(LetterModel, WF_MEMBER("Id", Id, ser::Required()),
                    WF_MEMBER("Hash", Hash, ser::OmitNull()), WF_MEMBER("Title", Title, ser::OmitNull()),
                    WF_MEMBER("Message", Message, ser::OmitNull()),
                    WF_MEMBER("TrackingPayload", TrackingPayload, ser::OmitNull()),
                    WF_MEMBER("ReceivedAt", ReceivedAt, ser::OmitNull()),
                    WF_MEMBER("ExpiredAt", ExpiredAt, ser::OmitNull()), WF_MEMBER("IsRead", IsRead),
                    WF_MEMBER("IsClaimed", IsClaimed), WF_MEMBER("Attachment", Attachment, ser::OmitNull()))
};

namespace LetterExtensions {
bool IsExpired(const ILetter& letter, DateTime time);
void Read(const LetterPtr& letter);
void Claim(const LetterPtr& letter);
}  // namespace LetterExtensions

// A letter with a typed attachment, converted from the model's JSON (a JSON value that does not read as
// a T fails the construction with the reader's error).
template <class T>
class LetterOf : public Letter, public ILetterOf<T> {
public:
    LetterOf(const LetterModel& model);
    const std::optional<T>& Attachment() const override { return _attachment; }

private:
    std::optional<T> _attachment;
};

struct LetterSyncItem {
    LetterPtr Letter;
    LetterSyncStatus Status;
};

class ISyncLettersResult {
public:
    virtual ~ISyncLettersResult() = default;
    virtual bool HasChanges() const = 0;
    virtual const std::vector<LetterSyncItem>& Items() const = 0;
};
using LettersResultPtr = std::shared_ptr<const ISyncLettersResult>;

class SyncLettersResult final : public ISyncLettersResult {
public:
    SyncLettersResult() = default;
    // Every letter under one status; HasChanges stays false (used where nothing changed).
    SyncLettersResult(const std::vector<LetterPtr>& letters, LetterSyncStatus status);
    static const std::shared_ptr<const SyncLettersResult>& Empty();

    bool HasChanges() const override { return _hasChanges; }
    const std::vector<LetterSyncItem>& Items() const override { return _items; }
    void AddLetter(LetterPtr letter, LetterSyncStatus status);
    void AddLetters(const std::vector<LetterPtr>& letters, LetterSyncStatus status);
    void UnionWith(const ISyncLettersResult& result);
    std::optional<LetterSyncStatus> StatusOf(const std::string& id) const;

private:
    std::vector<LetterSyncItem> _items;
    bool _hasChanges = false;
};

// Letters by id in the order they were added; one letter per id. The shared Empty must never be modified.
template <class T>
class LettersCollection {
public:
    using Ptr = std::shared_ptr<T>;
    LettersCollection() = default;
    explicit LettersCollection(const std::vector<Ptr>& letters) {
        for (const Ptr& letter : letters) Add(letter);
    }
    static const std::shared_ptr<LettersCollection>& Empty() {
        static const auto empty = std::make_shared<LettersCollection>();
        return empty;
    }

    std::size_t Count() const { return _order.size(); }
    bool Contains(const std::string& id) const { return _letters.count(id) != 0; }
    bool Contains(const Ptr& letter) const {
        if (!letter) throw std::invalid_argument("Value cannot be null. (Parameter 'letter')");
        auto it = _letters.find(letter->Id());
        return it != _letters.end() && it->second == letter;
    }
    Ptr GetLetter(const std::string& id) const { return FindLetter(id); }
    Ptr FindLetter(const std::string& id) const {
        auto it = _letters.find(id);
        return it == _letters.end() ? nullptr : it->second;
    }
    // A repeated id: std::invalid_argument, nothing added.
    void Add(const Ptr& letter) {
        if (!letter) throw std::invalid_argument("Value cannot be null. (Parameter 'letter')");
        if (!_letters.emplace(letter->Id(), letter).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        letter->Id());
        _order.push_back(letter);
    }
    bool Remove(const Ptr& letter) {
        if (!Contains(letter)) return false;
        return Remove(letter->Id());
    }
    bool Remove(const std::string& id) {
        auto it = _letters.find(id);
        if (it == _letters.end()) return false;
        _letters.erase(it);
        std::erase_if(_order, [&](const Ptr& l) { return l->Id() == id; });
        return true;
    }
    void Clear() {
        _letters.clear();
        _order.clear();
    }
    const std::vector<Ptr>& Items() const { return _order; }
    typename std::vector<Ptr>::const_iterator begin() const { return _order.begin(); }
    typename std::vector<Ptr>::const_iterator end() const { return _order.end(); }

private:
    std::map<std::string, Ptr> _letters;
    std::vector<Ptr> _order;
};
using LettersView = LettersCollection<ILetter>;
using LettersViewPtr = std::shared_ptr<LettersView>;

namespace MailServiceUtils {
// MD5 (32 lowercase hex digits) of the object's compact JSON text.
template <class T>
std::string GenerateHash(const T& object);

// The diff of the joined view between two moments: same id and hash Unchanged (the base object), other
// hash Changed (the new one), new ids Added, base ids left over Removed.
std::shared_ptr<SyncLettersResult> MergeLetters(const std::vector<LetterPtr>& baseLetters,
                                                const std::vector<LetterPtr>& newLetters);

// Id → letter in sequence order; a repeated id: std::invalid_argument.
std::map<std::string, LetterPtr> CreateLettersDictionary(const std::vector<LetterPtr>& letters);
template <class TModel>
std::map<std::string, std::shared_ptr<TModel>> CreateModelsDictionary(
    const std::vector<std::shared_ptr<TModel>>& models) {
    std::map<std::string, std::shared_ptr<TModel>> dictionary;
    for (const auto& model : models)
        if (!dictionary.emplace(model->Id, model).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        model->Id);
    return dictionary;
}

// Adds the letter of a stored model at start-up; a repeated id or a model that makes no letter (an
// unreadable attachment) is logged at Error and left out, so a damaged state file never stops the mail.
template <class TModel, class Factory>
void AddStoredLetter(LettersView& letters, const std::shared_ptr<TModel>& model, app::ILogger* logger,
                     const Factory& factory) {
    try {
        if (letters.Contains(model->Id))
            throw std::invalid_argument("the id is stored twice; the later letter is left out");
        letters.Add(factory(model));
    } catch (const std::exception& e) {
        if (logger)
            logger->Log(app::LogLevel::Error, "Stored letter '" + model->Id + "' is left out: " + e.what());
    }
}

// Records a read or claim a provider reports, without an event or a provider notification.
void RecordReadAndClaimed(const LetterModel& model, const ILetter& letter);

// Merges fresh models into a provider's letters by id and hash: `oldLetters` is consumed, `newLetters`
// receives the new state, every decision goes into `result`. A changed letter keeps the received time of
// its first appearance, and read or claimed never turn back to false.
template <class TModel>
void MergeLetters(const std::vector<std::shared_ptr<TModel>>& newModels,
                  std::map<std::string, LetterPtr>& oldLetters, LettersView& newLetters,
                  const std::function<LetterPtr(const std::shared_ptr<TModel>&)>& factory,
                  SyncLettersResult& result, app::ILogger* logger) {
    for (const auto& model : newModels) {
        const bool valid = model->Validate(logger);
        LetterSyncStatus status = LetterSyncStatus::Added;
        auto found = oldLetters.find(model->Id);
        if (found != oldLetters.end()) {
            LetterPtr old = found->second;
            if (!valid || model->Hash == old->Hash()) {
                oldLetters.erase(found);
                newLetters.Add(old);
                result.AddLetter(old, LetterSyncStatus::Unchanged);
                continue;
            }
            if (old->ReceivedAt()) model->ReceivedAt = old->ReceivedAt();
            if (!model->IsRead) model->IsRead = old->IsRead();
            if (!model->IsClaimed) model->IsClaimed = old->IsClaimed();
            status = LetterSyncStatus::Changed;
        }
        if (!valid) continue;
        LetterPtr letter = factory(model);
        oldLetters.erase(letter->Id());
        newLetters.Add(letter);
        result.AddLetter(letter, status);
        RecordReadAndClaimed(*model, *letter);
    }
    for (auto& [id, letter] : oldLetters) result.AddLetter(letter, LetterSyncStatus::Removed);
}
}  // namespace MailServiceUtils

}  // namespace wf::mailoffers

#include "engine/serialization/Serialization.h"

namespace wf::mailoffers {

std::string HashOfLetterText(const std::string& text);

template <class T>
std::string MailServiceUtils::GenerateHash(const T& object) {
    return HashOfLetterText(ser::ToJsonText(object));
}

template <class T>
void LetterModel::SetAttachment(const std::optional<T>& attachment) {
    if (!attachment) {
        Attachment.reset();
        return;
    }
    if constexpr (std::is_same_v<T, nlohmann::json>)
        Attachment = *attachment;
    else
        Attachment = ser::ToJson(*attachment);
}

template <class T>
LetterOf<T>::LetterOf(const LetterModel& model) : Letter(model) {
    if (!model.Attachment || model.Attachment->is_null()) return;
    if (!model.Attachment->is_object())
        throw std::invalid_argument("Attachment is an object of type " +
                                    std::string(model.Attachment->type_name()) + ", but expected type is " +
                                    typeid(T).name() + ".");
    T value{};
    ser::FromJson(*model.Attachment, value);
    _attachment = std::move(value);
}

}  // namespace wf::mailoffers
