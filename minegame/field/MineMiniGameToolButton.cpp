/*
 * Shows how many of one tool the player holds and turns presses and drags on it into events for
 * its listeners. Bind attaches the button to a save and subscribes to its resource updates; Unbind
 * undoes both and also runs on rebinding and destruction. The count is read from the save whenever
 * it is needed, so the label and the gesture checks share one source. OnSelected is driven from
 * outside and changes just the look.
 */
#include "minegame/field/MineMiniGameToolButton.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "settings/GameSettings.h"

#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::minegame {

namespace {

// The camera the rectangle's canvas is drawn and touched through; none for an overlay canvas.
const Camera* EventCamera(const Component& component) {
    Canvas* canvas = component.GetGameObject().GetComponentInParent<Canvas>();
    // A nested canvas defers to its root, whose camera is the one used.
    return canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
}
const std::string& PlayerStorage() {
    static const std::string name(storage::ResourceStorageContainer::Placement);
    return name;
}
}  // namespace

// Unbinding first keeps a second Bind from leaving the old subscription behind. The button shares
// ownership of the save while bound; a null save leaves it unbound with the label unchanged.
void MineMiniGameToolButton::Bind(std::shared_ptr<storage::GameSaveData> save) {
    Unbind();
    if (!save) return;
    _save = std::move(save);
    // The callback captures this, so the subscription must end before the button does; OnDestroy
    // sees to that.
    _subscription = storage::SaveGroup<storage::SaveStorageMembers>(*_save).SubscribeResourceUpdatedEvent(
        PlayerStorage(), [this](settings::ResourceType type, int, int, const std::string&) {
            if (type == _type) ShowCount(Held());
        });
    ShowCount(Held());
    const settings::GameSettings* game = settings::GameSettings::Instance();
    if (_icon && game)
        if (const std::string* icon = game->GetResourceIcon(_type)) _icon->SetSprite(Sprite::Named(*icon));
}

// Can be called repeatedly. The subscription is removed while the save is still held, because the
// save is needed to reach it; zero means there is none.
void MineMiniGameToolButton::Unbind() {
    if (_save && _subscription)
        storage::SaveGroup<storage::SaveStorageMembers>(*_save).UnsubscribeResourceUpdatedEvent(
            PlayerStorage(), _subscription);
    _save.reset();
    _subscription = 0;
}

void MineMiniGameToolButton::OnDestroy() {
    Unbind();
    Component::OnDestroy();
}

// Zero when unbound, so a press then raises NotEnough.
int MineMiniGameToolButton::Held() const {
    return _save ? storage::SaveGroup<storage::SaveStorageMembers>(*_save).GetResource(PlayerStorage(), _type)
                 : 0;
}

void MineMiniGameToolButton::ShowCount(int count) {
    _shown = count;
    if (_counter) _counter->SetText(std::to_string(count));
}

void MineMiniGameToolButton::OnSelected(settings::ResourceType selected) {
    const bool selectedNow = selected == _type;
    // Repeating the current state must not restart the width animation.
    if (selectedNow == _selected) return;
    _selected = selectedNow;
    if (_buttonStateModule) _buttonStateModule->SetIsButtonActive(_selected);
    if (_innerRect) _innerRect->SetActive(_selected);
    if (LayoutElement* layout = _layoutElement.Get()) {
        Ref<LayoutElement> element(layout);
        // Stops a width animation still running, so two don't pull on the same element. The new
        // one starts from the current width and so continues without a jump.
        Tweening::Kill(TweenId(this));
        Tweening::To([element] { return element ? element->MinWidth() : 0.0f; },
                     [element](float width) {
                         if (element) element->SetMinWidth(width);
                     },
                     _selected ? SelectedWidth : UnselectedWidth, 0.15f)
            .SetEase(Ease::OutBack)
            .SetUpdate(true)
            .SetId(TweenId(this));
    }
}

void MineMiniGameToolButton::OnPointerDown(PointerEventData&) {
    if (Held() <= 0)
        NotEnough(_type);
    else
        Selected(_type);
}

// PointerDown is raised before Selected, so listeners get the press position first.
void MineMiniGameToolButton::OnBeginDrag(PointerEventData& data) {
    if (Held() <= 0) return;
    PointerDown(data);
    Selected(_type);
}

void MineMiniGameToolButton::OnDrag(PointerEventData& data) {
    // Checked on every move: if the last tool is spent during a drag, the icon stops following and
    // Drag is no longer raised.
    if (Held() <= 0) return;
    if (_icon)
        if (auto* rect = GetComponent<RectTransform>()) {
            // The icon moves only when the screen point converts to the button's local space; Drag
            // is raised either way.
            Vector2 local;
            if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position,
                                                                         EventCamera(*this), local))
                _icon->GetTransform().SetLocalPosition(Vector3(local.x, local.y, 0));
        }
    Drag(data);
}

// Has no count check, unlike the drag handlers, so the icon returns to its place and listeners get
// the release even when the tool ran out meanwhile.
void MineMiniGameToolButton::OnPointerUp(PointerEventData& data) {
    if (_icon) _icon->GetTransform().SetLocalPosition(Vector3(0, 0, 0));
    PointerUp(data);
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameToolButton, "MineMiniGameToolButton");
