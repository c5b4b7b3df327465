#pragma once
// The publisher's settings as the game-server client sees them: what every storage write carries beside
// its objects ("idfa", "device_id", "app_key", "build_version", "level", "ptime").

#include <optional>
#include <string>

namespace wf::online::nakama {

class ICorvGamesServices {
public:
    virtual ~ICorvGamesServices() = default;
    virtual const std::optional<std::string>& AppKey() const = 0;
    virtual const std::optional<std::string>& AppVersion() const = 0;
    virtual const std::optional<std::string>& DeviceId() const = 0;
    virtual const std::optional<std::string>& Idfa() const = 0;
    virtual int GetPlayingTime() const = 0;
    virtual int GetLevel() const = 0;
};

}  // namespace wf::online::nakama
