#pragma once
// The home level (raised by home XP, earned by placing home products) as a bar in the home's HUD: level
// number, counter, fill and flying particles as on the island bar. The whole bar is invisible while home
// XP is 0; the first XP makes it visible and pops in the chest icon; each home level reached drops a home
// product chest near the hero. Its info button, and once per home-upgrade mission a tutorial step, open
// the home upgrade screen. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "missions/quests/IHomeUpgradeInfo.h"
#include "progression/hud/LevelProgressBar.h"

namespace wf::progression {

class HomeProgressBar : public Component, public missions::IHomeUpgradeInfo {
public:
    static constexpr const char* kChestPlacement = "home_product_chest";
    static constexpr const char* kUpgradeHomeMission = "UpgradeHome";
    static constexpr float kChestDistance = 4.2f;
    static constexpr float kNavMeshReach = 5.0f;
    static constexpr float kVfxRise = 1.5f;

    float Progress() const { return _xpProgress ? _xpProgress->FillAmount() : 0.0f; }
    void SetProgress(float value);
    int TextProgress() const { return _currentXPText; }
    void SetTextProgress(int value);

    void UpdateXP(int value, bool animated);
    static float FillAmountByXP(int xp);
    void UpdateTextProgress(bool animated);
    void UpdateAnimatedTextProgress(int value, bool isAnimated, float duration);
    void UpdateAnimatedProgress(float value, bool isAnimated, float duration);
    Sequence ShowProgressVfx(Vector3 targetPosition);
    // Drops a chest with the next home product near the hero; nothing when no product is left to drop.
    void SpawnChest();
    // Where a chest lands: 4.2 units from the hero along (x, 0, z) normalised (a direction too short to
    // normalise stays put), moved into the room's bounds when there is a room, then onto the walkable
    // navigation mesh when a point lies within 5 units.
    static Vector3 ChestPosition(Vector3 hero, float x, float z, const std::optional<Bounds>& room);
    // Opens the home upgrade screen when the current mission asks to upgrade the home, differs from the
    // last one that opened it and the count allows; then remembers the mission. Whether it opened.
    static bool TryShowUpgradeHomeTutorial(const std::function<void()>& show);

    // ---- missions::IHomeUpgradeInfo ----
    void ShowHomeUpgradeScreen() override;

    int ShownXP() const { return _xp; }
    int NextXP() const { return _nextXP; }
    int PreviousXP() const { return _previousXP; }
    std::string LevelText() const { return _levelCounter ? _levelCounter->GetText() : std::string(); }
    std::string CounterText() const { return _xpCounter ? _xpCounter->GetText() : std::string(); }
    float Alpha() const { return _canvasGroup ? _canvasGroup->Alpha() : 0.0f; }
    float ChestScale() const;
    // The positions of the chests dropped so far, in order (the world offer pick-up is made from each).
    const std::vector<Vector3>& DroppedChests() const { return _droppedChests; }

    struct Parts {
        Text* levelCounter = nullptr;
        Image* xpProgress = nullptr;
        Image* xpProgressTemp = nullptr;
        CanvasGroup* overlay = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        LevelProgressVFX* xpVfx = nullptr;
        Text* xpCounter = nullptr;
        Image* chest = nullptr;
        Button* homeLevelInfoButton = nullptr;
    };
    // For HUDs built in code; designers set the fields.
    void SetParts(const Parts& parts);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Text> _levelCounter;
    Ref<Image> _xpProgress;
    Ref<Image> _xpProgressTemp;
    Ref<CanvasGroup> _overlay;
    Ref<CanvasGroup> _canvasGroup;
    Ref<LevelProgressVFX> _xpVfx;
    Ref<Text> _xpCounter;
    Ref<Image> _chest;
    int _xp = 0;
    Ref<Button> _homeLevelInfoButton;
    int _previousXP = 0;
    int _nextXP = 0;
    Tween _progressTween;
    int _currentXPText = 0;
    Tween _textProgressTween;
    EventConnection _xpUpdated;
    EventConnection _infoClick;
    std::vector<Vector3> _droppedChests;

public:
    WF_SERIALIZABLE(HomeProgressBar, WF_FIELD(_levelCounter), WF_FIELD(_xpProgress),
                    WF_FIELD(_xpProgressTemp), WF_FIELD(_overlay), WF_FIELD(_canvasGroup), WF_FIELD(_xpVfx),
                    WF_FIELD(_xpCounter), WF_FIELD(_chest), WF_FIELD(_homeLevelInfoButton))
};

}  // namespace wf::progression
