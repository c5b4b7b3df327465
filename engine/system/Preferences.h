#pragma once
// The player's key-value preferences: typed int, float and string values under string keys, kept in
// "preferences.json" in the persistent data folder. The file is read on first use after the folder is
// set (and again when the folder changes, unsaved changes being dropped), and written by Save() and when
// the application quits (after the quitting handlers, so that what they set is kept), atomically. A value
// read as another type than it was stored with reads as the default. Main thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace wf {

enum class FolderFlush;

class Preferences {
public:
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the preferences when they changed since they were read or last written. False (and an
    // error logged) when they cannot be written: no data folder, a write failure, or a file that could
    // not be read or moved aside and so must not be overwritten.
    static bool Save();
    // The same; with FolderFlush::Later a file the store writes for the first time (none was read and
    // none written since) is written without flushing its folder: a first run's file, which a crash can
    // only take back to no file at all, the state the next launch starts from anyway. A file that exists
    // is always replaced durably. For values the next launch sets again when they are missing.
    static bool Save(FolderFlush flush);

    // The file the preferences are kept in (empty while no data folder is set).
    static std::filesystem::path FilePath();

    // Tests: forgets the values in memory (files stay); the next use reads the file again.
    static void Reset();

    static constexpr const char* FileName = "preferences.json";
};

}  // namespace wf
