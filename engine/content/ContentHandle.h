#pragma once
// Handles of content operations (initialisation, catalogue checks, size queries, downloads, asset and
// scene loads and unloads). An operation starts when the content system hands out its handle and ends on a
// later frame (size queries and cache hits may end at once). Copies of a handle are the same handle.
//
// Every operation is released exactly once: by ContentSystem::Release, or by itself right after it ends
// when it was started with automatic release. A released handle is no longer valid; any query on it but
// IsValid() throws InvalidContentHandleException, and releasing it again is an error the content system
// logs and counts (ContentSystem::Diagnostics).

#include <any>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/async/Task.h"

namespace wf {

enum class ContentStatus { None, Succeeded, Failed };

// Bytes of a download: what it needs in all and what has arrived so far.
struct DownloadState {
    std::int64_t totalBytes = 0;
    std::int64_t downloadedBytes = 0;
    bool isDone = false;

    // downloaded / total; with nothing to download, 1 once done and 0 before.
    float Fraction() const {
        if (totalBytes > 0) return static_cast<float>(static_cast<double>(downloadedBytes) / totalBytes);
        return isDone ? 1.0f : 0.0f;
    }
};

// A handle used after its release, or one that never named an operation.
class InvalidContentHandleException : public std::logic_error {
public:
    InvalidContentHandleException() : std::logic_error("The content operation handle is not valid.") {}
};

// A handle converted to a result type its operation does not have.
class ContentHandleTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

// The shared state of one operation. Written on the main thread only; the byte counters of a download
// are read from the transfer thread's atomics through DownloadState().
class ContentOperationState;
std::shared_ptr<ContentOperationState> CheckedState(const std::shared_ptr<ContentOperationState>& state);
const std::any& ResultOf(const ContentOperationState& state);
std::type_index ResultTypeOf(const ContentOperationState& state);
struct ContentHandleAccess;

}  // namespace detail

template <class T = void>
class ContentHandle;

// The untyped handle: everything but the typed result.
template <>
class ContentHandle<void> {
public:
    ContentHandle() = default;

    // Names an operation that has not been released.
    bool IsValid() const noexcept;
    bool IsDone() const;
    ContentStatus Status() const;
    // 0 to 1: a download's or load's share of bytes arrived, 1 once done.
    float PercentComplete() const;
    DownloadState GetDownloadState() const;
    // Why the operation failed; null unless Status() is Failed.
    std::exception_ptr OperationException() const;
    // Ends when the operation ends, whatever its outcome; it never faults.
    Task<void> Completion() const;
    // Completes the operation now when it can end without waiting for the network or a frame (size
    // queries, operations that have ended); true when it is done afterwards.
    bool WaitForCompletion() const;
    // What the operation is, for logs ("Download(Level)").
    std::string DebugName() const;
    // A number unique to the operation for the life of the process.
    std::uint64_t Id() const;

    // The typed handle of the same operation; ContentHandleTypeError when its result is not a U.
    template <class U>
    ContentHandle<U> Convert() const;

    friend bool operator==(const ContentHandle& a, const ContentHandle& b) noexcept {
        return a._state == b._state;
    }

protected:
    friend struct detail::ContentHandleAccess;
    explicit ContentHandle(std::shared_ptr<detail::ContentOperationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::ContentOperationState> _state;
};

// The typed handle: the untyped one plus the operation's result.
template <class T>
class ContentHandle : public ContentHandle<void> {
public:
    using ResultType = T;
    ContentHandle() = default;

    // The result once the operation succeeded; a default T before that or after a failure.
    T Result() const {
        auto state = detail::CheckedState(_state);
        if (auto* value = std::any_cast<T>(&detail::ResultOf(*state))) return *value;
        return T{};
    }

private:
    friend struct detail::ContentHandleAccess;
    friend class ContentHandle<void>;
    explicit ContentHandle(std::shared_ptr<detail::ContentOperationState> state)
        : ContentHandle<void>(std::move(state)) {}
};

namespace detail {
struct ContentHandleAccess {
    template <class T = void>
    static ContentHandle<T> Make(std::shared_ptr<ContentOperationState> state) {
        return ContentHandle<T>(std::move(state));
    }
    static const std::shared_ptr<ContentOperationState>& State(const ContentHandle<>& handle) {
        return handle._state;
    }
};
}  // namespace detail

template <class U>
ContentHandle<U> ContentHandle<void>::Convert() const {
    auto state = detail::CheckedState(_state);
    if (detail::ResultTypeOf(*state) != std::type_index(typeid(U)))
        throw ContentHandleTypeError("The content operation '" + DebugName() +
                                     "' does not have a result of the requested type.");
    return ContentHandle<U>(std::move(state));
}

}  // namespace wf
