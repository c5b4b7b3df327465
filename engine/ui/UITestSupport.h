#pragma once
// Shared set-up of the UI tests: a fresh engine with the default 1080 x 1920 screen and the UI component
// types registered, and helpers that build canvases and rectangles.

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace wf::testing {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }

public:
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A rectangle under parent with its anchors, pivot and size delta, at the anchored position.
    static RectTransform& MakeRect(const std::string& name, GameObject* parent, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchored = {},
                                   Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
        RectTransform& rt = GetRectTransform(*go);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(sizeDelta);
        rt.SetAnchoredPosition(anchored);
        return rt;
    }

    // An image filling a centred box of the given size at an anchored position.
    static Image* MakeImage(const std::string& name, GameObject* parent, Vector2 size,
                            Vector2 anchored = {}) {
        RectTransform& rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, anchored);
        return rt.GetGameObject().AddComponent<Image>();
    }
};

}  // namespace wf::testing
