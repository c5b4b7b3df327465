/*
 * Shows dungeon entries side by side, each as wide as the view, and counts down the lock of those
 * that are blocked. DungeonPreviewAdapter::SetItems builds one DungeonPreview per model; SetData
 * then borrows scenery from SettingHelper, fills the enemy icons and starts or stops the
 * MonoTimer. A scroll moves the shared content, and the focus changes only when it ends, after
 * which the focused entry fades its details in. The end of a countdown travels from OnCompleted
 * through Unlocked to OnAnyUnlocked. Scenery must be in the pool before SetItems, and a view must
 * give it back through Clear before it is destroyed.
 */
#include "caves/dungeons/DungeonCarousel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "storage/save/ResourcePairs.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::caves {

namespace {

// Both lambdas keep the raw pointer, so the tween must be killed before the text goes away.
Tween FadeText(Text* text, float alpha, float duration) {
    return Tweening::ToAlpha([text] { return text->GetColor(); }, [text](Color c) { text->SetColor(c); },
                             alpha, duration);
}

void SetTextAlpha(Text* text, float alpha) {
    if (!text) return;
    Color color = text->GetColor();
    color.a = alpha;
    text->SetColor(color);
}

}  // namespace

// ---- countdown ----

std::string TextTimerView::TimerText(int seconds) {
    const int left = std::max(0, seconds);
    // Whole hours, days included: a cooldown can run past a day, and dropping the days would show
    // "1h" for a lock of 25 hours.
    const int hours = left / 3600;
    // For 90061 seconds: 25 hours, then 1501 whole minutes modulo 60 is 1, and 1 second is left,
    // giving "25h 1m 1s". Under an hour the hours are left out: 125 becomes "2m 5s".
    const int minutes = (left / 60) % 60;
    const int secs = left % 60;
    if (hours == 0) return Format("{0}m {1}s", minutes, secs);
    return Format("{0}h {1}m {2}s", hours, minutes, secs);
}

void TextTimerView::UpdateView(int, int currentTime) {
    if (_txtTimer) _txtTimer->SetText(TimerText(currentTime));
}

void ImageFillTimerView::UpdateView(int maxTime, int currentTime) {
    // The fill is the share of time left, so 30 of 120 seconds gives 0.25. The casts keep this
    // from being an integer division, and a maximum of zero gives an empty image instead of
    // dividing by zero.
    if (!_fillImage) return;
    _fillImage->SetFillAmount(maxTime > 0 ? static_cast<float>(currentTime) / static_cast<float>(maxTime)
                                          : 0.0f);
}

// `currentTime` is the time left, not the time gone by. With 3600 and 600, `_passedTime` becomes
// 3000 and Ticking counts down from 600. Calling it again restarts the countdown, as the running
// routine is stopped first.
void MonoTimer::StartTimer(float maxTime, float currentTime) {
    _maxTime = maxTime;
    // The inner max keeps the upper bound from falling below the lower one for a negative maximum,
    // which std::clamp does not allow.
    const float current = std::clamp(currentTime, 0.0f, std::max(0.0f, maxTime));
    _passedTime = maxTime - current;
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = {};
    _startTime = storage::ResourceMineContainer::GameClockNow();
    _isActive = true;
    ShowViews(true);
    // Shows the first value at once instead of after the first wait. OnTick listeners are
    // therefore called before StartTimer returns.
    Tick(static_cast<int>(_maxTime), static_cast<int>(current));
    // The countdown runs only in an active hierarchy. On an inactive object the first value is set
    // and the timer counts as active, but no routine starts.
    if (gameObject()->ActiveInHierarchy()) _routine = StartRoutine(Ticking());
}

