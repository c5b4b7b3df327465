#pragma once
// The save seen through one of its member groups (storage/save/Save*Members.h), for code that needs
// only that group: it includes the group's header instead of the whole save's, so a change to the save
// class leaves it alone. Every group's instances are built once, in GameSaveDataGroups.cpp.
//
//   if (auto home = storage::SaveGroup<storage::SaveHomeMembers>()) home->SetIntroWasPassed(true);

#include <memory>

namespace wf::storage {

class GameSaveData;

// The registered save's group, sharing the save's ownership; null while GameSaveData::Instance() is.
template <class Group>
std::shared_ptr<Group> SaveGroup();

// The group of the given save.
template <class Group>
Group& SaveGroup(GameSaveData& save);
template <class Group>
const Group& SaveGroup(const GameSaveData& save);

// The registered save itself (GameSaveData::Instance()), for handing on to code that takes the whole save.
std::shared_ptr<GameSaveData> RegisteredSave();

// GameSaveData::SaveSafely(): writes the registered save now; false without a provider or on a failed write.
bool SaveSafely();

}  // namespace wf::storage
