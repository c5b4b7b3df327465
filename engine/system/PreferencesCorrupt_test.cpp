// Files that cannot be read as preferences: moved aside, logged and replaced, without stopping start-up.
// Apart from the other preferences tests (Preferences_test.cpp) because std::regex is slow to compile.

#include "engine/system/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/PreferencesTestSupport.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using testing::PreferencesTest;
using testing::ReadFile;
using testing::WriteFile;

TEST_F(PreferencesTest, ACorruptFileIsMovedAsideLoggedAndReplaced) {
    // 2024-03-05T06:07:08Z
    DeviceClock::SetFixedStart(638452156280000000);
    // The text breaks off inside a key. The complete "coins" entry before it must not be salvaged:
    // a file is taken whole or not at all.
    const std::string broken = R"({"coins": {"int": 5}, "oops)";
    WriteFile(File(), broken);
    LogCapture log;
    // The file is read on this first use, so the capture has to exist before it. The default of -1
    // tells an absent value from the stored 5.
    EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
    auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
    EXPECT_EQ(CorruptFiles(), std::vector<std::string>{"preferences.corrupt-20240305060708.json"});
    EXPECT_EQ(ReadFile(_dir / "preferences.corrupt-20240305060708.json"), broken);
    EXPECT_FALSE(std::filesystem::exists(File()));

    // Save writes only after a change, so a value is set first. It is allowed to write because the
    // move succeeded and left no block on the store.
    Preferences::SetInt("coins", 1);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 1);

    // A second corrupt file in the same second keeps the first one.
    WriteFile(File(), "[]");
    Restart();
    EXPECT_FALSE(Preferences::HasKey("coins"));
    // The plain name is taken, so the search for a free one counts up from 2 and the older file is
    // not overwritten.
    EXPECT_EQ(CorruptFiles(), (std::vector<std::string>{"preferences.corrupt-20240305060708-2.json",
                                                        "preferences.corrupt-20240305060708.json"}));
    EXPECT_EQ(ReadFile(_dir / "preferences.corrupt-20240305060708.json"), broken);
}

// A FIFO or a folder where the preferences should be neither hangs the start nor blocks the saves: it is
// moved aside like a corrupt file.
TEST_F(PreferencesTest, AFifoOrAFolderAtThePreferencesIsMovedAsideWithoutWaiting) {
    DeviceClock::SetFixedStart(638452156280000000);  // 2024-03-05T06:07:08Z
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        // Each round starts from an empty folder, so both expect the same name without a numbered
        // suffix.
        std::filesystem::remove_all(_dir.Path());
        std::filesystem::create_directories(_dir.Path());
        if (fifo)
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        else
            WriteFile(File() / "inside", "kept");
        // A store already loaded for this folder would not look at the file again, so its values
        // must be forgotten before the next read.
        Restart();
        LogCapture log;
        EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
        // Only the message of a successful move has these words; a failed one says the file could
        // not be moved aside and blocks saving.
        EXPECT_TRUE(log.Contains("moved it to"));
        const auto aside = _dir / "preferences.corrupt-20240305060708.json";
        // The FIFO is checked by its kind, as reading it would wait for a writer. The folder must
        // arrive with its contents.
        EXPECT_TRUE(fifo ? std::filesystem::is_fifo(aside) : ReadFile(aside / "inside") == "kept");
        Preferences::SetInt("coins", 3);
        ASSERT_TRUE(Preferences::Save());
        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), 3);
    }
}

TEST_F(PreferencesTest, WellFormedJsonOfTheWrongShapeCountsAsCorrupt) {
    // An array or a bare number fails the check for an object; the cases with a key fail on their
    // entry. 3000000000 lies above the 32-bit maximum of 2147483647 and -3000000000 below the
    // minimum of -2147483648, which are checked in separate branches. The last case has two typed
    // values where exactly one is allowed.
    const char* cases[] = {
        "",
        "[]",
        "5",
        R"({"a": 5})",
        R"({"a": {"int": "5"}})",
        R"({"a": {"int": 1.5}})",
        R"({"a": {"int": 3000000000}})",
        R"({"a": {"int": -3000000000}})",
        R"({"a": {"float": "fast"}})",
        R"({"a": {"string": 5}})",
        R"({"a": {"bool": true}})",
        R"({"a": {"int": 1, "string": "1"}})",
    };
    // Fourteen digits of date and time, then a number when several cases fall within the same
    // second.
    std::regex aside(R"(preferences\.corrupt-\d{14}(-\d+)?\.json)");
    for (const char* text : cases) {
        WriteFile(File(), text);
        Restart();
        LogCapture log;
        EXPECT_FALSE(Preferences::HasKey("a")) << text;
        // Loading stops at the first fault, so one file gives one error.
        EXPECT_EQ(log.Messages(LogType::Error).size(), 1u) << text;
        EXPECT_FALSE(std::filesystem::exists(File())) << text;
    }
    auto names = CorruptFiles();
    // The folder is not emptied between cases, so one file set aside for each must remain.
    EXPECT_EQ(names.size(), std::size(cases));
    for (const auto& name : names) EXPECT_TRUE(std::regex_match(name, aside)) << name;
}

TEST_F(PreferencesTest, NumbersBeyondADoubleAndDeepNestingAreCorruptAndStartUpGoesOn) {
    // The first two exceed the largest double, about 1.8e308. The third nests 100000 arrays beside
    // a valid "a", which must be dropped along with the rest.
    const std::string cases[] = {
        R"({"a": {"float": 1e400}})",
        R"({"a": {"float": -3e3012}})",
        R"({"a": {"string": "x"}, "b": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const auto& text : cases) {
        // Cut to 40 characters because the nested case is over 200000 long.
        SCOPED_TRACE(text.substr(0, 40));
        WriteFile(File(), text);
        Restart();
        LogCapture log;
        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(File()));
        Preferences::SetInt("a", 1);
        EXPECT_TRUE(Preferences::Save());
    }
    EXPECT_EQ(CorruptFiles().size(), std::size(cases));
}

}  // namespace
}  // namespace wf