Routine MonoTimer::Ticking() {
    // The time left is worked out afresh from the game clock instead of adding up the waits, so
    // late frames do not accumulate into an error. A clock that jumps past the end completes the
    // timer at the next check.
    auto left = [this] {
        return static_cast<double>(_maxTime - _passedTime) -
               (storage::ResourceMineContainer::GameClockNow() - _startTime).TotalSeconds();
    };
    double remaining = left();
    while (remaining >= 0) {
        co_await _waitForTickTime;
        remaining = left();
        // Fractions are cut off, so 2.4 seconds shows as 2. A value below zero is never passed on;
        // the loop ends and Complete runs instead.
        if (remaining >= 0) Tick(static_cast<int>(_maxTime), static_cast<int>(remaining));
    }
    Complete();
}

void MonoTimer::Tick(int maxTime, int currentTime) {
    for (const Ref<BaseTimerView>& view : _timerViews)
        if (view) view->UpdateView(maxTime, currentTime);
    OnTick.Invoke(maxTime, currentTime);
}

void MonoTimer::Complete() {
    // Deactivated before listeners are told, so a handler finds the timer inactive and may start
    // it again without that new run being stopped here.
    Deactivate();
    OnCompleted.Invoke();
}

// Stops without raising OnCompleted, so cancelling a countdown does not look like an unlock. It
// can be called on a timer that is not running.
void MonoTimer::Deactivate() {
    ShowViews(false);
    StopAllRoutines();
    _routine = {};
    _isActive = false;
}

void MonoTimer::ShowViews(bool shown) {
    for (const Ref<BaseTimerView>& view : _timerViews)
        if (view && view->gameObject()->ActiveSelf() != shown) view->gameObject()->SetActive(shown);
}

// ---- swipe ----

void UiElementSwipe::OnBeginDrag(PointerEventData& eventData) {
    _swipeDetected = false;
    _startDragPosition = eventData.position;
}

void UiElementSwipe::OnDrag(PointerEventData& eventData) {
    if (_swipeDetected) return;
    const Vector2 drag = eventData.position - _startDragPosition;
    // Compares squared lengths, which spares a square root. A drag must be longer than the
    // threshold: for 50, (30, 40) gives 2500 and does not count, while (40, 40) gives 3200 and
    // does.
    if (drag.SqrMagnitude() <= _swipeDetectionThreshold * _swipeDetectionThreshold) return;
    // At most one swipe is reported per drag; the flag is cleared when the drag ends or a new one
    // begins.
    _swipeDetected = true;
    OnSwipeDetected.Invoke(drag);
}

void UiElementSwipe::OnEndDrag(PointerEventData&) {
    _swipeDetected = false;
}

// ---- scenery pool ----

void SettingHelper::AddSetting(const std::string& arenaName, GameObject* setting) {
    // The first scenery under a name stays; a second is refused with an error.
    if (_settingCollection.contains(arenaName)) {
        Debug::LogError(kAlreadyContainsMessage);
        return;
    }
    if (!setting) return;
    GameObject* copy = Instantiate(setting, &GetTransform());
    // The position is taken from the source and kept in a second map under the same key, because
    // the copy is moved under a view later and has to find its place again.
    const Vector3 position = setting->GetTransform().LocalPosition();
    copy->GetTransform().SetLocalPosition(position);
    copy->SetActive(false);
    _settingCollection[arenaName].Reset(copy);
    _settingsLocalPositions[arenaName] = position;
}

GameObject* SettingHelper::GetFromContainer(const std::string& arenaName) const {
    const auto it = _settingCollection.find(arenaName);
    if (it == _settingCollection.end() || !it->second) {
        Debug::LogError(kDoesNotContainMessage + arenaName);
        return nullptr;
    }
    // The entry stays in the map while the object is lent out, which is how ReturnToContainer
    // finds it by name.
    return it->second.Get();
}

Vector3 SettingHelper::GetLocalPositionFor(const std::string& arenaName) const {
    const auto it = _settingsLocalPositions.find(arenaName);
    if (it == _settingsLocalPositions.end()) {
        Debug::LogError(kDoesNotContainMessage + arenaName);
        return Vector3::zero;
    }
    return it->second;
}

