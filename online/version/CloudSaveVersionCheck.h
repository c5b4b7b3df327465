#pragma once
// Whether a cloud save can be taken by this build: a save made by a newer version of the game cannot, and
// the player is told so through ICloudSaveAlertView (the cloud-save alert screen) with the save's version.
// The cloud-save synchronisation asks CheckCloudSaveVersion before it offers or applies a cloud save and
// takes its InvalidData as the sync's result. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "app/core/BuildInfoData.h"
#include "online/cloudsave/CloudSaveService.h"

namespace wf::online {

class ICloudSaveAlertView {
public:
    virtual ~ICloudSaveAlertView() = default;
    // The alert that a cloud save of `remoteGameVersion` (no leading "v") needs a newer game.
    virtual void ShowCloudSaveAlert(const std::string& remoteGameVersion) = 0;
};

class CloudSaveVersionCheck {
public:
    CloudSaveVersionCheck(std::optional<app::VersionNumber> appVersion,
                          std::shared_ptr<ICloudSaveAlertView> alert);

    // True when the cloud save's version (as uploaded: "v" and the version) is not newer than the app's:
    // a lower major, or an equal major and a lower minor, or equal both and a build not higher (a missing
    // build is below any given one; the revision is ignored). An empty or missing version is accepted. A
    // newer one shows the alert and gives false. A version that cannot be read gives false with an error
    // logged and no alert: an unusable save, not a failed check.
    bool CheckGameVersion(const std::optional<std::string>& version) const;
    // The sync's answer: none when the save may be used, else InvalidData.
    std::optional<SyncGameSaveResult> CheckCloudSaveVersion(const std::optional<std::string>& version) const;

private:
    // Shows the alert; false.
    bool Refuse(const std::string& remoteGameVersion) const;

    std::optional<app::VersionNumber> _appVersion;
    std::shared_ptr<ICloudSaveAlertView> _alert;
};

}  // namespace wf::online
