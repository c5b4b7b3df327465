#pragma once
// The file provider of the game's data files: stored under the persistent data folder, encoded as JSON
// text or BSON, optionally gzip-compressed. Encoding and compression are chosen once, at construction.

#include <memory>
#include <string>

#include "storage/service/FileProvider.h"
#include "storage/service/GzipStreams.h"
#include "storage/service/RuntimeMode.h"

namespace wf::storage {

template <class T, class View = T>
class JsonFileProvider : public FileProvider<T, View> {
public:
    JsonFileProvider(std::string path, RuntimeMode useGzip, RuntimeMode useBson)
        : FileProvider<T, View>(
              std::move(path),
              std::make_unique<AppFileSystemStorage>(AppPathResolverRoot::PersistentDataPath),
              MakeSerializer(useBson)),
          _useGzip(useGzip) {}

    // Whether the file is gzip-compressed in the running game.
    bool UsesGzip() const { return IsOnInPlayer(_useGzip); }

protected:
    std::unique_ptr<ReadStream> ModifyLoadStream(std::unique_ptr<ReadStream> stream) override {
        stream = FileProvider<T, View>::ModifyLoadStream(std::move(stream));
        if (UsesGzip()) return std::make_unique<GzipReadStream>(std::move(stream));
        return stream;
    }
    std::unique_ptr<WriteStream> ModifySaveStream(std::unique_ptr<WriteStream> stream) override {
        stream = FileProvider<T, View>::ModifySaveStream(std::move(stream));
        if (UsesGzip()) return std::make_unique<GzipWriteStream>(std::move(stream));
        return stream;
    }

private:
    static std::unique_ptr<IDataSerializer> MakeSerializer(RuntimeMode useBson) {
        if (IsOnInPlayer(useBson)) return std::make_unique<BsonDataSerializer>();
        return std::make_unique<JsonDataSerializer>();
    }

    RuntimeMode _useGzip;
};

}  // namespace wf::storage
