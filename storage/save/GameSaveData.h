#pragma once
// The whole persistent state of the player. Its members are declared group by group in the bases below;
// the stored document holds the framework base's members, then each group's, in this order.

#include <memory>

#include "app/core/NimboGameSaveData.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

class GameSaveData final : public app::NimboGameSaveData,
                           public SaveCoreMembers,
                           public SaveStorageMembers,
                           public SaveProductMembers,
                           public SaveExperienceMembers,
                           public SaveMissionMembers,
                           public SaveLocationMembers {
public:
    GameSaveData();

    // The registered provider's data when it is a GameSaveData, else null.
    static std::shared_ptr<GameSaveData> Instance();
    static bool IsReady() { return Instance() != nullptr; }

    // Writes the save now through the registered provider. False when no provider is registered or the
    // write failed; a failure is tracked as the kit event "save_failed" (when the kit is initialised) and
    // logged, and the save in memory is unchanged.
    static bool SaveSafely();

    WF_SERIALIZABLE_BASES(GameSaveData, app::NimboGameSaveData, SaveCoreMembers, SaveStorageMembers,
                          SaveProductMembers, SaveExperienceMembers, SaveMissionMembers, SaveLocationMembers)
};

}  // namespace wf::storage
