// A copy of a live object is built directly from it (its components' fields copied member by member): for
// every object of the sample world's scenes, screens and templates it must be what the object's document
// round trip gives — the same objects, values and references, and the same log.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/UITestSupport.h"

namespace wf::app {
namespace {

class SampleWorldCopiesTest : public testing::UiTest {};

// The document of a tree (its ids are given by the tree's form, so two copies compare) and the outside
// objects it names.
std::pair<nlohmann::json, std::vector<Object*>> Written(const GameObject& root) {
    DocumentContext context;
    nlohmann::json document = SceneDocument::WriteObject(root, context);
    std::vector<Object*> externals;
    for (auto& handle : context.externals) externals.push_back(handle ? handle->object : nullptr);
    return {std::move(document), std::move(externals)};
}

TEST_F(SampleWorldCopiesTest, EachObjectOfTheBundlesCopiesAsItsDocumentRoundTripDoes) {
    // Built and copied under an inactive holder: nothing wakes, so the copies are compared as built.
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    std::size_t compared = 0, unbuilt = 0;
    auto check = [&](const nlohmann::json& object, const std::string& source) {
        DocumentContext context(source);
        std::unique_ptr<GameObject> original;
        try {
            LogCapture quiet;  // what reading the sample document logs is not this test's business
            original = SceneDocument::BuildObject(object, context, source);
        } catch (const SceneFormatError&) {
            ++unbuilt;  // a component of the game's tools, which this test does not link
            return;
        }
        LogCapture documentLog;
        GameObject* byDocument = Instantiate(Template::FromObject(*original), &holder->GetTransform());
        std::vector<std::string> documentMessages = documentLog.Messages();
        documentLog.Clear();
        GameObject* direct = Instantiate(original.get(), &holder->GetTransform());
        EXPECT_EQ(documentLog.Messages(), documentMessages) << source;
        EXPECT_TRUE(Written(*direct) == Written(*byDocument)) << source << ": " << original->Name();
        Object::DestroyImmediate(direct);
        Object::DestroyImmediate(byDocument);
        ++compared;
    };
    for (const auto& file :
         std::filesystem::directory_iterator(wf::testing::DataRoot() / "content" / "bundles")) {
        const nlohmann::json bundle = nlohmann::json::parse(wf::testing::ReadFile(file.path()));
        const std::string bundleName = file.path().filename().string();
        if (auto scenes = bundle.find("scenes"); scenes != bundle.end())
            for (const auto& scene : *scenes)
                for (const auto& object : scene.value("objects", nlohmann::json::array()))
                    check(object, bundleName + " " + scene.value("name", ""));
        if (auto templates = bundle.find("templates"); templates != bundle.end())
            for (const auto& entry : *templates)
                if (auto root = entry.find("root"); root != entry.end())
                    check(*root, bundleName + " " + entry.value("name", ""));
    }
    EXPECT_GT(compared, 500u) << "the sample world's scenes, screens and templates (" << unbuilt
                              << " not built here)";
}

}  // namespace
}  // namespace wf::app
