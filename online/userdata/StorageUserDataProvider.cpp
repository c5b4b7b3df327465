#include "online/userdata/StorageUserDataProvider.h"

#include "app/core/Exceptions.h"
#include "app/core/MD5HashUtils.h"

namespace wf::online {

StorageUserDataProvider::StorageUserDataProvider(Factory factory, ClientSource client, std::string collection,
                                                 std::string key)
    : _factory(std::move(factory)),
      _client(std::move(client)),
      _collection(std::move(collection)),
      _key(std::move(key)) {}

std::shared_ptr<INakamaClient> StorageUserDataProvider::RequireClient() const {
    std::shared_ptr<INakamaClient> client = _client ? _client() : nullptr;
    if (!client) throw InvalidOperationException(kServiceNotReadyMessage);
    return client;
}

Task<void> StorageUserDataProvider::WriteAsync(std::string senderId, CancellationToken token) {
    std::optional<std::string> text = _factory ? _factory(senderId) : std::nullopt;
    if (!text) throw NoUserDataException();
    const std::string digest = app::MD5HashUtils::CalculateHash(*text);
    if (digest == _lastHash) co_return;
    std::shared_ptr<INakamaClient> client = RequireClient();
    co_await client->WriteStorageObjectAsync(_collection, _key, *text, ReadPermissions::Owner,
                                             WritePermissions::Owner, token);
    _lastHash = digest;
}

Task<void> StorageUserDataProvider::DeleteAsync(std::string, CancellationToken token) {
    _lastHash.reset();
    std::shared_ptr<INakamaClient> client = RequireClient();
    return client->DeleteStorageObjectAsync(_collection, _key, std::move(token));
}

}  // namespace wf::online
