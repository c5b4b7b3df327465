/*
 * Parses a JSON object and applies its top-level members one by one during the parse.
 * ApplyJsonOverlay feeds the text through TrackedText to the parser, which calls OverlaySax with
 * one event per token. A key at depth 1 selects the member; the events of its value then go to a
 * DOM builder, and the finished value is handed to the target. Finished numbers wait in the
 * builder until a following token confirms them, so they must be applied before the builder, _key
 * or _index is reused. Errors go to the sink, and only a syntax error or a document that is not an
 * object stops the parse.
 */
#include "engine/serialization/JsonOverlay.h"

#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonSax.h"
#include "engine/serialization/JsonText.h"

namespace wf::ser {

namespace {

using Json = nlohmann::ordered_json;
// The same value as std::string_view::npos, which find returns for a key the target lacks.
constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

// The text as the parser reads it, remembering how far it has read.
class TrackedText {
public:
    // Copies share one owner, so the read count moves on whichever copy the parser advances.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Iterator() = default;
        Iterator(const char* at, TrackedText* owner) : _at(at), _owner(owner) {}
        reference operator*() const { return *_at; }
        Iterator& operator++() {
            // Taken from the new position rather than incremented: stepping past the first
            // character gives 1.
            _owner->_read = static_cast<std::size_t>(++_at - _owner->_text.data());
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        const char* _at = nullptr;
        TrackedText* _owner = nullptr;
    };

    explicit TrackedText(std::string_view text) : _text(text) {}
    Iterator begin() { return {_text.data(), this}; }
    Iterator end() { return {_text.data() + _text.size(), this}; }
    std::string_view Text() const { return _text; }
    // How many characters the parser has taken so far.
    std::size_t Read() const { return _read; }

private:
    std::string_view _text;
    std::size_t _read = 0;
};

class OverlaySax {
public:
    OverlaySax(const OverlayTarget& target, const ErrorSink& onError, ReadContext* context,
               const TrackedText& text)
        : _target(target), _onError(onError), _context(context), _text(text) {}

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
        // The document's own object only raises the depth. The builder never sees it, which is why
        // Close does not forward its end either.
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
        // The closing brace confirms a number that comes last: in {"lives": 10} no further key
        // would apply it.
        if (_depth == 1) ApplyPending();
        return Close([](auto& b) { return b.end_object(); });
    }
    bool end_array() {
        return Close([](auto& b) { return b.end_array(); });
    }

    bool key(Json::string_t& key) {
        if (_depth == 1) {
            // Must come before _key and _index change, because Apply uses them for the number
            // still held.
            ApplyPending();
            _key = key;
            _index = _target.find(_key);
        } else if (_building) {
            _builder.key(key);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // A number ends where the text does when the text was cut inside it: it is applied only when the
        // separator after it was read.
        if (_pending && SeparatorAfterPendingNumber()) ApplyPending();
        // A number without a comma after it is dropped here: {"lives": 10 x leaves lives as it
        // was.
        _pending = false;
        Report(ParseError(error.what()));
        return false;
    }

private:
    // A value starting directly inside the document: gathered only when its key is a member's.
    void BeginMember() {
        _building = _index != kUnknown;
        // The document's own object is the first level.
        if (_building) _builder.Reset(kMaxNestingDepth - 1);
    }

    template <class F>
    bool Forward(F&& event) {
        // Events of a skipped value end here, whether its key is unknown or it nested too deep.
        // Open and Close still count its brackets, so the next top-level key is recognised at
        // depth 1.
        if (!_building) return true;
        try {
            event(_builder);
        } catch (NestingError& error) {
            // The rest of this member is skipped; parsing goes on with the next key.
            _building = false;
            error.PrependKey(_key);
            Report(error);
            return true;
        }
        if (_builder.Done()) {
            _building = false;
            if (_builder.Result().is_number()) {
                // Applied once the token after it has been read (see parse_error).
                _pending = true;
                // The position has to be noted now, since the parser will have read further by the
                // time parse_error asks.
                _pendingRead = _text.Read();
            } else {
                Apply(_builder.Result());
            }
        }
        return true;
    }

    void ApplyPending() {
        if (!_pending) return;
        _pending = false;
        Apply(_builder.Result());
    }

    // When the parser took the number it had read one character past it, or reached the end of the text
    // (then the last character read is the number's own last digit).
    bool SeparatorAfterPendingNumber() const {
        std::string_view text = _text.Text();
        // Steps back onto the character after the number. In {"lives": 10, the parser has read 13
        // characters, so the scan starts at offset 12, the comma. Without the comma it has read 12
        // and the scan starts on the digit 0, which is no separator.
        std::size_t at = _pendingRead > 0 ? _pendingRead - 1 : 0;
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
        // Only a comma counts, because a closing brace reaches end_object and applies the number
        // there.
        return at < text.size() && text[at] == ',';
    }

    template <class F>
    bool Scalar(F&& event) {
        // The whole document is a scalar. A throwaway builder turns the event into a value just to
        // name its kind, so 17 gives "expected object, got integer".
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
        // Checked before the depth is raised: a container opened at depth 1 starts a member, while
        // deeper ones belong to the member already being gathered.
        if (_depth == 1) BeginMember();
        ++_depth;
        return Forward(event);
    }

    template <class F>
    bool Close(F&& event) {
        // Depth 0 means the document's own object has ended, and no member is open to receive the
        // event.
        if (--_depth == 0) return true;
        return Forward(event);
    }

    // Errors are reported here instead of leaving through the parser, so the next key still gets
    // its turn. ReadError derives from SerializationError, so its handler has to stand first for
    // the key to be added to the path.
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
        // Returning false stops the parser, so a rejected document gives a single error.
        return false;
    }

    void Report(const SerializationError& error) {
        _ok = false;
        if (_onError) _onError(error);
    }

    // The target, the sink and the text are held by reference and must outlive the parse.
    const OverlayTarget& _target;
    const ErrorSink& _onError;
    ReadContext* _context;
    // 1 directly inside the document's object; skipped values are counted too.
    int _depth = 0;
    std::string _key;
    std::size_t _index = kUnknown;
    bool _building = false;
    OrderedDomBuilder _builder;
    const TrackedText& _text;
    bool _pending = false;  // _builder holds a number not applied yet
    std::size_t _pendingRead = 0;
    // Cleared by the first report and never set again.
    bool _ok = true;
};

}  // namespace

bool ApplyJsonOverlay(std::string_view text, const OverlayTarget& target, const ErrorSink& onError,
                      ReadContext* context) {
    TrackedText tracked(text);
    OverlaySax sax(target, onError, context, tracked);
    const bool parsed = SaxParseJsonText<Json>(tracked.begin(), tracked.end(), sax);
    // A member that was refused does not fail the parse, so well-formed text can still return
    // false through Succeeded.
    return parsed && sax.Succeeded();
}

}  // namespace wf::ser
