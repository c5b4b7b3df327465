#pragma once
// The hero's level (raised by player XP) as a bar: level number, counter and fill. The instance on the
// level HUD animates every change and stays hidden until the attack-power upgrade was first bought;
// instances elsewhere redraw the current state without animation whenever they are enabled and show the
// level number in colour. Main thread only.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "scene/deferred/DeferredComponent.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::settings {
class IUpgradeDescriptor;
}

namespace wf::progression {

class PlayerLevelProgressBar : public scene::DeferredComponent {
public:
    static constexpr const char* kOffHudLevelFormat = "<color=#16e1ff>{0}</color>";

    float Progress() const { return _xpProgress ? _xpProgress->FillAmount() : 0.0f; }
    void SetProgress(float value);
    int TextProgress() const { return _currentXPText; }
    void SetTextProgress(int value);

    void UpdateXP(int value, bool animated);
    void OnUpgradeApplied();
    // The level through the localized text (plain on the HUD, coloured elsewhere), or the plain label.
    void UpdateLevelValue(int level);
    // The level's argument as this instance writes it into its localized text.
    std::string LevelArgument(int level) const;
    static float FillAmountByXP(int xp);
    void UpdateTextProgress(bool animated);
    void UpdateAnimatedTextProgress(int value, bool isAnimated, float duration);
    void UpdateAnimatedProgress(float value, bool isAnimated, float duration);
    // Developer operation for a test button.
    void Add100XP();

    int ShownXP() const { return _xp; }
    int NextXP() const { return _nextXP; }
    bool IsLevelHUD() const { return _isLevelHUD; }
    std::string CounterText() const { return _xpCounter ? _xpCounter->GetText() : std::string(); }
    // What the level number's label shows (the localized one when set).
    std::string LevelText() const;
    std::string PlainLevelText() const {
        return _plainLevelCounter ? _plainLevelCounter->GetText() : std::string();
    }

    struct Parts {
        services::LocalizedTextModule* levelCounter = nullptr;
        Text* plainLevelCounter = nullptr;
        ui::RoundedRectFillImage* xpProgress = nullptr;
        ui::RoundedRectFillImage* xpProgressTemp = nullptr;
        CanvasGroup* overlay = nullptr;
        Text* xpCounter = nullptr;
        bool isLevelHUD = false;
    };
    // For HUDs built in code; designers set the fields.
    void SetParts(const Parts& parts);

protected:
    void DeferredCreate() override;
    void DeferredEnable() override;
    void DeferredDisable() override;
    void DeferredDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<services::LocalizedTextModule> _levelCounter;
    Ref<Text> _plainLevelCounter;
    Ref<ui::RoundedRectFillImage> _xpProgress;
    Ref<ui::RoundedRectFillImage> _xpProgressTemp;
    Ref<CanvasGroup> _overlay;
    Ref<Text> _xpCounter;
    bool _isLevelHUD = false;
    int _xp = 0;
    int _nextXP = 0;
    settings::IUpgradeDescriptor* _descriptor = nullptr;
    Tween _progressTween;
    int _currentXPText = 0;
    Tween _textProgressTween;
    EventConnection _xpUpdated;
    EventConnection _upgradeApplied;

public:
    WF_SERIALIZABLE(PlayerLevelProgressBar, WF_FIELD(_levelCounter), WF_FIELD(_plainLevelCounter),
                    WF_FIELD(_xpProgress), WF_FIELD(_xpProgressTemp), WF_FIELD(_overlay),
                    WF_FIELD(_xpCounter), WF_FIELD(_isLevelHUD))
};

}  // namespace wf::progression
