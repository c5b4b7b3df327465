/*
 * Names each product id once as a compile-time string and gathers the declared ones in All, so
 * that other code can refer to a product by constant and walk the whole list in a fixed order. The
 * two functions choose among these same constants: CurrentNoAds returns one of the first two, and
 * IapProductIdByBundleType looks up a pack from a numeric bundle type. A new product needs a
 * constant, an entry in All at the matching place and a larger array size; with the size raised
 * but no entry added, the last element would be a null pointer.
 */
#pragma once
// The product ids of everything the game sells for real money, named in code, in the catalogue's
// declaration order (All), and the store bundle types' product ids. MineMiniGameToolPack names an id the
// catalogue does not declare, so the purchase service knows no product for it.

#include <array>
#include <string>
#include <string_view>

namespace wf::store::IapProductIds {

// The constants are plain character pointers, so == between two of them compares addresses.
// Compare through std::string or std::string_view to compare the text. Every id in the list is
// written in lower-case letters and digits only, without separators.
inline constexpr const char* NoAds = "noads";
// A product of its own beside "noads", not a replacement in the list: All holds both whatever the
// settings say. Code that asks which one to sell should go through CurrentNoAds, while code that
// asks whether either was bought has to look at both ids.
inline constexpr const char* NoAds2 = "noads2";
// The coin ids count from 1 to 6 and there is no "coins0". In All they take the zero-based
// positions 2 to 7, so a coin product's position is its number plus 1.
inline constexpr const char* Coins1 = "coins1";
inline constexpr const char* Coins2 = "coins2";
inline constexpr const char* Coins3 = "coins3";
inline constexpr const char* Coins4 = "coins4";
inline constexpr const char* Coins5 = "coins5";
inline constexpr const char* Coins6 = "coins6";
// First of the packs that have a bundle type. FactoryPack has type 1 and position 8 in All, and up
// to MinerPack, type 13 at position 20, the position is the type plus 7. This does not hold for
// all later packs, so use IapProductIdByBundleType rather than arithmetic on positions.
inline constexpr const char* FactoryPack = "factorypack";
inline constexpr const char* WinterPack = "winterpack";
inline constexpr const char* DesertPack = "desertpack";
inline constexpr const char* SwampPack = "swamppack";
inline constexpr const char* StonePack = "stonepack";
inline constexpr const char* SakuraPack = "sakurapack";
// Bundle type 7. The "new" at the end is part of the id itself, and no "starterpack" without it is
// declared here.
inline constexpr const char* StarterPackNew = "starterpacknew";
inline constexpr const char* MiddleEarthPack = "middleearthpack";
// Shares its first word with "stonepack" but is a separate product: StonePack has bundle type 5
// and this one type 9.
inline constexpr const char* StoneIslandPack = "stoneislandpack";
inline constexpr const char* FoodPack = "foodpack";
inline constexpr const char* TreesPack = "treespack";
inline constexpr const char* FarmerPack = "farmerpack";
// Also the beginning of "minerpacksale", so a test for ids that start with this text would match
// both products. Compare the whole id.
inline constexpr const char* MinerPack = "minerpack";
// The sale version is a separate product with its own id and its own bundle type, 17, although it
// stands directly after MinerPack, type 13. It is the first place where the order here and the
// order of bundle types part: the next type after 13 is BreederPack.
inline constexpr const char* MinerPackSale = "minerpacksale";
// Bundle type 14 at position 22 of All, because MinerPackSale stands between it and MinerPack in
// this list but not in the bundle table.
inline constexpr const char* BreederPack = "breederpack";
// Bundle type 16, one before MinerPackSale, while in this list it comes two places after it. The
// two orders are independent: moving an entry in All does not change a bundle type, and moving one
// in the bundle table does.
inline constexpr const char* BreederPackSale = "breederpacksale";
// Bundle type 15, between the two breeder packs in the bundle table. The first gems pack carries
// no number, so there is no "gemspack1" to look for.
inline constexpr const char* GemsPack = "gemspack";
// GemsPack2 and GemsPack3 have the bundle types 18 and 19, which do not follow on from GemsPack's
// 15; types 16 and 17 belong to the sale versions of the breeder and miner packs.
inline constexpr const char* GemsPack2 = "gemspack2";
inline constexpr const char* GemsPack3 = "gemspack3";
// From here to HealthCrafterPack both orders run together again, with bundle types 20 to 23 at
// positions 27 to 30.
inline constexpr const char* RaidStarterPack = "raidstarterpack";
inline constexpr const char* GlifsPack = "glifspack";
inline constexpr const char* DamageCrafterPack = "damagecrafterpack";
// The last pack in this run. Of everything declared after it, only the two outfit packs have a
// bundle type; for the other products IapProductIdByBundleType has no number that leads to them.
inline constexpr const char* HealthCrafterPack = "healthcrafterpack";
// The first of four ticket ids has no number and the others go from 1 to 3. A loop that builds
// "tickets" plus a number therefore misses this one, and a test for the beginning "tickets"
// matches all four.
inline constexpr const char* Tickets = "tickets";
inline constexpr const char* Tickets1 = "tickets1";
inline constexpr const char* Tickets2 = "tickets2";
inline constexpr const char* Tickets3 = "tickets3";
// The gold ids count from 0 to 3, unlike the coins, which start at 1. They are the group that the
// comment on All lists as gems, between tickets and scrolls, so a search for "gems" finds only the
// gems packs and not these.
inline constexpr const char* Gold0 = "gold0";
inline constexpr const char* Gold1 = "gold1";
inline constexpr const char* Gold2 = "gold2";
inline constexpr const char* Gold3 = "gold3";
// Seven ids, counted from 0, so the last one is 6. They take the positions 39 to 45 in All, which
// makes the position the number plus 39.
inline constexpr const char* Scrolls0 = "scrolls0";
inline constexpr const char* Scrolls1 = "scrolls1";
inline constexpr const char* Scrolls2 = "scrolls2";
inline constexpr const char* Scrolls3 = "scrolls3";
inline constexpr const char* Scrolls4 = "scrolls4";
inline constexpr const char* Scrolls5 = "scrolls5";
inline constexpr const char* Scrolls6 = "scrolls6";
// The three VIP ids run from the shortest period to the longest and share the beginning "vip",
// which no other id in the list has. The period is only part of the text here; no length of time
// is stored beside the id.
inline constexpr const char* VipWeek = "vipweek";
inline constexpr const char* VipMonth = "vipmonth";
inline constexpr const char* VipYear = "vipyear";
// Start of the resource offers, 60 ids from here to WorkshopOffer at positions 49 to 108. They
// carry no number and follow no alphabetical order, so nothing but the order of declaration fixes
// their places. None of them has a bundle type.
inline constexpr const char* OceanOffer = "oceanoffer";
inline constexpr const char* OysterOffer = "oysteroffer";
inline constexpr const char* FishSetOffer = "fishsetoffer";
inline constexpr const char* SeaOffer = "seaoffer";
inline constexpr const char* MarineOffer = "marineoffer";
// The constant's name and its id differ here: the text is "hunterpack", without the plural and
// without "offer". The next two constants follow the same pattern. These ids end like the store
// packs although they stand among the resource offers, so the ending of an id does not tell which
// group it belongs to.
inline constexpr const char* HuntersPackOffer = "hunterpack";
inline constexpr const char* BuildersPackOffer = "builderpack";
inline constexpr const char* PlantersPackOffer = "planterpack";
inline constexpr const char* ShinyOffer = "shinyoffer";
inline constexpr const char* JewelryOffer = "jewelryoffer";
inline constexpr const char* JuicyOffer = "juicyoffer";
inline constexpr const char* PoisonousOffer = "poisonousoffer";
inline constexpr const char* TastyOffer = "tastyoffer";
// Sold under its own id beside TastyOffer, and its text begins with the whole of "tastyoffer".
// Only four ids in the list end in "sale": this one, FunnyFarmOfferSale and the sale versions of
// the miner and breeder packs.
inline constexpr const char* TastyOfferSale = "tastyoffersale";
inline constexpr const char* LiquidOffer = "liquidoffer";
inline constexpr const char* ConeOffer = "coneoffer";
inline constexpr const char* CornOffer = "cornoffer";
inline constexpr const char* FunnyFarmOffer = "funnyfarmoffer";
// Stands directly after FunnyFarmOffer in All, as each sale version follows the product it belongs
// to. Owning or selling one says nothing about the other, since they are two ids.
inline constexpr const char* FunnyFarmOfferSale = "funnyfarmoffersale";
inline constexpr const char* StalagmiteOffer = "stalagmiteoffer";
// Not to be mixed up with WinterPack, whose id is "winterpack". That one is a store pack with
// bundle type 2, while this offer has no bundle type.
inline constexpr const char* WinterOffer = "winteroffer";
inline constexpr const char* CocoaOffer = "cocoaoffer";
inline constexpr const char* RoastedCoffeeOffer = "roastedcoffeeoffer";
inline constexpr const char* CaneOffer = "caneoffer";
inline constexpr const char* SugarOffer = "sugaroffer";
inline constexpr const char* SugarSyrupOffer = "sugarsyrupoffer";
// The double "o" is right: the id is "avocado" and "offer" joined without a separator.
inline constexpr const char* AvocadoOffer = "avocadooffer";
inline constexpr const char* OliveOffer = "oliveoffer";
inline constexpr const char* BerryOffer = "berryoffer";
inline constexpr const char* JamOffer = "jamoffer";
inline constexpr const char* SunflowerOffer = "sunfloweroffer";
inline constexpr const char* TomatoOffer = "tomatooffer";
inline constexpr const char* ChipsOffer = "chipsoffer";
inline constexpr const char* NailOffer = "nailoffer";
inline constexpr const char* BananaOffer = "bananaoffer";
// Three "o" in a row, from "bamboo" followed by "offer". Dropping one gives a different id that no
// constant here matches, and the compiler cannot notice it, because the text is only data.
inline constexpr const char* BambooOffer = "bamboooffer";
inline constexpr const char* BlackPlankOffer = "blackplankoffer";
inline constexpr const char* CopperOffer = "copperoffer";
inline constexpr const char* HorseshoeOffer = "horseshoeoffer";
inline constexpr const char* FreshOffer = "freshoffer";
inline constexpr const char* PopcornOffer = "popcornoffer";
inline constexpr const char* AnvilOffer = "anviloffer";
inline constexpr const char* CandyOffer = "candyoffer";
inline constexpr const char* RubberOffer = "rubberoffer";
inline constexpr const char* SauceOffer = "sauceoffer";
// The capital W exists only in the constant's name; the id is all lower case, and a comparison
// that minds case must use the id's spelling.
inline constexpr const char* RoseWoodOffer = "rosewoodoffer";
inline constexpr const char* PaintOffer = "paintoffer";
inline constexpr const char* InkOffer = "inkoffer";
inline constexpr const char* SeedsOffer = "seedsoffer";
inline constexpr const char* SeafoodOffer = "seafoodoffer";
inline constexpr const char* MustardOffer = "mustardoffer";
inline constexpr const char* KetchupOffer = "ketchupoffer";
inline constexpr const char* PerfumeOffer = "perfumeoffer";
inline constexpr const char* PaperOffer = "paperoffer";
inline constexpr const char* CedarOffer = "cedaroffer";
inline constexpr const char* RatatouilleOffer = "ratatouilleoffer";
inline constexpr const char* DrawingOffer = "drawingoffer";
inline constexpr const char* BookshelfOffer = "bookshelfoffer";
inline constexpr const char* ClothOffer = "clothoffer";
// Last of the resource offers, at position 108. An offer added to this group moves every later
// entry of All by one, which matters to code that keeps positions and not to code that keeps ids.
inline constexpr const char* WorkshopOffer = "workshopoffer";
// The two season pass ids make up the group that the comment on All calls the battle pass. Both
// carry a number, unlike the farm passes, whose first id has none.
inline constexpr const char* SeasonPass1 = "seasonpass1";
inline constexpr const char* SeasonPass2 = "seasonpass2";
// Here "factory" is the end of the id, while in "factorypack" it is the beginning. The two factory
// products stand at positions 111 and 112 and have no bundle type.
inline constexpr const char* MilkFactory = "milkfactory";
inline constexpr const char* EnergyFactory = "energyfactory";
// The first farm pass has no number and the next is 2, so there is no "farmpass1". Its text is
// also the beginning of the three that follow, so match the whole id to tell them apart.
inline constexpr const char* FarmPass = "farmpass";
inline constexpr const char* FarmPass2 = "farmpass2";
inline constexpr const char* FarmPass3 = "farmpass3";
inline constexpr const char* FarmPass4 = "farmpass4";
// Three backpack ids counted from 1, at positions 117 to 119. These are store product ids and not
// the ids of the backpacks in the settings, which are written differently, for example "bag_big".
inline constexpr const char* Backpack1 = "backpack1";
inline constexpr const char* Backpack2 = "backpack2";
inline constexpr const char* Backpack3 = "backpack3";
// The id says "fashionpack" and then the colour, while the constant says outfit; a search for
// "outfit" in stored ids would find nothing. It has bundle type 24 but position 120 in All, far
// from the other packs.
inline constexpr const char* PinkOutfitPack = "fashionpackpink";
// Bundle type 25, the highest in the table: 26 and above give an empty string. A further bundle
// would be added to the table behind it, not at its place in this list.
inline constexpr const char* PunkOutfitPack = "fashionpackpunk";
// The event offers count from 0 to 30, which makes 31 ids and not 30. Their positions in All are
// 122 to 152, the number plus 122.
inline constexpr const char* EventOffer0 = "eventoffer0";
// "eventoffer1" is also the beginning of "eventoffer10" to "eventoffer19". Compare complete ids,
// or read the whole number after the prefix.
inline constexpr const char* EventOffer1 = "eventoffer1";
inline constexpr const char* EventOffer2 = "eventoffer2";
inline constexpr const char* EventOffer3 = "eventoffer3";
inline constexpr const char* EventOffer4 = "eventoffer4";
inline constexpr const char* EventOffer5 = "eventoffer5";
inline constexpr const char* EventOffer6 = "eventoffer6";
inline constexpr const char* EventOffer7 = "eventoffer7";
inline constexpr const char* EventOffer8 = "eventoffer8";
inline constexpr const char* EventOffer9 = "eventoffer9";
// From two digits on, sorting the ids as text breaks the numeric order: "eventoffer10" comes
// before "eventoffer2". All keeps the numeric order because it is written out by hand.
inline constexpr const char* EventOffer10 = "eventoffer10";
inline constexpr const char* EventOffer11 = "eventoffer11";
inline constexpr const char* EventOffer12 = "eventoffer12";
inline constexpr const char* EventOffer13 = "eventoffer13";
inline constexpr const char* EventOffer14 = "eventoffer14";
inline constexpr const char* EventOffer15 = "eventoffer15";
inline constexpr const char* EventOffer16 = "eventoffer16";
inline constexpr const char* EventOffer17 = "eventoffer17";
inline constexpr const char* EventOffer18 = "eventoffer18";
inline constexpr const char* EventOffer19 = "eventoffer19";
inline constexpr const char* EventOffer20 = "eventoffer20";
inline constexpr const char* EventOffer21 = "eventoffer21";
inline constexpr const char* EventOffer22 = "eventoffer22";
inline constexpr const char* EventOffer23 = "eventoffer23";
inline constexpr const char* EventOffer24 = "eventoffer24";
inline constexpr const char* EventOffer25 = "eventoffer25";
inline constexpr const char* EventOffer26 = "eventoffer26";
inline constexpr const char* EventOffer27 = "eventoffer27";
inline constexpr const char* EventOffer28 = "eventoffer28";
inline constexpr const char* EventOffer29 = "eventoffer29";
// The last event offer; a loop over the numbers has to include 30.
inline constexpr const char* EventOffer30 = "eventoffer30";
// The ids shorten the name to "fpoffer" and count from 1 to 15. In All they follow the event
// offers directly, at positions 153 to 167, the number plus 152.
inline constexpr const char* FreePaidOffer1 = "fpoffer1";
inline constexpr const char* FreePaidOffer2 = "fpoffer2";
inline constexpr const char* FreePaidOffer3 = "fpoffer3";
inline constexpr const char* FreePaidOffer4 = "fpoffer4";
inline constexpr const char* FreePaidOffer5 = "fpoffer5";
inline constexpr const char* FreePaidOffer6 = "fpoffer6";
inline constexpr const char* FreePaidOffer7 = "fpoffer7";
inline constexpr const char* FreePaidOffer8 = "fpoffer8";
inline constexpr const char* FreePaidOffer9 = "fpoffer9";
inline constexpr const char* FreePaidOffer10 = "fpoffer10";
inline constexpr const char* FreePaidOffer11 = "fpoffer11";
inline constexpr const char* FreePaidOffer12 = "fpoffer12";
inline constexpr const char* FreePaidOffer13 = "fpoffer13";
inline constexpr const char* FreePaidOffer14 = "fpoffer14";
inline constexpr const char* FreePaidOffer15 = "fpoffer15";
// The remote offers count from 1 to 70 and have no 0. Their position in All is the number plus
// 167, so Offer1 stands at 168. "offer1" also occurs inside "eventoffer1" and "fpoffer1", so a
// search anywhere in the text mixes three groups; testing the beginning for "offer" finds this
// group alone.
inline constexpr const char* Offer1 = "offer1";
inline constexpr const char* Offer2 = "offer2";
inline constexpr const char* Offer3 = "offer3";
inline constexpr const char* Offer4 = "offer4";
inline constexpr const char* Offer5 = "offer5";
inline constexpr const char* Offer6 = "offer6";
inline constexpr const char* Offer7 = "offer7";
inline constexpr const char* Offer8 = "offer8";
inline constexpr const char* Offer9 = "offer9";
// Position 177 in All. As with the event offers, "offer1" is the beginning of this id and of the
// nine after it.
inline constexpr const char* Offer10 = "offer10";
inline constexpr const char* Offer11 = "offer11";
inline constexpr const char* Offer12 = "offer12";
inline constexpr const char* Offer13 = "offer13";
inline constexpr const char* Offer14 = "offer14";
inline constexpr const char* Offer15 = "offer15";
inline constexpr const char* Offer16 = "offer16";
inline constexpr const char* Offer17 = "offer17";
inline constexpr const char* Offer18 = "offer18";
inline constexpr const char* Offer19 = "offer19";
inline constexpr const char* Offer20 = "offer20";
inline constexpr const char* Offer21 = "offer21";
inline constexpr const char* Offer22 = "offer22";
inline constexpr const char* Offer23 = "offer23";
inline constexpr const char* Offer24 = "offer24";
inline constexpr const char* Offer25 = "offer25";
inline constexpr const char* Offer26 = "offer26";
inline constexpr const char* Offer27 = "offer27";
inline constexpr const char* Offer28 = "offer28";
inline constexpr const char* Offer29 = "offer29";
inline constexpr const char* Offer30 = "offer30";
inline constexpr const char* Offer31 = "offer31";
inline constexpr const char* Offer32 = "offer32";
inline constexpr const char* Offer33 = "offer33";
inline constexpr const char* Offer34 = "offer34";
inline constexpr const char* Offer35 = "offer35";
inline constexpr const char* Offer36 = "offer36";
inline constexpr const char* Offer37 = "offer37";
inline constexpr const char* Offer38 = "offer38";
inline constexpr const char* Offer39 = "offer39";
inline constexpr const char* Offer40 = "offer40";
inline constexpr const char* Offer41 = "offer41";
inline constexpr const char* Offer42 = "offer42";
inline constexpr const char* Offer43 = "offer43";
inline constexpr const char* Offer44 = "offer44";
inline constexpr const char* Offer45 = "offer45";
inline constexpr const char* Offer46 = "offer46";
inline constexpr const char* Offer47 = "offer47";
inline constexpr const char* Offer48 = "offer48";
inline constexpr const char* Offer49 = "offer49";
inline constexpr const char* Offer50 = "offer50";
inline constexpr const char* Offer51 = "offer51";
inline constexpr const char* Offer52 = "offer52";
inline constexpr const char* Offer53 = "offer53";
inline constexpr const char* Offer54 = "offer54";
inline constexpr const char* Offer55 = "offer55";
inline constexpr const char* Offer56 = "offer56";
inline constexpr const char* Offer57 = "offer57";
inline constexpr const char* Offer58 = "offer58";
inline constexpr const char* Offer59 = "offer59";
inline constexpr const char* Offer60 = "offer60";
inline constexpr const char* Offer61 = "offer61";
inline constexpr const char* Offer62 = "offer62";
inline constexpr const char* Offer63 = "offer63";
inline constexpr const char* Offer64 = "offer64";
inline constexpr const char* Offer65 = "offer65";
inline constexpr const char* Offer66 = "offer66";
inline constexpr const char* Offer67 = "offer67";
inline constexpr const char* Offer68 = "offer68";
inline constexpr const char* Offer69 = "offer69";
// The last entry of All, at position 237, which is the array's size of 238 less one. An offer
// added behind it leaves all the positions before it unchanged.
inline constexpr const char* Offer70 = "offer70";
// Left out of All on purpose of the list's meaning, so a walk over All never reaches it, and it
// has no bundle type either. The constant says tool pack in the singular, while the id ends in
// "tools".
inline constexpr const char* MineMiniGameToolPack = "mineminigametools";

// Every declared product id, in declaration order: no ads, coins, store packs, tickets, gems, scrolls,
// VIP, resource offers, battle pass, dedicated factories, farm pass, backpacks, outfit packs, game-event
// offers, free-or-paid cards, remote offers.
inline constexpr std::array<const char*, 238> All = {NoAds,
                                                     NoAds2,
                                                     Coins1,
                                                     Coins2,
                                                     Coins3,
                                                     Coins4,
                                                     Coins5,
                                                     Coins6,
                                                     FactoryPack,
                                                     WinterPack,
                                                     DesertPack,
                                                     SwampPack,
                                                     StonePack,
                                                     SakuraPack,
                                                     StarterPackNew,
                                                     MiddleEarthPack,
                                                     StoneIslandPack,
                                                     FoodPack,
                                                     TreesPack,
                                                     FarmerPack,
                                                     MinerPack,
                                                     MinerPackSale,
                                                     BreederPack,
                                                     BreederPackSale,
                                                     GemsPack,
                                                     GemsPack2,
                                                     GemsPack3,
                                                     RaidStarterPack,
                                                     GlifsPack,
                                                     DamageCrafterPack,
                                                     HealthCrafterPack,
                                                     Tickets,
                                                     Tickets1,
                                                     Tickets2,
                                                     Tickets3,
                                                     Gold0,
                                                     Gold1,
                                                     Gold2,
                                                     Gold3,
                                                     Scrolls0,
                                                     Scrolls1,
                                                     Scrolls2,
                                                     Scrolls3,
                                                     Scrolls4,
                                                     Scrolls5,
                                                     Scrolls6,
                                                     VipWeek,
                                                     VipMonth,
                                                     VipYear,
                                                     OceanOffer,
                                                     OysterOffer,
                                                     FishSetOffer,
                                                     SeaOffer,
                                                     MarineOffer,
                                                     HuntersPackOffer,
                                                     BuildersPackOffer,
                                                     PlantersPackOffer,
                                                     ShinyOffer,
                                                     JewelryOffer,
                                                     JuicyOffer,
                                                     PoisonousOffer,
                                                     TastyOffer,
                                                     TastyOfferSale,
                                                     LiquidOffer,
                                                     ConeOffer,
                                                     CornOffer,
                                                     FunnyFarmOffer,
                                                     FunnyFarmOfferSale,
                                                     StalagmiteOffer,
                                                     WinterOffer,
                                                     CocoaOffer,
                                                     RoastedCoffeeOffer,
                                                     CaneOffer,
                                                     SugarOffer,
                                                     SugarSyrupOffer,
                                                     AvocadoOffer,
                                                     OliveOffer,
                                                     BerryOffer,
                                                     JamOffer,
                                                     SunflowerOffer,
                                                     TomatoOffer,
                                                     ChipsOffer,
                                                     NailOffer,
                                                     BananaOffer,
                                                     BambooOffer,
                                                     BlackPlankOffer,
                                                     CopperOffer,
                                                     HorseshoeOffer,
                                                     FreshOffer,
                                                     PopcornOffer,
                                                     AnvilOffer,
                                                     CandyOffer,
                                                     RubberOffer,
                                                     SauceOffer,
                                                     RoseWoodOffer,
                                                     PaintOffer,
                                                     InkOffer,
                                                     SeedsOffer,
                                                     SeafoodOffer,
                                                     MustardOffer,
                                                     KetchupOffer,
                                                     PerfumeOffer,
                                                     PaperOffer,
                                                     CedarOffer,
                                                     RatatouilleOffer,
                                                     DrawingOffer,
                                                     BookshelfOffer,
                                                     ClothOffer,
                                                     WorkshopOffer,
                                                     SeasonPass1,
                                                     SeasonPass2,
                                                     MilkFactory,
                                                     EnergyFactory,
                                                     FarmPass,
                                                     FarmPass2,
                                                     FarmPass3,
                                                     FarmPass4,
                                                     Backpack1,
                                                     Backpack2,
                                                     Backpack3,
                                                     PinkOutfitPack,
                                                     PunkOutfitPack,
                                                     EventOffer0,
                                                     EventOffer1,
                                                     EventOffer2,
                                                     EventOffer3,
                                                     EventOffer4,
                                                     EventOffer5,
                                                     EventOffer6,
                                                     EventOffer7,
                                                     EventOffer8,
                                                     EventOffer9,
                                                     EventOffer10,
                                                     EventOffer11,
                                                     EventOffer12,
                                                     EventOffer13,
                                                     EventOffer14,
                                                     EventOffer15,
                                                     EventOffer16,
                                                     EventOffer17,
                                                     EventOffer18,
                                                     EventOffer19,
                                                     EventOffer20,
                                                     EventOffer21,
                                                     EventOffer22,
                                                     EventOffer23,
                                                     EventOffer24,
                                                     EventOffer25,
                                                     EventOffer26,
                                                     EventOffer27,
                                                     EventOffer28,
                                                     EventOffer29,
                                                     EventOffer30,
                                                     FreePaidOffer1,
                                                     FreePaidOffer2,
                                                     FreePaidOffer3,
                                                     FreePaidOffer4,
                                                     FreePaidOffer5,
                                                     FreePaidOffer6,
                                                     FreePaidOffer7,
                                                     FreePaidOffer8,
                                                     FreePaidOffer9,
                                                     FreePaidOffer10,
                                                     FreePaidOffer11,
                                                     FreePaidOffer12,
                                                     FreePaidOffer13,
                                                     FreePaidOffer14,
                                                     FreePaidOffer15,
                                                     Offer1,
                                                     Offer2,
                                                     Offer3,
                                                     Offer4,
                                                     Offer5,
                                                     Offer6,
                                                     Offer7,
                                                     Offer8,
                                                     Offer9,
                                                     Offer10,
                                                     Offer11,
                                                     Offer12,
                                                     Offer13,
                                                     Offer14,
                                                     Offer15,
                                                     Offer16,
                                                     Offer17,
                                                     Offer18,
                                                     Offer19,
                                                     Offer20,
                                                     Offer21,
                                                     Offer22,
                                                     Offer23,
                                                     Offer24,
                                                     Offer25,
                                                     Offer26,
                                                     Offer27,
                                                     Offer28,
                                                     Offer29,
                                                     Offer30,
                                                     Offer31,
                                                     Offer32,
                                                     Offer33,
                                                     Offer34,
                                                     Offer35,
                                                     Offer36,
                                                     Offer37,
                                                     Offer38,
                                                     Offer39,
                                                     Offer40,
                                                     Offer41,
                                                     Offer42,
                                                     Offer43,
                                                     Offer44,
                                                     Offer45,
                                                     Offer46,
                                                     Offer47,
                                                     Offer48,
                                                     Offer49,
                                                     Offer50,
                                                     Offer51,
                                                     Offer52,
                                                     Offer53,
                                                     Offer54,
                                                     Offer55,
                                                     Offer56,
                                                     Offer57,
                                                     Offer58,
                                                     Offer59,
                                                     Offer60,
                                                     Offer61,
                                                     Offer62,
                                                     Offer63,
                                                     Offer64,
                                                     Offer65,
                                                     Offer66,
                                                     Offer67,
                                                     Offer68,
                                                     Offer69,
                                                     Offer70};

// "noads2" when the designer settings use the second no-ads product, else "noads"; fixed on first use.
const std::string& CurrentNoAds();

// The product id of a store bundle type's value (IAPStoreBundleType); "" for any value without one.
std::string IapProductIdByBundleType(int bundleType);

}  // namespace wf::store::IapProductIds
