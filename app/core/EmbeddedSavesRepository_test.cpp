/*
 * Tests the saves index both as parsed text and through the cached resource. The index is static
 * and outlives a test, so the fixture clears it and points Resources at a temporary directory
 * before each test, then undoes both. A test writes its index before the first query, because a
 * successful read is kept.
 */
#include "app/core/EmbeddedSavesRepository.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/core/JsonRawDictionary.h"
#include "engine/core/NumberFormat.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"

namespace wf::app {
namespace {

class EmbeddedSavesRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        EmbeddedSavesRepository::ResetForTests();
        Resources::SetRoot(_dir.Path());
    }
    void TearDown() override {
        EmbeddedSavesRepository::ResetForTests();
        Resources::Reset();
    }
    // Does not clear the cache: a new text is seen only if nothing has been read yet or the last
    // read failed.
    void WriteIndex(const std::string& text) {
        testing::WriteFile(_dir / "Saves" / "_EmbeddedSavesRepository.txt", text);
    }

    testing::TempDir _dir;
};

TEST_F(EmbeddedSavesRepositoryTest, ACollectionIsFoundIgnoringCase) {
    WriteIndex("Main\n2\nSaves/Main/a\nSaves/Main/b\n");
    EXPECT_EQ(EmbeddedSavesRepository::GetCollections(), (std::vector<std::string>{"Main"}));
    EXPECT_TRUE(EmbeddedSavesRepository::ContainsCollection("main"));
    EXPECT_EQ(EmbeddedSavesRepository::GetSaves("MAIN"),
              (std::vector<std::string>{"Saves/Main/a", "Saves/Main/b"}));
    EXPECT_FALSE(EmbeddedSavesRepository::ContainsCollection("QA"));
    EXPECT_THROW(EmbeddedSavesRepository::GetSaves("QA"), KeyNotFoundException);
}

TEST_F(EmbeddedSavesRepositoryTest, ParsingStopsAtAnEmptyLineOrTheEnd) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::vector<std::string>>> expected;
    };
    // In the second row QA has no saves, so the empty line after its count ends the index and
    // Later is never read. The third row has no final line break, and the last has a byte-order
    // mark and spaces around the count.
    const Case cases[] = {
        {"", {}},
        {"Main\n1\nx\nQA\n0\n\nLater\n1\ny\n", {{"Main", {"x"}}, {"QA", {}}}},
        {"Main\r\n2\r\na\r\nb", {{"Main", {"a", "b"}}}},
        {"\xEF\xBB\xBFMain\n 1 \nx", {{"Main", {"x"}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(EmbeddedSavesRepository::ParseIndex(c.text), c.expected) << c.text;
}

TEST_F(EmbeddedSavesRepositoryTest, MalformedIndexesFail) {
    // In order: a count that is no number, a negative one, none at all, one save where three are
    // announced, and a name repeated in another case.
    EXPECT_THROW(EmbeddedSavesRepository::ParseIndex("Main\ntwo\na\n"), FormatException);
    EXPECT_THROW(EmbeddedSavesRepository::ParseIndex("Main\n-1\n"), FormatException);
    EXPECT_THROW(EmbeddedSavesRepository::ParseIndex("Main\n"), FormatException);
    EXPECT_THROW(EmbeddedSavesRepository::ParseIndex("Main\n3\na\n"), FormatException);
    EXPECT_THROW(EmbeddedSavesRepository::ParseIndex("Main\n0\nmain\n0\n"), std::invalid_argument);
}

TEST_F(EmbeddedSavesRepositoryTest, AFailedReadLeavesTheIndexUnreadForTheNextUse) {
    // The count "many" throws while parsing, before the cache is set, so the second text is read
    // without a reset.
    WriteIndex("Main\nmany\n");
    EXPECT_THROW(EmbeddedSavesRepository::GetCollections(), FormatException);
    WriteIndex("Main\n1\nSaves/Main/a\n");
    EXPECT_EQ(EmbeddedSavesRepository::GetSaves("Main").size(), 1u);
}

TEST_F(EmbeddedSavesRepositoryTest, AMissingResourceIsAnEmptyIndex) {
    EXPECT_TRUE(EmbeddedSavesRepository::GetCollections().empty());
    EXPECT_FALSE(EmbeddedSavesRepository::ContainsCollection("Main"));
}

TEST_F(EmbeddedSavesRepositoryTest, TheShippedIndexListsSavesThatExist) {
    Resources::SetRoot(testing::DataRoot() / "builtin");
    // Stops the test here if the shipped index is not found; with an empty list the loops below
    // would pass without checking anything.
    ASSERT_TRUE(EmbeddedSavesRepository::ContainsCollection("Main"));
    for (const std::string& collection : EmbeddedSavesRepository::GetCollections())
        for (const std::string& save : EmbeddedSavesRepository::GetSaves(collection))
            EXPECT_TRUE(Resources::Exists(save)) << save;
}

}  // namespace
}  // namespace wf::app
