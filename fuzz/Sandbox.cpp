/*
 * Gives one input a fresh copy of the game's process-wide state and a temporary folder, and takes
 * both away when the sandbox is destroyed. Because that state is shared by the whole process, two
 * sandboxes must not be alive at once: making or destroying one resets what the other relies on.
 */
#include "fuzz/Sandbox.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/Engine.h"
#include "engine/core/DateTime.h"
#include "engine/system/Application.h"
#include "engine/system/BuildTree.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "engine/system/Screen.h"
#include "fuzz/Harness.h"
#include "platform/corvkit/CorvKit.h"
#include "storage/service/StorageService.h"

namespace wf::fuzz {
namespace {

void ResetEverything(Sandbox::Keep keep) {
    app::NimboGameSaveData::ResetForTests();
    storage::StorageService::ResetForTests();
    app::AppHost::ResetForTests();
    // The one reset that can be skipped; settings kept this way must not be changed by the
    // harness, or the next input sees the change.
    if (keep != Sandbox::Keep::DesignerSettings) app::NimboGameSettings<>::ResetForTests();
    platform::CorvKit::ResetForTests();
    Resources::Reset();
    Engine::Reset();
    Application::Reset();
    DeviceClock::Reset();
    Preferences::Reset();
    Screen::Reset();
}

}  // namespace

Sandbox::Sandbox(Keep keep) : _keep(keep) {
    // Also clears what was set outside a sandbox, before the engine is started anew.
    ResetEverything(_keep);
    Engine::Init();
    std::string pattern = (std::filesystem::temp_directory_path() / "wf-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so afterwards pattern holds the real folder's name.
    if (!mkdtemp(pattern.data())) Broken("cannot make a temporary folder in " + pattern);
    _root = pattern;
    _data = _root / "data";
    std::filesystem::create_directories(_data);
    std::filesystem::create_directories(_root / "builtin");
    Application::SetPersistentDataPath(_data);
    Resources::SetRoot(DataRoot() / "builtin");
    // A fixed start keeps the time of the run from changing an input's result.
    DeviceClock::SetFixedStart(DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks());
}

Sandbox::~Sandbox() {
    ResetEverything(_keep);
    std::error_code ignored;
    // The error_code form does not throw on failure; an exception leaving a destructor would end
    // the program.
    std::filesystem::remove_all(_root, ignored);
}

void Sandbox::UseOwnResources() {
    Resources::SetRoot(_root / "builtin");
}

void Sandbox::Put(const std::string& name, const std::string& text) const {
    // The name must be relative: an absolute path would replace the sandbox's folder in the join.
    const std::filesystem::path path = _root / "builtin" / name;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    WriteWhole(path, text);
}

std::filesystem::path Sandbox::DataRoot() {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("WF_DATA_ROOT"); env && *env) return env;
    // The source tree comes from the build folder, not from a compiled-in path (which would differ
    // from clone to clone and keep the compiler cache from serving a second clone).
    std::string error;
    if (auto tree = BuildTree::SourceTree(&error)) return *tree / "data";
    throw std::runtime_error("Set WF_DATA_ROOT to the data folder: " + error);
}

void Sandbox::SetQuiet(bool quiet) {
    Debug::SetPrintToStdStreams(!quiet);
}

void WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A failed open also shows here, since the stream stays in its failed state; missing parent
    // folders are not created.
    if (!out) Broken("cannot write " + path.string());
}

}  // namespace wf::fuzz
