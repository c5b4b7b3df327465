/*
 * Exercises the content catalogue and the content bundle against files written to temporary
 * folders and against JSON text built in place. The catalogue tests build a folder, read its
 * catalogue back and follow a key from entry to bundle to dependency, or feed in malformed input
 * and look for a fragment of the refusal. One of them compares the committed catalogue with a
 * fresh build. The bundle tests work on a two-stage reader: Parse scans the text for the span of
 * each entry, and the Find methods parse an entry when it is asked for. Their inputs place quotes,
 * backslashes and brackets where a wrong scan would lose or merge entries.
 */
#include "engine/content/ContentCatalog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "engine/content/ContentTestServer.h"
#include "engine/content/Sha256.h"
#include "engine/system/Files.h"

namespace wf {
namespace {

using nlohmann::json;
using testing::SceneDoc;
using testing::TempDir;
using testing::TemplateDoc;
using testing::WriteFile;

// Why the content bundle's text is refused; empty when it is read.
std::string BundleRefusal(const std::string& text) {
    // Only a ContentException becomes text; any other exception leaves the helper and fails the
    // calling test. Callers search the answer for a fragment, so a bundle that is read by mistake
    // shows up as a fragment missing from an empty string.
    try {
        ContentBundle::Parse(text, "bundles/b.json");
    } catch (const ContentException& e) {
        return e.what();
    }
    return {};
}

// Goes the whole way from two bundle documents through the written catalogue file to key lookups,
// so writer and reader are held to the same format.
TEST(ContentCatalogTest, BuildListsBundlesWithSizesDigestsAndEntries) {
    TempDir dir;
    // In these brace lists a list made up of pairs that start with a string becomes a JSON object
    // and other lists become arrays. So "labels" is an object with the key "Level", while
    // {"shared"} and {"island", "start"} are arrays.
    json level = {{"group", "Levels"},
                  {"dependencies", {"shared"}},
                  {"labels", {{"Level", {"island", "start"}}}},
                  {"scenes", {SceneDoc("Level", {"Ground"})}}};
    json shared = {{"templates", {TemplateDoc("Tree", "Tree")}}, {"data", {{"Tuning", {{"speed", 3}}}}}};
    testing::WriteContentFolder(dir.Path(), {{"level", level}, {"shared", shared}});

    // The raw text is kept because the catalogue's hash is taken over the file's exact bytes;
    // hashing a reformatted copy would give another digest.
    auto text = testing::ReadFile(dir / ContentCatalog::kFileName);
    auto catalog = ContentCatalog::Parse(text, "test");
    EXPECT_EQ(catalog.CatalogId(), "Wrenfall");
    EXPECT_EQ(catalog.Hash(), Sha256::Hex(text));
    ASSERT_EQ(catalog.Bundles().size(), 2u);
    auto& first = catalog.Bundles()[0];
    auto bytes = testing::ReadFile(dir / "bundles" / "level.json");
    EXPECT_EQ(first.name, "level");
    EXPECT_EQ(first.file, "bundles/level.json");
    EXPECT_EQ(first.size, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(first.sha256, Sha256::Hex(bytes));
    EXPECT_EQ(first.dependencies, std::vector<std::string>{"shared"});

    // One scene, one template and one data value make three entries. The two labels are no entries
    // of their own, although they resolve like keys.
    ASSERT_EQ(catalog.Entries().size(), 3u);
    auto* scene = catalog.Resolve("Level").at(0);
    EXPECT_EQ(scene->kind, ContentKind::Scene);
    EXPECT_EQ(scene->group, "Levels");
    EXPECT_EQ(scene->labels, (std::vector<std::string>{"island", "start"}));
    EXPECT_EQ(catalog.Resolve("Tree").at(0)->kind, ContentKind::Template);
    EXPECT_EQ(catalog.Resolve("Tuning").at(0)->kind, ContentKind::Data);
    // A label resolves to every entry that carries it; the entry's bundle pulls its dependency in.
    EXPECT_EQ(catalog.Resolve("island").size(), 1u);
    // An unknown key gives an empty answer, not an exception. The lookups above use at(0), which
    // throws on an empty answer and so fails the test instead of reading past the end.
    EXPECT_TRUE(catalog.Resolve("nothing").empty());
    // Level lies in the bundle "level", which depends on "shared", so one entry needs two bundles.
    // The order is part of what is tested: the entry's own bundle comes first, then its
    // dependency.
    auto needed = catalog.BundlesFor(catalog.Resolve("Level"));
    ASSERT_EQ(needed.size(), 2u);
    EXPECT_EQ(needed[0]->name, "level");
    EXPECT_EQ(needed[1]->name, "shared");
    // Entry keys and labels share one list, in byte order, which is why the capitalised keys come
    // before "island" and "start".
    EXPECT_EQ(catalog.Keys(), (std::vector<std::string>{"Level", "Tree", "Tuning", "island", "start"}));
}

TEST(ContentCatalogTest, BuildRefusesMalformedBundles) {
    // The map goes from a bundle's name without extension to its text, and message is a fragment
    // that the refusal must contain.
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* message;
    };
    // The case with a key in two bundles uses a scene and a template both called X: a key must be
    // unique across kinds, not just within one. The refusal names 'a' as the bundle that had the
    // key first.
    const Case cases[] = {
        {"not JSON", {{"a", "{"}}, "Content bundle 'bundles/a.json': not valid JSON"},
        {"not an object", {{"a", "[]"}}, "Content bundle 'bundles/a.json': the bundle is not a JSON object"},
        {"key in two bundles",
         {{"a", R"({"scenes":[{"name":"X"}]})"}, {"b", R"({"templates":[{"name":"X","root":{}}]})"}},
         "the key 'X' is also in bundle 'a'"},
        {"unknown dependency",
         {{"a", R"({"dependencies":["zz"],"scenes":[{"name":"X"}]})"}},
         "unknown bundle 'zz'"},
        {"labels of a missing key",
         {{"a", R"({"labels":{"Y":["l"]},"scenes":[{"name":"X"}]})"}},
         "labels are given for 'Y'"},
        {"scene without a name", {{"a", R"({"scenes":[{"objects":[]}]})"}}, "a Scene has no name"},
    };
    // Each case gets its own folder, since a bundle left over from the case before would be built
    // into the next catalogue.
    for (auto& c : cases) {
        TempDir dir;
        for (auto& [name, text] : c.files) WriteFile(dir / "bundles" / (name + ".json"), text);
        try {
            ContentCatalog::Build(dir.Path());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ContentException& e) {
            // The case's label and the full text are printed on a mismatch, because the loop would
            // otherwise not tell which input failed.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(ContentCatalogTest, ParseRefusesCataloguesThatCouldMisleadTheLoader) {
    // A digest of the right length and alphabet, so that a case with a bad path or a bad bundle
    // name cannot be refused for its digest instead.
    auto digest = std::string(64, 'a');
    // Builds a catalogue of one bundle "b" and one scene "K". The three arguments are the parts
    // under test: the bundle's file, its digest and the bundle that the entry claims to be in.
    auto catalog = [&](const std::string& file, const std::string& sha, const std::string& entryBundle) {
        return json{{"catalogId", "c"},
                    {"bundles", {{{"name", "b"}, {"file", file}, {"size", 1}, {"sha256", sha}}}},
                    {"entries", {{{"key", "K"}, {"kind", "Scene"}, {"bundle", entryBundle}}}}}
            .dump();
    };
    struct Case {
        std::string text;
        const char* message;
    };
    // The last two cases are about the reader's limits. 1e400 is beyond the range of a double and
    // counts as invalid JSON, and 10000 nested arrays must end in a refusal at 256 levels instead
    // of deep recursion.
    const Case cases[] = {
        {catalog("../outside.json", digest, "b"), "not a plain path"},
        {catalog("/etc/passwd", digest, "b"), "not a plain path"},
        {catalog("http://elsewhere/x", digest, "b"), "not a plain path"},
        {catalog("bundles/b.json", "../../x", "b"), "not 64 lowercase hexadecimal digits"},
        {catalog("bundles/b.json", digest, "missing"), "unknown bundle 'missing'"},
        {R"({"bundles":[]})", "no \"catalogId\""},
        {"[1,2]", "not a JSON object"},
        {R"({"catalogId": "c", "bundles": [{"size": 1e400}]})", "not valid JSON"},
        {R"({"catalogId": "c", "bundles": )" + std::string(10000, '[') + std::string(10000, ']') + "}",
         "nested deeper than 256 levels"},
    };
    // Each refusal must also name the source that was passed to Parse, here 'remote', so that a
    // log tells which catalogue was bad.
    for (auto& c : cases) {
        try {
            ContentCatalog::Parse(c.text, "remote");
            ADD_FAILURE() << c.text << ": no error";
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'remote'"), std::string::npos) << e.what();
        }
    }
    // The counterpart of the cases above: the same builder with three good values is accepted, so
    // the refusals come from the changed argument and not from the builder's document.
    EXPECT_NO_THROW(ContentCatalog::Parse(catalog("bundles/b.json", digest, "b"), "remote"));
}

// The committed catalogue of the game's content folder must describe its bundles as they are.
TEST(ContentCatalogTest, CommittedCatalogueMatchesTheContentFolder) {
    auto folder = testing::DataRoot() / "content";
    // Stops the test here when the file is missing, as the comparison below would say nothing
    // useful without it.
    ASSERT_TRUE(Files::Exists(folder / ContentCatalog::kFileName)) << folder << " has no catalogue";
    // Build reads the bundles afresh and Format turns the result into text. Comparing text means
    // that a difference in layout alone also makes the test fail.
    auto expected = ContentCatalog::Format(ContentCatalog::Build(folder));
    auto committed = testing::ReadFile(folder / ContentCatalog::kFileName);
    EXPECT_EQ(committed, expected)
        << (folder / ContentCatalog::kFileName).string()
        << " is out of date with its bundles: run `cmake --build <build-folder> --target content_catalog`.";
    // Being equal to the built text does not prove that it can be read, so the committed text also
    // goes through the refusals of Parse.
    EXPECT_NO_THROW(ContentCatalog::Parse(committed, "committed"));
}

TEST(ContentBundleTest, EntriesAreFoundByTheirIndexAndParsedOnlyWhenAskedFor) {
    // The text holds one trap per rule: two scenes called Shop, a nested "name" inside the first,
    // an escaped name, a scene without a name, a bare 7 in the list, a template whose name follows
    // a string with brackets, and a repeated data key. None of them makes Parse refuse the bundle.
    const std::string text = R"({"group": "Screens", "labels": {"A": ["x"]},
        "scenes": [{"name": "Shop", "root": [{"name": "Inner"}]}, {"name": "Sh\"op\u0021", "n": 2},
                   {"name": "Shop", "n": 3}, {"root": []}, 7],
        "templates": [{"n": [1, "]}"], "name": "Row"}],
        "data": {"Prices": {"gold": 5}, "Prices": {"gold": 6}, "Text": "a,b]"}})";
    const ContentBundle bundle = ContentBundle::Parse(text, "bundles/screens.json");
    EXPECT_EQ(bundle.ParsedEntries(), 0u) << "reading the bundle builds no entry";

    // Had the nested name been taken for the entry's own, Shop would not be found. Had the later
    // Shop been chosen, at("root") would throw, because that one holds only "n".
    const json* shop = bundle.FindScene("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->at("root").at(0).at("name"), "Inner") << "the first entry of a name, whole";
    EXPECT_EQ(bundle.ParsedEntries(), 1u);
    // Equal pointers show that the parsed entry is kept in the bundle, and the unchanged count
    // below shows that no second parse took place.
    EXPECT_EQ(bundle.FindScene("Shop"), shop) << "asked again, the same parsed entry";
    EXPECT_EQ(bundle.ParsedEntries(), 1u);
    ASSERT_NE(bundle.FindScene("Sh\"op!"), nullptr) << "an escaped name";
    EXPECT_EQ(bundle.FindScene("Sh\"op!")->at("n"), 2);
    ASSERT_NE(bundle.FindTemplate("Row"), nullptr) << "a name after other members";
    EXPECT_EQ(bundle.FindTemplate("Row")->at("n").at(1), "]}");
    // Repeated names differ by kind: among scenes the first one wins, in the data object the last
    // one does, so gold is 6 and not 5.
    EXPECT_EQ(bundle.FindData("Prices")->at("gold"), 6) << "the last value of a key, as a parsed object";
    EXPECT_EQ(*bundle.FindData("Text"), "a,b]");
    // The three kinds are looked up apart from each other, and a member of the bundle itself such
    // as "group" is not an entry. A miss gives null, not an exception.
    EXPECT_EQ(bundle.FindScene("Row"), nullptr);
    EXPECT_EQ(bundle.FindTemplate("Shop"), nullptr);
    EXPECT_EQ(bundle.FindData("Shop"), nullptr);
    EXPECT_EQ(bundle.FindScene("group"), nullptr);
}

// Entries are found however far apart their quotes and brackets lie: long runs between them (read many
// bytes at a time) with each mark at every offset of such a run, and an escaped NUL inside a value.
TEST(ContentBundleTest, EntriesAreFoundWhereverTheirMarksFallInTheText) {
    std::string text = R"({"data": {)";
    for (int gap = 0; gap < 40; ++gap) {
        const std::string pad(static_cast<std::size_t>(gap), ' ');
        const std::string word(static_cast<std::size_t>(gap), 'w');
        // With a gap of 2 the piece reads "K2":  {  "s":  [  "ww]}"  ,  {  }  ]  }  , and so has
        // two spaces between its marks. The ]} inside the string must not close anything.
        text += "\"K" + std::to_string(gap) + "\":" + pad + "{" + pad + "\"s\":" + pad + "[" + pad + "\"" +
                word + "]}\"" + pad + "," + pad + "{" + pad + "}" + pad + "]" + pad + "}" + pad + ",";
    }
    // Each piece above ends in a comma, so this last entry is needed to make the object valid
    // JSON.
    text += "\"Last\": [1, \"a\\u0000b\"]}}";
    const ContentBundle bundle = ContentBundle::Parse(text, "bundles/b.json");
    for (int gap = 0; gap < 40; ++gap) {
        const json* entry = bundle.FindData("K" + std::to_string(gap));
        ASSERT_NE(entry, nullptr) << gap;
        EXPECT_EQ(entry->at("s").at(0), std::string(static_cast<std::size_t>(gap), 'w') + "]}") << gap;
        EXPECT_EQ(entry->at("s").at(1), json::object()) << gap;
    }
    ASSERT_NE(bundle.FindData("Last"), nullptr);
    // The length 3 is given because a string built from the bare literal would stop at the NUL and
    // hold just "a".
    EXPECT_EQ(bundle.FindData("Last")->at(1), std::string("a\0b", 3));
    // A bracket that does not close is found as far from the last one as it lies.
    for (int gap : {3, 17, 33}) {
        // With a gap of 3 the text is {"data": {"A": [   }}} where the open array meets a closing
        // brace.
        const std::string broken =
            R"({"data": {"A": [)" + std::string(static_cast<std::size_t>(gap), ' ') + "}}}";
        const std::string refusal = BundleRefusal(broken);
        EXPECT_NE(refusal.find("brackets do not match"), std::string::npos) << gap << ": " << refusal;
    }
}

// A string ends at the first quote after an even run of backslashes: escaped quotes and backslashes
// before a quote, inside entries and in their keys, leave the entries' spans whole.
TEST(ContentBundleTest, BackslashesBeforeAQuoteDecideWhereAStringEnds) {
    struct Case {
        std::string value;     // the JSON text of the entry's value
        std::string expected;  // what the entry's "s" reads
    };
    // In the first case two backslashes stand before the quote, an even run, so the quote ends the
    // string and the value is a single backslash after the a. In the third case one backslash
    // makes the quote part of the value, and the ]} after it is text.
    const Case cases[] = {
        {R"({"s": "a\\"})", "a\\"},     {R"({"s": "a\\\\"})", "a\\\\"},        {R"({"s": "\"]}"})", "\"]}"},
        {R"({"s": "\\\"{"})", "\\\"{"}, {R"({"s": "[\\", "t": "\""})", "[\\"}, {R"({"s": "\u005c"})", "\\"},
    };
    for (const Case& c : cases) {
        // The entries after E are there to catch a wrong end: if E's string were cut short or ran
        // on, the key F"] or the entry After would be lost.
        const std::string text = R"({"data": {"E": )" + c.value + R"(, "F\"]": 1, "After": [2]}})";
        const ContentBundle bundle = ContentBundle::Parse(text, "bundles/b.json");
        const json* entry = bundle.FindData("E");
        ASSERT_NE(entry, nullptr) << c.value;
        EXPECT_EQ(entry->at("s"), c.expected) << c.value;
        ASSERT_NE(bundle.FindData("F\"]"), nullptr) << c.value << ": an escaped quote in a key";
        ASSERT_NE(bundle.FindData("After"), nullptr) << c.value;
        EXPECT_EQ(bundle.FindData("After")->at(0), 2) << c.value;
    }
    // An odd run before the last quote escapes it: the string runs on to the end.
    for (const std::string& text :
         {std::string(R"({"data": {"A": "x\"}})"), std::string(R"({"data": {"A": ["\\\"]}})")}) {
        // In the first text one backslash escapes the last quote, in the second three do, so
        // neither string is ever closed.
        const std::string refusal = BundleRefusal(text);
        EXPECT_NE(refusal.find("does not end"), std::string::npos) << text << ": " << refusal;
    }
}

