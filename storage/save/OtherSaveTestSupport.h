#pragma once
// A save of the save base's type that is not the game's own, for the tests of which save is the registered
// one. Its file provider is instantiated once, in OtherSaveTestSupport.cc.

#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/Serialization.h"
#include "storage/service/JsonFileProvider.h"

namespace wf::storage::testing {

class OtherSave final : public app::NimboGameSaveData {
    WF_SERIALIZABLE_DERIVED(OtherSave, app::NimboGameSaveData)
};

}  // namespace wf::storage::testing

extern template class wf::storage::FileProvider<wf::storage::testing::OtherSave, wf::app::NimboGameSaveData>;
extern template class wf::storage::JsonFileProvider<wf::storage::testing::OtherSave,
                                                    wf::app::NimboGameSaveData>;
