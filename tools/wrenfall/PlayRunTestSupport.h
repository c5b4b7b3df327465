#pragma once
// What the play tests of the game's executable share: running it on a play file (on fresh data or after
// the plays whose save it continues), reading what it printed and finding lines in order. A test process
// runs the executable beside it (wf::testing::SiblingExecutable) on the source tree's sample data.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/TestSupport.h"

namespace wf::tools::plays {

inline std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The executable's exit code on the arguments, its output into a file.
inline int Wrenfall(const std::string& arguments, const std::filesystem::path& output,
                    const std::string& environment = {}) {
    const std::string command = environment + " '" + wf::testing::SiblingExecutable("wrenfall") +
                                "' --data '" + wf::testing::DataRoot().string() + "' " + arguments + " > '" +
                                output.string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The executable's exit code on the play, its output into a file.
inline int Play(const std::filesystem::path& dataDir, const std::filesystem::path& play,
                const std::filesystem::path& output, const std::string& extra = {}) {
    return Wrenfall("--data-dir '" + dataDir.string() + "' --play '" + play.string() + "' " + extra, output);
}

inline std::filesystem::path Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A copy of a fresh-start play for a later run on the same data: the opening story was seen, the first
// mission claimed and the first weapon worn through the hero screen's hints, so the taps through them have
// nothing to hit.
inline std::filesystem::path WithoutFirstSessionTaps(const std::filesystem::path& play,
                                                     const std::filesystem::path& to) {
    nlohmann::json file = nlohmann::json::parse(Read(play));
    nlohmann::json steps = nlohmann::json::array();
    const std::vector<std::string> hints = {"HeroButton", "InventoryItemCard", "ItemInfoActionButton",
                                            "HeroCloseButton"};
    const nlohmann::json& given = file["steps"];
    bool hintsSkipped = false;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string name = given[i].value("name", "");
        if (!hintsSkipped && name == hints[0] && i + hints.size() <= given.size()) {
            bool all = true;
            for (std::size_t k = 0; k < hints.size(); ++k)
                all = all && given[i + k].value("name", "") == hints[k];
            if (all) {
                hintsSkipped = true;
                i += hints.size() - 1;
                continue;
            }
        }
        if (name != "StoryNextButton" && name != "TaskCardClaimButton") steps.push_back(given[i]);
    }
    file["steps"] = steps;
    file["start"] = "continue";
    std::ofstream(to) << file.dump();
    return to;
}

// The play time, in seconds, of the log line that holds the position given ("Play 12.500 s: …").
inline double TimeOf(const std::string& log, std::size_t at) {
    return std::strtod(log.c_str() + log.rfind("Play ", at) + 5, nullptr);
}

// The play time, in seconds, of the first log line that holds the text; -1 when no line holds it.
inline double SecondsOf(const std::string& log, const std::string& text) {
    const std::size_t at = log.find(text);
    return at == std::string::npos ? -1.0 : TimeOf(log, at);
}

// How many times the log holds the text.
inline std::size_t Count(const std::string& log, const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

// Whether the log holds the lines in that order, from the position given on.
inline ::testing::AssertionResult InOrder(const std::string& log, std::initializer_list<const char*> lines,
                                          std::size_t from = 0) {
    for (const char* line : lines) {
        const std::size_t next = log.find(line, from);
        if (next == std::string::npos)
            return ::testing::AssertionFailure() << "missing in order: " << line << "\n" << log;
        from = next;
    }
    return ::testing::AssertionSuccess();
}

// Whether the log shows each mission's card (id, card text at its last progress) and then the mission
// completed, one mission after the other in that order, from `from` on; `from` ends at the last completion.
inline ::testing::AssertionResult CardsCompletedInOrder(
    const std::string& log, const std::vector<std::pair<const char*, const char*>>& cards,
    std::size_t& from) {
    for (const auto& [id, card] : cards)
        for (const std::string& line :
             {std::string("s: task card ") + card + "\n", std::string("s: mission completed ") + id + "\n"}) {
            const std::size_t next = log.find(line, from);
            if (next == std::string::npos)
                return ::testing::AssertionFailure() << id << ": missing in order: " << line << "\n" << log;
            from = next;
        }
    return ::testing::AssertionSuccess();
}

// Plays a file of data/plays twice on fresh data; both runs must give the same log and save bytes. The
// first run's log, or empty when a run failed.
inline std::string PlayTwice(const char* name, const std::string& extra = {}) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto play = wf::testing::DataRoot() / "plays" / name;
    std::string logs[2], saves[2];
    for (int run = 0; run < 2; ++run) {
        std::filesystem::remove_all(data);
        const auto output = dir / ("run" + std::to_string(run) + ".log");
        const int exitCode = Play(data, play, output, extra);
        EXPECT_EQ(exitCode, 0) << Read(output);
        if (exitCode != 0) return {};
        logs[run] = Read(output);
        saves[run] = Read(data / "gamesave.json");
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
    return logs[0];
}

// PlayTwice for a play that continues a save: the plays before it run once (each repeats exactly, as
// its own test shows), and both runs of the play start from a copy of the folder they left.
inline std::string PlayTwiceAfter(const std::vector<const char*>& before, const char* name) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto prepared = dir / "prepared";
    const auto plays = wf::testing::DataRoot() / "plays";
    for (const char* earlier : before) {
        const auto output = dir / "before.log";
        const int exitCode = Play(data, plays / earlier, output);
        EXPECT_EQ(exitCode, 0) << earlier << ": " << Read(output);
        if (exitCode != 0) return {};
    }
    std::filesystem::create_directories(data);
    std::filesystem::rename(data, prepared);
    std::string logs[2], saves[2];
    for (int run = 0; run < 2; ++run) {
        std::filesystem::remove_all(data);
        std::filesystem::copy(prepared, data, std::filesystem::copy_options::recursive);
        const auto output = dir / ("run" + std::to_string(run) + ".log");
        const int exitCode = Play(data, plays / name, output);
        EXPECT_EQ(exitCode, 0) << Read(output);
        if (exitCode != 0) return {};
        logs[run] = Read(output);
        saves[run] = Read(data / "gamesave.json");
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(saves[0], saves[1]);
    return logs[0];
}

}  // namespace wf::tools::plays
