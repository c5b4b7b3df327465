#include "boot/online/CloudSaveStartup.h"

#include "app/core/Exceptions.h"
#include "settings/CloudSaveSettings.h"
#include "settings/GameSettings.h"

namespace wf::app {

void CloudSaveStartup::Configure(online::CloudSaveServiceConfig& config) {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    config.BlockSize = kBlockSize;
    config.CompressionMethod = game && game->CloudSaveSettings().CompressionEnabled()
                                   ? online::CompressionMethod::GzipBase64
                                   : online::CompressionMethod::Uncompressed;
    config.AutosyncEnabled = false;
    config.PurgeAfterSave = true;
    config.PurgeFilter = online::CloudSavePurgeFilters::CreateCountLimiter(1);
    config.Loggers.push_back(std::make_shared<ConsoleLogger>(LogLevel::Error));
    // Waits for the game's cloud-save policy: CloudSavesHelper.Configure (Enabled by ShouldEnableService,
    // AutouploadAfterSync, the timer trigger's autoupload, SyncGameSaveFunc and UploadGameSaveFunc).
    // Until then the service starts switched off and its functions refuse to run.
    config.Enabled = false;
    config.SyncGameSaveFunc = [](std::shared_ptr<online::ICloudSaveClient>,
                                 CancellationToken) -> Task<online::SyncGameSaveResult> {
        return FromException<online::SyncGameSaveResult>(
            std::make_exception_ptr(InvalidOperationException(kNoPolicyMessage)));
    };
    config.UploadGameSaveFunc = [](std::shared_ptr<online::ICloudSaveClient>,
                                   CancellationToken) -> Task<void> {
        return FromException<void>(std::make_exception_ptr(InvalidOperationException(kNoPolicyMessage)));
    };
}

}  // namespace wf::app
