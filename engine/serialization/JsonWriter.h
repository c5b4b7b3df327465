#pragma once
// Writers for JSON: straight to text (no DOM in between), or into a nlohmann DOM.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/Writer.h"

namespace wf::ser {

// Appends JSON text to a string. indent < 0 writes compact text; otherwise the layout of
// nlohmann::json::dump(indent): one member or element a line, "key": value.
class JsonTextWriter final : public Writer {
public:
    explicit JsonTextWriter(std::string& out, int indent = -1, WriteContext* context = nullptr);

    void BeginObject() override;
    void Key(std::string_view key) override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;
    void Null() override;
    void Bool(bool value) override;
    void Int(std::int64_t value) override;
    void UInt(std::uint64_t value) override;
    void Double(double value) override;
    void Float(float value) override;
    void String(std::string_view value) override;
    void DateTime(const wf::DateTime& value) override;
    void Guid(const wf::Guid& value) override;
    void Json(const nlohmann::json& value) override;

private:
    struct Frame {
        bool empty = true;
    };
    void BeforeValue();
    void NewLine();
    void Quoted(std::string_view text);
    void Close(char bracket);

    std::string& _out;
    int _indent;
    std::vector<Frame> _stack;
    bool _afterKey = false;
};

// Builds a nlohmann DOM.
class JsonDomWriter final : public Writer {
public:
    explicit JsonDomWriter(WriteContext* context = nullptr) : Writer(context) {}

    void BeginObject() override;
    void Key(std::string_view key) override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;
    void Null() override;
    void Bool(bool value) override;
    void Int(std::int64_t value) override;
    void UInt(std::uint64_t value) override;
    void Double(double value) override;
    void Float(float value) override;
    void String(std::string_view value) override;
    void DateTime(const wf::DateTime& value) override;
    void Guid(const wf::Guid& value) override;
    void Json(const nlohmann::json& value) override;

    nlohmann::json& Result() { return _root; }

private:
    nlohmann::json& Put(nlohmann::json value);

    nlohmann::json _root;
    std::vector<nlohmann::json*> _stack;
    std::string _key;
};

// Replays a JSON DOM as writer events (used by writers for Json()).
void WriteJsonValue(Writer& writer, const nlohmann::json& value);

// Shortest round-trip text of a number, always with a fraction or exponent ("3.0", "0.1", "1e+300").
std::string FormatDouble(double value);
std::string FormatFloat(float value);

}  // namespace wf::ser
