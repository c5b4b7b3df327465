// The component types that no scene or template of the sample world names, each with its reason: the list
// tools/component-usage prints (wf_component_usage, beside this executable) and this table agree. A type
// placed in the sample world leaves the table; a new type that no scene or template names joins it with
// its reason, or better, gets its place in the sample world the same day.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/testing/TestSupport.h"

namespace wf::tools {
namespace {

// Only for a developer: the developer console's tools.
constexpr const char* kDeveloperTool = "a developer-only tool";
// Made by the game itself when first needed, on an object of its own kept across scene loads.
constexpr const char* kMadeWhenNeeded = "made by the game when first needed";
// Put on the object the sample world keeps for it by the game itself, when that object is in use.
constexpr const char* kPutByTheGame = "put on its object by the game";
// The ragdoll kit: no character of the game has a ragdoll skeleton, and nothing in the game switches one.
constexpr const char* kNoRagdollCharacter = "no character of the game has a ragdoll skeleton";
// A drop controller that is complete but that no drop of the game goes through.
constexpr const char* kNothingDropsThroughIt = "nothing in the game drops through it";

// The label of the island level that unlocks an object: nothing in the game makes one or asks for its
// factory.
constexpr const char* kNoLevelLockAsked = "nothing in the game shows a level lock label";

// A killed animal leaves no corpse: nothing in the game makes an animal's death effect.
constexpr const char* kNoAnimalCorpse = "a killed animal leaves no corpse";

// The map tools' island rescale, which the level's makers run while building an island, not the game.
constexpr const char* kMapToolAid = "an aid of the map tools for building an island, not used in play";
// An old name kept so that old scenes still load: it adds nothing to the type that replaced it, which the
// sample world's buttons use.
constexpr const char* kOldName = "an old name of a type the sample world uses instead";
// A base with no look of its own: the sample world places its kinds (the settings' switches, the HUD's hero
// and season-pass buttons, the arrows that dim at a switcher's ends, the hero's attack range, the hero as
// the threat the animals flee from, the level HUD's game HUD manager, the pass screens' numbered progress
// bars).
constexpr const char* kBaseOfPlacedKinds = "a base: the sample world places its kinds";

// A house whose doors characters would be sent to in turn: no character of the game is sent to it.
constexpr const char* kNoOneSentToTheHouse = "no character of the game is sent to it";
// The pick-up of a pet: the pets wait at their spawn points and are taken there; nothing drops one.
constexpr const char* kNoPetPickupDropped = "nothing in the game drops a pet as a pick-up";
// The pick-up that shows a backpack: backpacks come from the collection, the offers and the store, and no
// drop, chest or reward of the game leaves one in the world.
constexpr const char* kNoBackpackPickupDropped = "nothing in the game drops a backpack as a pick-up";

// A second name of a type the sample world places, adding nothing to it (the level HUD's UI camera and
// transit shadow).
constexpr const char* kSecondName = "a second name of a type the sample world places: it adds nothing";
// The gift views of the result screen: no result screen of the game is asked to show a gift's progress
// (the arena's asks only for its coins), so neither the box nor its confetti ever shows, and the box's
// opening effect and the completed progress's feedback never play.
constexpr const char* kNoGiftProgressShown = "no result screen of the game shows a gift's progress";
// A notifier whose only effect is its event: nothing in the game subscribes to it.
constexpr const char* kNothingListens = "nothing in the game listens to it";
// The image kinds that change only their material: the event screens tint their backgrounds with the
// two-colour gradient; nothing in the game draws with the many-stop gradient, the channel overlay or the
// layout-sized quad mesh.
constexpr const char* kNoScreenDrawsWithIt = "no screen of the game draws with it";
// The framework's switchers of texts: the game's screens step through none (its sample screen's speed
// switcher steps through numbers).
constexpr const char* kNoTextSwitcher = "no screen of the game steps through texts with a switcher";
// The timer icon with a rewarded-video button and its factory: every timer icon the game makes is plain.
constexpr const char* kNoTimerButtonMade = "nothing in the game makes a timer icon with a video button";

// The back button read the old way, frame by frame: nothing in the game makes it, since the input service
// reads the back button through its own controller unless a host hands it this one.
constexpr const char* kOldBackButtonReader =
    "nothing in the game makes it: the input service reads the back button itself";
// A second name of a value text the sample world uses, which adds nothing to it.
constexpr const char* kSecondNameOfUsed =
    "a second name of UIIntTextValue, which the sample world uses; it adds nothing";

// Two kinds of store card that no section of the store makes: the tickets pack and the equipment item.
constexpr const char* kNoStoreSectionMakesIt = "no section of the store makes this card";

// The framework's plain progress bar: the game's screens show progress with the numbered bar and the
// animated bar of the task cards, never with this one.
constexpr const char* kNoPlainProgressBar = "no screen of the game shows a plain progress bar";

struct Unplaced {
    const char* type;
    const char* reason;
};

const std::vector<Unplaced> kUnplaced = {
    // ---- developer tools ----
    {"ResourceTestSpawner", kDeveloperTool},
    {"UIFloatInputField", kDeveloperTool},
    // ---- made when needed ----
    {"GameEventLog", kMadeWhenNeeded},
    // ---- the others, by folder ----
    // app/lark/
    {"Area", "nothing in the game draws a point from it"},
    {"RectTransformChangedCatcher", kNothingListens},
    {"SphereGizmo", "an editing marker: it removes itself in the game"},
    {"StateChangeDetector", "the game puts it on the item list's sorting list as the list opens"},
    {"StatusEventSender", kNothingListens},
    {"ThreeStateToggle", "nothing in the game reads its state"},
    // caves/
    // caves/worldbuttons/
    // a plain colour button whose tap tells its colour to whoever listens: nothing in the game listens yet
    {"IcelandButton", "nothing in the game listens to the colour it gives"},
    // creatures/abilities/
    // the pick-up that adds to the ability's charge: no enemy, chest or drop of the game leaves one yet
    {"AbilityChargeResource", "nothing in the game leaves an ability charge pick-up"},
    // creatures/ai/
    // creatures/aiplayers/
    // creatures/animals/
    // an animal's corpse and its factory: a killed animal leaves none, so nothing in the game asks for one
    {"AIAnimalDeath", kNoAnimalCorpse},
    {"AIAnimalDeathFactory", kNoAnimalCorpse},
    {"AIAnimalThreat", kBaseOfPlacedKinds},
    // creatures/bosses/
    // creatures/combat/
    {"CharacterHealthTrigger", kBaseOfPlacedKinds},
    // creatures/core/
    // creatures/enemies/
    // creatures/intro/
    // the set item the ship intro's enemies would leave: a kill in an intro scene drops nothing
    {"InventoryItemDrop",
     "a kill in an intro scene drops nothing, and only the ship intro's enemies carry it"},
    // creatures/islands/
    // the label of the island level an object waits for: nothing in the game asks for one
    {"LevelLockIndicator", kNoLevelLockAsked},
    {"LevelLockIndicatorFactory", kNoLevelLockAsked},
    // creatures/npcs/
    {"House", kNoOneSentToTheHouse},
    // creatures/settlement/
    // economy/drops/
    // Complete weighted drops of their own, but every drop of the game goes through the other controllers.
    {"ResourceEnemyEmitterDropController", kNothingDropsThroughIt},
    {"ResourceHoleDropController", kNothingDropsThroughIt},
    // economy/fishing/
    // economy/harvest/
    // economy/pickups/
    // The flying view of a non-resource thing from a sender to a receiver, and its pool.
    {"FakeResourceView", "nothing in the game sends a flying view"},
    {"FakeResourceViewFactory", "nothing in the game sends a flying view"},
    // economy/production/
    {"ResourceMineSettings", "nothing in the game asks a mine's type through it"},
    // economy/receivers/
    // economy/resources/
    // economy/spawn/
    // economy/storages/
    // economy/tips/
    // the base of the zones' tips: its own tip is empty; the sample world places its kinds (the sites',
    // the blueprints', the monuments' and the first finds' tips)
    {"MessageInfoHandler", kBaseOfPlacedKinds},
    // Walking into its zone does nothing, and nothing else shows its diamond tip.
    {"MessageInfoHandlerDiamond", "nothing in the game shows its tip"},
    // engine/animation/
    // engine/navigation/
    // engine/physics/ (the limbs of a ragdoll)
    {"CharacterJoint", kNoRagdollCharacter},
    // engine/render/
    // engine/scene/
    // the layout grid the developer's pick-up test spawner lays its pick-ups out on; nothing else uses one
    {"Grid", "only the developer's pick-up test spawner lays things out on it"},
    // engine/ui/
    {"Selectable", kBaseOfPlacedKinds},
    {"Toggle", kBaseOfPlacedKinds},
    {"ToggleGroup", "no screen of the game makes its toggles exclusive"},
    // engine/ui/events/
    {"EventSystem", kMadeWhenNeeded},
    // equipment/
    {"BackpackResource", kNoBackpackPickupDropped},
    // the game's two item picks both take basic (Common, level 1) items: the ascension's tutorial starts
    // from one, and the descension destroys them
    {"BaseItemsInventoryFilter", "no item pick of the game keeps basic items out"},
    // equipment/pets/
    // the ridden pet's count of enemies about: nothing in the game slows a pet down by it
    {"CharacterPetControllerTrigger", "nothing in the game reads the slowdown it tracks"},
    {"CharacterPetResource", kNoPetPickupDropped},
    // events/ (the event screens place them)
    // the posed character of an outfit card and its 3D view: the festival sells no outfit yet
    // The sample festival has no quests section: a quests page shows what its own template holds.
    {"GameEventScreenQuestsPage", "the sample event has no quests section"},
    {"GameEventInfoElementText", "no screen of the game shows a text-only information row"},
    // home/
    // The house's doors are scene objects; nothing makes a door at run time.
    {"HomeDoorFactory", "the house's doors are scene objects: nothing makes one at run time"},
    // missions/
    // missions/conditions/
    // missions/quests/
    // the HUD's column of task cards gets its press for the button of that name with its first card
    {"AvailableQuestsButton", kPutByTheGame},
    // a mission's camera hint at a site still to be built, whose price lies on the floor, puts it on the
    // building's see-through ghost it makes under the site (the island's windmill)
    {"ObjectSilhouette", kPutByTheGame},
    // the column itself gets it with its first card (the HUD template is the session's)
    {"TaskCardsHandler", kPutByTheGame},
    // missions/rescue/
    // the keeper's start conditions gate the keeper's own quests too, which a new save is offered at once:
    // a condition that shows the lock also takes the keeper's first quest from the new-save plays
    // missions/tutorial/
    // online/time/: the game's clock is the time manager's, which keeps its own synchronisation.
    {"ServerTimeSynchronizer", "nothing in the game reads its server \"now\""},
    // progression/hud/: a display its caller gives the XP; no screen of the game calls one.
    {"LevelProgress", "nothing in the game drives it"},
    // scene/batching/
    {"RuntimeStaticBatcher", "the framework twin of StaticBatch, which the game's storage piles use"},
    // scene/components/
    {"InternalTimer", kPutByTheGame},
    {"MetaObjectsSkinSelector", "it takes itself off its object as the object is made and does nothing else"},
    // a debugging view that draws the navigation mesh over a camera's picture: no camera of the game has one
    {"NavMeshViewer", "a developer's view of the navigation mesh: no camera of the game draws it"},
    // scene/dragging/
    {"Draggable", "nothing in the game hands it a drag handler, so a drag on it changes nothing"},
    // a rubber-band follow the framework offers: no object of the game follows another on one
    {"PullJoint", "no object of the game is pulled along by one"},
    // scene/effects/
    {"GiftFeedback", kNoGiftProgressShown},
    // it spins only once asked to start, and nothing in the game asks
    {"Rotator3D", "nothing in the game starts its spin"},
    // scene/emoji/
    // scene/factories/
    // returning the products of several factories at once: nothing in the game asks it to
    {"FactoryManager", "nothing in the game asks it to take its factories' products back"},
    // scene/ids/
    // scene/ragdoll/ (a body part is added to a tagged bone by the first blend back into the animation)
    {"Ragdoll", kNoRagdollCharacter},
    {"RagdollAnimator", kNoRagdollCharacter},
    {"RagdollBodyPart", kNoRagdollCharacter},
    // scene/resources/
    // every kind of the glowing pick-ups has its own type, and the sample world places them (the XP, the
    // heal, the home product pack)
    {"FakeResource", kBaseOfPlacedKinds},
    // screens/inventory/
    // screens/itemops/
    {"StatViewLegacy", "the older form of a stat line: nothing in the game fills it"},
    // screens/wardrobe/
    // services/support/
    {"UploadIconView", "the game's support uploads show no indicator"},
    // session/hud/
    // session/location/
    // the guidance asks only for the trade ship's and the resources' kinds of focus point, each by its exact
    // kind, so a plain focus point is never looked for
    {"LocationFocusPoint", "nothing in the game looks for a plain focus point"},
    // the guidance never asks for a resource's focus point: it points at the factory, emitter or mine itself
    {"ResourceFactoryFocusPoint", "nothing in the game points the player to a resource's focus point"},
    // session/markers/
    // the clock face of a long offer's timer icon, the backpack offer's: nothing in the game starts a
    // backpack offer, and the offers that do start (the boosts, the pets, the water workers) show rings
    {"ClockIconTimer", "nothing in the game starts a backpack offer, whose timer icon shows a clock"},
    // a HUD timer icon that is also a rewarded-video button, and its factory: the game's timed offers, water
    // workers and pets make plain timer icons, never one of these
    {"TimerButton", kNoTimerButtonMade},
    {"TimerButtonFactory", kNoTimerButtonMade},
    // session/player/
    // session/world/
    {"CharacterMotor",
     "nothing in the game moves a character through it: the hero walks by its navigation agent"},
    // the silent answer to a step: only the heroes and the ridden pets raise steps, and each sounds them
    {"EmptyCharacterAudioEmitter", "every character whose walk raises steps sounds them"},
    // travel/
    {"IslandCalculator", kMapToolAid},
    // a chart's road of dots that fades in and out when told: no screen of the game tells it
    {"IslandMapRoadConstructor", "nothing in the game shows or hides its road"},
    {"IslandPart", kMapToolAid},
    // where the map paid for the princess island's first voyage flies: the sample settings keep that island
    // off, and the raid ship sails to the hub and back for nothing
    {"ShipResourceCollector", "no voyage of the sample world is paid with a map"},
    // ui/badges/
    {"ButtonWithBadge", kBaseOfPlacedKinds},
    // ui/buttons/
    {"ButtonSkinModule", "nothing in the game applies its fixed skin"},
    {"ClickableNimboButton2", kOldName},
    {"CurrencyNimboButtonModule", kOldName},
    {"RewardedVideoNimboButtonModule", kOldName},
    // ui/controls/
    {"LocalizedTextValueSwitcher", kNoTextSwitcher},
    {"Sparkable", "nothing in the game makes it slide"},
    {"StringValueSwitcher", kNoTextSwitcher},
    {"UIStateChanger", kBaseOfPlacedKinds},
    // ui/effects/
    {"Confetti", kNoGiftProgressShown},
    // store/screen/
    {"StoreScreenItems", kNoStoreSectionMakesIt},
    {"StoreScreenTicketPack", kNoStoreSectionMakesIt},
    // store/remoteoffers/: the level HUD keeps the remote offers' place and button object, which the
    // store's layer dresses with the manager and the button factory (the session's own tests read the HUD
    // without it); a mission target waiting for its blueprint gets the trigger
    {"RemoteOfferButton", kPutByTheGame},
    {"RemoteOfferButtonFactory", kPutByTheGame},
    {"RemoteOffersManager", kPutByTheGame},
    {"RemoteOffersTrigger", kPutByTheGame},
    // ui/gifts/
    {"GiftBox", kNoGiftProgressShown},
    {"GiftBoxController", kNoGiftProgressShown},
    // ui/hud/
    {"HudManager", kBaseOfPlacedKinds},
    {"UiCamera", kSecondName},
    {"UiShadow", kSecondName},
    // ui/images/
    {"LinearMultipleGradientImage", kNoScreenDrawsWithIt},
    {"OverlayByChannelsImage", kNoScreenDrawsWithIt},
    {"RectTransformMeshQuad", kNoScreenDrawsWithIt},
    // ui/input/
    {"LegacyBackButtonController", kOldBackButtonReader},
    // ui/prices/
    // its normal, locked and sold looks are switched only by event bindings drawn in a scene editor, which
    // the game's scene data does not carry; no code of the game switches them
    {"ResourceSetButtonView", "nothing in the game switches a price button to its locked or sold look"},
    // ui/progress/
    {"ProgressBar", kBaseOfPlacedKinds},
    {"SimpleProgressBar", kNoPlainProgressBar},
    // ui/rewards/
    // its captions are given the time a video cuts only by an event binding drawn in a scene editor, and
    // nothing in the game says how much a video cuts from a timer
    {"TimeReduceRewardedButton", "nothing in the game tells it how much a video cuts from a timer"},
    // ui/scenes3d/
    // ui/skins/
    // nothing in the game asks it for its small or its big size
    {"SizeChanger", "nothing in the game switches its size"},
    // ui/stacks/
    // ui/timers/
    // the bag button's countdown of a temporary capacity extension: no extension of the bag runs out
    {"UITimer", "nothing in the game starts the bag button's capacity countdown"},
    // ui/values/
    // the counters, prices, scores and amounts of the game's screens are whole numbers
    {"UIFloatTextValue", "no screen of the game counts a fractional value"},
    {"UiIntTextValue", kSecondNameOfUsed},
};

// The tool's output: one type a line.
std::set<std::string> UnusedTypes(int& status) {
    const std::string command = "'" + wf::testing::SiblingExecutable("wf_component_usage") + "' '" +
                                wf::testing::DataRoot().string() + "'";
    std::set<std::string> types;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return types;
    }
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string type(line);
        while (!type.empty() && (type.back() == '\n' || type.back() == '\r')) type.pop_back();
        if (!type.empty()) types.insert(type);
    }
    status = pclose(pipe);
    return types;
}

TEST(ComponentUsageTest, TheTypesNoSampleSceneNamesAreTheTableWithTheirReasons) {
    int status = 0;
    const std::set<std::string> unused = UnusedTypes(status);
    ASSERT_EQ(status, 0) << "wf_component_usage refused the registry (it says why on its error output)";
    std::map<std::string, std::string> table;
    for (const Unplaced& entry : kUnplaced) {
        EXPECT_TRUE(table.emplace(entry.type, entry.reason).second) << entry.type << " is in the table twice";
        EXPECT_NE(std::string(entry.reason), "") << entry.type;
    }
    std::string unlisted, placed;
    for (const std::string& type : unused)
        if (!table.count(type)) unlisted += "\n  " + type;
    for (const auto& [type, reason] : table)
        if (!unused.count(type)) placed += "\n  " + type;
    EXPECT_EQ(unlisted, "") << "no sample scene or template names these: place them, or give each its reason";
    EXPECT_EQ(placed, "")
        << "the sample world names these now (or they are gone): take them out of the table";
}

}  // namespace
}  // namespace wf::tools
