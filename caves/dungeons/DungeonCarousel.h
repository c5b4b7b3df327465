#pragma once
// The dungeon selection's carousel: one entry per view width, moved one entry at a time and wrapping at
// both ends. An entry view (DungeonPreview) shows the dungeon's name, its 3D scenery (taken from the
// screen's SettingHelper pool), its preview picture, its enemy icons with their target marks and, while
// the dungeon is locked, a countdown (MonoTimer with its text and fill views) and a dim tint.
// UiElementSwipe turns a drag into at most one swipe. Countdowns read the game's trusted clock. Main
// thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "caves/dungeons/DungeonData.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "scene/effects/TransformCopy.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/scenes3d/UI3DSceneBase.h"

namespace wf::caves {

// ---- countdown ----

class BaseTimerView : public Component {
public:
    virtual void UpdateView(int maxTime, int currentTime) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

class TextTimerView : public BaseTimerView {
public:
    // "{m}m {s}s" under an hour, else "{h}h {m}m {s}s" with every whole hour counted, days included.
    static std::string TimerText(int seconds);
    void UpdateView(int maxTime, int currentTime) override;

private:
    Ref<Text> _txtTimer;

public:
    WF_SERIALIZABLE(TextTimerView, WF_FIELD(_txtTimer))
};

class ImageFillTimerView : public BaseTimerView {
public:
    void UpdateView(int maxTime, int currentTime) override;

private:
    Ref<Image> _fillImage;

public:
    WF_SERIALIZABLE(ImageFillTimerView, WF_FIELD(_fillImage))
};

// Counts down from currentTime of maxTime seconds: one tick at once and one a second (game time), the time
// left recomputed each tick from the clock, so a pause delays ticks without moving the end.
class MonoTimer : public Component {
public:
    void StartTimer(float maxTime, float currentTime);
    void Deactivate();
    bool IsActive() const { return _isActive; }

    // (max seconds, seconds left), both whole.
    Event<int, int> OnTick;
    Event<> OnCompleted;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Ticking();
    void Tick(int maxTime, int currentTime);
    void Complete();
    void ShowViews(bool shown);

    std::vector<Ref<BaseTimerView>> _timerViews;
    float _maxTime = 0;
    float _passedTime = 0;
    DateTime _startTime;
    RoutineHandle _routine;
    // The pause between ticks, on game time.
    WaitForSeconds _waitForTickTime{1.0f};
    bool _isActive = true;

public:
    WF_SERIALIZABLE(MonoTimer, WF_FIELD(_timerViews))
};

// ---- swipe ----

class UiElementSwipe : public Component,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // The drag so far (current - start), once per drag that went beyond the threshold.
    Event<Vector2> OnSwipeDetected;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _swipeDetectionThreshold = 10;
    Vector2 _startDragPosition;
    bool _swipeDetected = false;

public:
    WF_SERIALIZABLE(UiElementSwipe, WF_FIELD(_swipeDetectionThreshold))
};

// ---- scenery pool ----

class SettingHelper : public Component {
public:
    static constexpr const char* kAlreadyContainsMessage =
        "Container already contains setting for this arena";
    static constexpr const char* kDoesNotContainMessage = "Container does not contains setting for ";

    // A hidden copy of the template under the pool for the arena; a second one for the same arena is
    // refused and logged.
    void AddSetting(const std::string& arenaName, GameObject* setting);
    GameObject* GetFromContainer(const std::string& arenaName) const;
    Vector3 GetLocalPositionFor(const std::string& arenaName) const;
    // Back under the pool, hidden, at its remembered position.
    void ReturnToContainer(const std::string& arenaName);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::map<std::string, Ref<GameObject>> _settingCollection;
    std::map<std::string, Vector3> _settingsLocalPositions;

public:
    WF_SERIALIZABLE(SettingHelper)
};

// Marks the question mark inside the random dungeon's scenery.
class RandomDungeon : public Component {
public:
    Transform* QuestionMark() const { return _questionMark.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _questionMark;

public:
    WF_SERIALIZABLE(RandomDungeon, WF_FIELD(_questionMark))
};

// ---- entry view ----

class DungeonEnemyPreview : public Component {
public:
    void SetSprite(std::shared_ptr<Sprite> sprite);
    void AdjustIconSize(Image& image);
    void SetQuestTarget(bool isQuestTarget);
    void Clear();
    void SetAlphaToZero();
    void Unfade(float delay);

    Image* Icon() const { return _iconEnemy.Get(); }
    Image* QuestTarget() const { return _questTarget.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _maxIconSize = 150;
    Ref<Image> _iconEnemy;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _questTarget;

public:
    WF_SERIALIZABLE(DungeonEnemyPreview, WF_FIELD(_maxIconSize), WF_FIELD(_iconEnemy), WF_FIELD(_canvasGroup),
                    WF_FIELD(_questTarget))
};

class DungeonPreview : public Component {
public:
    // Raised when the entry's countdown has ended (the carousel passes it on as OnAnyUnlocked).
    Event<DungeonPreview&> Unlocked;

    void Initialize(SettingHelper* settingHelper) { _settingHelper.Reset(settingHelper); }
    void SetData(const DungeonPreviewModel& model);
    void Clear();
    void TryAddTint();
    void UpdateTintState();
    void RemoveTint();
    void HideUnfadeableElements();
    void DoSquash(float elementScrollTime, float maxSquash, float desquashTime);
    void UnfadeInfoElements();
    void UnfadePossibleEnemies();
    void ConfigureSettingPreview(const std::string& arenaName);

    // Adds or removes a handler of the entry's countdown ticks.
    EventConnection OnTimerTick(std::function<void(int, int)> handler);

