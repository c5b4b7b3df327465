#include <string>
#include <string_view>

#include "engine/serialization/Bson.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonText.h"
#include "engine/serialization/JsonWriter.h"
#include "engine/serialization/ShownKey.h"
#include "engine/system/Log.h"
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

// Drops every member whose key holds a NUL character, with a logged error naming it: JSON text may hold
// one, but BSON cannot, and a document read once must always be writable again in either format. The
// parser has bounded the depth, so the walk's recursion is bounded too.
void DropNulKeys(nlohmann::ordered_json& value, const std::string& path) {
    if (value.is_array()) {
        std::size_t index = 0;
        for (auto& element : value) DropNulKeys(element, path + "[" + std::to_string(index++) + "]");
        return;
    }
    if (!value.is_object()) return;
    auto& members = value.get_ref<nlohmann::ordered_json::object_t&>();
    for (auto it = members.begin(); it != members.end();) {
        if (it->first.find('\0') != std::string::npos) {
            Debug::LogError("Dropped the stored member \"" + ser::ShownKey(it->first) + "\"" +
                            (path.empty() ? std::string() : " of '" + path + "'") +
                            ": a key cannot hold a NUL character.");
            it = members.erase(it);
            continue;
        }
        DropNulKeys(it->second, path.empty() ? it->first : path + "." + it->first);
        ++it;
    }
}

}  // namespace

void JsonDataSerializer::DeserializeDocument(ReadStream& stream,
                                             ser::FunctionRef<void(const ser::Reader&)> read) {
    std::string bytes = stream.ReadToEnd();
    std::string_view text = WithoutBom(bytes);
    if (IsBlank(text)) return;
    auto document = ser::ParseJsonText(text);
    if (document.is_null()) return;
    // JSON text writes a NUL only as the escape \u0000: without one there is nothing to walk for.
    if (text.find("\\u0000") != std::string_view::npos) DropNulKeys(document, {});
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
