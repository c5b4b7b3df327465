#include "online/version/CloudSaveVersionCheck.h"

#include "engine/system/Log.h"

namespace wf::online {

CloudSaveVersionCheck::CloudSaveVersionCheck(std::optional<app::VersionNumber> appVersion,
                                             std::shared_ptr<ICloudSaveAlertView> alert)
    : _appVersion(appVersion), _alert(std::move(alert)) {}

bool CloudSaveVersionCheck::CheckGameVersion(const std::optional<std::string>& version) const {
    if (!version || version->empty()) return true;
    const std::string text = version->front() == 'v' ? version->substr(1) : *version;
    const std::optional<app::VersionNumber> cloud = app::VersionNumber::TryParse(text);
    if (!cloud) {
        // Refused as unusable rather than failing the sync: a failed sync is retried for ever and the
        // broken save would never be replaced.
        Debug::LogError("The cloud save's game version cannot be read: \"" + *version + "\".");
        return false;
    }
    // A build that does not know its own version cannot tell a newer save.
    if (!_appVersion) return true;
    const app::VersionNumber& app = *_appVersion;
    if (cloud->Major != app.Major) return cloud->Major < app.Major || Refuse(text);
    if (cloud->Minor != app.Minor) return cloud->Minor < app.Minor || Refuse(text);
    return cloud->Build <= app.Build || Refuse(text);
}

bool CloudSaveVersionCheck::Refuse(const std::string& remoteGameVersion) const {
    if (_alert) _alert->ShowCloudSaveAlert(remoteGameVersion);
    return false;
}

std::optional<SyncGameSaveResult> CloudSaveVersionCheck::CheckCloudSaveVersion(
    const std::optional<std::string>& version) const {
    if (CheckGameVersion(version)) return std::nullopt;
    return SyncGameSaveResult::InvalidData;
}

}  // namespace wf::online
