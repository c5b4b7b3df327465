/*
 * Emits the one compiled copy of the provider templates declared extern in the header.
 */
#include "storage/save/OtherSaveTestSupport.h"

template class wf::storage::FileProvider<wf::storage::testing::OtherSave, wf::app::NimboGameSaveData>;
template class wf::storage::JsonFileProvider<wf::storage::testing::OtherSave, wf::app::NimboGameSaveData>;
