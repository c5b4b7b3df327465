/*
 * Pins how a play's JSON text becomes a PlayFile and how refusals are worded. Most tests hand a
 * literal play to PlayFile::Parse and compare the fields it fills, then try malformed variants
 * that must end in a PlayFileError whose message holds a given fragment. One test calls QuotedName
 * directly, and the last goes through PlayFile::Load with real paths on disk. The tests share no
 * state, so they can run in any order. They rely on POSIX, since one makes a FIFO and reads a
 * device path.
 */
#include "engine/input/PlayFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

// One play holds at least one step of each kind, so a kind that stops parsing fails here. The
// vector counts from 0 while messages count from 1: steps[2] describes itself as "step 3".
TEST(PlayFileTest, ReadsEveryKindInOrderWithTheStickSettings) {
    PlayFile play = PlayFile::Parse(R"({
        "stick": {"area": "TouchArea", "radius": 150},
        "steps": [
            {"at": 0.5, "do": "tap", "name": "PlayButton"},
            {"at": 1, "do": "stick", "direction": [1, 0]},
            {"at": 1, "do": "stick", "direction": [0, -0.5], "area": "Other"},
            {"at": 2, "do": "release"},
            {"at": 3, "do": "back"},
            {"at": 4, "do": "key", "key": "upArrow", "hold": 0.5},
            {"at": 5, "do": "gamepad", "tilt": [0.5, 0]},
            {"at": 6, "do": "gamepad", "tilt": [0, 0.25], "control": "rightStick"},
            {"at": 7, "do": "away", "seconds": 600},
            {"at": 8, "do": "purchase", "answer": "fail:declined"},
            {"at": 9, "do": "gamepad", "control": "buttonSouth"},
            {"at": 10, "do": "drag", "from": [300, 400], "to": [500.5, 400], "seconds": 0.75},
            {"at": 11, "do": "type", "name": "NameField", "text": "Wren 5"},
            {"at": 12, "do": "pick", "name": "Levels", "index": 2},
            {"at": 13, "do": "network", "reachable": false}
        ]})");
    EXPECT_EQ(play.stickArea, "TouchArea");
    EXPECT_FLOAT_EQ(play.stickRadius, 150);
    // This asserts rather than expects because the lines below index up to steps[14], which would
    // read past the end of a shorter vector.
    ASSERT_EQ(play.steps.size(), 15u);
    // Duration is the start time of the last step alone, 13 here. The time a step itself takes,
    // such as a key's hold or a drag's 0.75 s, is not added.
    EXPECT_DOUBLE_EQ(play.Duration(), 13);
    EXPECT_EQ(play.steps[0].Describe(), "step 1 (tap \"PlayButton\" at 0.5 s)");
    // This step and the one before it are both at 1 s: equal times are accepted, and only a step
    // earlier than its predecessor is refused. The area given on the step ends up in its name and
    // leaves the play's own stickArea at "TouchArea".
    EXPECT_EQ(play.steps[2].Describe(), "step 3 (stick (0, -0.5) on \"Other\" at 1 s)");
    EXPECT_EQ(play.steps[3].kind, PlayStep::Kind::Release);
    EXPECT_EQ(play.steps[4].kind, PlayStep::Kind::Back);
    EXPECT_EQ(play.steps[5].Describe(), "step 6 (key \"upArrow\" held 0.5 s at 4 s)");
    // The step gives no "control", so parsing itself fills in the default stick, and code that
    // plays the step finds a name in every case.
    EXPECT_EQ(play.steps[6].name, "leftStick");
    EXPECT_EQ(play.steps[7].Describe(), "step 8 (gamepad rightStick (0, 0.25) at 6 s)");
    EXPECT_DOUBLE_EQ(play.steps[8].away, 600);
    EXPECT_EQ(play.steps[9].Describe(), "step 10 (purchase \"fail:declined\" at 8 s)");
    EXPECT_EQ(play.steps[8].Describe(), "step 9 (away for 600 s at 7 s)");
    EXPECT_EQ(play.steps[10].Describe(), "step 11 (gamepad buttonSouth at 9 s)")
        << "a button is pressed, not tilted";
    // A drag spreads over three fields: the start is in vector, the end in to and the 0.75 s in
    // hold, the field a key step uses for its holding time.
    EXPECT_EQ(play.steps[11].Describe(), "step 12 (drag (300, 400) to (500.5, 400) in 0.75 s at 10 s)");
    EXPECT_EQ(play.steps[12].text, "Wren 5");
    EXPECT_EQ(play.steps[12].Describe(), "step 13 (type \"Wren 5\" into \"NameField\" at 11 s)");
    // PlayStep's index starts as 0, so a 2 here can only come from the text.
    EXPECT_EQ(play.steps[13].index, 2);
    EXPECT_EQ(play.steps[13].Describe(), "step 14 (pick option 2 of \"Levels\" at 12 s)");
    // The field defaults to true, so the test uses false: a parser that ignored "reachable" would
    // be caught.
    EXPECT_FALSE(play.steps[14].reachable);
    EXPECT_EQ(play.steps[14].Describe(), "step 15 (network off at 13 s)");

    // A bare list is a play with the default stick.
    PlayFile bare = PlayFile::Parse(R"([{"at": 0, "do": "back"}])");
    EXPECT_EQ(bare.stickArea, PlayFile::kDefaultStickArea);
    EXPECT_EQ(bare.steps.size(), 1u);
    // An empty list is a valid play without steps, not an error.
    EXPECT_TRUE(PlayFile::Parse("[]").steps.empty());
}