void SettingHelper::ReturnToContainer(const std::string& arenaName) {
    const auto it = _settingCollection.find(arenaName);
    if (it == _settingCollection.end() || !it->second) {
        Debug::LogError(kDoesNotContainMessage + arenaName);
        return;
    }
    GameObject* setting = it->second.Get();
    // Scenery that is not active counts as already returned, so returning it twice does nothing.
    if (!setting->ActiveInHierarchy()) return;
    setting->GetTransform().SetParent(&GetTransform(), false);
    setting->GetTransform().SetLocalPosition(_settingsLocalPositions[arenaName]);
    setting->SetActive(false);
}

// ---- enemy icon ----

void DungeonEnemyPreview::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (!_iconEnemy) return;
    // Read before the move below, which may leave `sprite` empty.
    const bool shown = static_cast<bool>(sprite);
    _iconEnemy->SetSprite(std::move(sprite));
    AdjustIconSize(*_iconEnemy);
    _iconEnemy->gameObject()->SetActive(shown);
}

void DungeonEnemyPreview::AdjustIconSize(Image& image) {
    const std::shared_ptr<Sprite>& sprite = image.GetSprite();
    auto* rect = image.gameObject()->GetComponent<RectTransform>();
    if (!sprite || !rect) return;
    Vector2 size{sprite->GetRect().width, sprite->GetRect().height};
    // Only the height is limited and the width shrinks with it: at a limit of 100, a 300 by 200
    // sprite becomes 150 by 100. Smaller sprites keep their size.
    if (size.y > _maxIconSize && size.y > 0) size = size * (_maxIconSize / size.y);
    rect->SetSizeDelta(size);
}

void DungeonEnemyPreview::SetQuestTarget(bool isQuestTarget) {
    if (_questTarget) _questTarget->gameObject()->SetActive(isQuestTarget);
}

void DungeonEnemyPreview::Clear() {
    if (_iconEnemy) {
        _iconEnemy->SetSprite(nullptr);
        _iconEnemy->gameObject()->SetActive(false);
    }
    SetQuestTarget(false);
}

void DungeonEnemyPreview::SetAlphaToZero() {
    // Unfade tags its sequence with this object. Without the kill, one still running would go on
    // raising the alpha and scale that are set to zero here.
    Tweening::Kill(this);
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    GetTransform().SetLocalScale(Vector3::zero);
}

void DungeonEnemyPreview::Unfade(float delay) {
    Tweening::Kill(this);
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(this).SetUpdate(true).AppendInterval(delay).Append(DOScale(GetTransform(), 1.0f, 0.2f));
    if (_canvasGroup) sequence.Join(ui::TweenPresetExtensions::DOFade(*_canvasGroup, 1.0f, 0.2f));
}

// ---- entry view ----

void DungeonPreview::Awake() {
    // Built once and replayed by UnfadeInfoElements, so it must not be discarded on finishing.
    // With all parts present, the info fades in from 0 to 0.2 seconds, the text from 0.25 to 0.45,
    // and the enemy icons start at 0.25.
    _unfadeSequence = Tweening::CreateSequence();
    _unfadeSequence.SetId(this).SetAutoKill(false);
    if (_dungeonInfo) _unfadeSequence.Append(ui::TweenPresetExtensions::DOFade(*_dungeonInfo, 1.0f, 0.2f));
    _unfadeSequence.AppendInterval(0.05f);
    if (_txtPossibleEnemies) _unfadeSequence.Append(FadeText(_txtPossibleEnemies.Get(), 1.0f, 0.2f));
    _unfadeSequence.InsertCallback(0.25f, [this] { UnfadePossibleEnemies(); });
    _unfadeSequence.Pause();
    _hasUnfadeSequence = true;
}

