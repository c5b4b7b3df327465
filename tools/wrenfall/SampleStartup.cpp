#include "tools/wrenfall/SampleStartup.h"

#include <memory>
#include <string>

#include "app/core/BootstrapLogger.h"
#include "app/core/BuildInfo.h"
#include "app/core/TargetFrameRateUtils.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "storage/service/StorageService.h"
#include "storage/service/StorageServiceModule.h"

namespace wf::tools {

void SampleStartup::Start() {
    using namespace wf::app;
    settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) {
        Debug::LogError("The built-in resource \"GameSettings\" is missing: the sample start-up stops here.");
        return;
    }
    settings::GameSettings::UseAsBootstrapLoggerSettingsSource();

    auto builder = AppHost::CreateDefault();
    if (auto logger = BootstrapLogger::GetInstanceOrNull()) builder->SetBootstrapLogger(logger);
    storage::StorageServiceExtensions::AddStorageService(*builder, [](storage::StorageServiceConfig&) {});
    TargetFrameRateExtensions::SetTargetFrameRate(*builder, gameSettings->TargetFrameRateMode());
    AddRunAction(
        *builder, AppHostLayer::Application,
        [gameSettings](IAppHost&) {
            Debug::Log(Format(
                "Build {0}; designer settings: starting money {1}, {2} quests in {3} sequences, {4} reward "
                "chests, {5} upgrade types on \"Level\", {6} XP to island level 2, global sale factor {7}; "
                "target frame rate {8}",
                BuildInfo::FormatedVersion(), gameSettings->StartingMoney(), gameSettings->Quests().size(),
                gameSettings->QuestSequences().size(), gameSettings->RewardChests().Chests().size(),
                gameSettings->GetUpgradeTypes("Level").size(), gameSettings->GetXPForIslandLevel(2),
                gameSettings->GlobalSaleFactor(), Application::TargetFrameRate()));
        },
        "SampleStartup.ReportSettings");
    Run(*builder);
}

void RegisterSampleStartup() {
    ComponentRegistry::Register<SampleStartup>("SampleStartup");
}

}  // namespace wf::tools
