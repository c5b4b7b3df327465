#include <string_view>

#include "engine/serialization/Bson.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonText.h"
#include "engine/serialization/JsonWriter.h"
#include "storage/service/IDataSerializer.h"

namespace wf::storage {
namespace {

// Text without a leading UTF-8 byte-order mark.
std::string_view WithoutBom(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

void JsonDataSerializer::DeserializeDocument(ReadStream& stream,
                                             ser::FunctionRef<void(const ser::Reader&)> read) {
    std::string bytes = stream.ReadToEnd();
    std::string_view text = WithoutBom(bytes);
    if (IsBlank(text)) return;
    auto document = ser::ParseJsonText(text);
    if (document.is_null()) return;
    ser::OrderedJsonReader reader(document);
    read(reader);
}

void JsonDataSerializer::SerializeDocument(WriteStream& stream, ser::FunctionRef<void(ser::Writer&)> write) {
    std::string text;
    ser::JsonTextWriter writer(text);
    write(writer);
    stream.Write(text);
    stream.Close();
}

void BsonDataSerializer::DeserializeDocument(ReadStream& stream,
                                             ser::FunctionRef<void(const ser::Reader&)> read) {
    std::string bytes = stream.ReadToEnd();
    if (bytes.empty()) return;
    std::span<const std::uint8_t> document(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ser::ReadBsonDocument(document, read, nullptr);
}

void BsonDataSerializer::SerializeDocument(WriteStream& stream, ser::FunctionRef<void(ser::Writer&)> write) {
    std::vector<std::uint8_t> bytes = ser::WriteBsonDocument(write, nullptr);
    stream.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    stream.Close();
}

}  // namespace wf::storage