void DungeonPreview::OnEnable() {
    // Connected only while the view is enabled. The view passes itself along, so the listener
    // knows which entry was unlocked.
    if (_timer) _timerCompleted = _timer->OnCompleted.Connect([this] { Unlocked.Invoke(*this); });
}

void DungeonPreview::OnDisable() {
    _timerCompleted = {};
}

void DungeonPreview::OnDestroy() {
    _timerCompleted = {};
    // The sequence does not end its own life, and its callbacks hold pointers to this view and its
    // texts, so it has to be killed by hand.
    if (_hasUnfadeSequence) _unfadeSequence.Kill();
    _hasUnfadeSequence = false;
    Tweening::Kill(this);
}

EventConnection DungeonPreview::OnTimerTick(std::function<void(int, int)> handler) {
    if (!_timer) return {};
    return _timer->OnTick.Connect(std::move(handler));
}

// Can be called repeatedly on one view. It does not return the scenery of an earlier model; that
// is Clear's part and comes before a change of arena.
void DungeonPreview::SetData(const DungeonPreviewModel& model) {
    _model = model;
    if (_dungeonNameKey) _dungeonNameKey->SetKey(model.DungeonNameKey, true);
    if (_settingPreview) {
        _settingPreview->SetSprite(model.SettingPreview);
        _settingPreview->gameObject()->SetActive(static_cast<bool>(model.SettingPreview));
    }
    _arenaName = model.ArenaName;

    // Icons are reused: all are hidden first, then as many as needed are shown again. Going from
    // five enemies to three leaves two hidden icons for later.
    for (const Ref<DungeonEnemyPreview>& icon : _enemyPreviews)
        if (icon) {
            icon->Clear();
            icon->gameObject()->SetActive(false);
        }
    for (std::size_t i = 0; i < model.PossibleEnemies.size(); ++i) {
        // The list grows by one icon at a time, so the new one always lands at index i. Without a
        // template, enemies beyond the existing icons are not shown.
        if (i >= _enemyPreviews.size()) {
            if (!_enemyPreview) break;
            DungeonEnemyPreview* icon =
                Instantiate(_enemyPreview.Get(), _previewRoot ? _previewRoot.Get() : &GetTransform());
            _enemyPreviews.emplace_back(icon);
        }
        DungeonEnemyPreview* icon = _enemyPreviews[i].Get();
        if (!icon) continue;
        icon->gameObject()->SetActive(true);
        icon->SetSprite(model.PossibleEnemies[i]);
        // The list of quest flags may be shorter than that of the enemies; a missing flag counts
        // as false.
        icon->SetQuestTarget(i < model.EnemyQuestTargetState.size() && model.EnemyQuestTargetState[i]);
    }

    if (_timer) {
        const DateTime now = storage::ResourceMineContainer::GameClockNow();
        // Blocked at 10:00 until 13:00, at 12:00 the timer gets 10800 seconds in total and 3600
        // left. A lock already over takes the other branch, which stops the timer without
        // reporting an unlock.
        if (model.UnblockTime > now)
            _timer->StartTimer(static_cast<float>((model.UnblockTime - model.BlockTime).TotalSeconds()),
                               static_cast<float>((model.UnblockTime - now).TotalSeconds()));
        else
            _timer->Deactivate();
    }

    ConfigureSettingPreview(model.ArenaName);

    const bool random = IsRandom();
    if (_questionMark3DScene) _questionMark3DScene->gameObject()->SetActive(random);
    if (random && _ui3DScene && _transformCopy)
        if (auto* marker = _ui3DScene->gameObject()->GetComponentInChildren<RandomDungeon>(true))
            _transformCopy->UpdateTarget(marker->QuestionMark());
}

