#pragma once
// A value made by its factory on first read. Without reinitialization the factory runs at most once and
// is then dropped; with it, every Reinitialize() runs it again. Copied by value.

#include <functional>
#include <utility>

namespace wf::app {

template <class T>
class LazyValue {
public:
    using Factory = std::function<T()>;

    LazyValue() = default;

    static LazyValue Create(Factory instanceFactory, bool allowReinitialization = false) {
        LazyValue value;
        value._instanceFactory = std::move(instanceFactory);
        value._allowReinitialization = allowReinitialization;
        return value;
    }

    bool IsValueCreated() const { return _hasValue; }

    // The value, made first when there is none yet (T's default when there is no factory).
    const T& Value() {
        if (!_hasValue) Reinitialize();
        return _value;
    }
    // Stores the value and marks it present; the factory stays.
    void SetValue(T value) {
        _value = std::move(value);
        _hasValue = true;
    }

    void InitializeIfRequired() {
        if (!_hasValue) Reinitialize();
    }

    // Runs the factory again when there is one; without reinitialization the factory is then dropped, so
    // later calls keep the first value.
    void Reinitialize() {
        if (!_instanceFactory) return;
        _value = _instanceFactory();
        _hasValue = true;
        if (!_allowReinitialization) _instanceFactory = nullptr;
    }

private:
    T _value{};
    Factory _instanceFactory;
    bool _hasValue = false;
    bool _allowReinitialization = false;
};

}  // namespace wf::app
