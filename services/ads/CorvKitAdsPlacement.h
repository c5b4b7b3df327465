/*
 * Holds compile-time strings only, with no state and no functions. Callers pass a constant to the
 * ads service, which hands the same text on to filters, the impressions handler and the modules,
 * so the text is what identifies a placement along the whole path. The All array repeats the
 * constants as string views for code that needs to walk through them. The two are kept in step by
 * hand.
 */
#pragma once
// The placement names of every advert the game asks for: rewarded videos, then interstitials.

#include <array>
#include <string_view>

namespace wf::services {

// To add a placement, declare its constant, list it in All at the matching position and raise the
// array size; the ads service test also expects that size. Too many entries for the size do not
// compile, but too few do: the remaining slots become empty views. A constant left out of All is
// not reported at all. The constants must stay above All, because the initializer of a static
// member sees only names declared before it.
struct CorvKitAdsPlacement {
    // Rewarded videos.
    static constexpr const char* HealingFountainButtonRewardedVideo = "ad_rewarded_healing_fountain_button";
    // The kind ends the constant's name but begins its text: UpgradeSkill plus RewardedVideo
    // becomes ad_rewarded_ plus upgrade_skill. Both show methods take a plain string, so the
    // compiler does not notice an interstitial name passed to the rewarded call.
    static constexpr const char* UpgradeSkillRewardedVideo = "ad_rewarded_upgrade_skill";
    // The words skip_timer come first here and for the ship, but last in the two shop placements.
    // A search by prefix would therefore find only part of them.
    static constexpr const char* SkipTimerCaveRewardedVideo = "ad_rewarded_skip_timer_cave";
    static constexpr const char* SkipTimerShipRewardedVideo = "ad_rewarded_skip_timer_ship";
    static constexpr const char* FlagPremiumRewardedVideo = "ad_rewarded_flag_premium";
    // This text is the beginning of the next one, which in turn begins the one after it. Compare
    // whole strings, because a prefix test for ad_rewarded_revive would also match the raid and
    // raid hero placements.
    static constexpr const char* ReviveRewardedVideo = "ad_rewarded_revive";
    static constexpr const char* ReviveRaidRewardedVideo = "ad_rewarded_revive_raid";
    static constexpr const char* ReviveRaidHeroRewardedVideo = "ad_rewarded_revive_raid_hero";
    static constexpr const char* HomeShopSkipTimerRewardedVideo = "ad_rewarded_home_shop_skip_timer";
    // Differs from the next constant only by the word pack, so the two are easily confused. They
    // are separate placements, and a filter naming one leaves the other unaffected.
    static constexpr const char* ResourcePackOfferRewardedVideo = "ad_rewarded_resource_pack_offer";
    static constexpr const char* ResourceOfferRewardedVideo = "ad_rewarded_resource_offer";
    static constexpr const char* GetPetRewardedVideo = "ad_rewarded_get_pet";
    static constexpr const char* GetBackpackRewardedVideo = "ad_rewarded_get_backpack";
    static constexpr const char* ChestOfferRewardedVideo = "ad_rewarded_chest_offer";
    // Shorter than the other offer names but not a general form of them. It is an entry of its own
    // and does not cover chest_offer or resource_offer.
    static constexpr const char* GetOfferRewardedVideo = "ad_rewarded_get_offer";
    // Contains timer but not skip_timer, unlike the shop placement that follows.
    static constexpr const char* TimerUpgradeScreenRewardedVideo = "ad_rewarded_timer_upgrade_screen";
    static constexpr const char* DailyShopSkipTimerRewardedVideo = "ad_rewarded_daily_shop_skip_timer";
    static constexpr const char* StoreDailyResourcesRewardedVideo = "ad_rewarded_store_daily_resources";
    static constexpr const char* HealthPotionShopRewardedVideo = "ad_rewarded_health_potion_shop";
    static constexpr const char* OrbsShardsShopRewardedVideo = "ad_rewarded_orbs_shards_shop";
    static constexpr const char* ReduceTimerTradePortShipRewardedVideo =
        "ad_rewarded_reduce_timer_trade_port_ship";
    // These are pointers to string literals, so comparing two of them with == compares addresses.
    // Turn at least one side into a std::string or std::string_view to compare the text.
    static constexpr const char* AfkPatrolQuickEarningRewardedVideo = "ad_rewarded_afk_patrol_quick_earning";
    static constexpr const char* ArenaBonusLootRewardedVideo = "ad_rewarded_arena_bonus_loot";
    static constexpr const char* BackpackCollectionRewardedVideo = "ad_rewarded_backpack_collection";
    static constexpr const char* WardrobeRewardedVideo = "ad_rewarded_wardrobe";
    static constexpr const char* StaticToolOfferRewardedVideo = "ad_rewarded_static_tool_offer";
    static constexpr const char* WaterWorkerRewardedVideo = "ad_rewarded_water_worker";
    static constexpr const char* GameEventBundleRewardedVideo = "ad_rewarded_game_event_bundle";
    static constexpr const char* MineMiniGameGetToolsRewardedVideo = "ad_rewarded_mine_mini_game_get_tools";
    static constexpr const char* CancelQuestRewardedVideo = "ad_rewarded_cancel_quest";
    // The word emitter stands between skip and timer, so a search for skip_timer does not find
    // this one.
    static constexpr const char* SkipEmitterTimerRewardedVideo = "ad_rewarded_skip_emitter_timer";
    // The text has xmoney as one word, without an underscore after the x. Deriving it mechanically
    // from the constant's name would give a different string.
    static constexpr const char* ResultXMoneyRewardedVideo = "ad_rewarded_result_xmoney";
    static constexpr const char* ResultGiftRewardedVideo = "ad_rewarded_result_gift";
    // Last of the 34 rewarded videos, at index 33 of All. A new rewarded video added after it
    // moves every interstitial up by one, so indices into All should not be stored.
    static constexpr const char* SkipLevelRewardedVideo = "ad_rewarded_skip_level";
    // Interstitials.
    static constexpr const char* TutorialGetRewardInterstitial = "ad_interstitial_tutorial_get_reward";
    // The interstitials start one line above, at index 34 of All. Their shared prefix is
    // ad_interstitial_, which lets the kind be read from the text alone.
    static constexpr const char* DigOutHoleInterstitial = "ad_interstitial_dig_out_hole";
    static constexpr const char* HeroScreenInInterstitial = "ad_interstitial_hero_screen_in";
    static constexpr const char* HeroScreenOutInterstitial = "ad_interstitial_hero_screen_out";
    // The shop screen has only an out placement, while the hero screen, cave, boat, arena, hub and
    // special arena each have both in and out. Code that builds the in name from the out name
    // would produce an unknown placement here.
    static constexpr const char* ShopScreenOutInterstitial = "ad_interstitial_shop_screen_out";
    static constexpr const char* UpgradeItemInterstitial = "ad_interstitial_upgrade_item";
    static constexpr const char* PurchaseHomePlaceInterstitial = "ad_interstitial_purchase_home_place";
    static constexpr const char* PurchaseHomeProductInterstitial = "ad_interstitial_purchase_home_product";
    // The constants convert implicitly to the std::string that the ads service takes. The views in
    // All do not, so a loop over All has to build a std::string from each entry first.
    static constexpr const char* CaveInInterstitial = "ad_interstitial_cave_in";
    static constexpr const char* CaveOutInterstitial = "ad_interstitial_cave_out";
    static constexpr const char* BoatInInterstitial = "ad_interstitial_boat_in";
    static constexpr const char* BoatOutInterstitial = "ad_interstitial_boat_out";
    static constexpr const char* BuildBuildingInterstitial = "ad_interstitial_build_building";
    static constexpr const char* BuyLandInterstitial = "ad_interstitial_buy_land";
    static constexpr const char* GetResourcesInterstitial = "ad_interstitial_get_resources";
    // The words arena_in also end the special arena's text, so a search for that fragment matches
    // both. The full strings differ right after the prefix.
    static constexpr const char* ArenaInInterstitial = "ad_interstitial_arena_in";
    static constexpr const char* ArenaOutInterstitial = "ad_interstitial_arena_out";
    static constexpr const char* HubInInterstitial = "ad_interstitial_hub_in";
    static constexpr const char* HubOutInterstitial = "ad_interstitial_hub_out";
    static constexpr const char* SpecialArenaInInterstitial = "ad_interstitial_special_arena_in";
    static constexpr const char* SpecialArenaOutInterstitial = "ad_interstitial_special_arena_out";
    // Last entry, at index 55 of All. The rewarded result placements share the word result, but
    // their ad_rewarded_ prefix keeps the texts distinct.
    static constexpr const char* ResultInterstitial = "ad_interstitial_result";