void DungeonPreview::ConfigureSettingPreview(const std::string& arenaName) {
    if (!_settingHelper) return;
    GameObject* setting = _settingHelper->GetFromContainer(arenaName);
    _setting.Reset(setting);
    // An unknown arena was already logged by the pool; the entry then simply has no scenery.
    if (!setting) return;
    setting->GetTransform().SetParent(_settingRoot ? _settingRoot.Get() : &GetTransform(), false);
    setting->GetTransform().SetLocalPosition(_settingHelper->GetLocalPositionFor(arenaName));
    setting->SetActive(true);
}

void DungeonPreview::Tint(ui::UI3DScene* view, Color color) {
    if (view) view->SetColor(color);
}

// Depends on the timer's state and so must follow SetData. A random dungeon gets its overlay
// locked or not; any other is tinted only while locked. The question mark is tinted only while
// locked.
void DungeonPreview::TryAddTint() {
    const bool random = IsRandom();
    if (random) Tint(_ui3DScene.Get(), _randomDungeonOverlayColor);
    if (_timer && _timer->IsActive()) {
        Tint(_ui3DScene.Get(), random ? _randomDungeonOverlayColor : _overlayColor);
        Tint(_questionMark3DScene.Get(), _questMarkOverlayColor);
    }
}

// Lifts the tint of a lock but leaves the overlay of a random dungeon, which does not depend on
// the lock. RemoveTint clears both.
void DungeonPreview::UpdateTintState() {
    if (!IsRandom()) Tint(_ui3DScene.Get(), Color::white);
    Tint(_questionMark3DScene.Get(), Color::white);
}

void DungeonPreview::RemoveTint() {
    Tint(_ui3DScene.Get(), Color::white);
    Tint(_questionMark3DScene.Get(), Color::white);
}

void DungeonPreview::HideUnfadeableElements() {
    if (_dungeonInfo) _dungeonInfo->SetAlpha(0);
    // Stops a half-played fade from carrying on and puts it back to its start, ready for
    // UnfadeInfoElements.
    if (_hasUnfadeSequence) _unfadeSequence.Rewind();
    SetTextAlpha(_txtPossibleEnemies.Get(), 0);
    for (const Ref<DungeonEnemyPreview>& icon : _enemyPreviews)
        if (icon) icon->SetAlphaToZero();
}

void DungeonPreview::Clear() {
    // The scenery is a child of this view by now, so it must go back to the pool before the view
    // is destroyed, or it would be destroyed too.
    if (_settingHelper && !_arenaName.empty()) _settingHelper->ReturnToContainer(_arenaName);
    _setting.Reset(nullptr);
    if (_timer) _timer->Deactivate();
    RemoveTint();
    HideUnfadeableElements();
}

void DungeonPreview::DoSquash(float elementScrollTime, float maxSquash, float desquashTime) {
    Transform* root = _settingRoot ? _settingRoot.Get() : nullptr;
    if (!root) return;
    // The squash is tagged with the root, not the view, so killing it leaves the view's own fades
    // alone. The scale is reset first, because an interrupted squash may have left it narrowed.
    Tweening::Kill(root);
    root->SetLocalScale(Vector3::one);
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(root)
        .Append(DOScaleX(*root, maxSquash, elementScrollTime))
        .Append(DOScaleX(*root, 1.0f, desquashTime));
}

void DungeonPreview::UnfadeInfoElements() {
    if (_hasUnfadeSequence) _unfadeSequence.Restart();
}

void DungeonPreview::UnfadePossibleEnemies() {
    for (std::size_t i = 0; i < _enemyPreviews.size(); ++i)
        if (_enemyPreviews[i]) _enemyPreviews[i]->Unfade(static_cast<float>(i) * 0.05f);
}

// ---- carousel ----

void DungeonPreviewAdapter::Start() {
    if (_itemTemplate) _itemTemplate->gameObject()->SetActive(false);
    _initialized = true;
}

void DungeonPreviewAdapter::OnDestroy() {
    _unlocked.clear();
}

