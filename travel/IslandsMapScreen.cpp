// The islands map's life cycle and chart motion: awake, start, load and teardown, the scroll to an island
// and the per-item visibility. What the chart shows is in IslandsMapScreenSetup.cpp, the taps that choose
// an island and the closing in IslandsMapScreenSelection.cpp.
#include "travel/IslandsMapScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "economy/receivers/IslandReceiverRegistry.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "travel/MapIslandItem.h"
#include "travel/TravelUi.h"

namespace wf::session::travel {

namespace {
// Carries the chart from setup to teardown and moves it by shifting the content rect under the
// viewport. Awake wires the buttons and the scroll event and indexes the island visuals by kind,
// so that OnLoaded can fill the slots, start the fade-in, then focus and place the ship. A scroll
// takes input away and gives it back on arrival unless _closing is set, the flag that the fade-in,
// the scroll and the opening routine all check. Scroll events and finished scrolls lead to
// CheckIslandsVisibility, which switches items on and off by screen overlap.
constexpr float kFocusSpeed = 2500.0f;
}  // namespace

void IslandsMapScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_BlackHoleButton) _blackHoleClick = _BlackHoleButton->AddOnClick([this] { OnBlackHoleClicked(); });
    if (_mapScrollView)
        _scrollChanged =
            _mapScrollView->onValueChanged.Subscribe([this](Vector2) { CheckIslandsVisibility(); });
    // emplace keeps the first entry when two of them name the same kind.
    for (const IslandMapData& data : _islandsMapData) _islandsTypesData.emplace(data.islandType, data);
    // The ship stays hidden until HandleShip finds a place for it.
    if (_ship) _ship->GetGameObject().SetActive(false);
}

void IslandsMapScreen::Start() {
    // The decorations reach over the safe-area margins.
    if (!_mapRT) return;
    // The sign flips to undo the map's inset: with an OffsetMax y of -40 the top decoration moves
    // to y = 40. Its x is kept.
    if (_topIgnoreSafeAreaRT)
        _topIgnoreSafeAreaRT->SetAnchoredPosition(
            Vector2(_topIgnoreSafeAreaRT->AnchoredPosition().x, -_mapRT->OffsetMax().y));
    if (_bottomIgnoreSafeAreaRT)
        _bottomIgnoreSafeAreaRT->SetAnchoredPosition(
            Vector2(_bottomIgnoreSafeAreaRT->AnchoredPosition().x, -_mapRT->OffsetMin().y));
}

