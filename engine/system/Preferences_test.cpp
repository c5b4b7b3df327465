#include "engine/system/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using testing::ReadFile;
using testing::WriteFile;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Preferences::Reset();
        Application::SetPersistentDataPath(_dir.Path());
    }
    void TearDown() override {
        Preferences::Reset();
        Application::Reset();
        DeviceClock::Reset();
    }
    std::filesystem::path File() const { return _dir / "preferences.json"; }
    std::vector<std::string> CorruptFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
            auto name = entry.path().filename().string();
            if (name.starts_with("preferences.corrupt-")) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // What a new run of the game would read.
    static void Restart() { Preferences::Reset(); }

    testing::TempDir _dir;
};

TEST_F(PreferencesTest, ValuesRoundTripThroughTheFile) {
    const float inf = std::numeric_limits<float>::infinity();
    Preferences::SetInt("int.max", std::numeric_limits<std::int32_t>::max());
    Preferences::SetInt("int.min", std::numeric_limits<std::int32_t>::min());
    Preferences::SetFloat("float.tenth", 0.1f);
    Preferences::SetFloat("float.inf", -inf);
    Preferences::SetFloat("float.nan", std::nanf(""));
    Preferences::SetString("text", "Grüße \"quoted\"\n");
    Preferences::SetString("empty", "");
    Preferences::SetInt("replaced", 1);
    Preferences::SetString("replaced", "now a string");
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(std::filesystem::exists(File()));
    Preferences::SetInt("unsaved", 7);

    Restart();
    EXPECT_EQ(Preferences::GetInt("int.max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Preferences::GetInt("int.min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Preferences::GetFloat("float.tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("float.inf"), -inf);
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("float.nan")));
    EXPECT_EQ(Preferences::GetString("text"), "Grüße \"quoted\"\n");
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_EQ(Preferences::GetString("replaced"), "now a string");
    EXPECT_EQ(Preferences::GetInt("replaced", -1), -1);
    EXPECT_FALSE(Preferences::HasKey("unsaved")) << "only saved values survive a restart";
}

TEST_F(PreferencesTest, ReadsAreTypedAndMissingKeysGiveTheDefault) {
    Preferences::SetInt("i", 5);
    Preferences::SetFloat("f", 2.5f);
    Preferences::SetString("s", "7");
    EXPECT_EQ(Preferences::GetInt("i", 1), 5);
    EXPECT_EQ(Preferences::GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("f", 1), 1);
    EXPECT_EQ(Preferences::GetFloat("f"), 2.5f);
    EXPECT_EQ(Preferences::GetString("f", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("s", 1), 1);
    EXPECT_EQ(Preferences::GetFloat("s", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("s"), "7");
    EXPECT_EQ(Preferences::GetInt("none"), 0);
    EXPECT_EQ(Preferences::GetFloat("none"), 0.0f);
    EXPECT_EQ(Preferences::GetString("none"), "");
    EXPECT_FALSE(Preferences::HasKey("none"));
}

TEST_F(PreferencesTest, ReadsAHandWrittenFile) {
    WriteFile(File(), R"({"Volume": {"float": 1}, "Level": {"int": 12}, "Name": {"string": "Ada"}})");
    EXPECT_EQ(Preferences::GetFloat("Volume"), 1.0f);
    EXPECT_EQ(Preferences::GetInt("Level"), 12);
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");
    Preferences::SetInt("Level", 13);
    ASSERT_TRUE(Preferences::Save());
    auto doc = nlohmann::json::parse(ReadFile(File()));
    EXPECT_EQ(doc["Level"], nlohmann::json({{"int", 13}}));
    EXPECT_EQ(doc["Name"], nlohmann::json({{"string", "Ada"}}));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFile) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetString("c", "3");
    ASSERT_TRUE(Preferences::Save());
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), nlohmann::json::object());
}

TEST_F(PreferencesTest, QuittingSavesEvenAfterTheApplicationWasReset) {
    Preferences::SetInt("coins", 10);
    // A quitting handler subscribed after the preferences were first used still gets its value saved.
    Application::OnQuitting().Subscribe([] { Preferences::SetString("last", "quit"); });
    Application::Quit(0);
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 10);
    EXPECT_EQ(Preferences::GetString("last"), "quit");

    // Resetting the application drops its handlers; the next use subscribes again.
    Application::Reset();
    Application::SetPersistentDataPath(_dir.Path());
    Preferences::SetInt("coins", 11);
    Application::Quit(0);
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 11);
}

TEST_F(PreferencesTest, ChangingTheDataPathReadsThatFolder) {
    testing::TempDir other;
    Preferences::SetString("where", "first");
    ASSERT_TRUE(Preferences::Save());
    Application::SetPersistentDataPath(other.Path());
    EXPECT_FALSE(Preferences::HasKey("where"));
    Preferences::SetString("where", "second");
    ASSERT_TRUE(Preferences::Save());
    Application::SetPersistentDataPath(_dir.Path());
    EXPECT_EQ(Preferences::GetString("where"), "first");
    EXPECT_EQ(Preferences::FilePath(), File());
}

TEST_F(PreferencesTest, WithoutADataPathValuesLiveInMemoryAndSaveFails) {
    Application::SetPersistentDataPath({});
    Preferences::SetInt("x", 1);
    EXPECT_EQ(Preferences::GetInt("x"), 1);
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PreferencesTest, ACorruptFileIsMovedAsideLoggedAndReplaced) {
    // 2024-03-05T06:07:08Z
    DeviceClock::SetFixedStart(638452156280000000);
    const std::string broken = R"({"coins": {"int": 5}, "oops)";
    WriteFile(File(), broken);
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
    auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
    EXPECT_EQ(CorruptFiles(), std::vector<std::string>{"preferences.corrupt-20240305060708.json"});
    EXPECT_EQ(ReadFile(_dir / "preferences.corrupt-20240305060708.json"), broken);
    EXPECT_FALSE(std::filesystem::exists(File()));

    Preferences::SetInt("coins", 1);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 1);

    // A second corrupt file in the same second keeps the first one.
    WriteFile(File(), "[]");
    Restart();
    EXPECT_FALSE(Preferences::HasKey("coins"));
    EXPECT_EQ(CorruptFiles(), (std::vector<std::string>{"preferences.corrupt-20240305060708-2.json",
                                                        "preferences.corrupt-20240305060708.json"}));
    EXPECT_EQ(ReadFile(_dir / "preferences.corrupt-20240305060708.json"), broken);
}

TEST_F(PreferencesTest, WellFormedJsonOfTheWrongShapeCountsAsCorrupt) {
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
    std::regex aside(R"(preferences\.corrupt-\d{14}(-\d+)?\.json)");
    for (const char* text : cases) {
        WriteFile(File(), text);
        Restart();
        LogCapture log;
        EXPECT_FALSE(Preferences::HasKey("a")) << text;
        EXPECT_EQ(log.Messages(LogType::Error).size(), 1u) << text;
        EXPECT_FALSE(std::filesystem::exists(File())) << text;
    }
    auto names = CorruptFiles();
    EXPECT_EQ(names.size(), std::size(cases));
    for (const auto& name : names) EXPECT_TRUE(std::regex_match(name, aside)) << name;
}

TEST_F(PreferencesTest, NumbersBeyondADoubleAndDeepNestingAreCorruptAndStartUpGoesOn) {
    const std::string cases[] = {
        R"({"a": {"float": 1e400}})",
        R"({"a": {"float": -3e3012}})",
        R"({"a": {"string": "x"}, "b": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const auto& text : cases) {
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
