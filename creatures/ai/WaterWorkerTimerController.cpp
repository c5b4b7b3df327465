/*
 * Makes timer icons for two occasions that meet in AddWaterWorkerTimer: a purchase, heard through
 * the save's event from Awake on, and the level's load, which goes through the island's water
 * workers.
 */
#include "creatures/ai/WaterWorkerTimerController.h"

#include "creatures/ai/IslandWorkers.h"
#include "engine/scene/ComponentRegistration.h"
#include "session/markers/TimerIcons.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"

WF_COMPONENT(wf::creatures::WaterWorkerTimerController, "WaterWorkerTimerController");

namespace wf::creatures {

void WaterWorkerTimerController::Awake() {
    if (auto workers = storage::SaveGroup<storage::SaveTradePortMembers>())
        _timeAdded =
            workers->WaterWorkerTimeAdded.Connect([this](const std::string& id) { AddWaterWorkerTimer(id); });
}

void WaterWorkerTimerController::OnDestroy() {
    // The connected handler holds a pointer to this controller, so it must not outlive it.
    _timeAdded.Disconnect();
}

void WaterWorkerTimerController::OnLevelLoaded() {
    IslandWorkers island;
    if (!island.HasIsland()) return;
    for (const std::string& id : island.WaterWorkerStorages()) AddWaterWorkerTimer(id);
}

void WaterWorkerTimerController::AddWaterWorkerTimer(const std::string& id) {
    auto workers = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!workers) return;
    const float left = workers->GetWorkerActivityTime(id);
    if (left <= 0) return;
    // With 600 s bought last and 250 s left, the icon gets 600 as its full time and starts from
    // 250.
    session::TimerIcon::Create(session::TimerIconType::WarerWorker, nullptr,
                               workers->GetLastAddedWorkerActivityTime(id), left);
}

}  // namespace wf::creatures
