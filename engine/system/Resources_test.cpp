/*
 * Checks resource lookup against real files and links in a temporary folder. The fixture points
 * the shared root at a subfolder of it and clears the root afterwards. Captured logs separate the
 * two ways a lookup fails: a missing resource stays silent, while a refused name or malformed JSON
 * leaves one error.
 */
#include "engine/system/Resources.h"

#include <gtest/gtest.h>

#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using testing::WriteFile;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(Root()); }
    void TearDown() override { Resources::Reset(); }
    // A level below the temporary folder, so tests can put files outside the root that are still
    // removed with it.
    std::filesystem::path Root() const { return _dir / "builtin"; }

    testing::TempDir _dir;
};

TEST_F(ResourcesTest, TriesTheExactNameThenJsonTxtBytes) {
    // Each letter from B to D lacks the winner of the letter before, so every suffix gets its turn
    // as the first match.
    WriteFile(Root() / "A", "exact");
    WriteFile(Root() / "A.json", "json");
    WriteFile(Root() / "B.json", "json");
    WriteFile(Root() / "B.txt", "txt");
    WriteFile(Root() / "B.bytes", "bytes");
    WriteFile(Root() / "C.txt", "txt");
    WriteFile(Root() / "C.bytes", "bytes");
    WriteFile(Root() / "D.bytes", "bytes");
    WriteFile(Root() / "E" / "inside.json", "{}");  // a folder does not hide the file beside it
    WriteFile(Root() / "E.txt", "txt");
    WriteFile(Root() / "Saves" / "_EmbeddedSavesRepository.json", "nested");
    WriteFile(Root() / "notes.txt", "named with its extension");

    struct Case {
        const char* name;
        const char* assetName;
        const char* text;
    };
    // The last row shows that "." and empty parts are accepted, since only ".." is refused, and
    // that the asset name is what follows the last slash.
    const Case cases[] = {
        {"A", "A", "exact"},
        {"B", "B", "json"},
        {"C", "C", "txt"},
        {"D", "D", "bytes"},
        {"E", "E", "txt"},
        {"Saves/_EmbeddedSavesRepository", "_EmbeddedSavesRepository", "nested"},
        {"notes.txt", "notes", "named with its extension"},
        {"./Saves//_EmbeddedSavesRepository", "_EmbeddedSavesRepository", "nested"},
    };
    for (const auto& c : cases) {
        auto asset = Resources::Load(c.name);
        ASSERT_TRUE(asset.has_value()) << c.name;
        EXPECT_EQ(asset->name, c.assetName) << c.name;
        EXPECT_EQ(asset->text, c.text) << c.name;
        EXPECT_TRUE(Resources::Exists(c.name)) << c.name;
    }
}

TEST_F(ResourcesTest, MissingResourcesAreNulloptWithoutALog) {
    WriteFile(Root() / "Present.json", "{}");
    std::filesystem::create_directories(Root() / "Folder");
    LogCapture log;
    // "Present.xml" fails because suffixes are appended and never replace an extension:
    // Present.xml.json is tried, Present.json is not. "Folder" exists but is not a regular file.
    for (const char* name : {"Absent", "Present.xml", "Folder", "Folder/", "Absent/Deeper", ""}) {
        EXPECT_EQ(Resources::Load(name), std::nullopt) << name;
        EXPECT_FALSE(Resources::Exists(name)) << name;
    }
    // A root that is not there counts as a missing resource, not as an error.
    Resources::SetRoot(_dir / "no-such-root");
    EXPECT_EQ(Resources::Load("Present"), std::nullopt);
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(ResourcesTest, NamesLeadingOutsideTheFolderAreRefused) {
    // Everything a refused name could reach exists, so only the refusal can make the load fail.
    WriteFile(_dir / "x.json", "outside");
    WriteFile(_dir / "secret.json", "outside");
    WriteFile(_dir / "elsewhere" / "secret.json", "outside");
    WriteFile(Root() / "a" / "b.json", "inside");
    std::filesystem::create_symlink(_dir / "secret.json", Root() / "link.json");
    std::filesystem::create_directory_symlink(_dir / "elsewhere", Root() / "linkdir");

    // "a/../a/b" would end up inside the root and is still refused for its spelling. The explicit
    // length of 5 keeps the NUL and the "x" after it; a plain literal would stop at "a/b", which
    // exists. The link names are spelled correctly and are caught only once their real location is
    // known.
    const std::string cases[] = {
        "../x", "/etc/passwd",    "a/../../x", "a\\b", "..", "a/..", "a/../a/b", std::string("a/b\0x", 5),
        "link", "linkdir/secret", "../",
    };
    for (const auto& name : cases) {
        LogCapture log;
        EXPECT_EQ(Resources::Load(name), std::nullopt) << name;
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{"Resource name '" + name + "' is outside the resources folder."})
            << name;
        // Exists runs the same lookup and logs the refusal again, so it comes after the messages
        // were compared.
        EXPECT_FALSE(Resources::Exists(name)) << name;
    }
}