float DungeonPreviewAdapter::ViewWidth() const {
    const auto* rect = gameObject()->GetComponent<RectTransform>();
    const float width = rect ? rect->Size().x : 0.0f;
    // Used when there is no rectangle or its width is still zero. Sizes, positions and scroll
    // targets all come from this one function, so they agree.
    return width > 0 ? width : 1080.0f;
}

DungeonPreviewHolder DungeonPreviewAdapter::CreateViewsHolder(int itemIndex) {
    DungeonPreviewHolder holder;
    holder.ItemIndex = itemIndex;
    if (!_itemTemplate) return holder;
    Transform* parent = _content ? &_content->GetTransform() : &GetTransform();
    DungeonPreview* view = Instantiate(_itemTemplate.Get(), parent);
    view->gameObject()->SetName(Format("DungeonPreview{0}", itemIndex));
    holder.Root.Reset(view->gameObject()->GetComponent<RectTransform>());
    if (RectTransform* rect = holder.Root.Get()) {
        rect->SetSizeDelta({ViewWidth(), rect->SizeDelta().y});
        // Item i sits i widths to the right: at a width of 1080, item 2 is at 2160.
        rect->SetAnchoredPosition({ViewWidth() * static_cast<float>(itemIndex), 0});
    }
    holder.DungeonView.Reset(view);
    view->Initialize(_settingHelper.Get());
    // Activated before UpdateViewsHolder fills it: enabling connects the timer's completion, and
    // the countdown starts only in an active hierarchy.
    view->gameObject()->SetActive(true);
    _unlocked.push_back(
        view->Unlocked.Connect([this](DungeonPreview& preview) { OnAnyUnlocked.Invoke(preview); }));
    return holder;
}

void DungeonPreviewAdapter::UpdateViewsHolder(DungeonPreviewHolder& holder) {
    DungeonPreview* view = holder.DungeonView.Get();
    if (!view || holder.ItemIndex < 0 || holder.ItemIndex >= static_cast<int>(_data.size())) return;
    view->SetData(_data[static_cast<std::size_t>(holder.ItemIndex)]);
    // After SetData, since the tint asks whether the timer is active.
    view->TryAddTint();
}

void DungeonPreviewAdapter::OnBeforeRecycleOrDisableViewsHolder(DungeonPreviewHolder& holder,
                                                                int newItemIndex) {
    holder.ItemIndex = newItemIndex;
    if (DungeonPreview* view = holder.DungeonView.Get()) view->Clear();
}

void DungeonPreviewAdapter::SetItems(std::vector<DungeonPreviewModel> items) {
    // Connections go first, then each old view is cleared and destroyed, and only then are new
    // ones built, so the scenery is back in the pool when the new views ask for it.
    _unlocked.clear();
    for (DungeonPreviewHolder& holder : _holders)
        if (DungeonPreview* view = holder.DungeonView.Get()) {
            OnBeforeRecycleOrDisableViewsHolder(holder, -1);
            Object::Destroy(view->gameObject());
        }
    _holders.clear();
    _views.clear();
    _data = std::move(items);
    for (int i = 0; i < static_cast<int>(_data.size()); ++i) {
        DungeonPreviewHolder holder = CreateViewsHolder(i);
        if (!holder.DungeonView) continue;
        UpdateViewsHolder(holder);
        _views.push_back(holder.DungeonView);
        _holders.push_back(std::move(holder));
    }
    // The first item is focused without a scroll, so its details are faded in here and
    // OnItemFocused is not raised. With no views the index is -1, which turns both arrow steps
    // into no-ops.
    _snapperFocusedItemInfo.ItemIndex = _holders.empty() ? -1 : 0;
    if (_content) _content->SetAnchoredPosition({0, 0});
    if (DungeonPreview* focused = GetFocusedDungeonPreview()) focused->UnfadeInfoElements();
}

