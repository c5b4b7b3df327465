#pragma once
// The home's level (the save's HomeLevel, raised by one per upgrade) and what shows or raises it: the
// island's house entrance with its home XP label, the stage objects of the house, and the upgrade screen
// with the road of every stage, which buys the next stage for money (GetHomeUpgradePrice of the current
// level). A level without a valid price is never sold: the screen refuses the upgrade and says why. The
// upgrade zone in the home opens the screen while the hero stands in it. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "home/rooms/HomeRooms.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "session/player/PlayerCharacter.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"
#include "worldui/triggers/ScreenTriggers.h"

namespace wf::home {

// The house on the island: paid off through its receiver, it takes the hero inside at once; its label
// shows the home's XP level.
class Home : public Component {
public:
    static constexpr const char* kLevelFormat = "LV {0}";

    void Refresh();
    Text* LevelLabel() const { return _levelLabel.Get(); }
    void SetParts(economy::LimitedResourceReceiverBase* receiver, HomeDoor* door, Text* label) {
        _resourceReceiver.Reset(receiver);
        _homeDoor.Reset(door);
        _levelLabel.Reset(label);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<economy::LimitedResourceReceiverBase> _resourceReceiver;
    Ref<HomeDoor> _homeDoor;
    Ref<Text> _levelLabel;
    EventConnection _full;
    EventConnection _xpUpdated;

public:
    WF_SERIALIZABLE(Home, WF_FIELD(_resourceReceiver), WF_FIELD(_homeDoor), WF_FIELD(_levelLabel))
};

// Shows the stage object of the saved home level (read when enabled) and animates the change to the
// next stage: the other stages shrink one after another (0.15 s each), the effect plays and the new stage
// grows (0.5 s).
class HomeLevelController : public Component {
public:
    static constexpr float kShrinkTime = 0.15f;
    static constexpr float kGrowTime = 0.5f;

    void UpdateView(bool immediately);
    // The next stage, stored as the home level; nothing at the last stage.
    void Upgrade();
    void ResetUpgrage();
    bool CanBeUpgraded() const;
    void ShowVfx();
    int UpgradeLevel() const { return _upgradeLevel; }
    const std::vector<Ref<GameObject>>& Stages() const { return _upgradePartsObjects; }
    void SetStages(std::vector<Ref<GameObject>> stages, scene::CustomVfxType vfx) {
        _upgradePartsObjects = std::move(stages);
        _vfxOnUpgrade = vfx;
    }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    int StageCount() const { return static_cast<int>(_upgradePartsObjects.size()); }

    std::vector<Ref<GameObject>> _upgradePartsObjects;
    scene::CustomVfxType _vfxOnUpgrade = scene::CustomVfxType::None;
    int _upgradeLevel = 0;

public:
    WF_SERIALIZABLE(HomeLevelController, WF_FIELD(_upgradePartsObjects), WF_FIELD(_vfxOnUpgrade))
};

// A marker of the road's scene object; it has no behaviour.
class HomeUpgradeRoad : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(HomeUpgradeRoad)
};

enum class HomeUpgradeRoadLevelState : std::int32_t { None = -1, Active = 0, Locked = 1 };
WF_ENUM_NAMES(HomeUpgradeRoadLevelState, None, Active, Locked)

// One stage of the road: reached (check mark) or ahead (lock mark, dimmed icon); the stage right after the
// current one says what it brings when it opens a room or enlarges the rooms.
class HomeUpgradeRoadLevel : public Component {
public:
    static constexpr const char* kRoomInfoKey = "home_upgrade_info_room_key";
    static constexpr const char* kSizeInfoKey = "home_upgrade_info_size_key";
    static constexpr float kLockedIconAlpha = 0.5f;

