/*
 * Builds the small world the backpack screen tests run in: a settings patch with a handful of
 * differently sourced backpacks, and JSON scenes glued together from string helpers. SetUp applies
 * the patch, parses the scenes and installs them as the scene source, so a screen loads by its
 * name from memory. Inside a scene the parts are tied by id: the helpers derive component ids from
 * object ids, and a "$ref" in a screen's fields has to match one of them. Named and Backpack then
 * fetch a loaded object or a descriptor for a test.
 */
#include "screens/backpacks/BackpackPopupsTestSupport.h"

#include <map>
#include <optional>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Serialization.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens::testing {

namespace {

// The backpacks differ in how they are obtained. bag_rot and bag_rot2 are in the ads order,
// bag_store has a store product, and bag_priced costs money and adds no places. bag_pink, bag_pass
// and bag_mission share the same price and bonus, but the first is also a reward in an outfit
// bundle, the second sits in a pass cell and the third has a mission lock, so a test can tell the
// sources apart. bag_gift has none of these and is not known from the start. Renaming an id means
// changing its other mentions here too.
constexpr const char* kBackpacks = R"({"_backpackSettings": {
  "_isCollectionEnabled": true,
  "_backpacks": [
    {"_id": "bag_home", "_capacityBonus": 1, "_knownFromStart": true},
    {"_id": "bag_rot", "_capacityBonus": 3, "_rarity": 2},
    {"_id": "bag_rot2", "_capacityBonus": 2},
    {"_id": "bag_priced", "_capacityBonus": 0, "_knownFromStart": true, "_price": {"Type": "Money", "Value": 500}},
    {"_id": "bag_store", "_capacityBonus": 6, "_knownFromStart": true, "_iap": "wrenfall.bag_store"},
    {"_id": "bag_pink", "_capacityBonus": 4, "_knownFromStart": true, "_price": {"Type": "Money", "Value": 100}},
    {"_id": "bag_pass", "_capacityBonus": 4, "_knownFromStart": true, "_price": {"Type": "Money", "Value": 100}},
    {"_id": "bag_mission", "_capacityBonus": 4, "_knownFromStart": true, "_missionLock": "M9",
     "_price": {"Type": "Money", "Value": 100}},
    {"_id": "bag_gift", "_capacityBonus": 9}],
  "_defaultBackpack": "bag_home", "_cooldownTime": 120,
  "_extendedCapacityLevels": [{"_level": 0, "_capacity": 5}, {"_level": 1, "_capacity": 10}],
  "_adsOrder": ["bag_rot", "bag_rot2"]},
 "_iapSettings": {"_iAPStoreSettings": {"_bundlesOutfit": [
    {"_bundleType": "PinkOutfitPack", "_rewards": [{"RewardType": "Bag", "Id": "bag_pink"}]}]}},
 "_battlePassSettings": {"_battlePasses": [
    {"_passID": "pass_summer", "_passNameKey": "pass_summer_key",
     "_entries": [{"_cells": [{"_backpack": "bag_pass"}]}]}]}})";

// A button object under the panel.
std::string Button(const std::string& id, bool active = true) {
    // The id serves as the object's name as well, and the button component gets a suffix: "close"
    // gives the object "close" and the component "close-button". Fields refer to the second. Pass
    // false for an object that must start hidden.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform"},
        {"type": "Image"}, {"type": "NimboButton", "id": ")" +
           id + R"(-button"}]})";
}

// Follows the same pattern with "-text": "title" gives the component "title-text". The plain Text
// component beside it has no id and cannot be referred to.
std::string LocalizedText(const std::string& id) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "RectTransform"},
        {"type": "Text"}, {"type": "LocalizedTextModule", "id": ")" +
           id + R"(-text"}]})";
}

