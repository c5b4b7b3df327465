#pragma once
// Currency icons bursting out of a point on the screen and flying, one after the other, into the
// currency's HUD counter. The effect only shows: the caller credits the amount and animates the counter,
// told when the first icon arrives (FirstHitCallback), at each arrival (FlyEndRepeatFx) and after the last
// (Callback). Icon i arrives 0.9 + 0.03·i seconds after the call, on real time. While icons fly the counter
// is lifted above the other UI; it is lowered again when the last icon that started arrives, also when
// the icon source gave out part-way (Callback then ran at once, when it gave out).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::ui {

class CurrencyControl;

class FlyingCurrencyFx {
public:
    // Where the icons come from; every Get makes a new image under the parent, or none.
    class IParticlesPool {
    public:
        virtual ~IParticlesPool() = default;
        virtual Image* Get(Transform& parent) = 0;
        // Disposes of the image (its scene object is destroyed when still alive).
        virtual void Return(Image* image);
    };

    // The HUD's icon of the currency (no sprite without a HUD manager or a definition).
    class CurrencyDefinitionParticlesPool : public IParticlesPool {
    public:
        explicit CurrencyDefinitionParticlesPool(storage::Currency currency) : _currency(currency) {}
        Image* Get(Transform& parent) override;

    private:
        storage::Currency _currency;
    };

    // Copies of an image template of the built-in resources, loaded on the first Get.
    class CustomImageParticlesPool : public IParticlesPool {
    public:
        explicit CustomImageParticlesPool(std::string resourcesPath)
            : _resourcesPath(std::move(resourcesPath)) {}
        Image* Get(Transform& parent) override;

    private:
        std::string _resourcesPath;
        std::optional<Template> _template;
    };

    // An image of a given sprite (reward icons).
    class CustomSpriteParticlesPool : public IParticlesPool {
    public:
        explicit CustomSpriteParticlesPool(std::shared_ptr<Sprite> sprite) : _sprite(std::move(sprite)) {}
        Image* Get(Transform& parent) override;

    private:
        std::shared_ptr<Sprite> _sprite;
    };

    class ShowOptions {
    public:
        storage::Currency Currency() const { return _currency; }
        // Stores the currency and finds its HUD counter; with one, the parent defaults to the counter's
        // rectangle and the target to its icon's world position (each only when unset). Updates the count.
        void SetCurrency(storage::Currency currency);
        int CurrencyAmount() const { return _currencyAmount; }
        void SetCurrencyAmount(int amount);
        const std::optional<Vector3>& TargetPosition() const { return _targetPosition; }
        void SetTargetPosition(Vector3 position) { _targetPosition = position; }
        CurrencyControl* GetCurrencyControl() const { return _currencyControl.Get(); }
        // A live parent, a target and at least one icon.
        bool Validate() const;

        Ref<Transform> Parent;
        int ParticlesCount = 0;
        Vector3 SourcePosition{0, 0, 0};
        float StartingScaleMin = 0.6f;
        float StartingScaleMax = 1.0f;
        bool SetCurrencyControlOnTop = true;
        std::function<void()> Callback;
        std::function<void()> FirstHitCallback;
        std::function<void()> FlyEndRepeatFx;
        // Icon i reached its burst point (before it flies on to the target).
        std::function<void(int, Vector3)> BurstEndRepeatFx;

    private:
        // Only while no count is set: a count, once set, is kept.
        void UpdateParticlesCount();

        storage::Currency _currency = storage::Currency::Money;
        int _currencyAmount = 0;
        std::optional<Vector3> _targetPosition;
        Ref<CurrencyControl> _currencyControl;
    };

    static constexpr float kStagger = 0.03f;
    static constexpr float kBurstTime = 0.2f;
    static constexpr float kFlyTime = 0.7f;

    // Up to 14 the amount itself; above, the amount / 100 for Money and / 10 for the others, in [15, 30].
    static int GetParticlesCountFor(int value, storage::Currency currency);

    // Invalid options call Callback at once; otherwise the currency's pool (made on first use) plays.
    static void Show(ShowOptions options);
    // Plays with the given pool, unchecked; a count of 0 or less returns at once without calling back.
    static void Show(ShowOptions options, std::shared_ptr<IParticlesPool> pool);

    // Forgets the currency pools (tests).
    static void ResetForTests();

private:
    static std::map<storage::Currency, std::shared_ptr<IParticlesPool>>& ParticlesPools();
};

}  // namespace wf::ui
