#pragma once
// Characters react to the hero with a small emoji that rises over them on the HUD and fades.
// - Emoji: a pooled UI image from the scene's EmojiFactory that stays over a fixed world point (projected
//   through the gameplay camera every frame), rises `_distance` units along the motion curve over `_time`
//   seconds of game time with the alpha curve's opacity, and goes back to its pool.
// - CharacterEmojiTrigger: a trigger volume inside a character; a collider on the player layer entering it
//   raises one emoji of the character's moods at most every 2 s of game time, and only while the
//   character's body is seen by a camera.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/helpers/Helpers.h"

namespace wf {
class Image;
class Renderer;
class Sprite;
}  // namespace wf

namespace wf::scene {

enum class EmojiType {
    Aaa = 0,
    Glasses = 1,
    Heart = 2,
    Kiss = 3,
    Love = 4,
    Mig = 5,
    Money = 6,
    Oh = 7,
    Omg = 8,
    Shit1 = 9,
    Shit2 = 10,
    Smile = 11,
    Tongue = 12,
    Tss = 13
};
WF_ENUM_NAMES(EmojiType, Aaa, Glasses, Heart, Kiss, Love, Mig, Money, Oh, Omg, Shit1, Shit2, Smile, Tongue,
              Tss)

// Flags: a set entry and a character may hold several.
enum class EmojiGroup : std::uint8_t { Joy = 1, Sad = 2, Love = 4, Money = 8, Surprising = 16, Angry = 32 };
inline EmojiGroup operator|(EmojiGroup a, EmojiGroup b) {
    return static_cast<EmojiGroup>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
inline bool SharesFlag(EmojiGroup a, EmojiGroup b) {
    return (static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b)) != 0;
}

class Emoji : public FactoryProduct {
public:
    class EmojiSet {
    public:
        EmojiSet() = default;
        EmojiSet(EmojiType type, std::shared_ptr<Sprite> sprite, EmojiGroup group)
            : _type(type), _sprite(std::move(sprite)), _group(group) {}
        EmojiType Type() const { return _type; }
        const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
        EmojiGroup Group() const { return _group; }

    private:
        EmojiType _type = EmojiType::Aaa;
        std::shared_ptr<Sprite> _sprite;
        EmojiGroup _group = EmojiGroup::Joy;

    public:
        WF_SERIALIZABLE(EmojiSet, WF_FIELD(_type), WF_FIELD(_sprite), WF_FIELD(_group))
    };

    // A product of the scene's EmojiFactory (null, logged, without one).
    static Emoji* Create();
    static Emoji* Create(EmojiType type, Vector3 position);
    static Emoji* Create(EmojiGroup group, Vector3 position);

    // The sprite of the first set entry of the type, then the rise from the position.
    void Initialize(EmojiType type, Vector3 position);
    // A uniformly random entry among those sharing a flag with the group, then the rise.
    void Initialize(EmojiGroup group, Vector3 position);
    void Move(Vector3 position);
    // Over the world position as seen through the gameplay and UI cameras, in the parent rectangle.
    void SetPosition(Vector3 position);

    // Designer data for objects built in code.
    void SetImage(Image* image);
    void SetEmojiSet(std::vector<EmojiSet> set) { _emojiSet = std::move(set); }
    void SetCurves(AnimationCurve motion, AnimationCurve alpha);
    void SetTime(float seconds) { _time = seconds; }
    Image* GetImage() const;

private:
    Routine MoveRoutine(Vector3 position);

    Ref<Image> _image;
    std::vector<EmojiSet> _emojiSet;
    AnimationCurve _motionCurve;
    AnimationCurve _alphaCurve;
    float _time = 2;
    float _distance = 2;
    RoutineHandle _moveRoutine;
    Helpers::WorldToRectPlacement _placement;

public:
    WF_SERIALIZABLE(Emoji, WF_FIELD(_image), WF_FIELD(_emojiSet), WF_FIELD(_motionCurve),
                    WF_FIELD(_alphaCurve), WF_FIELD(_time), WF_FIELD(_distance))
};

class EmojiFactory : public Factory<EmojiFactory, Emoji> {
public:
    using FactoryType = Factory<EmojiFactory, Emoji>;
    WF_SERIALIZABLE_DERIVED(EmojiFactory, FactoryType)
};

class CharacterEmojiTrigger : public Component {
public:
    static constexpr float kPauseSeconds = 2;
    static constexpr float kHeight = 2;

    bool IsPaused() const { return _isPaused; }
    void SetEmojiGroups(EmojiGroup groups) { _emojiGroups = groups; }
    void OnTriggerEnter(Collider& other) override;

protected:
    void Awake() override;
    // The pause's routine stops with the object: a character switched off mid-pause is not left paused.
    void OnDisable() override { _isPaused = false; }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine EmojiRoutine();

    EmojiGroup _emojiGroups = EmojiGroup::Joy;
    bool _isPaused = false;
    Ref<Renderer> _renderer;

public:
    WF_SERIALIZABLE(CharacterEmojiTrigger, WF_FIELD(_emojiGroups))
};

}  // namespace wf::scene