// The scan reads many bytes a step: runs of backslashes (escaping a quote or not), the quotes after them
// and brackets inside strings give the same entries wherever they fall against a step's end, including a
// run or a string that crosses it.
TEST(ContentBundleTest, EscapesAndBracketsInsideStringsAtEveryOffset) {
    // Moving the marks one byte at a time over 140 offsets puts them at each position of a step,
    // for any step length up to that.
    for (int offset = 0; offset < 140; ++offset) {
        for (int pairs = 0; pairs <= 3; ++pairs) {
            const std::string even(static_cast<std::size_t>(2 * pairs), '\\');
            // An even run then an escaped quote and brackets, inside the string; an even run ends it.
            const std::string value = "{\"s\": \"" + std::string(static_cast<std::size_t>(offset), 'x') +
                                      even + "\\\"]}[{" + even + "\", \"t\": [[\"}\"], {\"u\": \"" + even +
                                      "\"}], \"v\": \"" + even + "\\\\\"}";
            const std::string text = R"({"data": {"E": )" + value + R"(, "After": [2]}})";
            const ContentBundle bundle = ContentBundle::Parse(text, "bundles/b.json");
            const json* entry = bundle.FindData("E");
            ASSERT_NE(entry, nullptr) << offset << " " << pairs;
            // The expected value comes from parsing the same text on its own, so the span found by
            // the scan must match it exactly, not just in one member.
            EXPECT_EQ(*entry, json::parse(value)) << offset << " " << pairs;
            ASSERT_NE(bundle.FindData("After"), nullptr) << offset << " " << pairs;
            EXPECT_EQ(bundle.FindData("After")->at(0), 2) << offset << " " << pairs;
        }
        // A quote escaped by an odd run leaves the string open: the bundle is refused, not misread.
        const std::string broken = R"({"data": {"E": [")" +
                                   std::string(static_cast<std::size_t>(offset), 'x') +
                                   "\\\\\\\"]}, \"After\": [2]}}";
        // Three backslashes keep the quote inside the string. The quote that should open After
        // closes it instead, and the next quote opens a string that runs to the end of the text.
        const std::string refusal = BundleRefusal(broken);
        EXPECT_NE(refusal.find("does not end"), std::string::npos) << offset << ": " << refusal;
    }
}

