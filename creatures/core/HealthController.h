#pragma once
// The number behind a fighter's health — current and maximum, every write clamped to 0..maximum — and
// the fighter's on-screen bar while it is shown. One lives inside each CharacterHealth.

#include <functional>
#include <string>

#include "creatures/core/BaseHealthBar.h"
#include "creatures/core/HealthBarType.h"
#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"

namespace wf::session {

class HealthController {
public:
    // The mission task cards live above this layer; the HUD's task-card handler sets how they are shown
    // and hidden (none: a boss bar leaves them as they are).
    using CardsVisibility = std::function<void(bool visible)>;
    static void SetTaskCardsVisibility(CardsVisibility visibility);

    HealthController() = default;
    // Copies carry the designer fields and the health, never the shown bar nor the change handlers.
    HealthController(const HealthController& other);
    HealthController& operator=(const HealthController& other);
    virtual ~HealthController();

    float Health() const { return _health; }
    // Stores the value clamped to 0..InitialHealth, raises HealthChanged(value < previous health) and
    // updates a shown bar.
    void SetHealth(float value);
    float InitialHealth() const { return _initialHealth; }
    void SetInitialHealth(float value) { _initialHealth = value; }
    bool IsDead() const { return _health <= 0; }
    float NormalizedHealth() const { return _initialHealth > 0 ? _health / _initialHealth : 0.0f; }

    // Health and maximum = initialHealth; shows the bar when asked; HealthChanged(false).
    virtual void Initialize(float initialHealth, bool showHealthBar);
    // Takes a bar from the factory when a root is set and none is shown, then writes the health again.
    virtual void ShowHealthBar();
    // The bar's fill-up of a boss fight's start; needs a shown bar.
    virtual void GrowHealthBar();
    void ShowHealthGrow();
    // Gives a shown bar back to its factory and shows the task cards again.
    virtual void Deinitialize();

    void OnHealthChanged(bool damage) { HealthChanged.Invoke(damage); }

    BaseHealthBar* Bar() const { return _healthBar.Get(); }
    Transform* HealthBarRoot() const { return _healthBarRoot.Get(); }
    void SetHealthBarRoot(Transform* root) { _healthBarRoot.Reset(root); }
    HealthBarType GetHealthBarType() const { return _healthBarType; }
    void SetHealthBarType(HealthBarType type) { _healthBarType = type; }
    const std::string& OwnerName() const { return _ownerName; }
    void SetOwnerName(std::string name) { _ownerName = std::move(name); }

    Event<bool> HealthChanged;

private:
    static void SetCardsVisible(bool visible);

    Ref<Transform> _healthBarRoot;
    HealthBarType _healthBarType = HealthBarType::Player;
    std::string _ownerName;
    Ref<BaseHealthBar> _healthBar;
    float _health = 0;
    float _initialHealth = 0;

public:
    WF_SERIALIZABLE(HealthController, WF_FIELD(_healthBarRoot), WF_FIELD(_healthBarType),
                    WF_FIELD(_ownerName), WF_FIELD(_initialHealth))
};

}  // namespace wf::session
