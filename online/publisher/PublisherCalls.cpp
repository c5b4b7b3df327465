/*
 * Builds and sends the publisher's account, group and storage-key requests as coroutines. A call
 * takes a request from NewRequest, sets its method, its path under the application key and its
 * query or body, then awaits SendAsync. The group calls return the parsed JSON as it came, while
 * the storage listing goes through ApiStorageDeclarationsList::Parse and the metadata write drops
 * its answer. Nothing is shared between calls beyond what the caller's PublisherCallContext points
 * to.
 */
#include "online/publisher/PublisherCalls.h"

#include "app/core/Exceptions.h"
#include "engine/serialization/JsonText.h"
#include "online/publisher/ClientExtensions.h"
#include "online/publisher/NakamaApiUtils.h"

namespace wf::online {

namespace Ext = HttpRequestExtensions;

namespace {

const ICorvGamesServices& Services(const PublisherCallContext& call) {
    // The context holds a plain pointer, so settings a caller names must outlive the call.
    return call.services ? *call.services : CorvGamesServices::Instance();
}

std::shared_ptr<GenericHttpRequest> NewRequest(const PublisherCallContext& call) {
    return ClientExtensions::CreateHttpRequest(call.client, call.session, call.retry);
}

nlohmann::json ParseAnswer(const std::string& answer) {
    return ser::ParseJsonText<nlohmann::json>(answer);
}

}  // namespace

std::shared_ptr<ApiStorageDeclarationsList> ApiStorageDeclarationsList::Parse(const std::string& json) {
    const nlohmann::json answer = ser::ParseJsonText<nlohmann::json>(json);
    // Valid JSON that is no object, such as null or [], is refused with the library's own
    // type_error, so a caller catches one exception family for a wrongly shaped answer.
    if (!answer.is_object())
        throw nlohmann::json::type_error::create(302, "the answer is not a JSON object", nullptr);
    auto list = std::make_shared<ApiStorageDeclarationsList>();
    // A missing or null "objects" gives an empty list; another value that is not an array makes
    // get_ref throw a type_error.
    if (auto objects = answer.find("objects"); objects != answer.end() && !objects->is_null()) {
        for (auto& object : objects->get_ref<const nlohmann::json::array_t&>()) {
            list->_objects.push_back({nakama::JsonText(object, "collection"), nakama::JsonText(object, "key"),
                                      nakama::JsonText(object, "create_time", "createTime"),
                                      nakama::JsonText(object, "update_time", "updateTime")});
        }
    }
    list->_cursor = nakama::JsonText(answer, "cursor");
    return list;
}

Task<void> NakamaAccountExtensions::WriteUserMetadataAsync(PublisherCallContext call, std::string metadata,
                                                           CancellationToken token) {
    // The context and the text are taken by value, so the coroutine's frame owns them while it is
    // suspended.
    auto request = NewRequest(call);
    request->SetMethod(HttpMethod::Put);
    Ext::SetAppKeyRelativePath(*request, "/v1/user", Services(call));
    Ext::SetBodyText(*request, metadata);
    Task<std::string> sending = request->SendAsync(token);
    co_await std::move(sending);
}

Task<void> NakamaAccountExtensions::WriteUserMetadataAsync(PublisherCallContext call,
                                                           const nlohmann::json& metadata,
                                                           CancellationToken token) {
    // This overload is no coroutine: the JSON becomes text before the call returns, so the
    // caller's object need not outlive it. Metadata that is itself a JSON string is sent as its
    // bare text, without quotes.
    return WriteUserMetadataAsync(std::move(call), NakamaApiUtils::SerializeObject(metadata),
                                  std::move(token));
}

Task<nlohmann::json> NakamaGroupsExtentions::ListGroupsExAsync(
    PublisherCallContext call, std::optional<std::string> name, std::optional<bool> isFull, int limit,
    std::optional<std::string> cursor, std::optional<std::string> langTag, std::optional<bool> open,
    CancellationToken token) {
    auto request = NewRequest(call);
    request->SetMethod(HttpMethod::Get);
    // The session may be null, and the token is then not set here.
    if (call.session) Ext::SetAuthorizationToken(*request, *call.session);
    Ext::SetAppKeyRelativePath(*request, "/v1/groups", Services(call));
    Ext::AddQueryValue(*request, "is_full", isFull);
    request->AddQueryValue("name", name, true);
    Ext::AddQueryValue(*request, "limit", static_cast<std::int64_t>(limit));
    request->AddQueryValue("cursor", cursor, true);
    request->AddQueryValue("lang_tag", langTag, true);
    Ext::AddQueryValue(*request, "open", open);
    Task<std::string> sending = request->SendAsync(token);
    const std::string answer = co_await std::move(sending);
    // The shape is not checked, so callers must test for "groups" before they read it.
    co_return ParseAnswer(answer);
}

Task<nlohmann::json> NakamaGroupsExtentions::ListGroupUsersExAsync(PublisherCallContext call,
                                                                   std::string groupId, bool onlyMembers,
                                                                   std::optional<int> state, int limit,
                                                                   std::optional<std::string> cursor,
                                                                   CancellationToken token) {
    // Checked before the request is made, since an empty id would give the path
    // "/v1/groups//list".
    if (groupId.empty()) throw app::ArgumentNullException("groupId");
    auto request = NewRequest(call);
    request->SetMethod(HttpMethod::Get);
    if (call.session) Ext::SetAuthorizationToken(*request, *call.session);
    // Escaping keeps the id one path segment: "a/b" goes out as "a%2Fb" and cannot name another
    // route.
    Ext::SetAppKeyRelativePath(*request, "/v1/groups/" + nakama::EscapeDataString(groupId) + "/list",
                               Services(call));
    Ext::AddQueryValue(*request, "only_members", onlyMembers);
    // The test is for presence, not value: state 0 is a real filter and is sent. The optional is
    // rebuilt because the query value is 64-bit.
    Ext::AddQueryValue(*request, "state",
                       state ? std::optional<std::int64_t>(*state) : std::optional<std::int64_t>());
    Ext::AddQueryValue(*request, "limit", static_cast<std::int64_t>(limit));
    request->AddQueryValue("cursor", cursor, true);
    Task<std::string> sending = request->SendAsync(token);
    const std::string answer = co_await std::move(sending);
    co_return ParseAnswer(answer);
}

std::string NakamaStorageExtensions::StorageKeysBody(int limit, const std::optional<std::string>& cursor) {
    // The text is joined by hand, which fixes member order and spacing. The cursor goes through
    // dump so that quotes and backslashes in it are escaped; without a cursor and with limit 10
    // the body is {"cursor": "","limit":10}.
    return "{\"cursor\": " + nlohmann::json(cursor.value_or(std::string{})).dump() +
           ",\"limit\":" + std::to_string(limit) + "}";
}

Task<std::shared_ptr<IApiStorageDeclarationsList>> NakamaStorageExtensions::ListUsersStorageDeclarationsAsync(
    PublisherCallContext call, int limit, std::optional<std::string> cursor, CancellationToken token) {
    auto request = NewRequest(call);
    request->SetMethod(HttpMethod::Post);
    if (call.session) Ext::SetAuthorizationToken(*request, *call.session);
    Ext::SetAppKeyRelativePath(*request, "/v1/storage/keys", Services(call));
    Ext::SetBodyText(*request, StorageKeysBody(limit, cursor));
    Task<std::string> sending = request->SendAsync(token);
    const std::string answer = co_await std::move(sending);
    co_return ApiStorageDeclarationsList::Parse(answer);
}

}  // namespace wf::online
