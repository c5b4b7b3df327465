#pragma once
// The publisher back end's offers and mail calls, and their answers' wire models. Every call is one
// request under the application key with the session's bearer token and no body; values put into a path
// or a query are escaped. An answer is a JSON array: its hash is the MD5 of the answer's text, each
// element's the element's own "hash" or, without one, the MD5 of its indented JSON text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "online/publisher/PublisherCalls.h"

namespace wf::mailoffers::wire {

struct OfferModel {
    std::string Id;
    std::string Hash;
    std::string PublicationId;         // "uniqueId"
    std::optional<DateTime> StartAt;   // "start", Unix seconds or null
    std::optional<DateTime> ExpireAt;  // "expireAt"
    std::optional<int> Priority;       // "priority"
    std::optional<int> OfferType;      // "offerType"
    int Version = 0;                   // "version"
    std::string ProductId;             // "productId"
    std::string DiscountProductId;     // "discountProductId"
    std::string DiscountValue;         // "discountValue"
    std::string TrackingPayload;       // "extra"
    nlohmann::json Loot;               // "loot"
    nlohmann::json CustomData;         // "customData"
};

struct LetterModel {
    std::string Id;
    std::string Hash;
    std::string Title;
    std::string Description;
    nlohmann::json Attachment;  // "attachment", null when absent
    DateTime ExpiredAt;         // "expired_at" (date-time text); the minimum date-time when absent
    nlohmann::json Extra;       // "extra"
    bool Read = false;
    bool Claimed = false;
    // Extra as compact JSON text; empty without it.
    std::string TrackingPayload() const;
};

// Bad answers (not an array, a member of the wrong kind such as a text "start" or a null "expired_at")
// throw the JSON library's error and give nothing.
// An answer that carries the hash of its content; empty when it has none.
class IHashable {
public:
    virtual ~IHashable() = default;
    virtual const std::string& Hash() const = 0;
};

namespace HashableExtensions {
inline bool HasHash(const IHashable& hashable) {
    return !hashable.Hash().empty();
}
}  // namespace HashableExtensions

class IFetchOffersResult : public IHashable {
public:
    virtual const std::vector<OfferModel>& Offers() const = 0;
};

class IFetchLettersResult : public IHashable {
public:
    virtual const std::vector<LetterModel>& Letters() const = 0;
};

class FetchOffersResult final : public IFetchOffersResult {
public:
    explicit FetchOffersResult(const std::string& json);
    const std::vector<OfferModel>& Offers() const override { return _offers; }
    const std::string& Hash() const override { return _hash; }

private:
    std::vector<OfferModel> _offers;
    std::string _hash;
};

class FetchLettersResult final : public IFetchLettersResult {
public:
    explicit FetchLettersResult(const std::string& json);
    const std::vector<LetterModel>& Letters() const override { return _letters; }
    const std::string& Hash() const override { return _hash; }

private:
    std::vector<LetterModel> _letters;
    std::string _hash;
};

}  // namespace wf::mailoffers::wire

namespace wf::mailoffers {

namespace NakamaOffersExtensions {
// GET "/v1/offers/generate" with "version" per version, then "deviceId" and "idfa" (the settings', when
// not empty) and "abGroup" (when not empty). No versions: ArgumentNullException "versions".
Task<std::shared_ptr<wire::IFetchOffersResult>> FetchOffersAsync(online::PublisherCallContext call,
                                                                 const std::vector<int>* versions,
                                                                 std::string abGroup,
                                                                 CancellationToken token = {});
// GET "/v1/offers/reset" (a debug call).
Task<void> ResetDevOffersAsync(online::PublisherCallContext call, CancellationToken token = {});
}  // namespace NakamaOffersExtensions

namespace NakamaMailExtensions {
// GET "/v1/mails/list" with "version" per version, "versions" per version and "force_locale" when given.
Task<std::shared_ptr<wire::IFetchLettersResult>> FetchLettersAsync(online::PublisherCallContext call,
                                                                   const std::vector<int>* versions,
                                                                   std::optional<bool> useDefaultLang,
                                                                   CancellationToken token = {});
// PUT "/v1/mails/{id}/read" and ".../claimed", no body; an empty id is ArgumentNullException "id".
Task<void> ReadLetterAsync(online::PublisherCallContext call, std::string id, CancellationToken token = {});
Task<void> ClaimLetterAsync(online::PublisherCallContext call, std::string id, CancellationToken token = {});
// GET "/v1/mails/reset" (a debug call).
Task<void> ResetDevLettersAsync(online::PublisherCallContext call, CancellationToken token = {});
}  // namespace NakamaMailExtensions

}  // namespace wf::mailoffers
