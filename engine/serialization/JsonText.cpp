#include "engine/serialization/JsonText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>

#include "engine/serialization/JsonSax.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wf::ser {

namespace {

template <class Json>
class ParseSax : public BasicDomBuilder<Json> {
public:
    // The library's message, and the member it failed in (a number out of a double's range is one).
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        const std::string where = this->Where();
        throw ParseError(where.empty() ? std::string(error.what())
                                       : std::string(error.what()) + " (in '" + where + "')");
    }
};

// Reads well-formed text straight into a plain (sorted) DOM, each value built in its place, where the
// library's parser goes through its lexer's token buffer, SAX events and a builder's stack (most of the
// time of a large document). It takes only what the library takes the same way: at anything else (any
// fault, a byte-order mark, a NUL, nesting at the limit) it gives up, and the library's parser reads the
// text again and reports the fault in its own words. Numbers convert as the library converts them:
// integers without a fraction or exponent (beyond 64 bits: as a double), everything else as a double.
class DirectReader {
public:
    explicit DirectReader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    bool Read(nlohmann::json& out) {
        if (!Space() || !ValueInto(out, 0) || !Space()) return false;
        return _at == _end;
    }

private:
    using Json = nlohmann::json;

    static bool IsWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // Past the whitespace at the reader: a document's indentation is most of its bytes, so the run is
    // looked through sixteen bytes at a time where the processor has the instructions for it.
    void SkipWhitespace() {
        // One byte of it (the space after a colon) is the commonest run.
        if (_at == _end || !IsWhitespace(*_at)) return;
        if (++_at == _end || !IsWhitespace(*_at)) return;
#if defined(__SSE2__)
        const __m128i space = _mm_set1_epi8(' '), newline = _mm_set1_epi8('\n');
        const __m128i ret = _mm_set1_epi8('\r'), tab = _mm_set1_epi8('\t');
        while (_end - _at >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_at));
            const __m128i white =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, space), _mm_cmpeq_epi8(chunk, newline)),
                             _mm_or_si128(_mm_cmpeq_epi8(chunk, ret), _mm_cmpeq_epi8(chunk, tab)));
            const auto other = static_cast<unsigned>(~_mm_movemask_epi8(white)) & 0xFFFFu;
            if (other != 0) {
                _at += std::countr_zero(other);
                return;
            }
            _at += 16;
        }
