/*
 * Splits every resource set into shares, one per icon, and lets the flying-currency effect animate
 * them. When adding is on, CreateSet first records the shares in the container, then starts the
 * effect, whose landing callbacks settle them through a SetFlight shared by both callbacks.
 * ResourceIconPool sits between the effect and the icon factory, building an icon on request and
 * destroying it on return. The callbacks outlive CreateSet, so they hold copies, shared state or
 * checked references instead of the caller's locals.
 */
#include "minegame/field/MineMiniGameResourceVfx.h"

#include <memory>
#include <stdexcept>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "minegame/field/MineMiniGameCollectResourceCounter.h"
#include "scene/helpers/Helpers.h"
#include "settings/GameSettings.h"
#include "settings/MineMiniGameSettings.h"
#include "ui/rewards/FlyingCurrencyFx.h"

namespace wf::minegame {

namespace {

// Icons of one resource from the mine's icon factory, handed back to it when they land.
class ResourceIconPool : public ui::FlyingCurrencyFx::IParticlesPool {
public:
    ResourceIconPool(MineMiniGameResourceVfxFactory& factory, settings::ResourceType type)
        : _factory(&factory), _type(type) {}

    // Null tells the effect that no icon could be had, either because the factory is gone or
    // because Create failed and logged it.
    Image* Get(Transform& parent) override {
        MineMiniGameResourceVfxFactory* factory = _factory.Get();
        if (!factory) return nullptr;
        MineMiniGameResourceVfx* icon = MineMiniGameResourceVfx::Create(*factory, _type, &parent);
        return icon ? icon->Icon() : nullptr;
    }
    // The effect knows just the image, so the product owning it is looked up from the image's
    // object through its parents. An image without such a product goes to the base pool.
    void Return(Image* image) override {
        if (!image || !image->gameObject()) return;
        if (auto* icon = image->gameObject()->GetComponentInParent<MineMiniGameResourceVfx>(true)) {
            icon->Destroy();
            return;
        }
        IParticlesPool::Return(image);
    }

private:
    Ref<MineMiniGameResourceVfxFactory> _factory;
    settings::ResourceType _type;
};

// The shares of one set and the flights written down for them, landed in icon order.
struct SetFlight {
    // Ids from BeginFlight, in the same order as the icons. Empty when adding is off, which makes
    // both landing methods do nothing to storage.
    std::vector<int> ids;
    std::size_t landed = 0;
    storage::MineMiniGame::Container* container = nullptr;
    // A container gone meanwhile (its save replaced) took its written-down shares with it.
    std::weak_ptr<const void> alive;

    // The liveness check has to come before the container pointer is used, since that pointer is
    // raw. The index advances even when nothing is landed; otherwise LandRest would loop forever
    // on a container that has gone.
    void LandNext() {
        if (landed < ids.size() && container && !alive.expired()) container->LandFlight(ids[landed]);
        ++landed;
    }
    // Continues from where LandNext stopped: with five ids and two landed it lands indexes 2, 3
    // and 4. After a full flight the index is already at the end, so no share is added twice.
    void LandRest() {
        while (landed < ids.size()) LandNext();
    }
};

}  // namespace

MineMiniGameResourceVfx* MineMiniGameResourceVfx::Create(MineMiniGameResourceVfxFactory& factory,
                                                         settings::ResourceType type, Transform* parent) {
    MineMiniGameResourceVfx* icon = nullptr;
    try {
        icon = factory.Create(parent);
    } catch (const std::invalid_argument& e) {
        Debug::LogError(std::string("No mine resource icon: ") + e.what());
        return nullptr;
    }
    // An icon without an image can't be flown, so it is destroyed here instead of being left idle
    // under the parent.
    if (!icon->Icon()) {
        Debug::LogError("The mine resource icon has no image");
        icon->Destroy();
        return nullptr;
    }
    // Without settings or a sprite for the type, the icon is still returned and keeps the image it
    // came with.
    if (const auto* settings = settings::GameSettings::NullableInstance())
        if (const std::string* sprite = settings->GetResourceIcon(type))
            icon->Icon()->SetSprite(Sprite::Named(*sprite));
    return icon;
}

void MineMiniGameResourceVfx::CreateSet(MineMiniGameResourceVfxFactory& factory, Transform& space,
                                        const Vector3& source, const Vector3& target,
                                        const std::string& placement, bool addResources,
                                        const std::vector<settings::ResourceSet>& sets,
                                        storage::MineMiniGame::Container& container,
                                        MineMiniGameCollectResourceCounterFactory* counters) {
    if (sets.empty()) return;
    const settings::MineMiniGameSettings* mine = nullptr;
    if (const auto* settings = settings::GameSettings::NullableInstance())
        mine = &settings->GetMineMiniGameSettings();
    // Five icons at most when the settings aren't loaded.
    const int maxIcons = mine ? mine->MaxResourceIconCountInRewardVfx() : 5;
    for (const settings::ResourceSet& set : sets) {
        // For example, 12 over 5 icons gives 3, 3, 2, 2, 2, while 3 over 5 gives 1, 1, 1. A set
        // that yields no shares is skipped, so no effect is started for it.
        const std::vector<int> amounts = scene::Helpers::CalculateCounts(set.Count(), maxIcons);
        if (amounts.empty()) continue;
        auto flight = std::make_shared<SetFlight>();
        if (addResources) {
            flight->container = &container;
            flight->alive = container.Liveness();
            // All shares are recorded before Show runs, so a save written at any moment of the
            // flight already contains them.
            for (int amount : amounts)
                flight->ids.push_back(container.BeginFlight(placement, set.Type(), amount));
        }
        ui::FlyingCurrencyFx::ShowOptions options;
        options.Parent.Reset(&space);
        // One particle per share keeps the burst index below within the bounds of amounts.
        options.ParticlesCount = static_cast<int>(amounts.size());
        options.SourcePosition = source;
        options.SetTargetPosition(target);
        options.SetCurrencyControlOnTop = false;
        if (counters) {
            Ref<MineMiniGameCollectResourceCounterFactory> counterFactory(counters);
            // Runs after CreateSet has returned, so amounts is copied and the counter factory is
            // checked again at each burst.
            options.BurstEndRepeatFx = [counterFactory, amounts](int i, Vector3 burst) {
                if (MineMiniGameCollectResourceCounterFactory* factory = counterFactory.Get())
                    MineMiniGameCollectResourceCounter::Create(*factory, nullptr, burst, amounts[i]);
            };
        }
        // Icons land in the order they took off: they share their timing and start 0.03 s apart.
        options.FlyEndRepeatFx = [flight] { flight->LandNext(); };
        // After the last icon, or at once when the icon source gave out: nothing stays unlanded.
        options.Callback = [flight] { flight->LandRest(); };
        ui::FlyingCurrencyFx::Show(std::move(options),
                                   std::make_shared<ResourceIconPool>(factory, set.Type()));
    }
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameResourceVfx, "MineMiniGameResourceVfx");
WF_COMPONENT(wf::minegame::MineMiniGameResourceVfxFactory, "MineMiniGameResourceVfxFactory");
