/*
 * Lays a JSON text over a live object, at once or as a host action, with failures ending in the
 * log. A builder form checks its arguments and gives AddOverlayAction two closures, one yielding
 * the text and one applying it. When the host runs the action, the text is fetched and applied
 * through RunGuarded, whose sink ends the parse at the first error. The target is held as a raw
 * pointer from registration on, so it must outlive the run.
 */
#include "app/core/RemoteConfigUtils.h"

#include "app/host/AppHostBuilderExtensions.h"
#include "engine/system/Log.h"

namespace wf::app {

namespace {

// Thrown by the error sink to leave the parser at the first failure, after the failure was logged.
struct OverlayStopped {};

void LogFailure(const std::exception& error) {
    Debug::LogError(RemoteConfigUtils::FailedToApplyMessage);
    Debug::LogException(error);
}

}  // namespace

void RemoteConfigUtils::detail::RunGuarded(std::string_view json, const OverlayCall& overlay) {
    if (json.empty()) return;
    try {
        // The failure is logged here and the throw only unwinds, so the OverlayStopped handler
        // stays empty and nothing is logged twice. OverlayStopped has no std::exception base, so a
        // handler for that type on the way out does not take it.
        ser::ErrorSink stopAtFirstError = [](const ser::SerializationError& error) {
            LogFailure(error);
            throw OverlayStopped{};
        };
        overlay(json, stopAtFirstError);
    } catch (const OverlayStopped&) {
    } catch (const std::exception& error) {
        // Takes errors thrown without passing through the sink, which are not logged yet.
        LogFailure(error);
    } catch (...) {
        Debug::LogError(FailedToApplyMessage);
        Debug::LogException(std::current_exception());
    }
}

void RemoteConfigUtils::ApplyRemoteConfig(NimboGameSettings<>& target, std::string_view json) {
    detail::RunGuarded(json, [&target](std::string_view text, const ser::ErrorSink& sink) {
        target.ApplyJsonOverlay(text, sink);
    });
}

// The constructor is given no path, so the text is built on each call. Building it may throw,
// which noexcept would turn into termination, hence the fixed fallback. The pointer refers to
// _text, so a later call can invalidate it.
const char* RemoteArrayCountException::what() const noexcept {
    try {
        _text = "Number of items in remote array '" + Path() + "' is not equal to capacity of local array.";
        return _text.c_str();
    } catch (...) {
        return "Number of items in remote array is not equal to capacity of local array.";
    }
}

IAppHostBuilder& RemoteConfigExtensions::detail::AddOverlayAction(IAppHostBuilder& builder,
                                                                  std::function<void(std::string_view)> apply,
                                                                  std::function<std::string()> jsonFunc) {
    return AddConfigureAction(
        builder, AppHostLayer::CommonServices,
        SyncHostCallable([apply = std::move(apply), jsonFunc = std::move(jsonFunc)](IAppHost&) {
            std::string json = jsonFunc();
            apply(json);
        }),
        kActionDisplayName);
}

IAppHostBuilder& RemoteConfigExtensions::ApplyRemoteConfig(IAppHostBuilder& builder,
                                                           NimboGameSettings<>* target, std::string json) {
    // Tested before the empty text, so a null target throws even when there is nothing to apply.
    if (!target) throw ArgumentNullException("target");
    if (json.empty()) return builder;
    return detail::AddOverlayAction(
        builder, [target](std::string_view text) { RemoteConfigUtils::ApplyRemoteConfig(*target, text); },
        [json = std::move(json)] { return json; });
}

IAppHostBuilder& RemoteConfigExtensions::ApplyRemoteConfig(IAppHostBuilder& builder,
                                                           NimboGameSettings<>* target,
                                                           std::function<std::string()> jsonFunc) {
    if (!target) throw ArgumentNullException("target");
    if (!jsonFunc) throw ArgumentNullException("jsonFunc");
    return detail::AddOverlayAction(
        builder, [target](std::string_view text) { RemoteConfigUtils::ApplyRemoteConfig(*target, text); },
        std::move(jsonFunc));
}

IAppHostBuilder& RemoteConfigExtensions::ApplyRemoteGameSettings(IAppHostBuilder& builder, std::string json) {
    NimboGameSettings<>* settings = NimboGameSettings<>::Instance();
    // The lookup happens at registration, not when the action runs. Without this test
    // ApplyRemoteConfig would throw for the null target.
    if (!settings) return builder;
    return ApplyRemoteConfig(builder, settings, std::move(json));
}

IAppHostBuilder& RemoteConfigExtensions::ApplyRemoteGameSettings(IAppHostBuilder& builder,
                                                                 std::function<std::string()> jsonFunc) {
    NimboGameSettings<>* settings = NimboGameSettings<>::Instance();
    if (!settings) return builder;
    return ApplyRemoteConfig(builder, settings, std::move(jsonFunc));
}

}  // namespace wf::app