#endif
        while (_at < _end && IsWhitespace(*_at)) ++_at;
    }

    // Whitespace and comments ("//" to the end of the line, "/* ... */"); false for a comment that is not
    // one or does not end.
    bool Space() {
        for (;;) {
            SkipWhitespace();
            if (_at == _end || *_at != '/') return true;
            if (_end - _at < 2) return false;
            if (_at[1] == '/') {
                _at += 2;
                while (_at < _end && *_at != '\n' && *_at != '\r' && *_at != '\0') ++_at;
                if (_at < _end && *_at == '\0') return false;
            } else if (_at[1] == '*') {
                _at += 2;
                for (;;) {
                    if (_end - _at < 2) return false;
                    if (*_at == '\0') return false;
                    if (_at[0] == '*' && _at[1] == '/') break;
                    ++_at;
                }
                _at += 2;
            } else {
                return false;
            }
        }
    }

    bool ValueInto(Json& out, std::size_t depth) {
        if (_at == _end) return false;
        switch (*_at) {
            case '{':
                return ObjectInto(out, depth + 1);
            case '[':
                return ArrayInto(out, depth + 1);
            case '"':
                out = Json::value_t::string;
                return StringInto(out.get_ref<std::string&>());
            case 't':
                return Literal("true", 4) && (out = true, true);
            case 'f':
                return Literal("false", 5) && (out = false, true);
            case 'n':
                return Literal("null", 4) && (out = nullptr, true);
            default:
                return NumberInto(out);
        }
    }

    bool Literal(const char* word, std::ptrdiff_t size) {
        if (_end - _at < size || std::memcmp(_at, word, static_cast<std::size_t>(size)) != 0) return false;
        _at += size;
        return true;
    }

    bool ObjectInto(Json& out, std::size_t depth) {
        if (depth >= kMaxNestingDepth) return false;
        ++_at;
        out = Json::value_t::object;
        auto& members = out.get_ref<Json::object_t&>();
        if (!Space()) return false;
        if (_at < _end && *_at == '}') {
            ++_at;
            return true;
        }
        std::string decoded;
        for (;;) {
            if (_at == _end || *_at != '"') return false;
            std::string_view key;
            if (!KeyInto(key, decoded) || !Space() || _at == _end || *_at != ':') return false;
            ++_at;
            if (!Space()) return false;
            // The member is made with its key copied once, straight from the text (or from its decoded
            // form), rather than through a string of its own that is then moved. A repeated key takes
            // the later value, as the library's plain DOM does.
            auto slot =
                members.emplace_hint(members.end(), std::piecewise_construct,
                                     std::forward_as_tuple(key.data(), key.size()), std::forward_as_tuple());
            slot->second = nullptr;
            if (!ValueInto(slot->second, depth) || !Space() || _at == _end) return false;
            if (*_at == ',') {
                ++_at;
                if (!Space()) return false;
                continue;
            }
            if (*_at != '}') return false;
            ++_at;
            return true;
        }
    }

    bool ArrayInto(Json& out, std::size_t depth) {
        if (depth >= kMaxNestingDepth) return false;
        ++_at;
        out = Json::value_t::array;
        auto& elements = out.get_ref<Json::array_t&>();
        if (!Space()) return false;
        if (_at < _end && *_at == ']') {
            ++_at;
            return true;
        }
        // Most lists are short (a vector's two to four numbers): room for four at once saves the regrowths.
        elements.reserve(4);
        for (;;) {
            elements.emplace_back();
            if (!ValueInto(elements.back(), depth) || !Space() || _at == _end) return false;
            if (*_at == ',') {
                ++_at;
                if (!Space()) return false;
                continue;
            }
            if (*_at != ']') return false;
            ++_at;
            return true;
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u"; -1 when they are not.
    int Code() {
        if (_end - _at < 4) return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = Hex(_at[i]);
            if (digit < 0) return -1;
            code = code * 16 + digit;
        }
        _at += 4;
        return code;
    }

    static bool Continues(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return c >= low && c <= high;
    }

    // One UTF-8 sequence from a lead byte of 0x80 or more, checked as the library checks it.
    bool Utf8Into(std::string& out) {
        const auto* p = reinterpret_cast<const unsigned char*>(_at);
        const std::ptrdiff_t left = _end - _at;
        const unsigned char lead = p[0];
        std::ptrdiff_t size = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
            size = left >= 2 && Continues(p[1]) ? 2 : 0;
        else if (lead == 0xE0)
            size = left >= 3 && Continues(p[1], 0xA0) && Continues(p[2]) ? 3 : 0;
        else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
            size = left >= 3 && Continues(p[1]) && Continues(p[2]) ? 3 : 0;
        else if (lead == 0xED)
            size = left >= 3 && Continues(p[1], 0x80, 0x9F) && Continues(p[2]) ? 3 : 0;
        else if (lead == 0xF0)
            size = left >= 4 && Continues(p[1], 0x90) && Continues(p[2]) && Continues(p[3]) ? 4 : 0;
        else if (lead >= 0xF1 && lead <= 0xF3)
            size = left >= 4 && Continues(p[1]) && Continues(p[2]) && Continues(p[3]) ? 4 : 0;
        else if (lead == 0xF4)
            size = left >= 4 && Continues(p[1], 0x80, 0x8F) && Continues(p[2]) && Continues(p[3]) ? 4 : 0;
        if (size == 0) return false;
        out.append(_at, static_cast<std::size_t>(size));
        _at += size;
        return true;
    }

    static void Encode(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool EscapeInto(std::string& out) {
        if (_at == _end) return false;
        const char c = *_at++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u': {
                const int code = Code();
                if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
                if (code < 0xD800 || code > 0xDBFF) {
                    Encode(out, static_cast<std::uint32_t>(code));
                    return true;
                }
                // A high surrogate must be followed by an escaped low one.
                if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
                _at += 2;
                const int low = Code();
                if (low < 0xDC00 || low > 0xDFFF) return false;
                Encode(out, 0x10000u + ((static_cast<std::uint32_t>(code) - 0xD800u) << 10) +
                                (static_cast<std::uint32_t>(low) - 0xDC00u));
                return true;
            }
            default:
                return false;
        }
    }

    // The bytes a string holds as they are: not a quote, a backslash, a control character or a byte
    // of a multi-byte UTF-8 sequence.
    static constexpr std::array<bool, 256> kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
        return plain;
    }();

    // Past the bytes a string holds as they are, sixteen at a time where the processor has the
    // instructions for it: a byte below 0x20 or of 0x80 and above is below 0x20 as a signed byte.
    void SkipPlain() {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
        const __m128i control = _mm_set1_epi8(0x20);
        while (_end - _at >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_at));
            const __m128i stops =
                _mm_or_si128(_mm_cmplt_epi8(chunk, control),
                             _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)));
            if (const int mask = _mm_movemask_epi8(stops); mask != 0) {
                _at += std::countr_zero(static_cast<unsigned>(mask));
                return;
            }
            _at += 16;
        }
