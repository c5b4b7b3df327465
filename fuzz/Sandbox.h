#pragma once
// The game's process-wide state made fresh for one input, as the tests' fixtures make it: a new headless
// engine, empty registries, the sample's built-in resources, a fixed device clock and an empty data
// folder of its own (removed afterwards). Nothing one input leaves behind reaches the next, but what
// the harness asks to keep.

#include <filesystem>
#include <string>

namespace wf::fuzz {

class Sandbox {
public:
    // What the sandbox keeps from the input before: nothing, or the sample's designer settings, which
    // the save's readers only read and which cost most of an input to load again.
    enum class Keep { Nothing, DesignerSettings };

    explicit Sandbox(Keep keep = Keep::Nothing);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // The input's persistent data folder (empty, fresh).
    const std::filesystem::path& Data() const { return _data; }
    // A folder of built-in resources of the input's own, holding what Put wrote; the resources are read
    // from there once UseOwnResources is called.
    void UseOwnResources();
    // A resource file of the input (name may hold folders, made as needed).
    void Put(const std::string& name, const std::string& text) const;

    // The project's data folder (data/): WF_DATA_ROOT, else the source tree's.
    static std::filesystem::path DataRoot();
    // Turns the log's printing off (a fuzzing session) or on (a replay that shows what it read).
    static void SetQuiet(bool quiet);

private:
    Keep _keep;
    std::filesystem::path _root;
    std::filesystem::path _data;
};

// Writes a whole file; Broken when it cannot (the harness's own folder).
void WriteWhole(const std::filesystem::path& path, const std::string& text);

}  // namespace wf::fuzz
