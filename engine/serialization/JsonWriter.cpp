/*
 * Turns writer calls into JSON, either as text appended to the caller's string or as a nlohmann
 * DOM. In the text writer every key and value first passes BeforeValue, which places commas and
 * line breaks from a stack of open containers; in the DOM writer every value goes through Put,
 * which stores it in the innermost open container. WriteJsonValue runs the other way, walking a
 * DOM and replaying it as calls on a Writer. Callers must pair each Begin with its End and give a
 * Key before each member's value.
 */
#include "engine/serialization/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/Utf8.h"
#include "engine/serialization/Base64.h"

namespace wf::ser {

using nlohmann::json;

namespace {

// Appends the shortest text of a finite number, adding ".0" when it would read back as an integer.
template <class F>
void AppendNumber(std::string& out, F value) {
    // Ample for the shortest form: the longest double, such as -1.7976931348623157e+308, takes 24
    // characters.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    // 3.0 comes out of to_chars as "3" and becomes "3.0", and -0.0 becomes "-0.0"; 1e300 is
    // "1e+300" and is left alone.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// JSON has no such numbers, so the writers store these names as strings. NaN is tested first
// because it compares false with 0 and would otherwise come out as "-Infinity".
const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

// Takes finite values: the replacement of NaN and the infinities is done in the writers' Double
// and Float, not here.
std::string FormatDouble(double value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

// Formats as a float rather than widening first, so 0.1f gives "0.1" and not
// "0.10000000149011612".
std::string FormatFloat(float value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

// Recurses once per nesting level. Signed and unsigned integers go to separate calls, so
// 18446744073709551615 reaches the writer without wrapping.
void WriteJsonValue(Writer& writer, const json& value) {
    switch (value.type()) {
        case json::value_t::null:
        case json::value_t::discarded:
            writer.Null();
            break;
        case json::value_t::boolean:
            writer.Bool(value.get<bool>());
            break;
        case json::value_t::number_integer:
            writer.Int(value.get<std::int64_t>());
            break;
        case json::value_t::number_unsigned:
            writer.UInt(value.get<std::uint64_t>());
            break;
        case json::value_t::number_float:
            writer.Double(value.get<double>());
            break;
        case json::value_t::string:
            writer.String(value.get_ref<const std::string&>());
            break;
        // JSON text has no binary type, so the bytes become a base64 string; the binary subtype is
        // not written.
        case json::value_t::binary: {
            const auto& bytes = value.get_binary();
            writer.String(EncodeBase64(std::span<const std::uint8_t>(bytes.data(), bytes.size())));
            break;
        }
        case json::value_t::object:
            writer.BeginObject();
            for (const auto& [key, member] : value.get_ref<const json::object_t&>()) {
                writer.Key(key);
                WriteJsonValue(writer, member);
            }
            writer.EndObject();
            break;
        case json::value_t::array:
            writer.BeginArray();
            for (const auto& element : value.get_ref<const json::array_t&>()) WriteJsonValue(writer, element);
            writer.EndArray();
            break;
    }
}

// ---- JsonTextWriter ----

JsonTextWriter::JsonTextWriter(std::string& out, int indent, WriteContext* context)
    : Writer(context), _out(out), _indent(indent) {
    _stack.reserve(16);
}

// Indents by the number of containers open now, so the stack must be up to date before the call:
// two open with an indent of 2 give 4 spaces. Must not be called with a negative indent, which
// would convert to a huge count.
void JsonTextWriter::NewLine() {
    _out += '\n';
    _out.append(_stack.size() * static_cast<std::size_t>(_indent), ' ');
}

void JsonTextWriter::BeforeValue() {
    // The comma and line break were already written ahead of the key, so its value follows
    // directly.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_stack.empty()) return;
    // The frame belongs to the container around the value. In [1,2] the first value finds it empty
    // and clears the flag, and the second writes the comma.
    Frame& frame = _stack.back();
    if (!frame.empty) _out += ',';
    frame.empty = false;
    if (_indent >= 0) NewLine();
}

// The key takes the member's separator through BeforeValue; _afterKey is set last so that just the
// value that follows skips it.
void JsonTextWriter::Key(std::string_view key) {
    BeforeValue();
    Quoted(key);
    if (_indent >= 0)
        _out.append(": ", 2);
    else
        _out += ':';
    _afterKey = true;
}

void JsonTextWriter::BeginObject() {
    // Must run before the push: the comma belongs to the parent's frame, not to the new one.
    BeforeValue();
    _out += '{';
    _stack.push_back({});
}

void JsonTextWriter::BeginArray() {
    BeforeValue();
    _out += '[';
    _stack.push_back({});
}

// Needs an open container. Popping before NewLine lines the bracket up with the parent's level,
// and an empty container stays on one line as {} or []. Frames don't record their kind, so the
// caller passes the matching bracket.
void JsonTextWriter::Close(char bracket) {
    bool empty = _stack.back().empty;
    _stack.pop_back();
    if (!empty && _indent >= 0) NewLine();
    _out += bracket;
}

void JsonTextWriter::EndObject() {
    Close('}');
}
void JsonTextWriter::EndArray() {
    Close(']');
}

void JsonTextWriter::Null() {
    BeforeValue();
    _out.append("null", 4);
}

void JsonTextWriter::Bool(bool value) {
    BeforeValue();
    if (value)
        _out.append("true", 4);
    else
        _out.append("false", 5);
}

void JsonTextWriter::Int(std::int64_t value) {
    BeforeValue();
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, end);
}

void JsonTextWriter::UInt(std::uint64_t value) {
    BeforeValue();
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, end);
}

void JsonTextWriter::Double(double value) {
    // Checked before BeforeValue because String calls it too; running it twice would write a
    // second comma.
    if (!std::isfinite(value)) return String(NonFiniteText(value));
    BeforeValue();
    AppendNumber(_out, value);
}

void JsonTextWriter::Float(float value) {
    if (!std::isfinite(value)) return String(NonFiniteText(value));
    BeforeValue();
    AppendNumber(_out, value);
}

void JsonTextWriter::String(std::string_view value) {
    BeforeValue();
    Quoted(value);
}

void JsonTextWriter::DateTime(const wf::DateTime& value) {
    String(value.ToIsoString());
}

void JsonTextWriter::Guid(const wf::Guid& value) {
    String(value.ToString("D"));
}

void JsonTextWriter::Json(const json& value) {
    // No BeforeValue here, as the replayed calls make their own; the nested DOM takes this
    // writer's indentation.
    WriteJsonValue(*this, value);
}

// Copies stretches that need no escape in one append. For a"b the quote at index 1 flushes "a",
// writes the escape and sets run to 2; the last append adds "b".
void JsonTextWriter::Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    _out += '"';
    std::size_t run = 0;  // start of the pending run of characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // Bytes that are not UTF-8 are written as U+FFFD, so that every text written reads back.
            utf8::Sequence sequence = utf8::Scan(text, i);
            if (!sequence.wellFormed) {
                _out.append(text.data() + run, i - run);
                _out += utf8::kReplacement;
                run = i + sequence.length;
            }
            // The loop's own increment covers the last byte of the sequence. A well-formed
            // sequence stays in the pending run.
            i += sequence.length - 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        _out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                _out.append("\\\"", 2);
                break;
            case '\\':
                _out.append("\\\\", 2);
                break;
            case '\b':
                _out.append("\\b", 2);
                break;
            case '\f':
                _out.append("\\f", 2);
                break;
            case '\n':
                _out.append("\\n", 2);
                break;
            case '\r':
                _out.append("\\r", 2);
                break;
            case '\t':
                _out.append("\\t", 2);
                break;
            default: {
                char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                _out.append(escape, 6);
            }
        }
    }
    _out.append(text.data() + run, text.size() - run);
    _out += '"';
}

