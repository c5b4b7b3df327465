#include "engine/serialization/JsonOverlay.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonText.h"

namespace wf::ser {

namespace {

using Json = nlohmann::ordered_json;
constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

class OverlaySax {
public:
    OverlaySax(const OverlayTarget& target, const ErrorSink& onError, ReadContext* context)
        : _target(target), _onError(onError), _context(context) {}

    bool Succeeded() const { return _ok; }

    bool null() {
        return Scalar([](auto& b) { return b.null(); });
    }
    bool boolean(bool value) {
        return Scalar([&](auto& b) { return b.boolean(value); });
    }
    bool number_integer(Json::number_integer_t value) {
        return Scalar([&](auto& b) { return b.number_integer(value); });
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Scalar([&](auto& b) { return b.number_unsigned(value); });
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Scalar([&](auto& b) { return b.number_float(value, text); });
    }
    bool string(Json::string_t& value) {
        return Scalar([&](auto& b) { return b.string(value); });
    }
    bool binary(Json::binary_t& value) {
        return Scalar([&](auto& b) { return b.binary(value); });
    }

    bool start_object(std::size_t size) {
        if (_depth == 0) {
            _depth = 1;
            return true;
        }
        return Open([&](auto& b) { return b.start_object(size); });
    }
    bool start_array(std::size_t size) {
        if (_depth == 0) return RejectDocument("array");
        return Open([&](auto& b) { return b.start_array(size); });
    }
    bool end_object() {
        return Close([](auto& b) { return b.end_object(); });
    }
    bool end_array() {
        return Close([](auto& b) { return b.end_array(); });
    }

    bool key(Json::string_t& key) {
        if (_depth == 1) {
            _key = key;
            _index = _target.find(_key);
        } else if (_building) {
            _builder.key(key);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        Report(ParseError(error.what()));
        return false;
    }

private:
    // A value starting directly inside the document: gathered only when its key is a member's.
    void BeginMember() {
        _building = _index != kUnknown;
        if (_building) _builder.Reset();
    }

    template <class F>
    bool Forward(F&& event) {
        if (!_building) return true;
        event(_builder);
        if (_builder.Done()) {
            _building = false;
            Apply(_builder.Result());
        }
        return true;
    }

    template <class F>
    bool Scalar(F&& event) {
        if (_depth == 0) {
            OrderedDomBuilder single;
            event(single);
            return RejectDocument(std::string(KindName(OrderedJsonReader(single.Result()).Kind())));
        }
        if (_depth == 1) BeginMember();
        return Forward(event);
    }

    template <class F>
    bool Open(F&& event) {
        if (_depth == 1) BeginMember();
        ++_depth;
        return Forward(event);
    }

    template <class F>
    bool Close(F&& event) {
        if (--_depth == 0) return true;
        return Forward(event);
    }

    void Apply(const Json& value) {
        try {
            OrderedJsonReader reader(value, _context);
            _target.apply(_index, reader);
        } catch (ReadError& error) {
            error.PrependKey(_key);
            Report(error);
        } catch (const SerializationError& error) {
            Report(error);
        }
    }

    bool RejectDocument(const std::string& kind) {
        Report(TypeError("expected object, got " + kind));
        return false;
    }

    void Report(const SerializationError& error) {
        _ok = false;
        if (_onError) _onError(error);
    }

    const OverlayTarget& _target;
    const ErrorSink& _onError;
    ReadContext* _context;
    int _depth = 0;
    std::string _key;
    std::size_t _index = kUnknown;
    bool _building = false;
    OrderedDomBuilder _builder;
    bool _ok = true;
};

}  // namespace

bool ApplyJsonOverlay(std::string_view text, const OverlayTarget& target, const ErrorSink& onError,
                      ReadContext* context) {
    OverlaySax sax(target, onError, context);
    bool parsed = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/true);
    return parsed && sax.Succeeded();
}

}  // namespace wf::ser
