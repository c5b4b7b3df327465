#pragma once
// The island level on the HUD: the bar with the level number, the counter of XP against the XP at which
// the level ends and a fill, animated with flying particles on every gain; the XP lock beside it, which
// while a mission holds island XP back shows what is still to deliver and points the camera at the mine
// that makes it; the particles themselves; and a plain island XP display its caller drives. Main thread
// only.

#include <optional>
#include <stack>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "scene/deferred/DeferredComponent.h"
#include "services/text/LocalizedTextModule.h"
#include "session/hud/GameHudManager.h"
#include "settings/ResourceSet.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::economy {
class SpecialResourceMine;
}

namespace wf::progression {

// The flying XP particles of the island and home bars. Particles are pooled for the life of the
// component: one is active only while it flies.
class LevelProgressVFX : public Component {
public:
    static constexpr float kBurstWait = 0.1f;
    static constexpr int kRandomSeed = 1609;

    // A sequence (id tweenOwner) that only waits 0.1 s; the count particles fly on their own from the
    // spawn position (a world point, shown where it projects onto this component's rectangle) to the
    // target position, each with a 0.06 s stagger.
    Sequence Spawn(int count, Vector3 spawnPosition, Vector3 targetPosition, Transform* parent,
                   const void* tweenOwner);
    // A pooled particle, or a new one from the template; under parent, scale 1, no rotation.
    GameObject* GetParticle(Transform* parent);
    int PooledCount() const { return static_cast<int>(_particles.size()); }
    int ActiveCount() const { return _active; }

    void SetTemplate(GameObject* particle) { _vfxParticleTemplate.Reset(particle); }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Arrived(GameObject* particle);

    Ref<GameObject> _vfxParticleTemplate;
    std::stack<Ref<GameObject>> _particles;
    // The particles' looks draw from a stream of their own: a burst leaves the game's random draws (drops,
    // chances) as they would have been without it.
    Rng _random{kRandomSeed};
    int _active = 0;

public:
    WF_SERIALIZABLE(LevelProgressVFX, WF_FIELD(_vfxParticleTemplate))
};

class LevelProgressBar : public scene::DeferredComponent, public session::IHudProgressBar {
public:
    static constexpr int kParticles = 10;

    float Progress() const { return _xpProgress ? _xpProgress->FillAmount() : 0.0f; }
    void SetProgress(float value);
    int TextProgress() const { return _currentXPText; }
    void SetTextProgress(int value);

    // The XP event's handler: an animated redraw from the event's source (the hero without one).
    void OnXPUpdated(int xp, int previousLevel, int currentLevel, std::optional<Vector3> sourcePosition);
    void UpdateXP(int value, bool animated, std::optional<Vector3> sourcePosition);
    void UpdateCrown();
    void UpdateLevelValue(int level);
    static float FillAmountByXP(int xp);
    void UpdateTextProgress(bool animated);
    void UpdateAnimatedTextProgress(int value, bool isAnimated, float duration);
    void UpdateAnimatedProgress(float value, bool isAnimated, float duration);

    // ---- session::IHudProgressBar ----
    // Redraws from the save at once and binds the XP handler to it again (after a cloud save replaced it).
    void ReinitGameSave() override;
    void SetShown(bool shown) override;

    // Developer operations for test buttons.
    void Add100XP() { AddXP(100); }
    void Add1000XP() { AddXP(1000); }
    void Add10000XP() { AddXP(10000); }
    void SwitchXPLock();

    int ShownXP() const { return _xp; }
    int NextXP() const { return _nextXP; }
    float PreviewProgress() const { return _xpProgressTemp ? _xpProgressTemp->FillAmount() : 0.0f; }
    std::string LevelText() const;
    std::string CounterText() const { return _xpCounter ? _xpCounter->GetText() : std::string(); }

    struct Parts {
        services::LocalizedTextModule* levelCounter = nullptr;
        Transform* xpProgressTransform = nullptr;
        ui::RoundedRectFillImage* xpProgress = nullptr;
        ui::RoundedRectFillImage* xpProgressTemp = nullptr;
        CanvasGroup* overlay = nullptr;
        LevelProgressVFX* xpVfx = nullptr;
        Image* crown = nullptr;
        Text* xpCounter = nullptr;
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
    void AddXP(int amount);
    void Subscribe();
    void Unsubscribe();

