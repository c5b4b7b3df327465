#pragma once
// Each member group of a given save by its name, for code that reads several groups of one save:
// `StoreMembers(save).IapOfferType()` instead of `SaveGroup<SaveStoreMembers>(save)`
// (storage/save/SaveGroups.h). The class of the save and of the groups may stay declared only; include a
// group's header to use it.

#include "storage/save/SaveGroups.h"

namespace wf::storage {

class SaveCoreMembers;
class SaveFarmMembers;
class SaveInventoryMembers;
class SaveLocationMembers;
class SaveMissionMembers;
class SaveOfferMembers;
class SavePassMembers;
class SavePatrolMembers;
class SaveProductMembers;
class SaveQuestMembers;
class SaveStorageMembers;
class SaveStoreMembers;
class SaveWorldMembers;

inline SaveCoreMembers& CoreMembers(GameSaveData& save) {
    return SaveGroup<SaveCoreMembers>(save);
}
inline SaveFarmMembers& FarmMembers(GameSaveData& save) {
    return SaveGroup<SaveFarmMembers>(save);
}
inline SaveInventoryMembers& InventoryMembers(GameSaveData& save) {
    return SaveGroup<SaveInventoryMembers>(save);
}
inline SaveLocationMembers& LocationMembers(GameSaveData& save) {
    return SaveGroup<SaveLocationMembers>(save);
}
inline SaveMissionMembers& MissionMembers(GameSaveData& save) {
    return SaveGroup<SaveMissionMembers>(save);
}
inline SaveOfferMembers& OfferMembers(GameSaveData& save) {
    return SaveGroup<SaveOfferMembers>(save);
}
inline SavePassMembers& PassMembers(GameSaveData& save) {
    return SaveGroup<SavePassMembers>(save);
}
inline SavePatrolMembers& PatrolMembers(GameSaveData& save) {
    return SaveGroup<SavePatrolMembers>(save);
}
inline SaveProductMembers& ProductMembers(GameSaveData& save) {
    return SaveGroup<SaveProductMembers>(save);
}
inline SaveQuestMembers& QuestMembers(GameSaveData& save) {
    return SaveGroup<SaveQuestMembers>(save);
}
inline SaveStorageMembers& StorageMembers(GameSaveData& save) {
    return SaveGroup<SaveStorageMembers>(save);
}
inline SaveStoreMembers& StoreMembers(GameSaveData& save) {
    return SaveGroup<SaveStoreMembers>(save);
}
inline SaveWorldMembers& WorldMembers(GameSaveData& save) {
    return SaveGroup<SaveWorldMembers>(save);
}

}  // namespace wf::storage