// ---- JsonDomWriter ----

json& JsonDomWriter::Put(json value) {
    if (_stack.empty()) {
        _root = std::move(value);
        return _root;
    }
    json& top = *_stack.back();
    if (top.is_object()) {
        // A repeated key replaces the earlier value.
        json& slot = top[_key];
        slot = std::move(value);
        return slot;
    }
    top.push_back(std::move(value));
    return top.back();
}

void JsonDomWriter::BeginObject() {
    _stack.push_back(&Put(json::object()));
}
void JsonDomWriter::Key(std::string_view key) {
    // A single key is enough at any depth: Put uses it when a nested object begins, before that
    // object's keys overwrite it.
    _key.assign(key);
}
void JsonDomWriter::EndObject() {
    _stack.pop_back();
}
void JsonDomWriter::BeginArray() {
    _stack.push_back(&Put(json::array()));
}
void JsonDomWriter::EndArray() {
    _stack.pop_back();
}
void JsonDomWriter::Null() {
    Put(nullptr);
}
void JsonDomWriter::Bool(bool value) {
    Put(value);
}
void JsonDomWriter::Int(std::int64_t value) {
    Put(value);
}
void JsonDomWriter::UInt(std::uint64_t value) {
    Put(value);
}

void JsonDomWriter::Double(double value) {
    if (!std::isfinite(value))
        Put(NonFiniteText(value));
    else
        Put(value);
}

void JsonDomWriter::Float(float value) {
    if (!std::isfinite(value)) return Double(value);
    // The double nearest to the float's shortest text, so the DOM prints as the text writer does.
    char buffer[32];
    // 0.1f goes through "0.1" to the double 0.1; a plain cast would give 0.10000000149011612.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = 0;
    std::from_chars(buffer, end, widened);
    Put(widened);
}

void JsonDomWriter::String(std::string_view value) {
    Put(std::string(value));
}
void JsonDomWriter::DateTime(const wf::DateTime& value) {
    Put(value.ToIsoString());
}
void JsonDomWriter::Guid(const wf::Guid& value) {
    Put(value.ToString("D"));
}
void JsonDomWriter::Json(const json& value) {
    // Copies the DOM whole, so binary values stay binary here, whereas the text writer turns them
    // into base64.
    Put(value);
}

}  // namespace wf::ser