    // Every placement above, in the same order.
    static constexpr std::array<std::string_view, 56> All = {HealingFountainButtonRewardedVideo,
                                                             UpgradeSkillRewardedVideo,
                                                             SkipTimerCaveRewardedVideo,
                                                             SkipTimerShipRewardedVideo,
                                                             FlagPremiumRewardedVideo,
                                                             ReviveRewardedVideo,
                                                             ReviveRaidRewardedVideo,
                                                             ReviveRaidHeroRewardedVideo,
                                                             HomeShopSkipTimerRewardedVideo,
                                                             ResourcePackOfferRewardedVideo,
                                                             ResourceOfferRewardedVideo,
                                                             GetPetRewardedVideo,
                                                             GetBackpackRewardedVideo,
                                                             ChestOfferRewardedVideo,
                                                             GetOfferRewardedVideo,
                                                             TimerUpgradeScreenRewardedVideo,
                                                             DailyShopSkipTimerRewardedVideo,
                                                             StoreDailyResourcesRewardedVideo,
                                                             HealthPotionShopRewardedVideo,
                                                             OrbsShardsShopRewardedVideo,
                                                             ReduceTimerTradePortShipRewardedVideo,
                                                             AfkPatrolQuickEarningRewardedVideo,
                                                             ArenaBonusLootRewardedVideo,
                                                             BackpackCollectionRewardedVideo,
                                                             WardrobeRewardedVideo,
                                                             StaticToolOfferRewardedVideo,
                                                             WaterWorkerRewardedVideo,
                                                             GameEventBundleRewardedVideo,
                                                             MineMiniGameGetToolsRewardedVideo,
                                                             CancelQuestRewardedVideo,
                                                             SkipEmitterTimerRewardedVideo,
                                                             ResultXMoneyRewardedVideo,
                                                             ResultGiftRewardedVideo,
                                                             SkipLevelRewardedVideo,
                                                             TutorialGetRewardInterstitial,
                                                             DigOutHoleInterstitial,
                                                             HeroScreenInInterstitial,
                                                             HeroScreenOutInterstitial,
                                                             ShopScreenOutInterstitial,
                                                             UpgradeItemInterstitial,
                                                             PurchaseHomePlaceInterstitial,
                                                             PurchaseHomeProductInterstitial,
                                                             CaveInInterstitial,
                                                             CaveOutInterstitial,
                                                             BoatInInterstitial,
                                                             BoatOutInterstitial,
                                                             BuildBuildingInterstitial,
                                                             BuyLandInterstitial,
                                                             GetResourcesInterstitial,
                                                             ArenaInInterstitial,
                                                             ArenaOutInterstitial,
                                                             HubInInterstitial,
                                                             HubOutInterstitial,
                                                             SpecialArenaInInterstitial,
                                                             SpecialArenaOutInterstitial,
                                                             ResultInterstitial};
};

}  // namespace wf::services