    const DungeonPreviewModel& Model() const { return _model; }
    const std::string& ArenaName() const { return _arenaName; }
    MonoTimer* Timer() const { return _timer.Get(); }
    const std::vector<Ref<DungeonEnemyPreview>>& EnemyPreviews() const { return _enemyPreviews; }
    GameObject* Setting() const { return _setting.Get(); }
    // The follower pointed at the random dungeon's question mark; null without one.
    scene::TransformCopy* QuestionMarkFollower() const { return _transformCopy.Get(); }
    // The view that draws the entry's scenery; null without one.
    ui::UI3DScene* SceneryView() const { return _ui3DScene.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool IsRandom() const { return _arenaName == DungeonConstants::RandomDungeonName; }
    static void Tint(ui::UI3DScene* view, Color color);

    Ref<services::LocalizedTextModule> _dungeonNameKey;
    Ref<CanvasGroup> _dungeonInfo;
    Ref<Text> _txtPossibleEnemies;
    Ref<Image> _settingPreview;
    Ref<Transform> _previewRoot;
    Ref<DungeonEnemyPreview> _enemyPreview;
    Ref<MonoTimer> _timer;
    Ref<Transform> _settingRoot;
    Ref<ui::UI3DScene> _ui3DScene;
    Ref<ui::UI3DScene> _questionMark3DScene;
    Color _overlayColor{0.5f, 0.5f, 0.5f, 1};
    Color _randomDungeonOverlayColor{0.7f, 0.7f, 0.7f, 1};
    Color _questMarkOverlayColor{0.5f, 0.5f, 0.5f, 1};
    Ref<scene::TransformCopy> _transformCopy;

    DungeonPreviewModel _model;
    Ref<GameObject> _setting;
    std::string _arenaName;
    Ref<SettingHelper> _settingHelper;
    Sequence _unfadeSequence;
    bool _hasUnfadeSequence = false;
    std::vector<Ref<DungeonEnemyPreview>> _enemyPreviews;
    EventConnection _timerCompleted;

public:
    WF_SERIALIZABLE(DungeonPreview, WF_FIELD(_dungeonNameKey), WF_FIELD(_dungeonInfo),
                    WF_FIELD(_txtPossibleEnemies), WF_FIELD(_settingPreview), WF_FIELD(_previewRoot),
                    WF_FIELD(_enemyPreview), WF_FIELD(_timer), WF_FIELD(_settingRoot), WF_FIELD(_ui3DScene),
                    WF_FIELD(_questionMark3DScene), WF_FIELD(_overlayColor),
                    WF_FIELD(_randomDungeonOverlayColor), WF_FIELD(_questMarkOverlayColor),
                    WF_FIELD(_transformCopy))
};

// ---- carousel ----

// One item view of the carousel: its root and the entry view found on it, bound to an item index.
struct DungeonPreviewHolder {
    int ItemIndex = -1;
    Ref<RectTransform> Root;
    Ref<DungeonPreview> DungeonView;
};

// One view per entry, laid side by side under the content at the view width; the focused entry is the one
// in the middle of the viewport. A move scrolls the content over _elementScrollTime and raises
// OnItemFocused when it has arrived.
class DungeonPreviewAdapter : public Component {
public:
    bool IsInitialized() const { return _initialized; }
    void SetItems(std::vector<DungeonPreviewModel> items);
    void ToPreviousElement();
    void ToNextElement();
    DungeonPreview* GetFocusedDungeonPreview() const;
    int GetFocusedElementModelIndex() const;
    void SquashElements();
    bool IsScrolling() const { return _scrolling; }

    const std::vector<DungeonPreviewModel>& Items() const { return _data; }
    const std::vector<Ref<DungeonPreview>>& Views() const { return _views; }
    const std::vector<DungeonPreviewHolder>& Holders() const { return _holders; }
    Event<> OnItemFocused;
    // Any entry whose countdown has ended.
    Event<DungeonPreview&> OnAnyUnlocked;

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    DungeonPreviewHolder CreateViewsHolder(int itemIndex);
    void UpdateViewsHolder(DungeonPreviewHolder& holder);
    // newItemIndex: the item the view is recycled for, -1 when it is disabled.
    void OnBeforeRecycleOrDisableViewsHolder(DungeonPreviewHolder& holder, int newItemIndex);
    void ScrollTo(int index);
    Routine SmoothScroll(int index);
    void OnEndSmoothScroll();
    float ViewWidth() const;

    float _elementScrollTime = 0.4f;
    Ref<SettingHelper> _settingHelper;
    float _desquashTime = 0.2f;
    float _maxSquashScale = 1.1f;
    Ref<RectTransform> _content;
    Ref<DungeonPreview> _itemTemplate;

    // What the snapper tells of the view in the middle of the viewport: its item index, -1 for none.
    struct SnapperFocusedItemInfo {
        int ItemIndex = -1;
    };
    SnapperFocusedItemInfo _snapperFocusedItemInfo;
    std::vector<DungeonPreviewModel> _data;
    std::vector<DungeonPreviewHolder> _holders;
    std::vector<Ref<DungeonPreview>> _views;
    std::vector<EventConnection> _unlocked;
    bool _initialized = false;
    bool _scrolling = false;
    RoutineHandle _scroll;

public:
    WF_SERIALIZABLE(DungeonPreviewAdapter, WF_FIELD(_elementScrollTime), WF_FIELD(_settingHelper),
                    WF_FIELD(_desquashTime), WF_FIELD(_maxSquashScale), WF_FIELD(_content),
                    WF_FIELD(_itemTemplate))
};

}  // namespace wf::caves
