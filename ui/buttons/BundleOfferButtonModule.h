#pragma once
// The HUD button of a running purchase offer (an offer type and an end time in the save): it fades in with
// a countdown and, once the offer is gone or its time is up, fades out and hides its root a second later.
// With no offer at the start the root is hidden at once. The offer's picture is a 3D icon drawn by the
// button's 3D scene, or the chest picture when there is no icon.

#include <string>

#include "engine/core/TimeSpan.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/NimboButtonModule.h"
#include "ui/scenes3d/UI3DSceneBase.h"

namespace wf::ui {

// Makes the 3D icon of an offer's product: the store's pooled offer icons.
class IOfferIconMaker {
public:
    virtual ~IOfferIconMaker() = default;
    // True for a product the store sells as a bundle: those have no offer icon.
    virtual bool IsStoreBundle(const std::string& productId) const = 0;
    // The small icon of the product under parent, on the second 3D-to-2D layer; none without a template.
    virtual Component* MakeSmallOfferIcon(const std::string& productId, Transform* parent) = 0;
    // Gives a made icon back to its pool.
    virtual void ReleaseOfferIcon(Component& icon) = 0;
};

class BundleOfferButtonModule : public NimboButtonModule {
public:
    std::string ModuleTypeName() const override { return "wf::ui::BundleOfferButtonModule"; }

    // Shows or hides the root.
    void Show(bool value);
    void Setup(Text* timerText, CanvasGroup* canvasGroup, GameObject* root, UI3DScene* scene,
               UI3DSceneOutline* outline, Image* chestIcon);
    bool IsCountingDown() const { return _countdown.IsRunning(); }
    // Who makes the offer's 3D icon; without one the chest picture shows. The maker must outlive the button.
    void SetIconMaker(IOfferIconMaker* maker) { _iconMaker = maker; }
    bool HasIcon() const { return static_cast<bool>(_icon); }
    UI3DScene* Scene() const { return _ui3DScene.Get(); }
    UI3DSceneOutline* Outline() const { return _outline.Get(); }
    Text* TimerText() const { return _timerText.Get(); }
    CanvasGroup* Group() const { return _canvasGroup.Get(); }

    // The countdown's text: days and hours from one day ("01D 05H"), else hours, minutes and seconds
    // from one hour, else minutes and seconds.
    static std::string LongTimerText(TimeSpan left);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Countdown();
    static bool OfferIsValid();

    Ref<Text> _timerText;
    Ref<CanvasGroup> _canvasGroup;
    Ref<GameObject> _root;
    Ref<UI3DScene> _ui3DScene;
    Ref<UI3DSceneOutline> _outline;
    Ref<Image> _chestIcon;
    RoutineHandle _countdown;
    IOfferIconMaker* _iconMaker = nullptr;
    Ref<Component> _icon;

public:
    WF_SERIALIZABLE_DERIVED(BundleOfferButtonModule, NimboButtonModule, WF_FIELD(_timerText),
                            WF_FIELD(_canvasGroup), WF_FIELD(_root), WF_FIELD(_ui3DScene), WF_FIELD(_outline),
                            WF_FIELD(_chestIcon))
};

}  // namespace wf::ui
