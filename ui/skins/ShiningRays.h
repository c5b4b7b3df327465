#pragma once
// Small presentation pieces of the game's screens:
// - ShiningRaysController: a shine of turning rays over (or under) two glow spots that pulse at random
//   between a minimum and a maximum scale. Both run on unscaled time while enabled; the pulse runs only
//   when both bounds differ from 1 and a spot is shown, the turn only at a non-zero speed.
// - SkinnedCounter: a plain number on a coloured back with an active and an inactive skin.
// - SizeChanger: switches its layout rectangle between a small and a big size.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {
class Image;
class RectTransform;
class Text;
}  // namespace wf

namespace wf::ui {

class BaseSpriteImage;
class RaysImage;

class ShiningRaysController : public Component {
public:
    static constexpr float kMinPulseTime = 0.1f;
    static constexpr float kMaxPulseTime = 0.3f;

    RaysImage* GetRaysImage() const;
    float SpotMinScale() const { return _spotMinScale; }
    void SetSpotMinScale(float value) { _spotMinScale = value; }
    float SpotMaxScale() const { return _spotMaxScale; }
    void SetSpotMaxScale(float value) { _spotMaxScale = value; }
    float RaysRotationSpeed() const { return _raysRotationSpeed; }
    void SetRaysRotationSpeed(float value) { _raysRotationSpeed = value; }
    Color RaysColor() const;
    void SetRaysColor(Color color);
    Color BackgroundSpotColor() const;
    void SetBackgroundSpotColor(Color color);
    Color ForegroundSpotColor() const;
    void SetForegroundSpotColor(Color color);
    void MoveRaysOnTop();
    void MoveRaysOnBack();

    bool IsRotating() const { return _raysRoutine.IsRunning(); }
    bool IsPulsing() const { return _bodyRoutine.IsRunning(); }

    void Setup(RaysImage* rays, Image* backgroundSpot, Image* foregroundSpot);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine RaysRoutine();
    Routine BodyRoutine();
    void PlaceRays();

    Ref<RaysImage> _raysImage;
    Ref<Image> _backgroundSpot;
    Ref<Image> _foregroundSpot;
    float _spotMinScale = 0.95f;
    float _spotMaxScale = 1.05f;
    float _raysRotationSpeed = 30;
    bool _raysOnTop = false;
    RoutineHandle _raysRoutine;
    RoutineHandle _bodyRoutine;

public:
    WF_SERIALIZABLE(ShiningRaysController, WF_FIELD(_raysImage), WF_FIELD(_backgroundSpot),
                    WF_FIELD(_foregroundSpot), WF_FIELD(_spotMinScale), WF_FIELD(_spotMaxScale),
                    WF_FIELD(_raysRotationSpeed), WF_FIELD(_raysOnTop))
};

class SkinnedCounter : public Component {
public:
    void SetCounter(int value);
    void SetActive();
    void SetInactive();
    // Store only: the next SetActive or SetInactive paints them.
    void SetActiveColors(Color back, Color stroke);
    void SetInactiveColors(Color back, Color stroke);

    void Setup(wf::Text* counter, BaseSpriteImage* back, BaseSpriteImage* stroke);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Paint(Color text, Color back, Color stroke);

    Ref<wf::Text> _counter;
    Ref<BaseSpriteImage> _backImage;
    Ref<BaseSpriteImage> _strokeImage;
    Color _inactiveTextColor{0.5f, 0.5f, 0.5f, 1};
    Color _inactiveBackColor{1, 1, 1, 1};
    Color _inactiveStrokeColor{0.5f, 0.5f, 0.5f, 1};
    Color _activeTextColor{0, 0, 0, 1};
    Color _activeBackColor{1, 1, 1, 1};
    Color _activeStrokeColor{0, 0, 0, 1};

public:
    WF_SERIALIZABLE(SkinnedCounter, WF_FIELD(_counter), WF_FIELD(_backImage), WF_FIELD(_strokeImage),
                    WF_FIELD(_inactiveTextColor), WF_FIELD(_inactiveBackColor),
                    WF_FIELD(_inactiveStrokeColor), WF_FIELD(_activeTextColor), WF_FIELD(_activeBackColor),
                    WF_FIELD(_activeStrokeColor))
};

class SizeChanger : public Component {
public:
    void SetSmall();
    void SetBig();

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Vector2 _smallSize{};
    Vector2 _bigSize{};
    RectTransform* _rectTransform = nullptr;

public:
    WF_SERIALIZABLE(SizeChanger, WF_FIELD(_smallSize), WF_FIELD(_bigSize))
};

}  // namespace wf::ui
