#pragma once
// The player's user data written to the game server's storage before every offers and mail sync (the
// publisher's back end reads it to compute offers): one owner-only object, collection "Offers", key
// "userdata". The text comes from a factory the game gives; a text whose MD5 equals the last one written
// in this process is not sent again (the digest is kept in memory only, so a restart writes once more).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/Logging.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "online/client/INakamaClient.h"

namespace wf::online {

class IUserDataProvider {
public:
    virtual ~IUserDataProvider() = default;
    virtual Task<void> WriteAsync(std::string senderId, CancellationToken token = {}) = 0;
    virtual Task<void> DeleteAsync(std::string senderId, CancellationToken token = {}) = 0;
};

// "No data to upload.": the factory had nothing; carries the log level Warning.
class NoUserDataException : public InvalidOperationException, public app::LogLevelTagged {
public:
    NoUserDataException() : InvalidOperationException("No data to upload.") {
        NT_LogLevel = app::LogLevel::Warning;
    }
};

class StorageUserDataProvider final : public IUserDataProvider {
public:
    static constexpr const char* kCollection = "Offers";
    static constexpr const char* kKey = "userdata";

    // The JSON text of the data for a sender, or none when there is nothing to send.
    using Factory = std::function<std::optional<std::string>(const std::string& senderId)>;
    // The client the object is written through (the registered publisher-services client in the game).
    using ClientSource = std::function<std::shared_ptr<INakamaClient>()>;

    // A missing factory: ArgumentNullException "dataFactory".
    StorageUserDataProvider(Factory dataFactory, ClientSource client, std::string collection = kCollection,
                            std::string objectKey = kKey);

    // Nothing from the factory: NoUserDataException. A failed write keeps the old digest, so the next
    // call writes again.
    Task<void> WriteAsync(std::string senderId, CancellationToken token = {}) override;
    // Forgets the digest, then deletes the object.
    Task<void> DeleteAsync(std::string senderId, CancellationToken token = {}) override;

    const std::optional<std::string>& LastHash() const { return _lastHash; }
    const std::string& Collection() const { return _collection; }
    const std::string& ObjectKey() const { return _objectKey; }

private:
    std::shared_ptr<INakamaClient> RequireClient() const;

    Factory _dataFactory;
    ClientSource _client;
    std::string _collection;
    std::string _objectKey;
    std::optional<std::string> _lastHash;
};

}  // namespace wf::online
