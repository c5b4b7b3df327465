/*
 * Sends the publisher's offers and mail requests and turns the answers into wire models. A call
 * gets its request from NewRequest, adds its query values, awaits the answer's text and hands it
 * to a result constructor, which parses it, hashes the whole text and reads the elements in order.
 * A bad element throws out of that constructor, so a caller gets the full list or an error. The
 * two fetch calls are coroutines, so their argument errors end up in the task; the other calls
 * build their request first and throw straight from the call.
 */
#include "mailoffers/publisher/PublisherMailOffersApi.h"

#include <cmath>
#include <limits>

#include "app/core/Exceptions.h"
#include "engine/serialization/JsonText.h"
#include "online/nakama/Client.h"
#include "online/publisher/ClientExtensions.h"
#include "online/publisher/NakamaApiUtils.h"

namespace wf::mailoffers {

namespace Ext = online::HttpRequestExtensions;
using nlohmann::json;

namespace wire {

namespace {

// The member when present and not null.
const json* Member(const json& object, const char* name) {
    // The pointer leads into the parsed answer and must not outlive it. Absent and null look the
    // same to callers, so a member for which null is an error has to be looked up directly.
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Only an absent or null member becomes empty text; a number or an object here still throws the
// library's type error.
std::string Text(const json& object, const char* name) {
    const json* value = Member(object, name);
    return value ? value->get<std::string>() : std::string{};
}

// A whole number in the range; anything else (a text, a fraction, a number too large, which the JSON
// library would convert with undefined behaviour) is the library's type error.
template <typename T>
T WholeNumber(const json& value, const char* name) {
    // Signed and unsigned values are compared apart: 18446744073709551615 read as a signed 64-bit
    // number would turn into -1 and pass the range check.
    if (value.is_number_integer()) {
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                : value.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                      value.get<std::int64_t>() <= std::numeric_limits<T>::max();
        if (fits) return static_cast<T>(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        // A float is taken when it holds a whole number: 5.0 gives 5, 2.5 fails the trunc test and
        // 1e300 the upper bound. That bound is strict because the largest 64-bit integer rounds up
        // to 2^63 as a double, and casting 2^63 itself would overflow.
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::trunc(number) &&
            number >= static_cast<double>(std::numeric_limits<T>::min()) &&
            number < static_cast<double>(std::numeric_limits<T>::max()))
            return static_cast<T>(number);
    }
    throw json::type_error::create(302, std::string("\"") + name + "\" is not a whole number in range",
                                   &value);
}

std::optional<DateTime> UnixSeconds(const json& object, const char* name) {
    const json* value = Member(object, name);
    if (!value) return std::nullopt;
    return DateTime::FromUnixTimeSeconds(WholeNumber<std::int64_t>(*value, name));
}

// Empty means absent or null only; a value such as 1e20 throws instead of passing as not given.
std::optional<int> OptionalInt(const json& object, const char* name) {
    const json* value = Member(object, name);
    return value ? std::optional<int>(WholeNumber<int>(*value, name)) : std::nullopt;
}

// Without this check the answer {} would be walked as a container of no elements and pass for an
// empty list.
const json& ArrayOf(const json& answer) {
    if (!answer.is_array()) throw json::type_error::create(302, "the answer is not a JSON array", &answer);
    return answer;
}

// An empty or null "hash" counts as missing, so such an element gets the computed hash too.
std::string ElementHash(const json& element) {
    std::string hash = Text(element, "hash");
    return hash.empty() ? online::NakamaApiUtils::CalculateJsonHash(element) : hash;
}

OfferModel ReadOffer(const json& element) {
    // Looking up a member of a non-object finds nothing, so without this check the answer [1]
    // would give an offer with every member empty.
    if (!element.is_object()) throw json::type_error::create(302, "an offer is not a JSON object", &element);
    OfferModel offer;
    offer.Id = Text(element, "id");
    offer.Hash = ElementHash(element);
    offer.PublicationId = Text(element, "uniqueId");
    offer.StartAt = UnixSeconds(element, "start");
    offer.ExpireAt = UnixSeconds(element, "expireAt");
    offer.Priority = OptionalInt(element, "priority");
    offer.OfferType = OptionalInt(element, "offerType");
    // An absent version becomes 0 and cannot be told from a 0 that was sent, unlike the optional
    // members above.
    offer.Version = OptionalInt(element, "version").value_or(0);
    offer.ProductId = Text(element, "productId");
    offer.DiscountProductId = Text(element, "discountProductId");
    offer.DiscountValue = Text(element, "discountValue");
    offer.TrackingPayload = Text(element, "extra");
    // Copied as it stands, whatever its JSON kind; when absent or null the member stays a JSON
    // null.
    if (const json* loot = Member(element, "loot")) offer.Loot = *loot;
    if (const json* custom = Member(element, "customData")) offer.CustomData = *custom;
    return offer;
}

LetterModel ReadLetter(const json& element) {
    if (!element.is_object()) throw json::type_error::create(302, "a letter is not a JSON object", &element);
    LetterModel letter;
    letter.Id = Text(element, "id");
    letter.Hash = ElementHash(element);
    letter.Title = Text(element, "title");
    letter.Description = Text(element, "description");
    if (const json* attachment = Member(element, "attachment")) letter.Attachment = *attachment;
    letter.ExpiredAt = DateTime::MinValue();
    // Looked up directly and not through Member, which would take a null for absent and leave the
    // minimum date-time in place.
    if (auto it = element.find("expired_at"); it != element.end()) {
        const std::string text = it->get<std::string>();  // a null here is the library's type error
        auto parsed = DateTime::TryParseIso(text);
        if (!parsed)
            throw json::type_error::create(302, "\"expired_at\" is not a date-time: " + text, &element);
        letter.ExpiredAt = *parsed;
    }
    if (const json* extra = Member(element, "extra")) letter.Extra = *extra;
    // Only JSON true or false is accepted; a 1 or a "true" throws.
    if (const json* read = Member(element, "read")) letter.Read = read->get<bool>();
    if (const json* claimed = Member(element, "claimed")) letter.Claimed = claimed->get<bool>();
    return letter;
}

}  // namespace

// Spacing in the received text is lost: {"a": 1} comes out as {"a":1}. An empty object is not null
// and gives "{}".
std::string LetterModel::TrackingPayload() const {
    return Extra.is_null() ? std::string{} : Extra.dump();
}

FetchOffersResult::FetchOffersResult(const std::string& text) {
    const json answer = ser::ParseJsonText<json>(text);
    ArrayOf(answer);
    // Taken from the text as received, so a change in spacing alone gives another hash.
    _hash = online::NakamaApiUtils::CalculateHash(text);
    _offers.reserve(answer.size());
    for (auto& element : answer) _offers.push_back(ReadOffer(element));
}

FetchLettersResult::FetchLettersResult(const std::string& text) {
    const json answer = ser::ParseJsonText<json>(text);
    ArrayOf(answer);
    _hash = online::NakamaApiUtils::CalculateHash(text);
    _letters.reserve(answer.size());
    // A throw from any letter ends the constructor, so the letters already read are dropped with
    // it.
    for (auto& element : answer) _letters.push_back(ReadLetter(element));
}

}  // namespace wire

namespace {

// The context's own services win over the shared instance. The result is a reference, so the
// services in the context must live for as long as it is used.
const online::ICorvGamesServices& Services(const online::PublisherCallContext& call) {
    return call.services ? *call.services : online::CorvGamesServices::Instance();
}

std::shared_ptr<online::GenericHttpRequest> NewRequest(const online::PublisherCallContext& call,
                                                       online::HttpMethod method, const std::string& path) {
    auto request = online::ClientExtensions::CreateHttpRequest(call.client, call.session, call.retry);
    request->SetMethod(method);
    // Without a session no token is set and the request is still built.
    if (call.session) Ext::SetAuthorizationToken(*request, *call.session);
    Ext::SetAppKeyRelativePath(*request, path, Services(call));
    return request;
}

// Turns an empty text into no value, so that the parameter is left out of the query instead of
// being sent as "name=".
std::optional<std::string> NotEmpty(const std::optional<std::string>& value) {
    return value && !value->empty() ? value : std::nullopt;
}

// The request is taken by value so that the coroutine holds its share of it until the answer has
// arrived.
Task<void> SendIgnoringAnswer(std::shared_ptr<online::GenericHttpRequest> request, CancellationToken token) {
    Task<std::string> sending = request->SendAsync(token);
    co_await std::move(sending);
}

// Escaping keeps the id a single path segment: "a/b" becomes "a%2Fb". An empty id would leave a
// path that names no letter, so it is refused.
std::string LetterPath(const std::string& id, const char* action) {
    if (id.empty()) throw app::ArgumentNullException("id");
    return "/v1/mails/" + online::nakama::EscapeDataString(id) + "/" + action;
}

}  // namespace

Task<std::shared_ptr<wire::IFetchOffersResult>> NakamaOffersExtensions::FetchOffersAsync(
    online::PublisherCallContext call, const std::vector<int>* versions, std::string abGroup,
    CancellationToken token) {
    if (!versions) throw app::ArgumentNullException("versions");
    auto request = NewRequest(call, online::HttpMethod::Get, "/v1/offers/generate");
    // The versions are read before the await and not after it, so the pointer is not needed while
    // the answer is on its way.
    Ext::AddQueryValues(*request, "version", *versions);
    // Escaped: an id holding '&', '#', '?' or '/' stays one value of this request.
    request->AddQueryValue("deviceId", NotEmpty(Services(call).DeviceId()), true);
    request->AddQueryValue("idfa", NotEmpty(Services(call).Idfa()), true);
    request->AddQueryValue("abGroup", NotEmpty(abGroup), true);
    Task<std::string> sending = request->SendAsync(token);
    const std::string answer = co_await std::move(sending);
    // Parsing happens inside the coroutine, so a bad answer fails this task just as a failed
    // request does.
    co_return std::make_shared<wire::FetchOffersResult>(answer);
}

Task<void> NakamaOffersExtensions::ResetDevOffersAsync(online::PublisherCallContext call,
                                                       CancellationToken token) {
    // This is a plain function: whatever NewRequest throws, such as for a missing application key,
    // leaves the call itself and no task is returned.
    return SendIgnoringAnswer(NewRequest(call, online::HttpMethod::Get, "/v1/offers/reset"),
                              std::move(token));
}

Task<std::shared_ptr<wire::IFetchLettersResult>> NakamaMailExtensions::FetchLettersAsync(
    online::PublisherCallContext call, const std::vector<int>* versions, std::optional<bool> useDefaultLang,
    CancellationToken token) {
    if (!versions) throw app::ArgumentNullException("versions");
    auto request = NewRequest(call, online::HttpMethod::Get, "/v1/mails/list");
    // The same numbers go out under both names: versions {3} gives "version=3&versions=3".
    Ext::AddQueryValues(*request, "version", *versions);
    Ext::AddQueryValues(*request, "versions", *versions);
    // No value leaves the parameter out, which differs from sending false.
    Ext::AddQueryValue(*request, "force_locale", useDefaultLang);
    Task<std::string> sending = request->SendAsync(token);
    const std::string answer = co_await std::move(sending);
    co_return std::make_shared<wire::FetchLettersResult>(answer);
}

Task<void> NakamaMailExtensions::ReadLetterAsync(online::PublisherCallContext call, std::string id,
                                                 CancellationToken token) {
    // Built first, so an empty id throws before any request is created.
    const std::string path = LetterPath(id, "read");
    return SendIgnoringAnswer(NewRequest(call, online::HttpMethod::Put, path), std::move(token));
}

Task<void> NakamaMailExtensions::ClaimLetterAsync(online::PublisherCallContext call, std::string id,
                                                  CancellationToken token) {
    const std::string path = LetterPath(id, "claimed");
    return SendIgnoringAnswer(NewRequest(call, online::HttpMethod::Put, path), std::move(token));
}

Task<void> NakamaMailExtensions::ResetDevLettersAsync(online::PublisherCallContext call,
                                                      CancellationToken token) {
    return SendIgnoringAnswer(NewRequest(call, online::HttpMethod::Get, "/v1/mails/reset"), std::move(token));
}

}  // namespace wf::mailoffers