// Each case breaks one rule and expects the message to say which one, with the step's number and
// whatever of its kind and time could be read.
TEST(PlayFileTest, AMalformedPlayIsRefusedWithAnErrorNamingTheStep) {
    // The text is a std::string because one case is joined at run time from the nested brackets.
    struct Case {
        std::string text;
        const char* error;  // a part of the message
    };
    // The brackets are balanced, so the text is well-formed JSON and only its depth is wrong: 300
    // lists inside the step and the steps list go past the limit of 256.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // Several values sit just past a limit. 1e39 fits a double but not a float (about 3.4e38),
    // while 1e400 fits neither, so it is refused as a number with only its place named. 4e7 s
    // exceeds the longest time away, 365 × 24 × 3600 = 31,536,000 s. A tilt of [1, 1] has length
    // √2, about 1.41, although each part is within 1. Where "do" or "at" is missing, the step's
    // description leaves that part out.
    const Case cases[] = {
        {"[{\"at\": 1, \"do\": \"tap\"", "play file: not JSON"},
        // Deeper than any reader of outside text reads.
        {R"([{"at": 0, "do": "tap", "name": )" + deep + "}]", "nested deeper than 256 levels"},
        {"{\"steps\": 3}", "the steps are not a list"},
        {"{\"moves\": []}", "\"moves\" is not a member of a play"},
        {"{\"stick\": {\"radius\": -1}, \"steps\": []}", "stick \"radius\" is not a positive number"},
        // Numbers a float cannot hold, and one no double holds, naming where.
        {"{\"stick\": {\"radius\": 1e39}, \"steps\": []}", "stick \"radius\" is not a positive number"},
        {R"([{"at": 0, "do": "stick", "direction": [1e39, 0]}])",
         "step 1 (stick at 0 s): \"direction\" is not finite"},
        {R"([{"at": 0, "do": "gamepad", "tilt": [0, -1e39]}])", "\"tilt\" is not finite"},
        {R"([{"at": 1e400, "do": "back"}])",
         "step 1 \"at\": the number 1e400 is out of the range of numbers"},
        {"[5]", "step 1: not an object"},
        {R"([{"at": 1, "do": "back"}, {"at": 2, "do": "fly"}])",
         "step 2 (fly at 2 s): unknown kind \"fly\" (known: stick, release, tap, back, key, gamepad, away, "
         "purchase, drag, type, pick, network)"},
        {R"([{"at": 0, "do": "network"}])",
         "step 1 (network at 0 s): \"reachable\" (true or false) is missing"},
        {R"([{"at": 0, "do": "network", "reachable": 0}])", "\"reachable\" is not true or false"},
        {R"([{"at": 0, "do": "drag", "from": [0, 0], "to": [5, 5]}])",
         "step 1 (drag at 0 s): \"seconds\" (how long the finger moves) is missing"},
        {R"([{"at": 0, "do": "drag", "from": [0, 0], "to": [5, 5], "seconds": 0}])",
         "\"seconds\" is not a number of seconds above 0"},
        {R"([{"at": 0, "do": "drag", "from": [0, 0], "to": [5, 5], "seconds": 61}])",
         "\"seconds\" is longer than a drag lasts (at most 60 s)"},
        {R"([{"at": 0, "do": "drag", "from": [-1, 0], "to": [5, 5], "seconds": 1}])",
         "are screen pixels from the lower-left corner"},
        {R"([{"at": 0, "do": "drag", "to": [5, 5], "seconds": 1}])", "\"from\" is missing"},
        {R"([{"at": 0, "do": "purchase"}])", "step 1 (purchase at 0 s): \"answer\" is missing"},
        {R"([{"at": 0, "do": "type", "name": "Field"}])", "\"text\" is missing"},
        {R"([{"at": 0, "do": "type", "name": "Field", "text": ""}])", "\"text\" is not a non-empty text"},
        {R"([{"at": 0, "do": "pick", "name": "List"}])", "\"index\" (the option to pick) is missing"},
        {R"([{"at": 0, "do": "pick", "name": "List", "index": -1}])", "\"index\" is not an option's number"},
        {R"([{"at": 0, "do": "pick", "name": "List", "index": 1.5}])", "\"index\" is not an option's number"},
        {R"([{"at": 0, "do": "purchase", "answer": "refund"}])",
         "\"answer\" \"refund\" is no answer of the purchase dialog (success, cancel,"},
        {R"([{"at": 0, "do": "away"}])", "step 1 (away at 0 s): \"seconds\" (the time away) is missing"},
        {R"([{"at": 0, "do": "away", "seconds": 0}])", "\"seconds\" is not a number of seconds above 0"},
        {R"([{"at": 0, "do": "away", "seconds": "long"}])", "\"seconds\" is not a number of seconds above 0"},
        {R"([{"at": 0, "do": "away", "seconds": 4e7}])", "\"seconds\" is longer than the game may be away"},
        {R"([{"at": 1}])", "step 1 (at 1 s): \"do\" (the step's kind) is missing"},
        {R"([{"do": "back"}])", "step 1 (back): \"at\" (seconds) is missing"},
        {R"([{"at": -1, "do": "back"}])", "\"at\" is not a number of seconds from 0 up"},
        {R"([{"at": "soon", "do": "back"}])", "step 1 (back): \"at\" is not a number"},
        {R"([{"at": 2, "do": "back"}, {"at": 3, "do": "back"}, {"at": 1.5, "do": "release"}])",
         "step 3 (release at 1.5 s): its time goes backwards (the step before is at 3 s)"},
        {R"([{"at": 0, "do": "tap"}])", "step 1 (tap at 0 s): \"name\" is missing"},
        {R"([{"at": 0, "do": "tap", "name": ""}])", "\"name\" is not a non-empty text"},
        {R"([{"at": 0, "do": "tap", "name": "A", "x": 1}])", "\"x\" is not a member of a tap step"},
        {R"([{"at": 0, "do": "stick", "direction": [1]}])", "\"direction\" is not a pair of numbers"},
        {R"([{"at": 0, "do": "stick"}])", "\"direction\" is missing"},
        {R"([{"at": 0, "do": "gamepad", "tilt": [1, 1]}])", "\"tilt\" is longer than 1"},
        {R"([{"at": 0, "do": "gamepad", "tilt": [0, 1], "control": "<Gamepad>/x"}])",
         "\"control\" is not a gamepad control name"},
        {R"([{"at": 0, "do": "gamepad", "tilt": [0, 1], "control": "buttonSouth"}])",
         "\"tilt\" given for the button \"buttonSouth\""},
        {R"([{"at": 0, "do": "gamepad", "control": "leftStick"}])", "\"tilt\" is missing"},
        {R"([{"at": 0, "do": "key", "key": "<Keyboard>/a"}])", "\"key\" is not a key name"},
        {R"([{"at": 0, "do": "key", "key": "a", "hold": -2}])", "\"hold\" is not a number of seconds"},
        {R"({"until": "later", "steps": []})", "\"until\" is not a number of seconds"},
        {R"({"until": 2, "steps": [{"at": 3, "do": "back"}]})",
         "\"until\" (2 s) is before the last step at 3 s"},
    };
    for (const Case& c : cases) {
        // Adds the play's text to any failure reported in this round, since the cases share the
        // same checks.
        SCOPED_TRACE(c.text);
        try {
            PlayFile::Parse(c.text);
            // Reached only when Parse returns. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const PlayFileError& e) {
            // Only a fragment has to match, so the rest of the wording is free to change. An
            // exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(PlayFileTest, UntilSetsHowLongThePlayRunsAfterItsLastStep) {
    // Without "until" the optional stays empty instead of taking the last step's time, so a caller
    // can tell that none was given.
    EXPECT_FALSE(PlayFile::Parse(R"({"steps": [{"at": 3, "do": "back"}]})").until.has_value());
    PlayFile play = PlayFile::Parse(R"({"until": 12.5, "steps": [{"at": 3, "do": "back"}]})");
    ASSERT_TRUE(play.until.has_value());
    EXPECT_DOUBLE_EQ(*play.until, 12.5);
    // "until" does not change Duration, which still gives the last step's time: 3, not 12.5.
    EXPECT_DOUBLE_EQ(play.Duration(), 3);
}

TEST(PlayFileTest, StartSaysWhatThePlayBeginsWith) {
    // A bare list has no place for "start", so it gives Any, as does an object that leaves the
    // member out.
    EXPECT_EQ(PlayFile::Parse("[]").start, PlayFile::Start::Any);
    EXPECT_EQ(PlayFile::Parse(R"({"steps": []})").start, PlayFile::Start::Any);
    EXPECT_EQ(PlayFile::Parse(R"({"start": "new", "steps": []})").start, PlayFile::Start::New);
    EXPECT_EQ(PlayFile::Parse(R"({"start": "continue", "steps": []})").start, PlayFile::Start::Continue);
    EXPECT_THROW(PlayFile::Parse(R"({"start": true, "steps": []})"), PlayFileError);
}

TEST(PlayFileTest, ClockSetsTheStartOfANewSavesPlay) {
    EXPECT_FALSE(PlayFile::Parse(R"({"start": "new", "steps": []})").clockTicks);
    // An empty optional is unequal to any number, so this one comparison checks both that the
    // clock is set and that its ticks are right.
    EXPECT_EQ(PlayFile::Parse(R"({"start": "new", "clock": "2026-12-21T10:00:00Z", "steps": []})").clockTicks,
              DateTime(2026, 12, 21, 10, 0, 0, 0, DateTimeKind::Utc).Ticks());
    // The refusals in turn: a time without the closing Z, a well-formed time whose date is too
    // early, a number in place of a text, and a clock without "start": "new".
    for (const char* bad : {R"({"start": "new", "clock": "2026-12-21T10:00:00", "steps": []})",
                            R"({"start": "new", "clock": "1999-12-31T23:00:00Z", "steps": []})",
                            R"({"start": "new", "clock": 7, "steps": []})",
                            R"({"clock": "2026-12-21T10:00:00Z", "steps": []})"})
        EXPECT_THROW(PlayFile::Parse(bad), PlayFileError) << bad;
}

TEST(PlayFileTest, LevelNamesTheLevelThePlayStartsIn) {
    // The empty level stands for the save's own, which is why an empty name in the text is refused
    // below instead of being taken as a level.
    EXPECT_EQ(PlayFile::Parse(R"({"steps": []})").level, "");
    EXPECT_EQ(PlayFile::Parse(R"({"level": "Arena_First_1", "steps": []})").level, "Arena_First_1");
    // Exactly 200 characters are still accepted; the last bad value below adds one more and is
    // refused.
    const std::string longest(PlayFile::kLongestLevelName, 'a');
    EXPECT_EQ(PlayFile::Parse(R"({"level": ")" + longest + R"(", "steps": []})").level, longest);
    // Each entry is a raw JSON value with its own quotes, so that 7, null and a list can be tried
    // too. In the raw string the \n stays a JSON escape, so the text is valid JSON and the name it
    // decodes to holds a control character.
    for (const std::string& bad : std::vector<std::string>{R"("")", "7", "null", R"(["Level"])",
                                                           R"("Line\nbreak")", "\"" + longest + "a\""}) {
        try {
            PlayFile::Parse(R"({"level": )" + bad + R"(, "steps": []})");
            ADD_FAILURE() << bad << " was taken";
        } catch (const PlayFileError& error) {
            // All the bad values share one message, whether the type, the length or a character is
            // wrong.
            EXPECT_NE(std::string(error.what()).find("\"level\" is not the name of a level"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(PlayFileTest, WatchNamesTheWatchersThatReportInDetail) {
    EXPECT_FALSE(PlayFile::Parse(R"({"steps": []})").Watches("hud"));
    EXPECT_TRUE(PlayFile::Parse(R"({"watch": ["hud"], "steps": []})").Watches("hud"));
    // A bare text, a name outside kWatchNames, a list of a non-text and an object: the names must
    // come in a list even when there is just one.
    for (const char* bad : {R"("hud")", R"(["everything"])", "[7]", "{}"}) {
        try {
            PlayFile::Parse(std::string(R"({"watch": )") + bad + R"(, "steps": []})");
            ADD_FAILURE() << bad << " was taken";
        } catch (const PlayFileError& error) {
            EXPECT_NE(std::string(error.what()).find("\"watch\" is not a list of watchers"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(PlayFileTest, SafeAreaNamesTheSidesTheDeviceKeeps) {
    EXPECT_FALSE(PlayFile::Parse(R"({"steps": []})").safeInsets);
    // "left" is given as 0 and "right" is left out; both must read as 0, so an explicit zero is no
    // error.
    const PlayFile notch =
        PlayFile::Parse(R"({"safeArea": {"top": 90, "left": 0, "bottom": 40}, "steps": []})");
    ASSERT_TRUE(notch.safeInsets);
    EXPECT_EQ(notch.safeInsets->top, 90);
    EXPECT_EQ(notch.safeInsets->bottom, 40);
    EXPECT_EQ(notch.safeInsets->left, 0);
    EXPECT_EQ(notch.safeInsets->right, 0);
    struct Case {
        const char* value;
        const char* message;
    };
    // The limits are tested one step outside: -1 is below 0 and 401 is above kLargestSafeInset
    // (400). A fraction such as 2.5 is refused, not rounded. Each entry spells out Case because
    // the loop cannot deduce an element type from bare braces.
    for (const Case& bad : {Case{"90", "\"safeArea\" is not an object of the sides"},
                            Case{R"({"middle": 3})", "\"safeArea\" has \"middle\", not one of the sides"},
                            Case{R"({"top": -1})", "\"safeArea\" \"top\" is not a whole number of pixels"},
                            Case{R"({"top": 401})", "\"safeArea\" \"top\" is not a whole number of pixels"},
                            Case{R"({"left": 2.5})", "\"safeArea\" \"left\" is not a whole number of pixels"},
                            Case{R"({"right": "wide"})", "\"safeArea\" \"right\" is not a whole number"}}) {
        try {
            PlayFile::Parse(std::string(R"({"safeArea": )") + bad.value + R"(, "steps": []})");
            ADD_FAILURE() << bad.value << " was taken";
        } catch (const PlayFileError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
        }
    }
}

TEST(PlayFileTest, ScreenGivesTheDevicesSizeInPixels) {
    EXPECT_FALSE(PlayFile::Parse(R"({"steps": []})").screen);
    // The height comes first to show that the sides are matched by name, not by position.
    const PlayFile tall = PlayFile::Parse(R"({"screen": {"height": 2400, "width": 1080}, "steps": []})");
    ASSERT_TRUE(tall.screen);
    EXPECT_EQ(tall.screen->width, 1080);
    EXPECT_EQ(tall.screen->height, 2400);
    struct Case {
        const char* value;
        const char* message;
    };
    // Unlike the safe area, a screen needs both sides and nothing else. The "depth" case has two
    // members but no height, so counting members would not be enough to refuse it. 319 and 4097
    // lie one pixel outside the range of 320 to 4096.
    for (const Case& bad :
         {Case{"[1080, 2400]", "\"screen\" is not an object of the sides"},
          Case{R"({"width": 1080})", "\"screen\" is not an object of the sides"},
          Case{R"({"width": 1080, "depth": 3})", "\"screen\" is not an object of the sides"},
          Case{R"({"width": 1080, "height": 2400, "dpi": 3})", "\"screen\" is not an object of the sides"},
          Case{R"({"width": 319, "height": 2400})", "\"screen\" \"width\" is not a whole number of pixels"},
          Case{R"({"width": 1080, "height": 4097})", "\"screen\" \"height\" is not a whole number"},
          Case{R"({"width": 1080.5, "height": 2400})", "\"screen\" \"width\" is not a whole number"}}) {
        try {
            PlayFile::Parse(std::string(R"({"screen": )") + bad.value + R"(, "steps": []})");
            ADD_FAILURE() << bad.value << " was taken";
        } catch (const PlayFileError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
        }
    }
}

// A long name is cut at a character's start, so the message stays valid UTF-8.
TEST(PlayFileTest, AQuotedNameIsCutToItsFirstCharacters) {
    EXPECT_EQ(QuotedName("Play"), "\"Play\"");
    // A name of exactly kQuotedChars is quoted whole, without the "…".
    const std::string exact(PlayFile::kQuotedChars, 'x');
    EXPECT_EQ(QuotedName(exact), "\"" + exact + "\"");
    // Each é takes two bytes, so the name is 39 + 4 = 43 bytes long. A cut after 40 bytes would
    // split the first é and leave half a character, so the cut moves back to 39. The limit
    // therefore counts bytes: counted in characters, the first é would still have fitted.
    const std::string accents = std::string(PlayFile::kQuotedChars - 1, 'x') + "\xC3\xA9\xC3\xA9";
    EXPECT_EQ(QuotedName(accents), "\"" + std::string(PlayFile::kQuotedChars - 1, 'x') + "…\"");
}

// Only a regular file is read: a FIFO no one writes to is refused at once instead of holding the game,
// and a device without end is refused unread.
TEST(PlayFileTest, WhatIsNotARegularFileIsAPlayFileErrorNamingIt) {
    testing::TempDir dir;
    // Without the FIFO its case would meet a missing path and a different message, so the test
    // stops here if it cannot be made. Mode 0600 lets the owner read it, so the refusal must come
    // from the file's type.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    // The messages are full std::string values because the temporary folder's path, known only at
    // run time, is part of them.
    struct Case {
        std::filesystem::path path;
        std::string message;
    } const cases[] = {
        {"/nonexistent/play.json", "cannot read '/nonexistent/play.json': No such file or directory"},
        {dir / "fifo", "cannot read '" + (dir / "fifo").string() + "': it is a FIFO, not a regular file"},
        {"/dev/zero", "cannot read '/dev/zero': it is a device, not a regular file"},
        {dir / "folder", "cannot read '" + (dir / "folder").string() + "': it is a folder"},
    };
    for (const Case& c : cases) {
        try {
            PlayFile::Load(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const PlayFileError& e) {
            // Here the whole message is compared, including the "play file: " that Load's errors
            // share with those of Parse.
            EXPECT_EQ(std::string(e.what()), "play file: " + c.message);
        }
    }
    // A link to a play file is read as the file.
    std::ofstream(dir / "play.json") << R"([{"at": 1, "do": "back"}])";
    // The unnamed stream above is destroyed at the end of its statement, which flushes and closes
    // the file, so its text is complete before Load opens it through the link.
    std::filesystem::create_symlink(dir / "play.json", dir / "link.json");
    // The check for a regular file must look at the link's target; judged by the link itself, this
    // play would be refused.
    EXPECT_EQ(PlayFile::Load(dir / "link.json").steps.size(), 1u);
}

}  // namespace
}  // namespace wf
