/*
 * Puts a settings file on disk, wires the view hooks and assembles factories and sites through
 * their setters. The factories are not part of SetUp: a test that wants counters or a card makes
 * the factory before it activates a site. Sites come back inactive, which leaves room to put
 * resources into the save or finish the setup first. Tests then change amounts in the save under
 * the site's storage id and read the result from the views.
 */
#pragma once
// Shared by the building-site view tests: a registered save, designer prices for a few products, the
// counter and progress-card factories, and building sites made in code.

#include <string>

#include "app/core/NimboGameSettings.h"
#include "economy/EconomyWiring.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ProductUnlockProgress.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/text/Text.h"
#include "scene/ids/EntityId.h"
#include "storage/save/ResourceStorageTestSupport.h"

namespace wf::economy::testing {

// Prices: "site_wood" 20 Wood (with an icon), "site_pair" 20 Wood and 5 Stone, "big_monument" three stages.
constexpr const char* kReceiverSettings = R"({"_productsSettings": {
    "_priceDescriptorsOverrides": [
        {"_id": "site_wood", "_price": [{"_type": "Wood", "_count": 20}]},
        {"_id": "site_pair", "_price": [{"_type": "Wood", "_count": 20}, {"_type": "Stone", "_count": 5}]}],
    "_multyStagePriceDescriptors": [{"_id": "big_monument", "_prices": [
        {"_price": [{"_type": "Wood", "_count": 10}]},
        {"_price": [{"_type": "Stone", "_count": 5}, {"_type": "Wood", "_count": 2}]},
        {"_price": [{"_type": "Wood", "_count": 30}]}]}],
    "_productContentDescriptors": [{"_id": "site_wood", "_icon": "icons/site_wood"}]},
    "_xpSettings": {"_levelProgressDescriptor": [0, 1000]}})";

class ReceiverViewTest : public storage::testing::RegisteredSaveTest {
protected:
    // The file is written before the resource root points at it, and the settings are reset last,
    // so what an earlier test loaded does not stay in use.
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        wf::testing::WriteFile(_settingsDir / "GameSettings.json", kReceiverSettings);
        Resources::SetRoot(_settingsDir.Path());
        app::NimboGameSettings<>::ResetForTests();
        WireReceiverViewHooks();
    }
    // Settings and resources are let go before the base fixture takes down the save it registered.
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        RegisteredSaveTest::TearDown();
    }

    // The counter factory with a template for each of three kinds; the Simple one has a check mark.
    ResourceReceiverCounterFactory* MakeCounterFactory() {
        GameObject* host = GameObject::Create("Counters");
        auto* factory = host->AddComponent<ResourceReceiverCounterFactory>();
        std::vector<Ref<ResourceReceiverCounter>> templates;
        // Template objects are named after their kind and hang under the factory's own object.
        for (ResourceIndicatorType key : {ResourceIndicatorType::Simple, ResourceIndicatorType::Comparable,
                                          ResourceIndicatorType::Unlock}) {
            GameObject* object = GameObject::Create(ser::NameOrNumber(key), &host->GetTransform());
            // Switched off before the component is added, so the template does not come alive as a
            // counter itself.
            object->SetActive(false);
            auto* counter = object->AddComponent<ResourceReceiverCounter>();
            counter->SetType(key);
            counter->SetCounterLabel(
                GameObject::Create("Label", &object->GetTransform())->AddComponent<Text>());
            // Only this kind can show a paid state, so only it needs the back image, the mark and
            // the two sprites to swap between. Tests look these children up by the names "Back"
            // and "Check".
            if (key == ResourceIndicatorType::Simple) {
                auto* back = GameObject::Create("Back", &object->GetTransform())->AddComponent<Image>();
                GameObject* check = GameObject::Create("Check", &object->GetTransform());
                counter->SetCheck(true, back, check, _defaultBack, _checkBack);
            }
            templates.emplace_back(counter);
        }
        factory->SetTemplates(std::move(templates));
        return factory;
    }

    // The card factory: an icon and a shade.
    ProductUnlockProgressFactory* MakeCardFactory() {
        GameObject* host = GameObject::Create("Cards");
        auto* factory = host->AddComponent<ProductUnlockProgressFactory>();
        GameObject* object = GameObject::Create("Card", &host->GetTransform());
        object->SetActive(false);
        auto* card = object->AddComponent<ProductUnlockProgress>();
        // No fitter is passed, so cards from this factory leave the icon's proportions alone. The
        // two arguments may be evaluated in either order, so the order of the Icon and Shade
        // children must not be relied on.
        card->SetImages(GameObject::Create("Icon", &object->GetTransform())->AddComponent<Image>(),
                        GameObject::Create("Shade", &object->GetTransform())->AddComponent<Image>());
        factory->SetTemplate(card);
        return factory;
    }

    // A site of type T over the storage id, with a canvas, on an inactive object.
    template <class T>
    static T* MakeSite(const std::string& productId, const std::string& storageId,
                       ResourceIndicatorType counterType = ResourceIndicatorType::Simple) {
        GameObject* object = GameObject::Create("Site " + storageId);
        // Off until the test activates it: a site opens its counters on activation, and by then
        // the product, storage, counter kind and canvas must be set.
        object->SetActive(false);
        auto* entityId = object->AddComponent<scene::EntityId>();
        // The storage id doubles as the entity's base id, which is how an amount booked in the
        // save for "Site-1" reaches this site's storage.
        entityId->SetBaseId(storageId);
        auto* storage = object->AddComponent<ResourceStorage>();
        storage->SetEntityId(entityId);
        // Shared by all sites made here; the entity id alone tells their storages apart.
        storage->SetPlacementId("site");
        auto* site = object->AddComponent<T>();
        site->SetProductId(productId);
        site->SetResourceStorage(storage);
        site->SetCounterType(counterType);
        // Counters and the unlock card are parented to this canvas, so a site without one would
        // give the tests nowhere to look for them.
        site->SetCanvas(GameObject::Create("Canvas", &object->GetTransform())->AddComponent<Canvas>());
        return site;
    }

    // The fallback text cannot be mistaken for a count when an expectation fails.
    static std::string Label(const ResourceIndicator& counter) {
        return counter.CounterLabel() ? counter.CounterLabel()->GetText() : "<no label>";
    }

    wf::testing::TempDir _settingsDir;
    // Tests compare these by pointer to see which back a counter shows, so each must be the very
    // object given to the template.
    std::shared_ptr<Sprite> _defaultBack = Sprite::Named("test/counter_back");
    std::shared_ptr<Sprite> _checkBack = Sprite::Named("test/counter_check");
};

}  // namespace wf::economy::testing