// A popup scene: a root with the screen component and a panel holding the given children.
std::string Popup(const std::string& type, const std::string& fields, const std::string& children) {
    // The pieces are pasted in as they are, so commas matter: the fields must begin with one,
    // since they follow the blocker reference, while the children must be non-empty and neither
    // begin nor end with one. The blocker is a sibling of the panel, which keeps it outside the
    // canvas group the popup scales and locks. The type names the scene, the component and, with
    // "Root" added, the root object.
    return R"({"name": ")" + type + R"(", "objects": [{"id": "root", "name": ")" + type + R"(Root",
      "components": [{"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": ")" +
           type + R"(", "fields": {"_canvasGroup": {"$ref": "panel-group"},
          "_closeButton": {"$ref": "close-button"}, "_touchBlocker": {"$ref": "blocker-button"})" +
           fields + R"(}}],
      "children": [)" +
           Button("blocker") + R"(,
        {"id": "panel", "name": "Panel", "components": [{"type": "RectTransform"},
          {"type": "CanvasGroup", "id": "panel-group"}],
         "children": [)" +
           Button("close") + "," + children + R"(]}]}]})";
}

// The purchase block: its three buttons and the module.
std::string PurchaseBlock() {
    // The ids are fixed, so a scene can hold one such block. The module sits on the block object
    // itself, and "video-button" is also used by the ads offer scene, which has no purchase block
    // and so no clash.
    return R"({"id": "block", "name": "PurchaseBlock", "components": [{"type": "RectTransform"},
        {"type": "BuyBackpackModule", "id": "module", "fields": {"_iapButton": {"$ref": "iap-button"},
          "_ticketRewardedVideoButtonModule": {"$ref": "video-button"},
          "_resourcePriceButton": {"$ref": "price-button"}}}],
      "children": [
        {"id": "iap", "name": "Iap", "components": [{"type": "NimboButton"},
          {"type": "PurchaseProductButtonModule", "id": "iap-button", "fields": {
            "_loadingStateContent": {"$ref": "iap-loading"}, "_readyStateContent": {"$ref": "iap-ready"},
            "_completeStateContent": {"$ref": "iap-complete"}}}],
         "children": [{"id": "iap-loading", "name": "Loading"}, {"id": "iap-ready", "name": "Ready"},
                      {"id": "iap-complete", "name": "Complete"}]},
        {"id": "video", "name": "Video", "components": [{"type": "NimboButton"},
          {"type": "TicketRewardedVideoButtonModule", "id": "video-button"}]},
        {"id": "price", "name": "Price", "components": [{"type": "NimboButton"},
          {"type": "ResourceButtonModule", "id": "price-button"}]}]})";
}

// Only bag_rot and bag_store have a model here, one from the ads order and one from the store. A
// test that dresses the hero in another backpack needs a new entry and a child object for it.
std::string Hero() {
    return R"({"id": "hero", "name": "Hero", "components": [{"type": "CharacterBackpack", "id": "hero-bags",
        "fields": {"_backpacks": [{"_id": "bag_rot", "_object": {"$ref": "model-rot"}},
                                  {"_id": "bag_store", "_object": {"$ref": "model-store"}}]}}],
      "children": [{"id": "model-rot", "name": "ModelRot"}, {"id": "model-store", "name": "ModelStore"}]})";
}

std::string Places() {
    // The line is a child of the root, so hiding "places" hides the text too. Its component id
    // comes out as "places-line-text".
    return R"({"id": "places", "name": "Places", "children": [)" + LocalizedText("places-line") + "]}";
}

const std::string& BackpackScreenScene() {
    // Built on first use and kept for the whole run, so the returned reference stays valid; the
    // other scene functions do the same.
    static const std::string scene =
        Popup("BackpackScreen", R"(,
        "_placesRoot": {"$ref": "places"}, "_descriptionText": {"$ref": "description-text"},
        "_placesText": {"$ref": "places-line-text"}, "_getButton": {"$ref": "get-button"},
        "_ticketRewardedVideoButtonModule": {"$ref": "video-button"}, "_hero": {"$ref": "hero"},
        "_characterBackpack": {"$ref": "hero-bags"})",
              LocalizedText("description") + "," + Places() + "," + Button("get") +
                  R"(, {"id": "video", "name": "Video", "components": [
        {"type": "NimboButton"}, {"type": "TicketRewardedVideoButtonModule", "id": "video-button"}]},)" +
                  Hero());
    return scene;
}

