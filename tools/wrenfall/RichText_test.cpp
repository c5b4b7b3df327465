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

// What a player never sees is told from what the game says to the player, whatever comes first or last.
TEST(RichTextTest, DiagnosticLinesAreToldFromThePlayersLines) {
    struct Case {
        LogType type;
        const char* message;
        bool diagnostic;
    } cases[] = {
        {LogType::Log, "[DEBUG] Re-apply remote config...", true},
        {LogType::Log, "[Level | frame 13 | 0.22s] Awake on 'LevelLifecycle'", true},
        {LogType::Log, "____________________\nGemsMine\ninterval: 60\ngems ready wait: none", true},
        {LogType::Log, "gems ready wait: 12.5", true},
        {LogType::Log, " time   5", true},
        {LogType::Log, " Quest Id : keeper_island_wood", true},
        {LogType::Log, "the revive time   5, said mid-line", false},
        // The player's lines, and warnings, which show but for the device's own below.
        {LogType::Log, "Play 0.217 s: XP 0", false},
        {LogType::Log, "[Level] the story begins", false},
        {LogType::Log, "the mine's gems ready wait: none, said mid-line", false},
        {LogType::Log, "[a | frame 1 | 0s] two\nlines", false},
        {LogType::Warning, "[DEBUG] shown as a warning", false},
        // What the headless desktop device is, and the game's own letter without analytics, said on every
        // run; a store of the phone's that is not known still shows.
        {LogType::Warning, "Touchscreen is not supported.", true},
        {LogType::Log, "Touchscreen is not supported.", false},
        {LogType::Warning, "Failed to create ProductId resolver. Unknown store 'NotSpecified'.", true},
        {LogType::Warning, "Failed to create ProductId resolver. Unknown store 'AmazonApps'.", false},
        {LogType::Warning, "Touchscreen doesn't support 3 fingers.", false},
        {LogType::Warning, "Letter '1027updateInfo' has no tracking payload.", true},
        {LogType::Warning, "Letter '1027updateInfo' was refused.", false},
    };
    for (const Case& c : cases) {
        LogRecord record;
        record.type = c.type;
        record.message = c.message;
        EXPECT_EQ(IsDiagnosticLog(record), c.diagnostic) << c.message;
    }
}

}  // namespace
}  // namespace wf::tools