TEST_F(ResourcesTest, LinksThatStayInsideAreFollowed) {
    // Both links below resolve to this file, whose real path lies inside the root, so the location
    // check lets them through.
    WriteFile(Root() / "real" / "Settings.json", "{\"v\": 1}");
    std::filesystem::create_symlink(Root() / "real" / "Settings.json", Root() / "Alias.json");
    std::filesystem::create_directory_symlink(Root() / "real", Root() / "aliasdir");
    EXPECT_EQ(Resources::Load("Alias")->text, "{\"v\": 1}");
    EXPECT_EQ(Resources::Load("aliasdir/Settings")->text, "{\"v\": 1}");

    // A root reached through a link is fine too.
    std::filesystem::create_directory_symlink(Root(), _dir / "root-link");
    // Files resolve to paths under "builtin", not "root-link", so this works only because the root
    // is resolved too.
    Resources::SetRoot(_dir / "root-link");
    EXPECT_EQ(Resources::Load("real/Settings")->text, "{\"v\": 1}");
}

TEST_F(ResourcesTest, LoadJsonParsesOrLogsTheMalformedResource) {
    WriteFile(Root() / "Good.json", R"({"Islands": [1, 2]})");
    WriteFile(Root() / "Bad.json", R"({"Islands": [1, 2)");
    LogCapture log;
    auto good = Resources::LoadJson("Good");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ((*good)["Islands"], nlohmann::json::array({1, 2}));
    EXPECT_TRUE(log.Records().empty());

    EXPECT_EQ(Resources::LoadJson("Bad"), std::nullopt);
    auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Bad'"), std::string::npos) << errors[0];
    // A missing resource also gives nullopt here, but the error count stays at one.
    EXPECT_EQ(Resources::LoadJson("Missing"), std::nullopt);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);

    // Any error of the parser is a malformed resource: a number beyond a double, nesting too deep.
    WriteFile(Root() / "Huge.json", R"({"Islands": [1e400]})");
    // The depth limit must turn this into an ordinary parse error, reported like any other, before
    // 100000 levels are followed.
    WriteFile(Root() / "Deep.json", std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_EQ(Resources::LoadJson("Huge"), std::nullopt);
    EXPECT_EQ(Resources::LoadJson("Deep"), std::nullopt);
    // The capture has been running since the start, so index 0 is still "Bad" and the new errors
    // follow in load order.
    errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[1].find("'Huge'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("nested deeper than 256 levels"), std::string::npos) << errors[2];
}

TEST_F(ResourcesTest, TextIsTheFileAsItIsWhenLoaded) {
    WriteFile(Root() / "Table.txt", "first");
    EXPECT_EQ(Resources::Load("Table")->text, "first");
    // Rewriting the file between two loads would expose a cached text.
    WriteFile(Root() / "Table.txt", "second");
    EXPECT_EQ(Resources::Load("Table")->text, "second");
}

}  // namespace
}  // namespace wf