#endif
        while (_at < _end && kPlain[static_cast<unsigned char>(*_at)]) ++_at;
    }

    // A key whose opening quote is next: its bytes in the text when it holds no escape (most keys), or
    // else its decoded bytes, kept in `decoded`.
    bool KeyInto(std::string_view& key, std::string& decoded) {
        const char* const begin = _at + 1;
        _at = begin;
        SkipPlain();
        if (_at < _end && *_at == '"') {
            key = std::string_view(begin, static_cast<std::size_t>(_at - begin));
            ++_at;
            return true;
        }
        _at = begin - 1;
        decoded.clear();
        if (!StringInto(decoded)) return false;
        key = decoded;
        return true;
    }

    // A string token whose opening quote is next, appended to out without its quotes and escapes.
    bool StringInto(std::string& out) {
        ++_at;
        for (;;) {
            const char* run = _at;
            SkipPlain();
            out.append(run, static_cast<std::size_t>(_at - run));
            if (_at == _end) return false;
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                ++_at;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++_at;
                if (!EscapeInto(out)) return false;
            } else if (!Utf8Into(out)) {
                return false;
            }
        }
    }

    static bool Digit(char c) {
        return c >= '0' && c <= '9';
    }

    bool NumberInto(Json& out) {
        const char* begin = _at;
        const bool negative = *_at == '-';
        if (negative) ++_at;
        if (_at == _end || !Digit(*_at)) return false;
        if (*_at == '0')
            ++_at;
        else
            while (_at < _end && Digit(*_at)) ++_at;
        const char* integerEnd = _at;
        bool integral = true;
        if (_at < _end && *_at == '.') {
            integral = false;
            ++_at;
            if (_at == _end || !Digit(*_at)) return false;
            while (_at < _end && Digit(*_at)) ++_at;
        }
        if (_at < _end && (*_at == 'e' || *_at == 'E')) {
            integral = false;
            ++_at;
            if (_at < _end && (*_at == '+' || *_at == '-')) ++_at;
            if (_at == _end || !Digit(*_at)) return false;
            while (_at < _end && Digit(*_at)) ++_at;
        }
        if (integral) {
            const char* digits = begin + (negative ? 1 : 0);
            // Up to 18 digits fit either way; longer ones are converted as the library converts them.
            if (integerEnd - digits <= 18) {
                std::uint64_t value = 0;
                for (const char* d = digits; d < integerEnd; ++d)
                    value = value * 10 + static_cast<std::uint64_t>(*d - '0');
                if (negative)
                    out = -static_cast<std::int64_t>(value);
                else
                    out = value;
                return true;
            }
            const std::string token(begin, _at);
            char* stop = nullptr;
            errno = 0;
            if (negative) {
                const long long value = std::strtoll(token.c_str(), &stop, 10);
                if (errno == 0) {
                    out = static_cast<std::int64_t>(value);
                    return true;
                }
            } else {
                const unsigned long long value = std::strtoull(token.c_str(), &stop, 10);
                if (errno == 0) {
                    out = static_cast<std::uint64_t>(value);
                    return true;
                }
            }
        }
        // Correctly rounded, as the C library's conversion the library uses; a value it cannot give (out
        // of a double's range, or below its smallest) goes to that conversion, and an infinite one is the
        // library's error.
        double value = 0;
        const auto [stop, error] = std::from_chars(begin, _at, value);
        if (error != std::errc() || stop != _at) {
            const std::string token(begin, _at);
            value = std::strtod(token.c_str(), nullptr);
        }
        if (!std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* _at;
    const char* const _end;
};

}  // namespace

template <class Json>
Json ParseJsonText(std::string_view text) {
    if constexpr (std::is_same_v<Json, nlohmann::json>) {
        Json direct;
        if (DirectReader(text).Read(direct)) return direct;
    }
    ParseSax<Json> sax;
    try {
        SaxParseJsonText<Json>(text.begin(), text.end(), sax);
    } catch (const nlohmann::json::exception& error) {
        throw ParseError(error.what());
    }
    return std::move(sax.Result());
}

