/*
 * Checks the palette's bounds rules alone, then the whole path from a scheme file through a scene
 * template to painted images. The fixture writes small scheme files into a temporary directory and
 * makes it the resource root. The cache inside Load outlives a test, so a scheme name loaded once
 * keeps its first contents for the rest of the process.
 */
#include "app/lark/ColorScheme.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/lark/ColorSchemeComponent.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/UITestSupport.h"

namespace wf::lark {
namespace {

const Color kWhite(1, 1, 1, 1);

TEST(ColorSchemeTest, ColoursOutsideTheListAreWhiteAndCannotBeSet) {
    ColorScheme fresh;
    EXPECT_EQ(fresh.Length(), 1) << "a new scheme holds white";
    ColorScheme scheme({Color::red, Color::green});
    EXPECT_EQ(scheme[1], Color::green);
    EXPECT_EQ(scheme.Item(-1), kWhite);
    EXPECT_EQ(scheme.Item(scheme.Length()), kWhite);
    // Index 2 is one past the end of two colours: the call is ignored and does not grow the list.
    scheme.SetColor(2, Color::blue);
    EXPECT_EQ(scheme.Length(), 2);
    EXPECT_EQ(scheme.Item(2), kWhite);
    scheme.SetColor(0, Color::blue);
    EXPECT_EQ(scheme[0], Color::blue);
}

class ColorSchemeComponentTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        testing::WriteFile(
            _dir / "Schemes/Rarity.json",
            R"({"_colors": [{"r": 1, "g": 0, "b": 0, "a": 1}, {"r": 0, "g": 0, "b": 1, "a": 1}]})");
        // Valid JSON with a number where the list belongs, so this load fails on content rather
        // than on a missing file.
        testing::WriteFile(_dir / "Schemes/Broken.json", R"({"_colors": 3})");
        Resources::SetRoot(_dir.Path());
    }
    void TearDown() override {
        Resources::Reset();
        UiTest::TearDown();
    }
    testing::TempDir _dir;
};

TEST_F(ColorSchemeComponentTest, PaintsEachCollectionFromANamedSchemeWhenCreated) {
    // Three collections over a two-colour scheme: the third is left unpainted.
    auto root = nlohmann::json::parse(R"({"name": "Slots", "components": [
        {"type": "ColorSchemeComponent", "fields": {"_colorScheme": "Schemes/Rarity", "_graphic": [
            {"_graphic": [{"$ref": "a"}, {"$ref": "b"}]}, {"_graphic": [{"$ref": "c"}]}, {"_graphic": [{"$ref": "d"}]}]}}],
        "children": [
            {"id": "a", "name": "A", "components": [{"type": "Image"}]},
            {"id": "b", "name": "B", "components": [{"type": "Image"}]},
            {"id": "c", "name": "C", "components": [{"type": "Image"}]},
            {"id": "d", "name": "D", "components": [{"type": "Image", "fields": {"m_Color": {"r": 0, "g": 1, "b": 0, "a": 1}}}]}]})");
    // No frame runs before the checks, so the colours must come from Awake during instantiation.
    GameObject* slots = Instantiate(Template("Slots", root));
    auto colorOf = [&](const char* name) {
        return slots->FindChild(name)->GetComponent<Graphic>()->GetColor();
    };
    EXPECT_EQ(colorOf("A"), Color::red);
    EXPECT_EQ(colorOf("B"), Color::red);
    EXPECT_EQ(colorOf("C"), Color::blue);
    EXPECT_EQ(colorOf("D"), Color::green) << "no colour for the third collection";

    auto* component = slots->GetComponent<ColorSchemeComponent>();
    // Comparing shared pointers compares addresses, so equal colours in two separate objects would
    // not pass.
    EXPECT_EQ(component->GetColorScheme(), ColorScheme::Load("Schemes/Rarity")) << "one scheme per name";
    // This scheme has one colour, so only the first collection is repainted and C keeps the blue
    // of the earlier scheme.
    component->SetColorScheme(std::make_shared<ColorScheme>(std::vector<Color>{Color::yellow}));
    EXPECT_EQ(colorOf("A"), Color::yellow) << "a new scheme paints at once";
    EXPECT_EQ(colorOf("C"), Color::blue);

    LogCapture log;
    EXPECT_EQ(ColorScheme::Load("Schemes/Broken"), nullptr);
    EXPECT_EQ(ColorScheme::Load("Schemes/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Schemes/Missing"));
}

}  // namespace
}  // namespace wf::lark