void DungeonPreviewAdapter::ToNextElement() {
    const int focused = _snapperFocusedItemInfo.ItemIndex;
    if (focused < 0 || _data.empty()) return;
    // Wraps around: of five items, 4 leads to 0. The focus is updated only at the end of a scroll,
    // so a second call during one heads for the same neighbour.
    ScrollTo(focused + 1 >= static_cast<int>(_data.size()) ? 0 : focused + 1);
}

void DungeonPreviewAdapter::ToPreviousElement() {
    const int focused = _snapperFocusedItemInfo.ItemIndex;
    if (focused < 0 || _data.empty()) return;
    ScrollTo(focused == 0 ? static_cast<int>(_data.size()) - 1 : focused - 1);
}

void DungeonPreviewAdapter::ScrollTo(int index) {
    // A scroll still running is stopped, and the new one starts from wherever the content is at
    // that moment.
    if (_scroll.IsRunning()) StopRoutine(_scroll);
    _scrolling = true;
    _scroll = StartRoutine(SmoothScroll(index));
    SquashElements();
}

Routine DungeonPreviewAdapter::SmoothScroll(int index) {
    const Vector2 from = _content ? _content->AnchoredPosition() : Vector2{};
    // The content moves against the items: to bring item 2 into view at a width of 1080, it goes
    // to -2160.
    const Vector2 to{-ViewWidth() * static_cast<float>(index), from.y};
    float t = 0;
    while (t < 1) {
        co_await NextFrame{};
        // Capped at 1, so a long frame does not overshoot. A scroll time of zero or less jumps to
        // the target in one frame.
        t = _elementScrollTime > 0 ? std::min(1.0f, t + Time::DeltaTime() / _elementScrollTime) : 1.0f;
        if (_content) _content->SetAnchoredPosition({from.x + (to.x - from.x) * t, from.y});
    }
    // The new index is stored before OnEndSmoothScroll, so listeners of OnItemFocused already read
    // the new focus.
    _snapperFocusedItemInfo.ItemIndex = index;
    _scrolling = false;
    _scroll = {};
    OnEndSmoothScroll();
}

void DungeonPreviewAdapter::OnEndSmoothScroll() {
    OnItemFocused.Invoke();
    if (DungeonPreview* focused = GetFocusedDungeonPreview()) focused->UnfadeInfoElements();
}

void DungeonPreviewAdapter::SquashElements() {
    for (DungeonPreview* view : gameObject()->GetComponentsInChildren<DungeonPreview>(true))
        view->DoSquash(_elementScrollTime, _maxSquashScale, _desquashTime);
}

DungeonPreview* DungeonPreviewAdapter::GetFocusedDungeonPreview() const {
    for (const DungeonPreviewHolder& holder : _holders)
        if (holder.ItemIndex == _snapperFocusedItemInfo.ItemIndex) return holder.DungeonView.Get();
    return nullptr;
}

int DungeonPreviewAdapter::GetFocusedElementModelIndex() const {
    // Nothing focused also gives 0, so the result alone does not show that an item exists.
    return _snapperFocusedItemInfo.ItemIndex < 0 ? 0 : _snapperFocusedItemInfo.ItemIndex;
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::TextTimerView, "TextTimerView");
WF_COMPONENT(wf::caves::ImageFillTimerView, "ImageFillTimerView");
WF_COMPONENT(wf::caves::MonoTimer, "MonoTimer");
WF_COMPONENT(wf::caves::UiElementSwipe, "UiElementSwipe");
WF_COMPONENT(wf::caves::SettingHelper, "SettingHelper");
WF_COMPONENT(wf::caves::RandomDungeon, "RandomDungeon");
WF_COMPONENT(wf::caves::DungeonEnemyPreview, "DungeonEnemyPreview");
WF_COMPONENT(wf::caves::DungeonPreview, "DungeonPreview");
WF_COMPONENT(wf::caves::DungeonPreviewAdapter, "DungeonPreviewAdapter");
