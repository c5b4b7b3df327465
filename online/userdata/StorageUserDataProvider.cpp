/*
 * Uploads the factory's text as one storage object unless its MD5 matches the last successful
 * write, and deletes that object on request, looking up the client anew for each transfer.
 */
#include "online/userdata/StorageUserDataProvider.h"

#include "app/core/Exceptions.h"
#include "app/core/MD5HashUtils.h"

namespace wf::online {

StorageUserDataProvider::StorageUserDataProvider(Factory dataFactory, ClientSource client,
                                                 std::string collection, std::string objectKey)
    : _dataFactory(std::move(dataFactory)),
      _client(std::move(client)),
      _collection(std::move(collection)),
      _objectKey(std::move(objectKey)) {
    if (!_dataFactory) throw app::ArgumentNullException("dataFactory");
}

// A missing source and a source that gives null end in the same exception.
std::shared_ptr<INakamaClient> StorageUserDataProvider::RequireClient() const {
    std::shared_ptr<INakamaClient> client = _client ? _client() : nullptr;
    if (!client) throw InvalidOperationException(kServiceNotReadyMessage);
    return client;
}

Task<void> StorageUserDataProvider::WriteAsync(std::string senderId, CancellationToken token) {
    std::optional<std::string> text = _dataFactory(senderId);
    if (!text) throw NoUserDataException();
    const std::string digest = app::MD5HashUtils::CalculateHash(*text);
    // Comes before RequireClient, so unchanged text succeeds even when no client is available.
    if (digest == _lastHash) co_return;
    std::shared_ptr<INakamaClient> client = RequireClient();
    co_await client->WriteStorageObjectAsync(_collection, _objectKey, *text, ReadPermissions::Owner,
                                             WritePermissions::Owner, token);
    _lastHash = digest;
}

// Not a coroutine: a missing client throws at the call itself, whereas in WriteAsync the error
// ends up in the task.
Task<void> StorageUserDataProvider::DeleteAsync(std::string, CancellationToken token) {
    // Cleared before the request, so the next write sends its text even if the delete fails.
    _lastHash.reset();
    std::shared_ptr<INakamaClient> client = RequireClient();
    return client->DeleteStorageObjectAsync(_collection, _objectKey, std::move(token));
}

}  // namespace wf::online
