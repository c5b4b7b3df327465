#include "online/publisher/CorvGamesServices.h"

#include "app/core/Exceptions.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"

namespace wf::online {

namespace {
bool Empty(const std::optional<std::string>& value) {
    return !value || value->empty();
}
}  // namespace

CorvGamesServicesPlatform CorvGamesServicesPlatform::Engine() {
    return {[] { return Application::Version(); }, [] { return Application::DeviceUniqueIdentifier(); },
            [](const std::string& message) { Debug::LogWarning(message); }};
}

CorvGamesServicesInternal::CorvGamesServicesInternal(CorvGamesServicesPlatform platform)
    : _platform(std::move(platform)) {}

const std::shared_ptr<CorvGamesServicesInternal>& CorvGamesServicesInternal::Instance() {
    static const std::shared_ptr<CorvGamesServicesInternal> instance =
        std::make_shared<CorvGamesServicesInternal>();
    return instance;
}

void CorvGamesServicesInternal::Initialize(const CorvGamesServicesConfig* config) {
    if (_initialized) return;
    if (!config) throw app::ArgumentNullException("config");
    if (Empty(config->AppKey)) throw app::ArgumentNullException("AppKey");
    _appKey = config->AppKey;
    _appVersion = !Empty(config->AppVersion)     ? config->AppVersion
                  : _platform.ApplicationVersion ? std::optional<std::string>(_platform.ApplicationVersion())
                                                 : std::nullopt;
    _deviceId = !Empty(config->DeviceId) ? config->DeviceId
                : _platform.DeviceUniqueIdentifier
                    ? std::optional<std::string>(_platform.DeviceUniqueIdentifier())
                    : std::nullopt;
    _idfa = !Empty(config->Idfa) && *config->Idfa != kZeroIdfa ? config->Idfa : std::nullopt;
    if (Empty(config->Idfa) && _platform.LogWarning) _platform.LogWarning(kIdfaNotSpecified);
    _initialized = true;
}

std::string CorvGamesServicesInternal::GetRequiredAppKey() const {
    if (Empty(_appKey)) throw app::NullReferenceException(kAppKeyMissing);
    return *_appKey;
}

ICorvGamesServices& CorvGamesServices::Instance() {
    return *CorvGamesServicesInternal::Instance();
}

}  // namespace wf::online