TEST(ContentBundleTest, ABrokenBundleIsRefusedAtOnceAndABrokenEntryWhenAskedFor) {
    struct Case {
        std::string text, message;
    };
    // These faults lie in the bundle's outer structure or in its brackets and strings, which the
    // scan has to follow to find the entries. That is why they are reported by Parse itself.
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {"", "not a JSON object"},
        {R"({"scenes": [{"name": "A"})", "not valid JSON"},
        {R"({"scenes": [{"name": "A"}]]})", "not valid JSON"},
        {R"({"data": {"A": "open)", "a string does not end"},
        {R"({"data": {"A": [1, 2}}})", "brackets do not match"},
        {R"({"data": {"A": }})", "a value expected"},
        {R"({"data": {}} {})", "text after the bundle's object"},
        {R"({"data" {}})", "':' expected"},
    };
    for (const Case& c : cases) {
        const std::string refusal = BundleRefusal(c.text);
        EXPECT_NE(refusal.find(c.message), std::string::npos) << c.text << ": " << refusal;
        EXPECT_NE(refusal.find("'bundles/b.json'"), std::string::npos) << refusal;
    }
    // Both bad entries have matching brackets and closed strings, so the scan accepts them. The
    // misspelt literal in Bad and the 300 nested arrays in Deep come to light when the entry
    // itself is parsed.
    const ContentBundle bundle =
        ContentBundle::Parse(R"({"scenes": [{"name": "Bad", "n": tru}], "data": {"Deep": )" +
                                 std::string(300, '[') + std::string(300, ']') + R"(, "Good": 1}})",
                             "bundles/b.json");
    EXPECT_EQ(*bundle.FindData("Good"), 1) << "a broken entry spoils only itself";
    for (const char* key : {"Bad", "Deep"}) {
        try {
            // Bad is a scene and Deep a data value. Asking for the wrong kind would return null
            // without parsing anything, and no error would be raised.
            if (std::string(key) == "Bad")
                bundle.FindScene(key);
            else
                bundle.FindData(key);
            ADD_FAILURE() << key << ": no error";
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find("Content bundle 'bundles/b.json': not valid JSON"),
                      std::string::npos)
                << e.what();
        }
    }
}

