#pragma once
// The id of a tween: any object's address, a string or an integer. Two ids are equal when they are of the
// same kind with the same value.

#include <cstdint>
#include <string>
#include <type_traits>

namespace wf {

class TweenId {
public:
    enum class Kind { None, Address, String, Integer };

    TweenId() = default;
    TweenId(std::nullptr_t) {}
    TweenId(const void* address) : _kind(address ? Kind::Address : Kind::None), _address(address) {}
    // A pointer to a polymorphic object is taken at its most-derived address, so that a base pointer and a
    // derived pointer to one object give the same id.
    template <class T, class = std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char> &&
                                                !std::is_void_v<T> && !std::is_function_v<T>>>
    TweenId(T* object) : TweenId(Normalise(object)) {}
    TweenId(const char* text) : _kind(Kind::String), _text(text ? text : "") {}
    TweenId(std::string text) : _kind(Kind::String), _text(std::move(text)) {}
    TweenId(int value) : _kind(Kind::Integer), _integer(value) {}

    Kind GetKind() const { return _kind; }
    bool IsNone() const { return _kind == Kind::None; }
    const void* Address() const { return _kind == Kind::Address ? _address : nullptr; }
    const std::string& Text() const { return _text; }
    std::int64_t Integer() const { return _integer; }

    friend bool operator==(const TweenId& a, const TweenId& b) {
        if (a._kind != b._kind) return false;
        switch (a._kind) {
            case Kind::None:
                return true;
            case Kind::Address:
                return a._address == b._address;
            case Kind::String:
                return a._text == b._text;
            case Kind::Integer:
                return a._integer == b._integer;
        }
        return false;
    }

    // The address that identifies an object, as ids and targets compare it.
    template <class T>
    static const void* Normalise(T* object) {
        if (!object) return nullptr;
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(object);
        else
            return static_cast<const void*>(object);
    }

private:
    Kind _kind = Kind::None;
    const void* _address = nullptr;
    std::string _text;
    std::int64_t _integer = 0;
};

}  // namespace wf