const std::string& InfoScreenScene() {
    // "find" starts inactive while the close button and the purchase block start active. A test
    // can thus see the popup turn the first on, and the other two off, instead of finding them so
    // already.
    static const std::string scene =
        Popup("BackpackInfoScreen", R"(,
        "_title": {"$ref": "title-text"}, "_description": {"$ref": "description-text"},
        "_actionText": {"$ref": "action-text"}, "_icon": {"$ref": "icon-image"},
        "_buyBackpackModule": {"$ref": "module"}, "_purchaseBlock": {"$ref": "block"},
        "_purchaseCancelButton": {"$ref": "cancel-button"}, "_findEventButton": {"$ref": "find-button"})",
              LocalizedText("title") + "," + LocalizedText("description") + "," + LocalizedText("action") +
                  "," + Button("cancel") + "," + Button("find", false) + R"(,
        {"id": "icon", "name": "Icon", "components": [{"type": "Image", "id": "icon-image"}]},)" +
                  PurchaseBlock());
    return scene;
}

const std::string& BuyScreenScene() {
    // The background, shadow, line and bottom stars are left unwired, so painting the rarity also
    // runs with parts missing. The two particle systems are separate because the top and centre
    // stars get different colours.
    static const std::string scene = Popup("BuyBackpackScreen", R"(,
        "_title": {"$ref": "title-text"}, "_description": {"$ref": "description-text"},
        "_hero": {"$ref": "hero"}, "_characterBackpack": {"$ref": "hero-bags"},
        "_placesRoot": {"$ref": "places"}, "_placesText": {"$ref": "places-line-text"},
        "_buyBackpackModule": {"$ref": "module"}, "_stroke": {"$ref": "stroke-image"},
        "_topStars": {"$ref": "stars"}, "_centerStars": {"$ref": "center-stars"})",
                                           LocalizedText("title") + "," + LocalizedText("description") + "," +
                                               Places() + "," + Hero() + "," + PurchaseBlock() + R"(,
        {"id": "stroke", "name": "Stroke", "components": [{"type": "Image", "id": "stroke-image"}]},
        {"id": "fx", "name": "Stars", "components": [{"type": "ParticleSystem", "id": "stars"}]},
        {"id": "fx2", "name": "CenterStars", "components": [{"type": "ParticleSystem", "id": "center-stars"}]})");
    return scene;
}

