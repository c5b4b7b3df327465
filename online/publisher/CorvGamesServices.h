#pragma once
// The publisher's settings for this process: the application key its HTTP API knows the game by, the
// version reported to it, and the device and advertising ids. Set once, at start-up; the first
// initialisation wins.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/nakama/CorvGamesServicesView.h"

namespace wf::online {

struct CorvGamesServicesConfig {
    std::optional<std::string> AppKey;
    std::optional<std::string> AppVersion;
    std::optional<std::string> DeviceId;
    std::optional<std::string> Idfa;
};

class ICorvGamesServices {
public:
    virtual ~ICorvGamesServices() = default;
    virtual const std::optional<std::string>& DeviceId() const = 0;
    virtual const std::optional<std::string>& Idfa() const = 0;
    virtual void Initialize(const CorvGamesServicesConfig* config) = 0;
    virtual std::string GetRequiredAppKey() const = 0;
};

// What the platform gives when the configuration leaves a value out, and where the warning goes.
struct CorvGamesServicesPlatform {
    std::function<std::string()> ApplicationVersion;
    std::function<std::string()> DeviceUniqueIdentifier;
    std::function<void(const std::string&)> LogWarning;
    // The engine's application version, device identifier and warning log.
    static CorvGamesServicesPlatform Engine();
};

class CorvGamesServicesInternal final : public ICorvGamesServices, public nakama::ICorvGamesServices {
public:
    static constexpr const char* kZeroIdfa = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* kIdfaNotSpecified = "Idfa not specified.";
    static constexpr const char* kAppKeyMissing = "AppKey is null or empty.";

    explicit CorvGamesServicesInternal(
        CorvGamesServicesPlatform platform = CorvGamesServicesPlatform::Engine());

    // The process's object, made on first use (shared, so the game-server client can hold it).
    static const std::shared_ptr<CorvGamesServicesInternal>& Instance();

    // No config: ArgumentNullException "config"; no application key: ArgumentNullException "AppKey"; both
    // leave the object as it was, so a later good configuration still takes.
    void Initialize(const CorvGamesServicesConfig* config) override;
    // NullReferenceException "AppKey is null or empty." when there is none.
    std::string GetRequiredAppKey() const override;
    bool Initialized() const { return _initialized; }

    const std::optional<std::string>& AppKey() const override { return _appKey; }
    const std::optional<std::string>& AppVersion() const override { return _appVersion; }
    const std::optional<std::string>& DeviceId() const override { return _deviceId; }
    const std::optional<std::string>& Idfa() const override { return _idfa; }
    int GetPlayingTime() const override { return _getPlayingTime ? _getPlayingTime() : 0; }
    int GetLevel() const override { return _getLevel ? _getLevel() : 0; }

private:
    CorvGamesServicesPlatform _platform;
    bool _initialized = false;
    std::function<int()> _getLevel;
    std::function<int()> _getPlayingTime;
    std::optional<std::string> _appKey;
    std::optional<std::string> _appVersion;
    std::optional<std::string> _deviceId;
    std::optional<std::string> _idfa;
};

namespace CorvGamesServices {
// The process's settings.
ICorvGamesServices& Instance();
}  // namespace CorvGamesServices

}  // namespace wf::online
