#pragma once
// Typed storage reads and writes over any game-server client, and the one-user forms of the group
// operations: a stored object's value is the JSON of a serialized type (its member description). A missing
// object, or one whose value is empty, is "not there": the plain read fails with
// StorageObjectNotFoundException, the read with a default gives the default.

#include <memory>
#include <optional>
#include <string>

#include "engine/serialization/Serialization.h"
#include "online/client/INakamaClient.h"
#include "online/connection/StorageErrors.h"

namespace wf::online::NakamaClientExtensions {

template <class T>
Task<T> ReadStorageObjectAsync(std::shared_ptr<INakamaClient> client, std::string collection, std::string key,
                               CancellationToken token = {}) {
    Task<std::optional<nakama::ApiStorageObject>> reading =
        client->ReadStorageObjectAsync(collection, key, token);
    std::optional<nakama::ApiStorageObject> object = co_await std::move(reading);
    if (!object || object->Value.empty()) throw StorageObjectNotFoundException(collection, key);
    T value{};
    ser::FromJsonText(object->Value, value);
    co_return value;
}

template <class T>
Task<T> ReadStorageObjectAsync(std::shared_ptr<INakamaClient> client, std::string collection, std::string key,
                               T defaultValue, CancellationToken token = {}) {
    Task<std::optional<nakama::ApiStorageObject>> reading =
        client->ReadStorageObjectAsync(collection, key, token);
    std::optional<nakama::ApiStorageObject> object = co_await std::move(reading);
    if (!object || object->Value.empty()) co_return defaultValue;
    T value{};
    ser::FromJsonText(object->Value, value);
    co_return value;
}

// Encodes the object as JSON and writes it (owner-only by default).
template <class T>
Task<void> WriteStorageObjectAsync(INakamaClient& client, std::string collection, std::string key,
                                   const T& value, ReadPermissions read = ReadPermissions::Owner,
                                   WritePermissions write = WritePermissions::Owner,
                                   CancellationToken token = {}) {
    return client.WriteStorageObjectAsync(std::move(collection), std::move(key), ser::ToJsonText(value), read,
                                          write, std::move(token));
}

// One user's forms of the many-user group operations.
inline Task<void> AddGroupUserAsync(INakamaClient& client, std::string groupId, std::string userId,
                                    CancellationToken token = {}) {
    return client.AddGroupUsersAsync(std::move(groupId), {std::move(userId)}, std::move(token));
}
inline Task<void> BanGroupUserAsync(INakamaClient& client, std::string groupId, std::string userId,
                                    CancellationToken token = {}) {
    return client.BanGroupUsersAsync(std::move(groupId), {std::move(userId)}, std::move(token));
}
inline Task<void> KickGroupUserAsync(INakamaClient& client, std::string groupId, std::string userId,
                                     CancellationToken token = {}) {
    return client.KickGroupUsersAsync(std::move(groupId), {std::move(userId)}, std::move(token));
}
inline Task<void> PromoteGroupUserAsync(INakamaClient& client, std::string groupId, std::string userId,
                                        CancellationToken token = {}) {
    return client.PromoteGroupUsersAsync(std::move(groupId), {std::move(userId)}, std::move(token));
}
inline Task<void> DemoteGroupUserAsync(INakamaClient& client, std::string groupId, std::string userId,
                                       CancellationToken token = {}) {
    return client.DemoteGroupUsersAsync(std::move(groupId), {std::move(userId)}, std::move(token));
}

}  // namespace wf::online::NakamaClientExtensions
