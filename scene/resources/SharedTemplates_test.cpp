#include "scene/resources/SharedTemplates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

using SharedTemplatesTest = ::wf::testing::EngineTest;

std::string Crate(const std::string& child) {
    return R"({ "name": "Crate", "root": { "name": "Crate", "children": [ { "name": ")" + child +
           R"(" } ] } })";
}

std::string FirstChildName(GameObject* copy) {
    return copy && copy->GetTransform().ChildCount() > 0
               ? copy->GetTransform().GetChild(0)->gameObject()->Name()
               : std::string("<none>");
}

TEST_F(SharedTemplatesTest, ATextIsParsedOnceAndEveryChangeOfItIsParsedAgain) {
    // The shared templates outlive a test: names of this run's own, so that a repeated run parses anew.
    static int runs = 0;
    const std::string crate = "Test/Crate" + std::to_string(++runs),
                      other = "Test/OtherCrate" + std::to_string(runs);
    const int before = SharedTemplateParses();
    std::shared_ptr<const Template> first = SharedTemplate(crate, Crate("Lid"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SharedTemplate(crate, Crate("Lid")), first);
    EXPECT_EQ(SharedTemplateParses(), before + 1);

    // Copies of the shared template are independent of it and of each other.
    GameObject* one = Instantiate(*first);
    one->GetTransform().GetChild(0)->gameObject()->SetName("Renamed");
    GameObject* two = Instantiate(*SharedTemplate(crate, Crate("Lid")));
    EXPECT_NE(one, two);
    EXPECT_EQ(FirstChildName(two), "Lid");

    // The same text under another name, and a changed text under the first name, are parsed anew.
    EXPECT_NE(SharedTemplate(other, Crate("Lid")), first);
    std::shared_ptr<const Template> changed = SharedTemplate(crate, Crate("Hinge"));
    EXPECT_NE(changed, first);
    EXPECT_EQ(FirstChildName(Instantiate(*changed)), "Hinge");
    EXPECT_EQ(SharedTemplateParses(), before + 3);
}

TEST_F(SharedTemplatesTest, ARefusedTextThrowsEachTimeAndLeavesNothingBehind) {
    std::shared_ptr<const Template> good = SharedTemplate("Test/Broken", Crate("Lid"));
    const int before = SharedTemplateParses();
    const std::string broken = R"({ "name": "Crate", "root": )";
    EXPECT_THROW(SharedTemplate("Test/Broken", broken), SceneFormatError);
    EXPECT_THROW(SharedTemplate("Test/Broken", broken), SceneFormatError);
    EXPECT_THROW(SharedTemplate("Test/Broken", R"({ "name": "Crate" })"), SceneFormatError);
    // The good text that came before the refused ones is parsed again: nothing of it was kept.
    std::shared_ptr<const Template> again = SharedTemplate("Test/Broken", Crate("Lid"));
    EXPECT_NE(again, good);
    EXPECT_EQ(SharedTemplateParses(), before + 4);
    EXPECT_EQ(FirstChildName(Instantiate(*again)), "Lid");
}

}  // namespace
}  // namespace wf::scene