// The collection: a card template (with its marks, capacity text, price and stars) under the grid.
const std::string& CollectionScene() {
    // Written out whole because it does not have the shape Popup makes: there is no panel or
    // blocker, and the close button hangs directly under the root. The card template lies inside
    // the grid it is copied into. Marks such as "new", "worn" and "owned" refer to bare objects,
    // while the icon, price and texts refer to components, so their ids carry a suffix.
    static const std::string scene = R"({"name": "BackpacksCollectionScreen", "objects": [{"id": "root",
      "name": "BackpacksCollectionScreenRoot",
      "components": [{"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "BackpacksCollectionScreen", "fields": {"_closeButton": {"$ref": "close-button"},
          "_backpackCardTemplate": {"$ref": "card"}, "_gridRoot": {"$ref": "grid-transform"}}}],
      "children": [)" + Button("close") +
                                     R"(,
        {"id": "grid", "name": "Grid", "components": [{"type": "RectTransform", "id": "grid-transform"}],
         "children": [{"id": "card-object", "name": "Card", "components": [{"type": "RectTransform"},
            {"type": "Image", "id": "card-back"}, {"type": "Button", "id": "card-button"},
            {"type": "CollectionBackpackCard", "id": "card", "fields": {
              "_itemBack": {"$ref": "card-back"}, "_icon": {"$ref": "card-icon"},
              "_button": {"$ref": "card-button"}, "_newBadge": {"$ref": "new"}, "_equippedBadge": {"$ref": "worn"},
              "_price": {"$ref": "price-view"}, "_videoIcon": {"$ref": "video"}, "_isOwnedMark": {"$ref": "owned"},
              "_availabilityMask": {"$ref": "mask"}, "_capacityValue": {"$ref": "capacity-text"},
              "_capacityLabel": {"$ref": "label-text"}, "_starsMask": {"$ref": "stars"},
              "_stars": [{"$ref": "star"}], "_placeholderIcon": "Icons/unknown_bag"}}],
           "children": [
             {"id": "icon", "name": "Icon", "components": [{"type": "Image", "id": "card-icon"}]},
             {"id": "new", "name": "New"}, {"id": "worn", "name": "Worn"}, {"id": "video", "name": "Video"},
             {"id": "owned", "name": "Owned"}, {"id": "mask", "name": "Mask"},
             {"id": "price", "name": "Price", "components": [{"type": "PriceView", "id": "price-view"}]},
             {"id": "capacity", "name": "Capacity", "components": [{"type": "Text", "id": "capacity-text"}]},
             {"id": "label", "name": "Label", "components": [{"type": "Text", "id": "label-text"}]},
             {"id": "stars", "name": "Stars", "children": [
               {"id": "star", "name": "Star", "components": [{"type": "Image"}]}]}]}]}]}]})";
    return scene;
}

}  // namespace

void BackpackScreensTest::SetUp() {
    // Has to run first: the next line dereferences the settings instance without testing it.
    ItemOpsTest::SetUp();
    // Merged into the settings before any screen opens, so the screens and Backpack read the
    // patched backpacks.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), kBackpacks);
    std::map<std::string, nlohmann::json> scenes;
    // The keys are the names the screens are loaded by. Parsing happens once per test, and each
    // load gets a copy of the finished tree.
    scenes["BackpackScreen"] = ser::ParseJsonText(BackpackScreenScene());
    scenes["BackpackInfoScreen"] = ser::ParseJsonText(InfoScreenScene());
    scenes["BuyBackpackScreen"] = ser::ParseJsonText(BuyScreenScene());
    scenes["BackpacksCollectionScreen"] = ser::ParseJsonText(CollectionScene());
    scenes["HeroScreen"] = ui::screentesting::ScreenScene("HeroScreen", "HeroScreen");
    // The map is captured by copy because the local one dies when SetUp returns, while the source
    // is called later, whenever a scene loads.
    SceneManager::SetSceneSource([scenes](const std::string& name) -> std::optional<nlohmann::json> {
        auto found = scenes.find(name);
        // A name outside the map answers no scene at all, so a test that opens a further screen
        // has to add it above.
        if (found == scenes.end()) return std::nullopt;
        return found->second;
    });
}

namespace {

// Looks at the object itself, then goes depth first through its children, so the first match in
// layout order wins. Inactive objects are found too, since no active flag is tested. In the ads
// offer scene "ModelRot" is reached through root, panel and hero.
GameObject* NamedUnder(Transform& transform, const std::string& name) {
    if (transform.GetGameObject().Name() == name) return &transform.GetGameObject();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        if (GameObject* found = NamedUnder(*transform.GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

// Matches object names, not ids: the store button's object is "Iap", though its id is "iap". Names
// such as "close" occur in several scenes, and with more than one loaded the first in LoadedScenes
// order is returned. Null means no loaded scene has the name.
GameObject* BackpackScreensTest::Named(const std::string& name) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->Roots())
            if (GameObject* found = NamedUnder(root->GetTransform(), name)) return found;
    return nullptr;
}

// Hands out the settings' own descriptor, the pointer the popup inputs carry without owning it.
// Applies only after SetUp, as the settings instance is not tested here either.
const settings::BackpackDescriptor* BackpackScreensTest::Backpack(const std::string& id) {
    return settings::GameSettings::Instance()->Backpacks().GetDescriptor(id);
}

}  // namespace wf::screens::testing
