/*
 * Keeps a tappable marker over a world anchor, pops it in and out with tweens and changes its
 * picture by state. Create takes an icon from the factory, and Initialize anchors and shows it;
 * from then on LateUpdate moves it along with the anchor. The end of the pop-in offers the tapping
 * hand, and a tap stores the save flag that stops later offers, then passes the tap on through
 * OnClickedAction. Callbacks hold a Ref to the icon and check it, since the icon may be gone when
 * they run.
 */
#include "missions/quests/QuestMissionIcon.h"

#include <utility>

#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"
#include "missions/quests/MarkerPop.h"
#include "missions/tutorial/ClickTutorial.h"
#include "scene/helpers/Helpers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {

QuestMissionIcon* QuestMissionIcon::Create(Transform* anchor) {
    QuestMissionIconFactory* factory = QuestMissionIconFactory::Instance();
    QuestMissionIcon* icon = economy::TakeProduct<QuestMissionIconFactory>(
        "QuestMissionIcon.Create", factory ? &factory->GetTransform() : nullptr);
    if (icon) icon->Initialize(anchor);
    return icon;
}

void QuestMissionIcon::Setup(CanvasGroup* canvasGroup, Button* button, Image* image,
                             std::shared_ptr<Sprite> rewardIcon, std::shared_ptr<Sprite> defaultIcon,
                             std::shared_ptr<Sprite> waitingIcon, ClickTutorial* clickTutorial) {
    _canvasGroup.Reset(canvasGroup);
    _button.Reset(button);
    _image.Reset(image);
    _rewardIcon = std::move(rewardIcon);
    _defaultIcon = std::move(defaultIcon);
    _waitingIcon = std::move(waitingIcon);
    _clickTutorial.Reset(clickTutorial);
}

// The button is wired once, here, so Setup has to come before the first wake; a button assigned
// later would stay unconnected.
void QuestMissionIcon::Awake() {
    if (_button) _click = _button->onClick.Connect([this] { OnClicked(); });
}

void QuestMissionIcon::Initialize(Transform* anchor) {
    _anchor.Reset(anchor);
    Show();
}

void QuestMissionIcon::LateUpdate() {
    UpdatePosition();
}

void QuestMissionIcon::OnDestroy() {
    Tweening::Kill(this);
}

void QuestMissionIcon::UpdatePosition() {
    Transform* anchor = _anchor.Get();
    Transform* parent = GetTransform().Parent();
    if (!anchor || !parent) return;
    const RectTransform* rect = parent->GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // An anchor at (10, 0, 5) gives the world point (10.7, 3.7, 5).
    const Vector3 world = anchor->Position() + Vector3::up * 3.7f + Vector3::right * 0.7f;
    Vector2 local;
    if (scene::Helpers::WorldToScreenPoint(world, *rect, local, _placement))
        GetTransform().SetLocalPosition(Vector3(local.x, local.y, 0));
}

void QuestMissionIcon::Show() {
    UpdatePosition();
    // A Show that follows an unfinished Show or Hide must not compete with the older tweens for
    // the same scale and alpha.
    Tweening::Kill(this);
    Ref<QuestMissionIcon> self(this);
    PopMarkerIn(GetTransform(), _canvasGroup, this, ShowTime, [self] {
        if (QuestMissionIcon* icon = self.Get()) icon->TryShowTutorial();
    });
}

void QuestMissionIcon::Hide(std::function<void()> callback) {
    PopMarkerOut(GetTransform(), _canvasGroup, this, ShowTime, std::move(callback));
}

void QuestMissionIcon::HideAndDestroy() {
    Ref<QuestMissionIcon> self(this);
    Hide([self] {
        if (QuestMissionIcon* icon = self.Get()) icon->Destroy();
    });
}

void QuestMissionIcon::SetState(State state) {
    if (state == _currentState) return;
    // The state is recorded even without an image, so CurrentState stays right.
    _currentState = state;
    if (!_image) return;
    switch (state) {
        case State::None:
            break;
        case State::AvailableQuest:
            _image->SetSprite(_defaultIcon);
            break;
        case State::Reward:
            _image->SetSprite(_rewardIcon);
            break;
        case State::Waiting:
            _image->SetSprite(_waitingIcon);
            break;
    }
}

void QuestMissionIcon::TryShowTutorial() {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    // A missing save does not hold the hand back; a set flag or a missing tutorial does.
    if (!_clickTutorial || (save && save->QuestButtonTutorialShown())) return;
    ClickTutorialExtensions::ShowBindedToUiObject(*_clickTutorial, &GetTransform(), 1.0f);
}

// Listeners run last, when the hand is hidden and the flag is already set.
void QuestMissionIcon::OnClicked() {
    if (_clickTutorial) _clickTutorial->HideImmediate();
    if (auto save = storage::SaveGroup<storage::SaveQuestMembers>()) save->SetQuestButtonTutorialShown(true);
    OnClickedAction.Invoke();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::QuestMissionIcon, "QuestMissionIcon");

WF_COMPONENT(wf::missions::QuestMissionIconFactory, "QuestMissionIconFactory");
