#include "tools/wrenfall/RichText.h"

#include <gtest/gtest.h>

namespace wf::tools {
namespace {

TEST(RichTextTest, TheRenderersTagsGoAndEverythingElseStays) {
    struct Case {
        const char* text;
        const char* plain;
    } cases[] = {
        {"<color=green>Start Level</color>", "Start Level"},
        {"<b>Bold</b> and <i>italic</i>", "Bold and italic"},
        {"<size=40>Big</size> <SIZE=+2>Bigger</Size>", "Big Bigger"},
        {"<sprite name=\"coin\"> 50 <sprite=3>", " 50 "},
        {"<color=#FF0000AA>red</color> <#00ff00>green", "red green"},
        {"<u><s>both</s></u>", "both"},
        // Not the renderer's: input paths, comparisons, an unknown tag, an unclosed bracket.
        {"\"<Keyboard>/upArrow\" let go", "\"<Keyboard>/upArrow\" let go"},
        {"a < b and c > d", "a < b and c > d"},
        {"<castle> keeps", "<castle> keeps"},
        {"<#12345>odd", "<#12345>odd"},
        {"ends with <color=green", "ends with <color=green"},
        {"<>", "<>"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.text), c.plain) << c.text;
}

}  // namespace
}  // namespace wf::tools
