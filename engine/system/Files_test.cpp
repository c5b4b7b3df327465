#include "engine/system/Files.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, WriteAtomicReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    auto file = dir / "save.json";
    WriteFile(file, "old content that is longer than the new one");
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("new"), &error)) << error;
    EXPECT_EQ(ReadFile(file), "new");

    const std::array<std::byte, 4> bytes{std::byte{0}, std::byte{1}, std::byte{0xff}, std::byte{0}};
    ASSERT_TRUE(Files::WriteAtomic(file, std::span<const std::byte>(bytes), &error)) << error;
    EXPECT_EQ(ReadFile(file), std::string("\0\1\xff\0", 4));

    ASSERT_TRUE(Files::WriteAtomic(dir / "fresh", std::string_view(""), &error)) << error;
    EXPECT_TRUE(Files::Exists(dir / "fresh"));
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"fresh", "save.json"}));
}

TEST(Files, FailedWritesReportAndLeaveTheTargetAlone) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(dir / "missing" / "file", std::string_view("x"), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(Files::Exists(dir / "missing"));

    // A non-empty folder in the way cannot be replaced: it stays, and no temporary file is left.
    WriteFile(dir / "target" / "inside", "kept");
    error.clear();
    EXPECT_FALSE(Files::WriteAtomic(dir / "target", std::string_view("x"), &error));
    EXPECT_NE(error.find("target"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(dir / "target" / "inside"), "kept");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"target"});
}

TEST(Files, ReadAllReturnsBytesOrReportsWhyNot) {
    TempDir dir;
    std::string big(300000, 'x');
    big[123456] = '\0';
    WriteFile(dir / "big", big);
    std::string error;
    EXPECT_EQ(Files::ReadAll(dir / "big", &error), big);
    EXPECT_EQ(Files::ReadAll(dir / "empty-not-there", &error), std::nullopt);
    EXPECT_NE(error.find("empty-not-there"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(Files::ReadAll(dir.Path(), &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    WriteFile(dir / "zero", "");
    EXPECT_EQ(Files::ReadAll(dir / "zero"), "");
}

TEST(Files, MoveReplacesDeleteAndCreateDirectories) {
    TempDir dir;
    WriteFile(dir / "a", "A");
    WriteFile(dir / "b", "B");
    std::string error;
    ASSERT_TRUE(Files::Move(dir / "a", dir / "b", &error)) << error;
    EXPECT_FALSE(Files::Exists(dir / "a"));
    EXPECT_EQ(ReadFile(dir / "b"), "A");
    EXPECT_FALSE(Files::Move(dir / "a", dir / "c", &error));
    EXPECT_NE(error.find((dir / "a").string()), std::string::npos) << error;

    ASSERT_TRUE(Files::CreateDirectories(dir / "x" / "y" / "z", &error)) << error;
    EXPECT_TRUE(Files::CreateDirectories(dir / "x" / "y", &error)) << "already there";
    EXPECT_FALSE(Files::CreateDirectories(dir / "b" / "under-a-file", &error));

    ASSERT_TRUE(Files::Move(dir / "b", dir / "x" / "y" / "b", &error)) << error;
    EXPECT_EQ(ReadFile(dir / "x" / "y" / "b"), "A");

    EXPECT_TRUE(Files::Delete(dir / "x" / "y" / "b", &error)) << error;
    EXPECT_FALSE(Files::Exists(dir / "x" / "y" / "b"));
    EXPECT_TRUE(Files::Delete(dir / "never-there", &error)) << "nothing there afterwards";
    error.clear();
    EXPECT_FALSE(Files::Delete(dir / "x", &error)) << "a folder with something in it";
    EXPECT_TRUE(Files::Exists(dir / "x" / "y" / "z"));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace wf
