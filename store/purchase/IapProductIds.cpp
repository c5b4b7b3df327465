/*
 * Picks the no-ads product id from the settings and turns a store bundle type's number into its
 * product id by table lookup.
 */
#include "store/purchase/IapProductIds.h"

#include "settings/GameSettings.h"

namespace wf::store::IapProductIds {

const std::string& CurrentNoAds() {
    static const std::string current = [] {
        // Evaluated once per process: if the settings are missing on the first call, "noads"
        // stays, so call this only after they are loaded.
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        return std::string(settings && settings->UseNoAds2() ? NoAds2 : NoAds);
    }();
    return current;
}

std::string IapProductIdByBundleType(int bundleType) {
    static constexpr const char* byType[] = {
        nullptr,         FactoryPack,     WinterPack,        DesertPack,        SwampPack,
        StonePack,       SakuraPack,      StarterPackNew,    MiddleEarthPack,   StoneIslandPack,
        FoodPack,        TreesPack,       FarmerPack,        MinerPack,         BreederPack,
        GemsPack,        BreederPackSale, MinerPackSale,     GemsPack2,         GemsPack3,
        RaidStarterPack, GlifsPack,       DamageCrafterPack, HealthCrafterPack, PinkOutfitPack,
        PunkOutfitPack};
    // Also keeps the null at index 0 away from the std::string constructor, which must not receive
    // one.
    if (bundleType < 1 || bundleType >= static_cast<int>(std::size(byType))) return {};
    return byType[bundleType];
}

}  // namespace wf::store::IapProductIds
