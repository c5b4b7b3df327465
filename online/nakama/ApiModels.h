#pragma once
// The game server's request and answer objects as this client uses them (its REST gateway's JSON,
// members by their wire names; answers are read by either spelling the gateway writes, "user_id" or
// "userId").

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wf::online::nakama {

// Who may read a storage object: 0 nobody but the server, 1 the owner, 2 everybody; who may write it: 0
// only the server, 1 the owner.
enum class StoragePermissionRead { NoRead = 0, OwnerRead = 1, PublicRead = 2 };
enum class StoragePermissionWrite { NoWrite = 0, OwnerWrite = 1 };

struct ApiUser {
    std::string Id;
    std::string Username;
    std::string DisplayName;
    std::string AvatarUrl;
    std::string LangTag;
    std::string Location;
    std::string Timezone;
    std::string Metadata;
};

struct ApiAccount {
    ApiUser User;
    std::string Wallet;
    std::string CustomId;
    std::vector<std::string> DeviceIds;
};

struct ApiReadStorageObjectId {
    std::string Collection;
    std::string Key;
    std::string UserId;
};

struct ApiDeleteStorageObjectId {
    std::string Collection;
    std::string Key;
    // Empty: whatever version is stored.
    std::string Version;
};

struct ApiWriteStorageObject {
    std::string Collection;
    std::string Key;
    // A JSON object's text: the server refuses any other value.
    std::string Value;
    // Empty: written whatever is stored; "*": only when nothing is stored; else only over that version.
    std::string Version;
    StoragePermissionRead PermissionRead = StoragePermissionRead::OwnerRead;
    StoragePermissionWrite PermissionWrite = StoragePermissionWrite::OwnerWrite;
};

struct ApiStorageObject {
    std::string Collection;
    std::string Key;
    std::string UserId;
    std::string Value;
    std::string Version;
    int PermissionRead = 0;
    int PermissionWrite = 0;
    std::string CreateTime;
    std::string UpdateTime;
};

struct ApiStorageObjectAck {
    std::string Collection;
    std::string Key;
    std::string Version;
    std::string UserId;
};

struct ApiStorageObjectList {
    std::vector<ApiStorageObject> Objects;
    std::string Cursor;
};

struct ApiRpc {
    std::string Id;
    std::string Payload;
};

// Members of an account update; none leaves a member as it is.
struct ApiUpdateAccountRequest {
    std::optional<std::string> Username;
    std::optional<std::string> DisplayName;
    std::optional<std::string> AvatarUrl;
    std::optional<std::string> LangTag;
    std::optional<std::string> Location;
    std::optional<std::string> Timezone;
};

// Readers of the answers (missing members read as empty).
std::string JsonText(const nlohmann::json& object, const char* snake, const char* camel = nullptr);
ApiStorageObject ReadStorageObject(const nlohmann::json& object);
ApiAccount ReadAccount(const nlohmann::json& object);

}  // namespace wf::online::nakama
