#pragma once
// The reveal of a chest whose content the opener already knows (a chest dug out of a cell, or a depth
// reward): the chest view starts over the chest as the mine shows it, flies to the centre while it opens,
// a flash covers it, the opener's loot step runs once, and the chest fades out before the screen closes.
// All on real time, so it plays while the game stands still.

#include <functional>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/UIScreen.h"

namespace wf::minegame {

struct MineMiniGameDistanceRewardChestParameters {
    // The chest as the mine shows it; only its world position is read.
    Ref<GameObject> Chest;
    // Shows what the chest holds; called once, a quarter of a second before the chest fades.
    std::function<void()> ShowLoot;
};

class MineMiniGameDistanceRewardChestScreen
    : public ui::UIScreen<MineMiniGameDistanceRewardChestScreen, MineMiniGameDistanceRewardChestParameters> {
public:
    static constexpr std::string_view kTypeName = "MineMiniGame.MineMiniGameDistanceRewardChestScreen";

    // Places the chest view over the parameters' chest and plays the reveal.
    void Reveal(Parameters parameters);
    bool IsRevealDone() const { return _revealDone; }
    // Scene content set up in code.
    void SetViews(RectTransform* chestView, CanvasGroup* chestSceneCanvas, Image* flash) {
        _chestView.Reset(chestView);
        _chestSceneCanvas.Reset(chestSceneCanvas);
        _flash.Reset(flash);
    }

protected:
    void OnLoaded(Parameters parameters) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine RevealRoutine();

    Ref<RectTransform> _chestView;
    // The chest's animator, enabled as the reveal starts: the chest opens while it flies.
    Ref<Animator> _chestAnimator;
    Ref<CanvasGroup> _chestSceneCanvas;
    Ref<Image> _flash;
    float _flyDelay = 0;
    Parameters _parameters;
    bool _revealDone = false;

public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameDistanceRewardChestScreen, ui::UIScreenBase, WF_FIELD(_chestView),
                            WF_FIELD(_chestAnimator), WF_FIELD(_chestSceneCanvas), WF_FIELD(_flash),
                            WF_FIELD(_flyDelay))
};

}  // namespace wf::minegame