    void Initialize(int level, std::shared_ptr<Sprite> icon, bool isLast, bool room, bool size);
    void UpdateState();
    HomeUpgradeRoadLevelState State() const { return _state; }
    void SetState(HomeUpgradeRoadLevelState state);
    Image* Icon() const { return _icon.Get(); }
    int Level() const { return _level; }
    // The info line's parent object is shown.
    bool InfoShown() const;
    services::LocalizedTextModule* InfoText() const { return _infoText.Get(); }
    GameObject* Points() const { return _points.Get(); }
    CanvasGroup* Check() const { return _check.Get(); }
    CanvasGroup* Lock() const { return _lock.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Redraw();
    GameObject* InfoParent() const;

    Ref<CanvasGroup> _canvas;
    Ref<Image> _icon;
    Ref<CanvasGroup> _iconCanvas;
    Ref<CanvasGroup> _check;
    Ref<CanvasGroup> _lock;
    Ref<GameObject> _points;
    Ref<services::LocalizedTextModule> _infoText;
    int _level = 0;
    bool _infoUse = false;
    HomeUpgradeRoadLevelState _state = HomeUpgradeRoadLevelState::None;

public:
    WF_SERIALIZABLE(HomeUpgradeRoadLevel, WF_FIELD(_canvas), WF_FIELD(_icon), WF_FIELD(_iconCanvas),
                    WF_FIELD(_check), WF_FIELD(_lock), WF_FIELD(_points), WF_FIELD(_infoText))
};

struct HomeUpgradeScreenInput {
    int Places = 0;
    int Time = 0;
};

struct HomeUpgradeScreenResult {
    bool OfferAccepted = false;
};

class HomeUpgradeScreen final
    : public ui::UIScreen<HomeUpgradeScreen, HomeUpgradeScreenInput, HomeUpgradeScreenResult>,
      public screens::IGameplayScreen {
public:
    using Input = HomeUpgradeScreenInput;
    using Result = HomeUpgradeScreenResult;
    static constexpr std::string_view kTypeName = "Home.HomeUpgradeScreen";
    static constexpr const char* kPricePlacement = "home_upgrade";
    static constexpr const char* kNotEnoughSource = "Home_upgrade";
    static constexpr const char* kNoPriceMessage =
        "HomeUpgradeScreen: no home upgrade price for home level {0}; the upgrade is not sold.";
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kCloseTime = 0.2f;
    static constexpr float kIconStep = 0.2f;
    static constexpr float kScrollTime = 0.4f;

    void Close();
    void Close(Result result) override;
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnTouchBlockerClicked();

    void UpdateHomeUpgradePrice(int level);
    void UpdateIcon(int level, bool animated);
    void ChangeIcon(int level);
    void UpdateTexts(int level);
    void UpdateButtons(int level);
    void UpdateLevels();
    void ScrollToLevel(int level, bool animated);
    float GetScrollPosition(int level) const;
    void OnHomeWasUpgraded(int level);
    // The upgrade button's payment went through: the next level, unless no valid price was asked.
    void UpgradeHome();
    void OnNotEnough(settings::ResourceType type, int count);
    RectTransform* LevelsGridTransform() const;

    const std::vector<Ref<HomeUpgradeRoadLevel>>& Levels() const { return _levels; }
    ui::ResourceButtonModule* UpgradeButton() const { return _upgradeButton.Get(); }
    ui::NimboButton* OkButton() const { return _okButton.Get(); }
    Text* LevelText() const { return _levelText.Get(); }
    services::LocalizedTextModule* NextLevelText() const { return _nextLevelText.Get(); }
    services::LocalizedTextModule* LevelNameText() const { return _levelNameText.Get(); }
    Image* StageIcon() const { return _icon.Get(); }
    bool OfferAccepted() const { return _offerAccepted; }
    // The level whose price the upgrade button asks now; none when no valid price is in force.
    std::optional<int> PricedLevel() const { return _pricedLevel; }

protected:
    void Awake() override;
    void OnLoaded(Input parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    int StageCount() const;
    void SetUpgradeButtonShown(bool shown);
    Routine ScrollNextFrame();

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::ResourceButtonModule> _upgradeButton;
    Ref<ui::NimboButton> _okButton;
    Ref<Text> _levelText;
    Ref<services::LocalizedTextModule> _nextLevelText;
    Ref<services::LocalizedTextModule> _levelNameText;
    Ref<CanvasGroup> _iconCanvasGroup;
    Ref<Image> _icon;
    Ref<Image> _iconOutline;
    Ref<RectTransform> _lightBack;
    Ref<HorizontalLayoutGroup> _levelsGrid;
    float _cellWidth = 200.0f;
    Ref<HomeUpgradeRoadLevel> _homeUpgradeRoadLevelTemplate;
    std::vector<Ref<HomeUpgradeRoadLevel>> _levels;
    bool _offerAccepted = false;
    bool _closing = false;
    std::optional<int> _pricedLevel;
    std::vector<EventConnection> _connections;
    EventConnection _upgraded;

public:
    WF_SERIALIZABLE_DERIVED(HomeUpgradeScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_touchBlocker), WF_FIELD(_upgradeButton),
                            WF_FIELD(_okButton), WF_FIELD(_levelText), WF_FIELD(_nextLevelText),
                            WF_FIELD(_levelNameText), WF_FIELD(_iconCanvasGroup), WF_FIELD(_icon),
                            WF_FIELD(_iconOutline), WF_FIELD(_lightBack), WF_FIELD(_levelsGrid),
                            WF_FIELD(_cellWidth), WF_FIELD(_homeUpgradeRoadLevelTemplate))
};

// The home's upgrade zone: the upgrade screen while the hero stands in it.
class HomeUpgradeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    worldui::ZoneScreen _screen;

public:
    WF_SERIALIZABLE(HomeUpgradeScreenTrigger)
};

}  // namespace wf::home
