#pragma once
// The publisher API's account, group and storage-key calls, each one request under the application key
// with the session's bearer token, sent through the game-server client. Values put into a path or a query
// are escaped, so none of them can change which request is sent.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/nakama/Client.h"
#include "online/publisher/CorvGamesServices.h"

namespace wf::online {

// One stored object's name and times, as the storage-key listing gives them.
struct ApiStorageDeclaration {
    std::string Collection;
    std::string Key;
    std::string CreateTime;
    std::string UpdateTime;
};

class IApiStorageDeclarationsList {
public:
    virtual ~IApiStorageDeclarationsList() = default;
    virtual const std::vector<ApiStorageDeclaration>& Declarations() const = 0;
    // The next page's cursor; empty on the last page.
    virtual const std::string& Cursor() const = 0;
};

class ApiStorageDeclarationsList final : public IApiStorageDeclarationsList {
public:
    // {"objects": [{"collection", "key", "create_time", "update_time"}...], "cursor"}.
    static std::shared_ptr<ApiStorageDeclarationsList> Parse(const std::string& json);
    const std::vector<ApiStorageDeclaration>& Declarations() const override { return _objects; }
    const std::string& Cursor() const override { return _cursor; }

private:
    std::vector<ApiStorageDeclaration> _objects;
    std::string _cursor;
};

struct PublisherCallContext {
    std::shared_ptr<nakama::Client> client;
    std::shared_ptr<nakama::Session> session;
    std::shared_ptr<const nakama::RetryConfiguration> retry;
    // The settings that give the application key (the process's unless a test names its own).
    const ICorvGamesServices* services = nullptr;
};

namespace NakamaAccountExtensions {
// PUT "/v1/user" with the metadata text as the body; the answer is not read.
Task<void> WriteUserMetadataAsync(PublisherCallContext call, std::string metadata,
                                  CancellationToken token = {});
// The same with the object written camel-cased.
Task<void> WriteUserMetadataAsync(PublisherCallContext call, const nlohmann::json& metadata,
                                  CancellationToken token = {});
}  // namespace NakamaAccountExtensions

namespace NakamaGroupsExtentions {
// GET "/v1/groups" with "is_full", "name", "limit", "cursor", "lang_tag", "open" (none sends nothing); the
// server's group list.
Task<nlohmann::json> ListGroupsExAsync(PublisherCallContext call, std::optional<std::string> name = {},
                                       std::optional<bool> isFull = {}, int limit = 10,
                                       std::optional<std::string> cursor = {},
                                       std::optional<std::string> langTag = {}, std::optional<bool> open = {},
                                       CancellationToken token = {});
// GET "/v1/groups/{groupId}/list" with "only_members", "state", "limit", "cursor"; an empty group id is
// ArgumentNullException "groupId" before anything is sent.
Task<nlohmann::json> ListGroupUsersExAsync(PublisherCallContext call, std::string groupId,
                                           bool onlyMembers = false, std::optional<int> state = {},
                                           int limit = 10, std::optional<std::string> cursor = {},
                                           CancellationToken token = {});
}  // namespace NakamaGroupsExtentions

namespace NakamaStorageExtensions {
// The storage-keys body: {"cursor": "<cursor>","limit":<limit>}.
std::string StorageKeysBody(int limit, const std::optional<std::string>& cursor);
// POST "/v1/storage/keys": the names of the player's stored objects, a page at a time.
Task<std::shared_ptr<IApiStorageDeclarationsList>> ListUsersStorageDeclarationsAsync(
    PublisherCallContext call, int limit = 10, std::optional<std::string> cursor = {},
    CancellationToken token = {});
}  // namespace NakamaStorageExtensions

}  // namespace wf::online
