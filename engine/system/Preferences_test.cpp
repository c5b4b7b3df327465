/*
 * Exercises the preferences store through its static interface: typed values, saving to disk,
 * saving on quit and following the data path. Most checks set values, save, call Restart to forget
 * the memory and read back, so what they compare has really been through the file. The fixture
 * resets the shared state around each test, which lets tests reuse short keys. Two tests look at
 * how a save happens instead, one by planting a marker in the file and one by counting folder
 * flushes.
 */
#include "engine/system/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/PreferencesTestSupport.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using testing::PreferencesTest;

TEST_F(PreferencesTest, ValuesRoundTripThroughTheFile) {
    const float inf = std::numeric_limits<float>::infinity();
    Preferences::SetInt("int.max", std::numeric_limits<std::int32_t>::max());
    Preferences::SetInt("int.min", std::numeric_limits<std::int32_t>::min());
    Preferences::SetFloat("float.tenth", 0.1f);
    Preferences::SetFloat("float.inf", -inf);
    // JSON has no number form for infinity or NaN, so these two values show that the file format
    // carries them some other way.
    Preferences::SetFloat("float.nan", std::nanf(""));
    Preferences::SetString("text", "Grüße \"quoted\"\n");
    // An empty string is also what GetString gives for a missing key, so only HasKey can show
    // below that this entry was stored.
    Preferences::SetString("empty", "");
    // A key holds one value of one type. The string set next displaces this int, which is why
    // GetInt later returns its default of -1.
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
    // The text looks like a number on purpose: GetInt on it must give the default 1 and not 7,
    // because reads never convert between types.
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

TEST_F(PreferencesTest, QuittingSavesEvenAfterTheApplicationWasReset) {
    Preferences::SetInt("coins", 10);
    // A quitting handler subscribed after the preferences were first used still gets its value saved.
    Application::OnQuitting().Subscribe([] { Preferences::SetString("last", "quit"); });
    // Quit runs the handlers and returns here. No Save is called in this test, so finding the
    // values after Restart proves that quitting wrote them, including the one set by a handler
    // during the quit.
    Application::Quit(0);
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 10);
    EXPECT_EQ(Preferences::GetString("last"), "quit");

    // Resetting the application drops its handlers; the next use subscribes again.
    Application::Reset();
    // The fixture's path has to be given again after the application reset, or the next save would
    // not be bound to go to this test's folder.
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
    // The other folder has no preferences file yet, so the store must appear empty and not carry
    // over what it held for the first folder.
    EXPECT_FALSE(Preferences::HasKey("where"));
    Preferences::SetString("where", "second");
    ASSERT_TRUE(Preferences::Save());
    Application::SetPersistentDataPath(_dir.Path());
    // Saving "second" went to the other folder alone; returning to the first path brings back the
    // value saved there.
    EXPECT_EQ(Preferences::GetString("where"), "first");
    EXPECT_EQ(Preferences::FilePath(), File());
}

// Whether the next Save() writes the file: a marker key added to the file behind the store's back stays
// only when the file is not written again.
bool SaveRewritesTheFile(const std::filesystem::path& file) {
    auto text = Files::ReadAll(file);
    EXPECT_TRUE(text && text->size() > 2);
    if (!text) return false;
    const auto brace = text->find('{');
    // The inserted member ends with a comma, so another member has to follow it. That is why the
    // text must be longer than the two characters of an empty object: {"i": ...} becomes
    // {"marker": ..., "i": ...}, which still parses.
    text->insert(brace + 1, "\n  \"marker\": {\"int\": 1},");
    EXPECT_TRUE(Files::WriteAtomic(file, *text));
    // Save reports success even when it has nothing to write, so its result cannot tell the two
    // outcomes apart; the marker can.
    EXPECT_TRUE(Preferences::Save());
    const auto after = Files::ReadAll(file);
    return after && after->find("\"marker\"") == std::string::npos;
}

TEST_F(PreferencesTest, AValueSetAgainUnchangedWritesNothing) {
    struct Case {
        const char* what;
        void (*again)();
        bool rewrites;
    };
    // Two rows rule out a plain == on floats. NaN differs from itself under ==, yet setting it
    // again must not cause a write, while -0.0f equals 0.0f under ==, yet must cause one.
    const Case cases[] = {
        {"the same int", [] { Preferences::SetInt("i", 5); }, false},
        {"the same float", [] { Preferences::SetFloat("f", 0.0f); }, false},
        {"the same NaN", [] { Preferences::SetFloat("nan", std::nanf("")); }, false},
        {"the same string", [] { Preferences::SetString("s", "seven"); }, false},
        {"another int", [] { Preferences::SetInt("i", 6); }, true},
        {"minus zero for zero", [] { Preferences::SetFloat("f", -0.0f); }, true},
        {"another string", [] { Preferences::SetString("s", "eight"); }, true},
        {"the same number as another type", [] { Preferences::SetFloat("i", 5.0f); }, true},
        {"a new key", [] { Preferences::SetInt("new", 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from the file the round before left behind, then sets the same four
        // values, so the rows do not depend on their order.
        Restart();
        Preferences::SetInt("i", 5);
        Preferences::SetFloat("f", 0.0f);
        Preferences::SetFloat("nan", std::nanf(""));
        Preferences::SetString("s", "seven");
        // A round that wrote nothing leaves the marker in the file, and Restart loads it as an
        // ordinary key. It and "new" are removed before the baseline save, so that only the row's
        // own change can trigger the next write.
        Preferences::DeleteKey("new");
        Preferences::DeleteKey("marker");
        ASSERT_TRUE(Preferences::Save());
        c.again();
        EXPECT_EQ(SaveRewritesTheFile(File()), c.rewrites);
    }
}

// Only the store's first file may be written without flushing its folder, and only when asked.
TEST_F(PreferencesTest, AFirstFileAloneMayBeWrittenWithoutItsFolderFlush) {
    // The flush counter is shared and keeps running, so each save is measured as the difference
    // across the call.
    auto flushesOfSave = [](FolderFlush flush) {
        const auto before = Files::FolderFlushCount();
        EXPECT_TRUE(Preferences::Save(flush));
        return Files::FolderFlushCount() - before;
    };
    Preferences::SetInt("first", 1);
    EXPECT_EQ(flushesOfSave(FolderFlush::Later), 0u);
    Preferences::SetInt("second", 2);
    EXPECT_EQ(flushesOfSave(FolderFlush::Later), 1u) << "the file is there now";
    // After a restart the store has written nothing itself, but it has read an existing file, and
    // that also rules out the shortcut.
    Restart();
    EXPECT_EQ(Preferences::GetInt("second"), 2);
    Preferences::SetInt("third", 3);
    EXPECT_EQ(flushesOfSave(FolderFlush::Later), 1u) << "a file read at the start";

    // Asked to flush, a first file waits for its folder.
    testing::TempDir other;
    // The new folder is empty, so the next save creates a first file again, this time with the
    // flush requested.
    Application::SetPersistentDataPath(other.Path());
    Preferences::SetInt("first", 1);
    EXPECT_EQ(flushesOfSave(FolderFlush::Now), 1u);
}

TEST_F(PreferencesTest, WithoutADataPathValuesLiveInMemoryAndSaveFails) {
    Application::SetPersistentDataPath({});
    Preferences::SetInt("x", 1);
    EXPECT_EQ(Preferences::GetInt("x"), 1);
    // Capturing starts after the set and the read, so the single error counted below comes from
    // Save.
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
}  // namespace wf
