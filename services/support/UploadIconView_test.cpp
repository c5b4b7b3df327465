#include "services/support/UploadIconView.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"

namespace wf::services {
namespace {

// The indicator as a scene holds it: the view on its object, the root below it, the icon and its overlay.
constexpr const char* kViewDocument = R"({"objects": [{"name": "UploadIcon",
    "components": [{"type": "UploadIconView", "id": "view", "fields": {
        "_root": {"$ref": "root"}, "_icon": {"$ref": "icon"}, "_iconOverlay": {"$ref": "overlay"}}}],
    "children": [{"name": "Root", "id": "root", "children": [
        {"name": "Icon", "components": [{"type": "Image", "id": "icon"}]},
        {"name": "Overlay", "components": [{"type": "Image", "id": "overlay",
                                            "fields": {"m_Type": 3, "m_FillAmount": 0.3}}]}]}]}]})";

class UploadIconViewTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = SceneManager::CreateScene("upload icon");
        SceneDocument::BuildScene(SceneDocument::Parse(kViewDocument, "upload icon"), *scene, "upload icon");
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->Name() == "UploadIcon") _object = root;
        ASSERT_NE(_object, nullptr);
        _view = _object->GetComponent<UploadIconView>();
        _root = &_object->GetChild(0)->GetTransform();
        _icon = _object->GetChild(0)->GetChild(0)->GetComponent<Image>();
        _overlay = _object->GetChild(0)->GetChild(1)->GetComponent<Image>();
        ASSERT_TRUE(_view && _icon && _overlay);
    }
    // Real-time frames at game time scale 0: the indicator runs on unscaled time.
    static void RealFrames(float seconds) {
        const float scale = Time::TimeScale();
        Time::SetTimeScale(0);
        Frames(static_cast<int>(seconds * 60 + 0.5f));
        Time::SetTimeScale(scale);
    }

    GameObject* _object = nullptr;
    UploadIconView* _view = nullptr;
    Transform* _root = nullptr;
    Image* _icon = nullptr;
    Image* _overlay = nullptr;
};

TEST_F(UploadIconViewTest, ShownItPopsInAndPulsesHiddenItShrinksAwayAndGoesInactive) {
    // Set up at creation: hidden, root at nothing, overlay full.
    EXPECT_FALSE(_object->ActiveSelf());
    EXPECT_EQ(_root->LocalScale(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(_overlay->FillAmount(), 1.0f);

    _view->Show();
    EXPECT_TRUE(_object->ActiveSelf());
    RealFrames(0.4f);
    EXPECT_NEAR(_root->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(_icon->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // The overlay sweeps empty counter-clockwise, then full clockwise, round and round.
    RealFrames(0.3f);
    EXPECT_FALSE(_overlay->FillClockwise());
    EXPECT_LT(_overlay->FillAmount(), 1.0f);
    RealFrames(0.5f);
    EXPECT_TRUE(_overlay->FillClockwise());
    // The icon grows towards 1.1 after its 0.6 s wait.
    RealFrames(0.2f);
    EXPECT_GT(_icon->GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(Tweening::IsTweening(_view));

    _view->Hide();
    RealFrames(0.1f);
    EXPECT_TRUE(_object->ActiveSelf());
    RealFrames(0.2f);
    EXPECT_NEAR(_root->LocalScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(_object->ActiveSelf());
    EXPECT_FALSE(Tweening::IsTweening(_view));

    // Shown again it starts over from nothing.
    _view->Show();
    EXPECT_EQ(_root->LocalScale(), Vector3(0, 0, 0));
    RealFrames(0.5f);
    EXPECT_NEAR(_root->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(UploadIconViewTest, DestroyingTheViewStopsItsAnimations) {
    _view->Show();
    RealFrames(0.5f);
    ASSERT_TRUE(Tweening::IsTweening(_view));
    const void* view = _view;
    Object::Destroy(_object);
    Frames(1);
    EXPECT_FALSE(Tweening::IsTweening(view));
}

}  // namespace
}  // namespace wf::services
