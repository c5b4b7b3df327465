#pragma once
// The sliding hand: fades in at one point of the tutorial surface, slides to another with a quadratic
// ease-out at its speed, fades out and waits before the next slide. It does not follow a moving target:
// both points are computed once when it shows. No feature of the game shows it today.

#include <memory>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "missions/tutorial/Tutorial.h"

namespace wf::missions {

struct SlideTutorialParams : TutorialBaseParams {
    virtual Vector2 GetFromPoint() = 0;
    virtual Vector2 GetToPoint() = 0;
};

class SlideTutorial : public Tutorial<SlideTutorialParams> {
public:
    // Object bindings remember each computed point and give it back (initially zero) once the object
    // is gone. All points are 3D world positions converted with the game camera.
    struct BindToObject : SlideTutorialParams {
        Ref<Transform> Target;
        Vector3 FromOffset{};
        Vector3 ToOffset{};
        Vector2 GetFromPoint() override;
        Vector2 GetToPoint() override;

    private:
        Vector2 _lastKnownFrom{};
        Vector2 _lastKnownTo{};
    };
    struct BindToObjectsPair : SlideTutorialParams {
        Ref<Transform> Source;
        Ref<Transform> Destination;
        Vector3 SourceOffset{};
        Vector3 DestinationOffset{};
        Vector2 GetFromPoint() override;
        Vector2 GetToPoint() override;

    private:
        Vector2 _lastKnownFrom{};
        Vector2 _lastKnownTo{};
    };
    struct BindToWorldPosition : SlideTutorialParams {
        Vector3 From{};
        Vector3 To{};
        Vector2 GetFromPoint() override;
        Vector2 GetToPoint() override;
    };

    float HandMovementSpeed() const { return _handMovementSpeed; }
    float PauseIntervalBeforeRepeat() const { return _pauseIntervalBeforeRepeat; }
    void Setup(Image* handImage) { _handImage.Reset(handImage); }

protected:
    void ShowImpl() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _handImage;
    float _handMovementSpeed = 600;
    float _pauseIntervalBeforeRepeat = 2;

public:
    WF_SERIALIZABLE_DERIVED(SlideTutorial, Tutorial<SlideTutorialParams>, WF_FIELD(_handImage),
                            WF_FIELD(_handMovementSpeed), WF_FIELD(_pauseIntervalBeforeRepeat))
};

struct SlideTutorialExtensions {
    static void ShowBindedToObject(SlideTutorial& hint, std::shared_ptr<SlideTutorial::BindToObject> binding);
    static void ShowBindedToObject(SlideTutorial& hint, Transform* target, Vector3 fromOffset,
                                   Vector3 toOffset, float delay);
    static void ShowBindedToObjectsPair(SlideTutorial& hint,
                                        std::shared_ptr<SlideTutorial::BindToObjectsPair> binding);
    static void ShowBindedToObjectPair(SlideTutorial& hint, Transform* source, Transform* destination,
                                       float delay);
    static void ShowBindedToObjectPair(SlideTutorial& hint, Transform* source, Vector3 sourceOffset,
                                       Transform* destination, Vector3 destinationOffset, float delay);
    static void ShowBindedToWorldPosition(SlideTutorial& hint,
                                          std::shared_ptr<SlideTutorial::BindToWorldPosition> binding);
    static void ShowBindedToWorldPosition(SlideTutorial& hint, Vector3 from, Vector3 to, float delay);
};

}  // namespace wf::missions
