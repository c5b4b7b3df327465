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

struct ApiGroup {
    std::string Id;
    std::string CreatorId;
    std::string Name;
    std::string Description;
    std::string LangTag;
    std::string Metadata;
    std::string AvatarUrl;
    bool Open = false;
    int EdgeCount = 0;
    int MaxCount = 0;
    std::string CreateTime;
    std::string UpdateTime;
};

struct ApiGroupList {
    std::vector<ApiGroup> Groups;
    std::string Cursor;
};

// A member of a group and its state there (0 superadmin, 1 admin, 2 member, 3 join request, 4 banned).
struct ApiGroupUser {
    ApiUser User;
    int State = 0;
};

struct ApiGroupUserList {
    std::vector<ApiGroupUser> GroupUsers;
    std::string Cursor;
};

// A group of a user and the user's state in it.
struct ApiUserGroup {
    ApiGroup Group;
    int State = 0;
};

struct ApiUserGroupList {
    std::vector<ApiUserGroup> UserGroups;
    std::string Cursor;
};

// A new group's members; a group update's none leaves a member as it is.
struct ApiCreateGroupRequest {
    std::string Name;
    std::string Description;
    std::optional<std::string> AvatarUrl;
    std::optional<std::string> LangTag;
    bool Open = true;
    int MaxCount = 100;
};

struct ApiUpdateGroupRequest {
    std::string Name;
    bool Open = true;
    std::optional<std::string> Description;
    std::optional<std::string> AvatarUrl;
    std::optional<std::string> LangTag;
};

// The many-user operations on a group.
enum class GroupUsersAction { Add, Ban, Kick, Promote, Demote };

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
ApiUser ReadUser(const nlohmann::json& object);
ApiGroup ReadGroup(const nlohmann::json& object);

}  // namespace wf::online::nakama
