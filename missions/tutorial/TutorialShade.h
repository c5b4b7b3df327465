#pragma once
// The tutorial's shade: darkens the screen except for a rectangular hole around one control. While it has
// parameters (from Show until it is hidden, also during the delay of an animated show and until a hide
// animation ends) it takes every tap outside the hole and lets taps inside reach the control below. While
// shown it also swallows the back button (from Show until a hide starts). Alpha above 1 counts as 1; a
// non-positive Alpha and a negative Margin or Padding use the image's own values.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/images/ICanvasRaycastFilter.h"
#include "ui/images/RectHoleImage.h"
#include "ui/input/IBackButtonHandler.h"

namespace wf::missions {

class TutorialShade : public Component, public ui::ICanvasRaycastFilter, public ui::IBackButtonHandler {
public:
    static constexpr float kFadeDuration = 0.4f;

    struct Params {
        virtual ~Params() = default;
        float Delay = 0;
        float Margin = -1;
        float Padding = -1;
        bool Animate = true;
        float Alpha = -1;
        virtual bool IsTrackingEnabled() const = 0;
        // The hole's rectangle in world space.
        virtual Rect GetTargetWorldRect() = 0;
        // The hole's rectangle on the screen, in pixels, when the target is drawn by a canvas of its own:
        // the target's canvas and the shade's may map the world differently (an overlay canvas's world is
        // the screen, a camera's canvas is the camera's world). None: the world rectangle is the shade's.
        virtual std::optional<Rect> GetTargetScreenRect() { return std::nullopt; }
    };
    // The target's own rectangle with its corners in world space; remembered, and given back (initially
    // empty) once the target is gone.
    struct BindToRectTransform : Params {
        Ref<RectTransform> Target;
        bool TrackingEnabled = true;
        bool IsTrackingEnabled() const override { return TrackingEnabled; }
        Rect GetTargetWorldRect() override;
        // Through the camera that draws the target's canvas; the last one computed once the target is gone.
        std::optional<Rect> GetTargetScreenRect() override;

    private:
        Rect _lastRect{};
        std::optional<Rect> _lastScreenRect;
    };
    // A rectangle of Size centred on the target's world position (x and y).
    struct BindToTransform : Params {
        Ref<Transform> Target;
        Vector2 Size{};
        bool TrackingEnabled = true;
        bool IsTrackingEnabled() const override { return TrackingEnabled; }
        Rect GetTargetWorldRect() override;

    private:
        Rect _lastRect{};
    };

    // Null hides the shade. Otherwise shows it around the binding's rectangle.
    void Show(std::shared_ptr<Params> parameters);
    // Fades out when the parameters ask for animation, else hides at once; nothing without parameters.
    void Hide();
    void HideImmediate();
    // The image's alpha.
    void SetOpacity(float alpha);
    float Opacity() const;

    const std::shared_ptr<Params>& CurrentParams() const { return _params; }
    float TargetAlpha() const { return _targetAlpha; }
    ui::RectHoleImage* Image() const { return _shade.Get(); }
    // Whether the shade answers the back button now.
    bool IsBackButtonRegistered() const { return _backRegistered; }
    void Setup(ui::RectHoleImage* image) { _shade.Reset(image); }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void InitDefaults();
    void UpdateHoleRect();
    void RegisterBackButton();
    void UnregisterBackButton();

    Ref<ui::RectHoleImage> _shade;
    std::shared_ptr<Params> _params;
    bool _isInited = false;
    float _defaultAlpha = 0;
    float _defaultMargin = 0;
    float _defaultPadding = 0;
    float _targetAlpha = 0;
    bool _backRegistered = false;

public:
    WF_SERIALIZABLE(TutorialShade, WF_FIELD(_shade))
};

struct TutorialShadeExtensions {
    static void ShowBindedToRectTransform(TutorialShade& shade,
                                          std::shared_ptr<TutorialShade::BindToRectTransform> binding);
    static void ShowBindedToRectTransform(TutorialShade& shade, RectTransform* target, float delay);
    static void ShowBindedToRectTransform(TutorialShade& shade, RectTransform* target, bool tracking,
                                          float delay);
    // The transform is used only when it is a UI rectangle; else the binding has no target.
    static void ShowBindedToRectTransform(TutorialShade& shade, Transform* target, float delay);
    static void ShowBindedToRectTransform(TutorialShade& shade, Transform* target, bool tracking,
                                          float delay);

    static void ShowBindedToTransform(TutorialShade& shade,
                                      std::shared_ptr<TutorialShade::BindToTransform> binding);
    static void ShowBindedToTransform(TutorialShade& shade, Transform* target, Vector2 size, float delay);
    static void ShowBindedToTransform(TutorialShade& shade, Transform* target, Vector2 size, bool tracking,
                                      float delay);
};

}  // namespace wf::missions
