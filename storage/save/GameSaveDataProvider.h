#pragma once
// The save's file provider (GameSaveData::FileProvider), for code that makes, registers or calls one.
//
// The provider's reading and writing of the whole save are built once, in GameSaveData.cpp, rather than
// in every file that holds the provider (its virtual functions would otherwise bring the full member
// description into each of them); the save's own header leaves the provider out, since most of its
// users never touch it.

#include "storage/save/GameSaveData.h"
#include "storage/service/JsonFileProvider.h"

extern template class wf::storage::FileProvider<wf::storage::GameSaveData, wf::app::NimboGameSaveData>;
extern template class wf::storage::JsonFileProvider<wf::storage::GameSaveData, wf::app::NimboGameSaveData>;
