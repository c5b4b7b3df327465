#pragma once
// The remote-configuration overlay: a JSON text from the publisher kit laid over a live settings object,
// so that every later read sees the remote values. Nothing is written back to the settings asset.
//
// The text must be one JSON object. Its keys are applied in text order while it is parsed: a scalar is
// set, a described record is merged in place (the same object, only the keys named change), a collection
// is replaced whole by a new one built from the text (elements made with their defaults, then filled),
// keys of no member are skipped. The first failure (a syntax error, a value of the wrong type) stops the
// overlay there; every key applied before it stays applied. The failure is logged as the error
// "Failed to apply remote config. See details below." followed by the failure itself, and never leaves
// the call.
//
// JSON null: a described record keeps its object, a collection becomes empty, a string "", a number,
// flag or enumeration is a failure (it has no "none").

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/core/Exceptions.h"
#include "app/core/NimboGameSettings.h"
#include "app/host/IAppHost.h"
#include "engine/serialization/Serialization.h"

namespace wf::app {

// How a remote value is merged into a local member. The overlay itself uses the default of each member
// (Join for records, Replace for everything else); a member's description may choose another through
// its converter (JoinMergeJsonConverter, CustomMergeJsonConverter below).
enum class MergeStrategy : std::int32_t { None = 0, Join = 1, Replace = 2, Append = 3 };
WF_ENUM_NAMES(MergeStrategy, None, Join, Replace, Append)

namespace RemoteConfigUtils {

inline constexpr const char* FailedToApplyMessage = "Failed to apply remote config. See details below.";

// The overlay onto the settings object (its game type's JSON members). An empty text does nothing.
void ApplyRemoteConfig(NimboGameSettings<>& target, std::string_view json);

// The overlay onto any described object.
template <ser::Described T>
requires(!std::is_base_of_v<NimboGameSettings<>, T>) void ApplyRemoteConfig(T& target, std::string_view json);

// Join for a described record, Replace otherwise (strings, collections, scalars).
template <class V>
constexpr MergeStrategy GetDefaultMergeStrategy() {
    return ser::Described<V> ? MergeStrategy::Join : MergeStrategy::Replace;
}

namespace detail {
using OverlayCall = std::function<void(std::string_view text, const ser::ErrorSink& stopAtFirstError)>;
// Runs the overlay with a sink that logs the first error and stops the parse there; catches everything.
void RunGuarded(std::string_view json, const OverlayCall& overlay);
}  // namespace detail

}  // namespace RemoteConfigUtils

// Builder extensions registering the overlay as a configure action of the CommonServices layer.
namespace RemoteConfigExtensions {

inline constexpr const char* kActionDisplayName = "RemoteConfigExtensions.ApplyRemoteConfigImpl";

// A null target fails at once with ArgumentNullException("target"); an empty text registers nothing.
IAppHostBuilder& ApplyRemoteConfig(IAppHostBuilder& builder, NimboGameSettings<>* target, std::string json);
// A null target fails with ArgumentNullException("target"), else a null function with one naming
// "jsonFunc". The function is called when the action runs, so the text is taken as late as possible.
IAppHostBuilder& ApplyRemoteConfig(IAppHostBuilder& builder, NimboGameSettings<>* target,
                                   std::function<std::string()> jsonFunc);

template <ser::Described T>
IAppHostBuilder& ApplyRemoteConfig(IAppHostBuilder& builder, T* target, std::string json);
template <ser::Described T>
IAppHostBuilder& ApplyRemoteConfig(IAppHostBuilder& builder, T* target,
                                   std::function<std::string()> jsonFunc);

// The same with the loaded settings object (NimboGameSettings<>::Instance()) as target; nothing when there
// is none.
IAppHostBuilder& ApplyRemoteGameSettings(IAppHostBuilder& builder, std::string json);
IAppHostBuilder& ApplyRemoteGameSettings(IAppHostBuilder& builder, std::function<std::string()> jsonFunc);

namespace detail {
IAppHostBuilder& AddOverlayAction(IAppHostBuilder& builder, std::function<void(std::string_view)> apply,
                                  std::function<std::string()> jsonFunc);
}  // namespace detail

}  // namespace RemoteConfigExtensions

// ---- merge converters: member converters (ser::Converter<...>()) for members that merge otherwise ----

// A remote array whose length differs from the local collection's in a join merge. what() is "Number of
// items in remote array '<path>' is not equal to capacity of local array." with the array's key path.
class RemoteArrayCountException : public ser::ReadError {
public:
    RemoteArrayCountException() : ser::ReadError("remote array length differs from the local one") {}
    const char* what() const noexcept override;

private:
    mutable std::string _text;
};

// Join: a JSON object populates the existing value in place, a JSON array is merged element by element
// into a collection of the same length, any other value replaces the member. Reading only.
struct JoinMergeJsonConverter {
    template <class T>
    [[noreturn]] static void Write(ser::Writer&, const T&) {
        throw NotImplementedException("The method or operation is not implemented.");
    }
    template <class T>
    static void Read(const ser::Reader& reader, T& existing) {
        MergeToken(reader, existing);
    }