void IslandsMapScreen::OnDestroy() {
    if (_closeButton) _closeButton->RemoveOnClick(_closeClick);
    if (_BlackHoleButton) _BlackHoleButton->RemoveOnClick(_blackHoleClick);
    if (_mapScrollView) _mapScrollView->onValueChanged.Unsubscribe(_scrollChanged);
    _contentPositionTweener.Kill();
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

void IslandsMapScreen::OnLoaded(Input parameters) {
    // The base gets its copy first, because parameters is moved from further down.
    UIScreen::OnLoaded(parameters);
    // The island progress from the purchases made, before the chart reads it.
    economy::IslandReceiverRegistry::CalculatePurchaseBasedLevelProgress();
    _parameters = std::move(parameters);
    // Fills _islandItems and places the items, so it must run before HandleFocus and HandleShip
    // look islands up there.
    SetupIslands();
    SetupCounters();
    // This position lasts only if HandleFocus finds nothing to show; otherwise it is where the
    // first scroll or jump starts.
    if (_mapContentRT) _mapContentRT->SetAnchoredPosition(Vector2(0, 300));
    SetInteractable(false);
    if (CanvasGroup* group = RootCanvasGroup()) {
        group->SetAlpha(0.0f);
        Ref<IslandsMapScreen> self(this);
        FadeCanvasGroup(*group, 1.0f, 0.3f)
            .SetEase(Ease::OutBack)
            .SetUpdate(true)
            .SetId(TweenId(this))
            .OnComplete([self] {
                if (self && !self->_closing) self->SetInteractable(true);
            });
    } else {
        SetInteractable(true);
    }
    HandleFocus();
    HandleShip();
}

void IslandsMapScreen::FocusOnIsland(MapIslandItem* item, bool immediately, float delay,
                                     std::function<void()> onComplete) {
    FocusOnRect(item ? item->GetGameObject().GetComponent<RectTransform>() : nullptr, immediately, delay,
                std::move(onComplete));
}

void IslandsMapScreen::FocusOnRect(RectTransform* rect, bool immediately, float delay,
                                   std::function<void()> onComplete) {
    // Without a target there is no scroll, but onComplete still runs, so a caller's next step is
    // not lost.
    if (!rect || !_mapContentRT) {
        if (onComplete) onComplete();
        return;
    }
    SetInteractable(false);
    const Vector2 position = rect->AnchoredPosition();
    // The island ends half a viewport from the origin, on the side it already lies on. With a
    // height of 1000, an island at (200, 900) gives the target (-200, -400), which leaves it at y
    // = 500; one at y = -900 gives 400 and ends at -500.
    const float side = position.y >= 0 ? 1.0f : -1.0f;
    const float viewportHeight = _mapRT ? _mapRT->rect().height : 0.0f;
    const Vector2 target(-position.x, -(position.y - side * viewportHeight / 2));
    if (immediately) {
        _mapContentRT->SetAnchoredPosition(target);
        if (!_closing) SetInteractable(true);
        if (onComplete) onComplete();
        return;
    }
    // Two running tweens would both write the content position, so the earlier scroll has to stop
    // first.
    _contentPositionTweener.Kill();
    Ref<RectTransform> content(_mapContentRT.Get());
    Ref<IslandsMapScreen> self(this);
    // Measured from where the content is now, so the speed and not the time is constant: 5000
    // units take 2 seconds, not counting the delay.
    const float distance = (target - content->AnchoredPosition()).Magnitude();
    _contentPositionTweener =
        Tweening::To([content] { return content ? content->AnchoredPosition() : Vector2(); },
                     [content](Vector2 p) {
                         if (content) content->SetAnchoredPosition(p);
                     },
                     target, distance / kFocusSpeed)
            .SetEase(Ease::OutSine)
            .SetDelay(delay)
            .SetUpdate(true)
            .SetId(TweenId(this))
            .OnComplete([self, onComplete] {
                // If the screen is gone, onComplete is dropped too, since callers' callbacks may
                // rely on the screen.
                if (!self) return;
                if (!self->_closing) self->SetInteractable(true);
                // The headless scroll view keeps no velocity to zero.
                self->CheckIslandsVisibility();
                if (onComplete) onComplete();
            });
}

// Started by HandleFocus once the scroll arrives; the items it animates were set back to Locked
// there. Input is off for both waits, 0.8 seconds in all, and Close stops the routine early.
Routine IslandsMapScreen::IslandOpening() {
    SetInteractable(false);
    co_await WaitForSeconds(0.1f);
    for (const std::string& id : _newlyOpenedIslands) {
        auto found = _islandItems.find(id);
        if (found != _islandItems.end() && found->second) found->second->AnimateIslandOpening();
    }
    co_await WaitForSeconds(0.7f);
    if (!_closing) SetInteractable(true);
}

void IslandsMapScreen::CheckIslandsVisibility() {
    if (!_mapRT) return;
    const wf::Canvas* canvas = UIScreenBase::Canvas();
    const Camera* camera = canvas ? canvas->WorldCamera() : nullptr;
    // Takes the bounding box of the four projected corners, so the result is upright even when the
    // rect is rotated or scaled.
    auto screenRect = [camera](const RectTransform& rect) {
        std::array<Vector3, 4> corners;
        rect.GetWorldCorners(corners);
        Vector2 min(INFINITY, INFINITY), max(-INFINITY, -INFINITY);
        for (const Vector3& corner : corners) {
            const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
            min = Vector2(std::min(min.x, p.x), std::min(min.y, p.y));
            max = Vector2(std::max(max.x, p.x), std::max(max.y, p.y));
        }
        return std::pair(min, max);
    };
    auto [viewMin, viewMax] = screenRect(*_mapRT);
    // One unit is cut from each side so that an item merely touching the edge counts as outside: a
    // view from 0 to 1080 becomes 1 to 1079, and an item whose right edge is at 1 is switched off.
    viewMin = viewMin + Vector2(1, 1);
    viewMax = viewMax - Vector2(1, 1);
    // Goes through the slots whether their objects are active or not; an item hidden earlier could
    // not come back otherwise.
    for (const Ref<MapIslandItem>& item : _slotItems) {
        if (!item) continue;
        auto* rect = item->GetGameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        auto [min, max] = screenRect(*rect);
        const bool overlaps =
            min.x < viewMax.x && max.x > viewMin.x && min.y < viewMax.y && max.y > viewMin.y;
        item->GetGameObject().SetActive(overlaps);
    }
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::IslandsMapScreen, "IslandsMapScreen");