    Ref<services::LocalizedTextModule> _levelCounter;
    Ref<Transform> _xpProgressTransform;
    Ref<ui::RoundedRectFillImage> _xpProgress;
    Ref<ui::RoundedRectFillImage> _xpProgressTemp;
    Ref<CanvasGroup> _overlay;
    Ref<LevelProgressVFX> _xpVfx;
    Ref<Image> _crown;
    Ref<Text> _xpCounter;
    int _xp = 0;
    int _nextXP = 0;
    Tween _progressTween;
    int _currentXPText = 0;
    Tween _textProgressTween;
    EventConnection _xpUpdated;
    EventConnection _subscriptionInitialized;
    EventConnection _subscriptionChanged;
    session::GameHudManager* _joined = nullptr;

public:
    WF_SERIALIZABLE(LevelProgressBar, WF_FIELD(_levelCounter), WF_FIELD(_xpProgressTransform),
                    WF_FIELD(_xpProgress), WF_FIELD(_xpProgressTemp), WF_FIELD(_overlay), WF_FIELD(_xpVfx),
                    WF_FIELD(_crown), WF_FIELD(_xpCounter))
};

// The XP lock: shown exactly while island XP is held back. It counts down what the lock product's price
// still asks of the "<lock id>Purchase" storage, and its button points the camera for 1 s at the nearest
// special mine of the price's resource.
class LevelProgressLock : public scene::DeferredComponent {
public:
    static constexpr const char* kReceiverSuffix = "Purchase";
    static constexpr float kFocusTime = 1.0f;

    // The lock product's first price entry, kept from the last read; none while the product has no price.
    const settings::ResourceSet& GetPrice();
    void Updated();
    void UpdatePriceCounter();
    void OnButtonClick();
    // The special mine of the price's resource nearest to the hero; none without one.
    economy::SpecialResourceMine* TargetMine();

    // The price as last read.
    const settings::ResourceSet& Price() const { return _price; }
    const std::string& ReceiverStorageId() const { return _receiverStorageId; }
    std::string PriceText() const { return _priceText ? _priceText->GetText() : std::string(); }

    void SetParts(Image* icon, Text* priceText, Button* button) {
        _icon.Reset(icon);
        _priceText.Reset(priceText);
        _button.Reset(button);
    }

protected:
    void DeferredCreate() override;
    void DeferredEnable() override;
    void DeferredDisable() override;
    void DeferredDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnResourceUpdated(settings::ResourceType type);

    Ref<Image> _icon;
    Ref<Text> _priceText;
    Ref<Button> _button;
    settings::ResourceSet _price;
    std::string _receiverStorageId;
    std::string _subscribedStorage;
    SubscriptionId _resourceSubscription = 0;
    EventConnection _xpUpdated;
    EventConnection _click;

public:
    WF_SERIALIZABLE(LevelProgressLock, WF_FIELD(_icon), WF_FIELD(_priceText), WF_FIELD(_button))
};

// A plain island XP display: its caller gives it the XP; a level change fills to full, flashes, and
// fills the new level from 0.
class LevelProgress : public Component {
public:
    void UpdateXP(int value) { UpdateXP(value, true); }
    void UpdateXP(int value, bool animated);
    void UpdateProgress(float fillProgress, bool animated);

    int TextProgress() const { return _currentXPText; }
    void SetTextProgress(int value);
    std::string LevelText() const { return _levelCounter ? _levelCounter->GetText() : std::string(); }
    std::string CounterText() const { return _xpCounter ? _xpCounter->GetText() : std::string(); }
    float Fill() const { return _xpProgress ? _xpProgress->FillAmount() : 0.0f; }

    void SetParts(Text* levelCounter, Text* xpCounter, Image* xpProgress, Image* flashImage) {
        _levelCounter.Reset(levelCounter);
        _xpCounter.Reset(xpCounter);
        _xpProgress.Reset(xpProgress);
        _flashImage.Reset(flashImage);
    }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Text> _levelCounter;
    Ref<Text> _xpCounter;
    Ref<Image> _xpProgress;
    Ref<Image> _flashImage;
    int _xp = 0;
    int _nextXP = 0;
    float _progress = 0;
    Tween _progressTween;
    int _currentXPText = 0;
    Tween _textProgressTween;
    bool _newLevel = false;

public:
    WF_SERIALIZABLE(LevelProgress, WF_FIELD(_levelCounter), WF_FIELD(_xpCounter), WF_FIELD(_xpProgress),
                    WF_FIELD(_flashImage))
};

}  // namespace wf::progression