    template <class T>
    static void MergeToken(const ser::Reader& reader, T& existing) {
        if (reader.Kind() == ser::ValueKind::Object && ser::Described<T>) {
            ser::Serializer<T>::Read(reader, existing);
        } else if (reader.Kind() == ser::ValueKind::Array) {
            MergeArray(reader, existing);
        } else {
            T fresh{};
            ser::Serializer<T>::Read(reader, fresh);
            existing = std::move(fresh);
        }
    }

    // The existing collection, each element merged with the remote element at its index.
    template <class C>
    static void MergeArray(const ser::Reader& reader, C& existing) {
        if constexpr (requires(C & c, std::size_t i) {
                          c.size();
                          c[i];
                          typename C::value_type;
                      } &&
                      !std::is_same_v<C, std::string>) {
            std::size_t count = 0;
            reader.ForEachElement([&](std::size_t, const ser::Reader&) { ++count; });
            if (count != existing.size()) throw RemoteArrayCountException();
            reader.ForEachElement([&](std::size_t index, const ser::Reader& element) {
                if constexpr (std::is_same_v<typename C::value_type, bool>) {
                    bool value = existing[index];
                    MergeToken(element, value);
                    existing[index] = value;
                } else {
                    MergeToken(element, existing[index]);
                }
            });
        } else {
            throw NotSupportedException("Type " + ser::TypeLabel<C>() + " is not supported.");
        }
    }
};

// A merge of the local and the remote value of one type.
template <class T>
class CustomMergeStrategy {
public:
    virtual ~CustomMergeStrategy() = default;
    virtual T Merge(const T& local, const T& remote) = 0;
};

// Reads the remote value whole, then stores Strategy().Merge(existing, remote). Reading only.
template <class Strategy>
struct CustomMergeJsonConverter {
    template <class T>
    [[noreturn]] static void Write(ser::Writer&, const T&) {
        throw NotImplementedException("The method or operation is not implemented.");
    }
    template <class T>
    static void Read(const ser::Reader& reader, T& existing) {
        T remote{};
        ser::Serializer<T>::Read(reader, remote);
        Strategy strategy;
        existing = strategy.Merge(existing, remote);
    }
};

// ---- templates ----

template <ser::Described T>
requires(!std::is_base_of_v<NimboGameSettings<>, T>) void RemoteConfigUtils::ApplyRemoteConfig(
    T& target, std::string_view json) {
    detail::RunGuarded(json, [&target](std::string_view text, const ser::ErrorSink& sink) {
        ser::ApplyJsonSax(text, target, sink);
    });
}

template <ser::Described T>
IAppHostBuilder& RemoteConfigExtensions::ApplyRemoteConfig(IAppHostBuilder& builder, T* target,
                                                           std::string json) {
    if (!target) throw ArgumentNullException("target");
    if (json.empty()) return builder;
    return detail::AddOverlayAction(
        builder, [target](std::string_view text) { RemoteConfigUtils::ApplyRemoteConfig(*target, text); },
        [json = std::move(json)] { return json; });
}

template <ser::Described T>
IAppHostBuilder& RemoteConfigExtensions::ApplyRemoteConfig(IAppHostBuilder& builder, T* target,
                                                           std::function<std::string()> jsonFunc) {
    if (!target) throw ArgumentNullException("target");
    if (!jsonFunc) throw ArgumentNullException("jsonFunc");
    return detail::AddOverlayAction(
        builder, [target](std::string_view text) { RemoteConfigUtils::ApplyRemoteConfig(*target, text); },
        std::move(jsonFunc));
}

}  // namespace wf::app
