#pragma once
// The tappable bubble over a quest giver: its picture tells whether a quest is offered, under way or
// waiting for its reward. A pooled product of the scene's QuestMissionIconFactory; it follows its world
// anchor on screen after every frame's updates. Its own tapping hand shows until the player has tapped a
// quest icon once (a save flag). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "missions/tutorial/ClickTutorial.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/helpers/Helpers.h"

namespace wf::missions {

class QuestMissionIcon : public scene::FactoryProduct {
public:
    static constexpr float ShowTime = 0.15f;

    enum class State : std::int32_t { None = 0, AvailableQuest = 1, Reward = 2, Waiting = 3 };

    // An icon from the scene's factory, under the factory's own transform, anchored and shown. Null
    // (logged) without a factory.
    static QuestMissionIcon* Create(Transform* anchor);
    void Initialize(Transform* anchor);

    void Show();
    void Hide(std::function<void()> callback);
    void HideAndDestroy();
    // Does nothing for the current state; None keeps the sprite the icon has.
    void SetState(State state);
    State CurrentState() const { return _currentState; }
    // Follows the anchor: 3.7 units above and 0.7 to the right of it, projected onto the parent rectangle;
    // a point that does not fall in the plane keeps the last position.
    void UpdatePosition();
    // Shows the icon's tapping hand after 1 s unless the player has tapped a quest icon before.
    void TryShowTutorial();
    void OnClicked();

    Event<> OnClickedAction;

    // Designer data for an icon built in code (before the object first wakes).
    void Setup(CanvasGroup* canvasGroup, Button* button, Image* image, std::shared_ptr<Sprite> rewardIcon,
               std::shared_ptr<Sprite> defaultIcon, std::shared_ptr<Sprite> waitingIcon,
               ClickTutorial* clickTutorial);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Button> _button;
    Ref<Image> _image;
    std::shared_ptr<Sprite> _rewardIcon;
    std::shared_ptr<Sprite> _defaultIcon;
    std::shared_ptr<Sprite> _waitingIcon;
    Ref<ClickTutorial> _clickTutorial;
    Ref<Transform> _anchor;
    scene::Helpers::WorldToRectPlacement _placement;
    State _currentState = State::None;
    EventConnection _click;

public:
    WF_SERIALIZABLE(QuestMissionIcon, WF_FIELD(_canvasGroup), WF_FIELD(_button), WF_FIELD(_image),
                    WF_FIELD(_rewardIcon), WF_FIELD(_defaultIcon), WF_FIELD(_waitingIcon),
                    WF_FIELD(_clickTutorial))
};

class QuestMissionIconFactory : public scene::Factory<QuestMissionIconFactory, QuestMissionIcon> {
public:
    using FactoryType = scene::Factory<QuestMissionIconFactory, QuestMissionIcon>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(QuestMissionIconFactory, FactoryType)
};

}  // namespace wf::missions
