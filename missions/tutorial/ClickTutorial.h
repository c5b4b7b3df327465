#pragma once
// The tapping hand: presses a point of the tutorial surface again and again. Its parameters are a binding
// that says what it follows (a 3D object, a UI control, a fixed UI or world position) and gives the point
// on the surface; a tracking binding moves the hand each frame. One cycle with the defaults: two scalings
// of 0.1 s around a 0.2 s press, then 1 s of rest, 1.4 s in all.

#include <memory>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "missions/tutorial/Tutorial.h"

namespace wf::missions {

struct ClickTutorialParams : TutorialBaseParams {
    int ClicksCount = 1;
    // Added to the target's world position before the conversion onto the surface.
    Vector3 Offset{};
    virtual bool IsTrackingEnabled() const = 0;
    // A point of the tutorial surface.
    virtual Vector2 GetPosition() = 0;
};

class ClickTutorial : public Tutorial<ClickTutorialParams> {
public:
    // Follows a transform; stays at the last computed point (initially zero) once the transform is gone.
    struct BindToTransform : ClickTutorialParams {
        Ref<Transform> Target;
        bool TrackingEnabled = true;
        bool IsTrackingEnabled() const override { return TrackingEnabled; }
        Vector2 GetPosition() final;

    protected:
        // The surface point of a position in the target's space.
        virtual Vector2 ToSurfacePoint(Vector3 position) const = 0;

    private:
        Vector2 _lastKnownPosition{};
    };
    // Follows a 3D object.
    struct BindToObject : BindToTransform {
    protected:
        Vector2 ToSurfacePoint(Vector3 position) const override;
    };
    // Follows a UI control (its world position is in the HUD canvas's space).
    struct BindToUiObject : BindToTransform {
    protected:
        Vector2 ToSurfacePoint(Vector3 position) const override;
    };
    struct BindToUiPosition : ClickTutorialParams {
        Vector3 Position{};
        bool IsTrackingEnabled() const override { return false; }
        Vector2 GetPosition() override;
    };
    struct BindToWorldPosition : ClickTutorialParams {
        Vector3 Position{};
        bool IsTrackingEnabled() const override { return false; }
        Vector2 GetPosition() override;
    };

    // The hint's own rectangle, looked up on first use.
    RectTransform* HandTransform();
    // Seconds of one press cycle with the current parameters' clicks (one click without parameters).
    float CycleDuration() const;

    float PressScale() const { return _pressScale; }
    float PressTime() const { return _pressTime; }
    float PressHoldTime() const { return _pressHoldTime; }
    float NormalHoldTime() const { return _normalHoldTime; }
    // Designer data for a hand built in code.
    void Setup(Image* image, std::shared_ptr<Sprite> handNormal, std::shared_ptr<Sprite> handPress);

protected:
    void ShowImpl() override;
    void Update() override;

private:
    void SetSprite(const std::shared_ptr<Sprite>& sprite);

    Ref<Image> _image;
    std::shared_ptr<Sprite> _handNormal;
    std::shared_ptr<Sprite> _handPress;
    float _pressScale = 0.85f;
    float _pressTime = 0.1f;
    float _pressHoldTime = 0.2f;
    float _normalHoldTime = 1;
    Ref<RectTransform> _handTransform;

public:
    WF_SERIALIZABLE_DERIVED(ClickTutorial, Tutorial<ClickTutorialParams>, WF_FIELD(_image),
                            WF_FIELD(_handNormal), WF_FIELD(_handPress), WF_FIELD(_pressScale),
                            WF_FIELD(_pressTime), WF_FIELD(_pressHoldTime), WF_FIELD(_normalHoldTime))
};

// Shortcuts that build a binding (clicks 1, tracking on unless given), set its delay and show it.
struct ClickTutorialExtensions {
    static void ShowBindedToObject(ClickTutorial& hint, std::shared_ptr<ClickTutorial::BindToObject> binding);
    static void ShowBindedToObject(ClickTutorial& hint, Transform* target, float delay);
    static void ShowBindedToObject(ClickTutorial& hint, Transform* target, bool tracking, float delay);
    static void ShowBindedToObject(ClickTutorial& hint, Transform* target, Vector3 offset, float delay);
    static void ShowBindedToObject(ClickTutorial& hint, Transform* target, Vector3 offset, bool tracking,
                                   float delay);

    static void ShowBindedToUiObject(ClickTutorial& hint,
                                     std::shared_ptr<ClickTutorial::BindToUiObject> binding);
    static void ShowBindedToUiObject(ClickTutorial& hint, Transform* target, float delay);
    static void ShowBindedToUiObject(ClickTutorial& hint, Transform* target, bool tracking, float delay);
    static void ShowBindedToUiObject(ClickTutorial& hint, Transform* target, Vector3 offset, float delay);
    static void ShowBindedToUiObject(ClickTutorial& hint, Transform* target, Vector3 offset, bool tracking,
                                     float delay);

    static void ShowBindedToUiPosition(ClickTutorial& hint,
                                       std::shared_ptr<ClickTutorial::BindToUiPosition> binding);
    static void ShowBindedToUiPosition(ClickTutorial& hint, Vector3 position, float delay);
    static void ShowBindedToUiPosition(ClickTutorial& hint, Vector3 position, Vector3 offset, float delay);

    static void ShowBindedToWorldPosition(ClickTutorial& hint,
                                          std::shared_ptr<ClickTutorial::BindToWorldPosition> binding);
    static void ShowBindedToWorldPosition(ClickTutorial& hint, Vector3 position, float delay);
    static void ShowBindedToWorldPosition(ClickTutorial& hint, Vector3 position, Vector3 offset, float delay);
};

}  // namespace wf::missions
