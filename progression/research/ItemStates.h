#pragma once
// The parts the two bought-in-turn lists (the library of mine grades and the research lab) share: the
// state an item shows, the base of its three state objects, the one sequence that swaps them, the
// locked and unlocked states' animations, the purchasing preview's celebration and the list's scroll
// position. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/prices/ResourceButtonModule.h"

namespace wf::progression {

// The state an item of a bought-in-turn list shows. None has no state object.
enum class ItemState : std::int32_t { None = 0, Locked = 1, Unlocked = 2, Purchased = 3 };
WF_ENUM_NAMES(ItemState, None, Locked, Unlocked, Purchased)

// One state object of an item: shows itself at once or animates in and out. Every tween it starts has
// the state object as its id.
class ItemStateObject : public Component {
public:
    virtual void SetActive(bool active) = 0;
    // The sequence that animates the state in or out; none when it has nothing to animate.
    virtual std::optional<Sequence> Show(std::function<void()> callback);
    virtual std::optional<Sequence> Hide(std::function<void()> callback);
    void KillTweens();

protected:
    void OnDestroy() override { KillTweens(); }
    bool WantsFrameCallbacks() const override { return false; }
};

// The list scroll position's bottom margin.
inline constexpr float kListBottomOffset = 250;

// The list's vertical scroll position of an item: itemHeight x (1 - index), no lower than the viewport's
// limit (viewport - itemHeight x count - 250), then no higher than 0.
float ListScrollPosition(int index, float itemHeight, int count, float viewportHeight);
// Sets the list root's vertical anchored position (the horizontal one kept), at once or with a 0.4 s
// tween, which it gives back.
std::optional<Tween> ScrollListTo(RectTransform* root, float position, bool animated);
// A list screen's closing: content made non-interactable and faded out in 0.2 s independent of the
// game's time scale (id = screen), then close runs. Without content close runs at once.
void FadeOutListScreen(Component& screen, CanvasGroup* content, std::function<void()> close);

// An item's animated change from active to next: false and no tween when the state stays; otherwise one
// sequence (id = item): the old state's hide, active set to next, onNext's part (a reveal of the
// picture), the old state object off, the new one on, the new state's show.
bool AnimateItemStateChange(Component& item, ItemState& active, ItemState next,
                            const std::function<ItemStateObject*(ItemState)>& stateOf,
                            const std::function<void(Sequence&)>& onNext, std::optional<Sequence>& tween);

// The state object of a state (none for None).
template <class TState>
TState* StateOf(ItemState state, TState* locked, TState* unlocked, TState* purchased) {
    switch (state) {
        case ItemState::Locked:
            return locked;
        case ItemState::Unlocked:
            return unlocked;
        case ItemState::Purchased:
            return purchased;
        case ItemState::None:
            break;
    }
    return nullptr;
}

// An item's price button bound to its handlers: a purchase runs success, a shortage notEnough.
void BindItemPriceButton(ui::ResourceButtonModule* button, std::function<void()> success,
                         std::function<void(settings::ResourceType, int)> notEnough,
                         std::vector<EventConnection>& connections);

// The locked state's hide: both lines start at zero width and grow back (right at once, left in turn),
// then the button group (and lockImage with it, when given) fades out while it bounces to nothing.
Sequence LockedStateHide(ItemStateObject& state, Image* leftLine, Image* rightLine, CanvasGroup* button,
                         Graphic* lockImage);
// The unlocked state's button group popping in (from nothing, alpha 0) and out (with the left line
// shrinking to zero width); icon, when given, follows the group.
Sequence UnlockedStateShow(ItemStateObject& state, CanvasGroup* button, Image* icon,
                           std::function<void()> callback);
Sequence UnlockedStateHide(ItemStateObject& state, CanvasGroup* button, Image* leftLine, Image* icon,
                           std::function<void()> callback);

// The purchasing preview's celebration (2.6 s, id = preview): the preview comes up over its shade with
// the rays turning once per 2.4 s and the effect playing, holds for 2 s, goes down again and deactivates,
// after atEnd ran.
inline constexpr float kPreviewTransitionTime = 0.15f;
inline constexpr float kPreviewRaysTurnSeconds = 2.4f;
Sequence PurchasingPreviewShow(Component& preview, Image* shade, Image* rays, CanvasGroup* content,
                               GameObject* vfx, std::function<void()> atEnd);

}  // namespace wf::progression