template <class T, class Json>
T JsonNumber(const Json& value, std::string_view what) {
    const auto fail = [&](const std::string& detail) -> T {
        throw TypeError("\"" + std::string(what) + "\": " + detail);
    };
    const auto outOfRange = [&] {
        return fail("value " + value.dump() + " does not fit in " +
                    (std::is_floating_point_v<T> ? "float"
                     : sizeof(T) == 4            ? "int"
                                                 : "long"));
    };
    using Limits = std::numeric_limits<T>;
    if (!value.is_number()) return fail("expected number, got " + std::string(value.type_name()));
    if constexpr (std::is_floating_point_v<T>) {
        const double number = value.template get<double>();
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(Limits::max()))
            return outOfRange();
        return static_cast<T>(number);
    } else {
        if (value.is_number_unsigned()) {
            const auto number = value.template get<std::uint64_t>();
            return number > static_cast<std::uint64_t>(Limits::max()) ? outOfRange() : static_cast<T>(number);
        }
        if (value.is_number_integer()) {
            const auto number = value.template get<std::int64_t>();
            return number < static_cast<std::int64_t>(Limits::min()) ||
                           number > static_cast<std::int64_t>(Limits::max())
                       ? outOfRange()
                       : static_cast<T>(number);
        }
        const double number = value.template get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number) return fail("expected integer");
        // [min, max + 1) as doubles, both exact powers of two.
        const double upper = std::ldexp(1.0, Limits::digits);
        return number < -upper || number >= upper ? outOfRange() : static_cast<T>(number);
    }
}

template <class Json>
void BasicDomBuilder<Json>::Reset(std::size_t maxDepth) {
    _root = nullptr;
    _stack.clear();
    _started = false;
    _maxDepth = maxDepth;
    _path = NestingPath();
}

template <class Json>
Json* BasicDomBuilder<Json>::Place(Json value) {
    if (_stack.empty()) {
        _started = true;
        _root = std::move(value);
        return &_root;
    }
    Json& top = *_stack.back();
    if (top.is_object()) {
        auto& members = top.template get_ref<typename Json::object_t&>();
        if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) {
            if (members.size() == members.capacity()) {
                // Grown here rather than by the list itself: its pairs have a constant key, so they
                // cannot move, and the list's own growth would copy every member with its whole
                // subtree, time in the text's size times its depth. Here only the keys are copied.
                typename Json::object_t grown;
                grown.reserve(std::max<std::size_t>(4, members.capacity() * 2));
                for (auto& member : members) grown.emplace_back(member.first, std::move(member.second));
                members.swap(grown);
            }
            members.emplace_back(std::move(_key), std::move(value));
            return &members.back().second;
        } else {
            return &members.insert_or_assign(std::move(_key), std::move(value)).first->second;
        }
    }
    auto& elements = top.template get_ref<typename Json::array_t&>();
    elements.push_back(std::move(value));
    return &elements.back();
}

template <class Json>
bool BasicDomBuilder<Json>::Open(Json value, bool array) {
    _path.Value();
    if (!_path.Open(array, _maxDepth)) throw _path.Error();
    _stack.push_back(Place(std::move(value)));
    return true;
}

template <class Json>
bool BasicDomBuilder<Json>::Close() {
    _path.Close();
    _stack.pop_back();
    return true;
}

template <class Json>
bool BasicDomBuilder<Json>::start_object(std::size_t) {
    return Open(Json::object(), false);
}

template <class Json>
bool BasicDomBuilder<Json>::start_array(std::size_t) {
    return Open(Json::array(), true);
}

template <class Json>
bool BasicDomBuilder<Json>::key(typename Json::string_t& key) {
    _path.Key(key);
    _key = std::move(key);
    return true;
}

template <class Json>
bool BasicDomBuilder<Json>::end_object() {
    return Close();
}

template <class Json>
bool BasicDomBuilder<Json>::end_array() {
    return Close();
}

template int JsonNumber<int>(const nlohmann::json&, std::string_view);
template std::int64_t JsonNumber<std::int64_t>(const nlohmann::json&, std::string_view);
template float JsonNumber<float>(const nlohmann::json&, std::string_view);
template int JsonNumber<int>(const nlohmann::ordered_json&, std::string_view);
template std::int64_t JsonNumber<std::int64_t>(const nlohmann::ordered_json&, std::string_view);
template float JsonNumber<float>(const nlohmann::ordered_json&, std::string_view);
template class BasicDomBuilder<nlohmann::json>;
template class BasicDomBuilder<nlohmann::ordered_json>;
template nlohmann::json ParseJsonText<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseJsonText<nlohmann::ordered_json>(std::string_view);

}  // namespace wf::ser