// The check given to a read (the digest) sees the whole text and must pass before a bundle comes back;
// for a small text and a large one alike the check's refusal wins over a scan that fails.
TEST(ContentBundleTest, ACheckedReadReturnsOnlyAfterTheCheckPassed) {
    // A type of the test's own, not a ContentException, so the read has to let through whatever
    // exception its check throws.
    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    const std::string padding(400 * 1024, 'x');
    struct Case {
        const char* what;
        std::string text;
        bool pass;
        const char* error;  // what the read throws ("" for none)
    };
    // The two large texts differ only in the value of Good, which comes after 400 KiB of padding,
    // so a scan meets the fault only near the end.
    const std::string good = R"({"data": {"Pad": ")" + padding + R"(", "Good": 1}})";
    const std::string broken = R"({"data": {"Pad": ")" + padding + R"(", "Good": }})";
    const Case cases[] = {
        {"small, passed", R"({"data": {"Good": 1}})", true, ""},
        {"small, refused", R"({"data": {"Good": 1}})", false, "refused"},
        {"small, refused and broken", R"({"data": {"Good": }})", false, "refused"},
        {"large, passed", good, true, ""},
        {"large, refused", good, false, "refused"},
        {"large, refused and broken", broken, false, "refused"},
        {"large, passed but broken", broken, true, "a value expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string seen;
        // The text is copied before the refusal is thrown, so that the comparison after the read
        // also works for refused cases.
        const auto check = [&](std::string_view text) {
            seen = std::string(text);
            if (!c.pass) throw Refused("refused");
        };
        try {
            // The read gets a copy, because c.text is still needed below to compare with what the
            // check saw.
            const ContentBundle bundle = ContentBundle::Parse(std::string(c.text), "bundles/b.json", check);
            EXPECT_STREQ(c.error, "") << "no error";
            ASSERT_NE(bundle.FindData("Good"), nullptr);
            EXPECT_EQ(*bundle.FindData("Good"), 1);
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // Searching for an empty fragment always succeeds, so an exception in a case that
            // expects none would slip past the line above. This line catches it.
            EXPECT_NE(std::string(c.error), "") << e.what();
        }
        // Holds for the broken texts as well: the check must see all the bytes even when the scan
        // fails.
        EXPECT_EQ(seen, c.text) << "the check reads the whole text";
    }
}

}  // namespace
}  // namespace wf
