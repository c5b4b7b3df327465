#pragma once
// Hooks a data object implements to be told when its provider has read it from storage and before the
// provider writes it.

#include <type_traits>

namespace wf::storage {

class IAfterLoadedHandler {
public:
    virtual ~IAfterLoadedHandler() = default;
    // Called after the object was read from stored data (never for a newly created object).
    virtual void OnAfterLoad() = 0;
};

class IBeforeSaveHandler {
public:
    virtual ~IBeforeSaveHandler() = default;
    virtual void OnBeforeSave() = 0;
};

namespace detail {

// Calls the hook when T (or, for a polymorphic T, the object's dynamic type) implements it.
template <class Handler, class T, class Call>
void CallHook(T& data, Call call) {
    if constexpr (std::is_base_of_v<Handler, T>) {
        call(static_cast<Handler&>(data));
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (auto* handler = dynamic_cast<Handler*>(&data)) call(*handler);
    }
}

}  // namespace detail

template <class T>
void CallAfterLoad(T& data) {
    detail::CallHook<IAfterLoadedHandler>(data, [](IAfterLoadedHandler& h) { h.OnAfterLoad(); });
}
template <class T>
void CallBeforeSave(T& data) {
    detail::CallHook<IBeforeSaveHandler>(data, [](IBeforeSaveHandler& h) { h.OnBeforeSave(); });
}

}  // namespace wf::storage
