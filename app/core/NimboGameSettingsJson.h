#pragma once
// The typed settings' JSON readers (NimboGameSettings.h): reading the game type's JSON members and
// applying a JSON overlay onto them. Included by the one source that instantiates NimboGameSettings<T>
// for the game's type, and by tests that make settings types of their own.

#include <functional>
#include <string_view>

#include "app/core/NimboGameSettings.h"
#include "engine/serialization/JsonOverlay.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Serialization.h"

namespace wf::app {

template <class T>
void NimboGameSettings<T>::ReadJsonMembers(const ser::Reader& reader) {
    if constexpr (ser::Described<T>) ser::Serializer<T>::Read(reader, static_cast<T&>(*this));
}

template <class T>
bool NimboGameSettings<T>::ApplyJsonOverlay(
    std::string_view text, const std::function<void(const ser::SerializationError&)>& onError) {
    if constexpr (ser::Described<T>)
        return ser::ApplyJsonSax(text, static_cast<T&>(*this), onError);
    else
        return NimboGameSettings<>::ApplyJsonOverlay(text, onError);
}

}  // namespace wf::app
