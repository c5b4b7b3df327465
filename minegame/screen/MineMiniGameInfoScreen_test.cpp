/*
 * Drives the info screen without its buttons: it calls Next() directly, lets frames pass, and
 * compares the pages' alphas and the closing flag.
 */
#include "minegame/screen/MineMiniGameInfoScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace wf::minegame {
namespace {

// Three pages: the next button shows them in turn, and on the last page it closes the screen.
TEST(MineMiniGameInfoScreenTest, TheNextButtonTurnsThePagesAndClosesAfterTheLast) {
    GameObject* object = GameObject::Create("MineMiniGameInfoScreen");
    auto* screen = object->AddComponent<MineMiniGameInfoScreen>();
    std::vector<CanvasGroup*> pages;
    for (int i = 0; i < 3; ++i) pages.push_back(GameObject::Create("Page")->AddComponent<CanvasGroup>());
    screen->SetPages(pages);
    // Gives the old page's fade and the delayed fade of the new one time to end. AnimateRealtime
    // finishes on exactly 1, so the alphas can be compared with 1 and 0.
    auto settle = [] {
        for (int frame = 0; frame < 30; ++frame) Engine::Tick(Engine::kDefaultFrameTime);
    };
    for (int step = 1; step < 3; ++step) {
        screen->Next();
        settle();
        EXPECT_EQ(screen->Step(), step);
        EXPECT_FALSE(screen->IsClosing()) << step;
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(pages[i]->Alpha(), i == step ? 1.0f : 0.0f) << step;
    }
    // Moves the step from 2 to 3, the page count; the flag is checked with no frame in between.
    screen->Next();
    EXPECT_TRUE(screen->IsClosing());
    for (CanvasGroup* page : pages) GameObject::Destroy(page->gameObject());
    GameObject::Destroy(object);
    Engine::Tick(Engine::kDefaultFrameTime);
}

}  // namespace
}  // namespace wf::minegame
