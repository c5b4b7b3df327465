/*
 * Plays the three kinds of popup frame by frame and watches their text, colour, height and
 * lifetime. Each test builds a switched-off template, gives it to a factory, and has a popup
 * created either directly or through a fighter's hit. It then steps frames and, where the lifetime
 * matters, waits until the popup's object is switched off again. Frames run before that wait are
 * added to the waited ones, so a lifetime is counted from creation at 60 frames a second. The
 * factory has to exist before a popup is asked for, because creation without one yields none.
 */
#include "economy/popups/ResourcePopups.h"

#include <gtest/gtest.h>

#include "creatures/core/CharacterHealth.h"
#include "economy/EconomyWiring.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "services/localization/LocalizationService.h"

namespace wf::economy {
namespace {

class ResourcePopupsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture comes first. The localization is reset because the dodge case expects
        // the bare key, and the fixed seed repeats the same random spawn points and tints on each
        // run, so the checks that two counters differ cannot fail by chance.
        EngineTest::SetUp();
        services::LocalizationService::ResetForTests();
        Random::InitState(3);
    }

    // An inactive template object with a label child.
    template <class T>
    static T* Template(const std::string& name, Text*& label) {
        GameObject* root = GameObject::Create(name);
        // Switched off before the popup joins it, so the template itself does not play. The caller
        // still has to hand the label to the popup.
        root->SetActive(false);
        auto* popup = root->AddComponent<T>();
        label = GameObject::Create("Label", &root->GetTransform())->AddComponent<Text>();
        return popup;
    }

    static bool Pooled(Component* popup) { return !popup->gameObject()->ActiveSelf(); }

    // Frames until the popup is back in its pool (-1 beyond the limit).
    static int FramesUntilPooled(Component* popup, int limit = 240) {
        // The frame runs before the check, so a successful result is at least 1. A timeout fails
        // the callers' comparisons too: -1 + 31 = 30 is far from 74.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (Pooled(popup)) return frame;
        }
        return -1;
    }
};

TEST_F(ResourcePopupsTest, ADamageNumberShowsItsSignOrTheDodgeWordAndRisesForASecond) {
    auto* factory = GameObject::Create("Counters")->AddComponent<SimpleCounterFactory>();
    Text* label = nullptr;
    SimpleCounter* island = Template<SimpleCounter>("Island", label);
    island->SetText(label);
    // False is the key of a level that is no arena. Only this template is given, so the test
    // relies on Create asking for that kind.
    island->SetType(false);
    factory->SetTemplates({island});

    struct Case {
        int value;
        std::string text;
    };
    // Without a ready localization the dodge word is its key, in capitals.
    for (const Case& c : {Case{25, "+25"}, Case{-25, "-25"}, Case{0, "DODGE_KEY"}}) {
        SimpleCounter* counter = SimpleCounter::Create(c.value, {1, 2, 3}, Color{1, 0, 0, 1});
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->GetText()->GetText(), c.text);
        EXPECT_EQ(counter->Value(), c.value);
        Frames(31);
        // 31 frames are about 0.52 s, so the label stands near 38.8, within the 2 units allowed
        // around 37.5.
        EXPECT_NEAR(counter->GetText()->GetTransform().LocalPosition().y, 75.0f * 0.5f, 2.0f);
        // A second of rising, then 0.2 s of fading out.
        EXPECT_NEAR(FramesUntilPooled(counter) + 31, 74, 2) << c.value;
        // The pooled popup is switched off but not destroyed, so its label can still be read.
        EXPECT_EQ(counter->GetText()->GetColor().a, 0.0f);
    }
}

TEST_F(ResourcePopupsTest, AFightersHitShowsItsDamageAsAPooledCounter) {
    // Wired before the hit, because the test never creates the counter itself: TakeDamage has to
    // lead to it.
    WireEconomyHooks();
    auto* factory = GameObject::Create("Counters")->AddComponent<SimpleCounterFactory>();
    Text* label = nullptr;
    SimpleCounter* island = Template<SimpleCounter>("Island", label);
    island->SetText(label);
    island->SetType(false);
    factory->SetTemplates({island});
    GameObject* body = GameObject::Create("Enemy");
    auto* fighter = body->AddComponent<session::CharacterHealth>();
    fighter->SetId("Enemy");
    fighter->SetParameters(100);
    fighter->TakeDamage(nullptr, 30);
    ASSERT_EQ(factory->ActiveProducts().size(), 1u);
    EXPECT_EQ(factory->ActiveProducts().front()->GetText()->GetText(), "-30");
}

TEST_F(ResourcePopupsTest, AHarvestCounterAddsUpAndStillEndsOneSecondAfterItAppeared) {
    auto* factory = GameObject::Create("Counters")->AddComponent<CollectResourceCounterFactory>();
    Text* label = nullptr;
    CollectResourceCounter* templateObject = Template<CollectResourceCounter>("Plus", label);
    // The amount's widget brings its prefix and postfix.
    auto* amount = label->gameObject()->AddComponent<ui::UIIntTextValue>();
    amount->SetText(label);
    amount->SetPrefix("+");
    amount->SetPostfix(" wood");
    templateObject->SetText(label, amount);
    templateObject->SetOutlineColors({Color{0, 0, 0, 1}});
    factory->SetTemplate(templateObject);
    GameObject* hero = GameObject::Create("Hero");
    hero->GetTransform().SetPosition({10, 0, 10});

    CollectResourceCounter* counter = CollectResourceCounter::Create(hero->GetTransform(), 3);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetText()->GetText(), "+3 wood");
    Frames(20);
    // Adding 2 to 3 rewrites the text but must not restart the second: 20 frames before and about
    // 40 after make 60.
    counter->AddCount(2);
    EXPECT_EQ(counter->Value(), 5);
    EXPECT_EQ(counter->GetText()->GetText(), "+5 wood");
    // The template's outline is opaque, so this holds only if the popup derives the outline's
    // alpha from the label's: a label at 0.5 gives 0.1.
    EXPECT_NEAR(counter->OutlineColors().front().a, 0.2f * counter->GetText()->GetColor().a, 1e-4f);
    EXPECT_NEAR(FramesUntilPooled(counter) + 20, 60, 1);

    // Each counter starts at its own random point near the collector with its own tint.
    CollectResourceCounter* first = CollectResourceCounter::Create(hero->GetTransform(), 1);
    CollectResourceCounter* second = CollectResourceCounter::Create(hero->GetTransform(), 1);
    // Both are still showing, so the pool must not hand out one object twice.
    ASSERT_NE(first, second);
    EXPECT_NE(first->SpawnPoint(), second->SpawnPoint());
    EXPECT_NE(first->GetText()->GetColor().b, second->GetText()->GetColor().b);
    for (CollectResourceCounter* each : {first, second}) {
        const Vector3 offset = each->SpawnPoint() - hero->GetTransform().Position();
        for (float axis : {offset.x, offset.y, offset.z}) EXPECT_LE(std::abs(axis), 1.0f);
    }
}

TEST_F(ResourcePopupsTest, AnIconPopupDriftsUpFadesInAndOutAndLivesOneAndThreeQuarterSeconds) {
    auto* factory = GameObject::Create("Icons")->AddComponent<ResourceIconPopupFactory>();
    GameObject* root = GameObject::Create("Icon");
    root->SetActive(false);
    auto* templateObject = root->AddComponent<ResourceIconPopup>();
    auto* image = GameObject::Create("Image", &root->GetTransform())->AddComponent<Image>();
    image->SetColor({1, 1, 1, 0});
    templateObject->SetImage(image);
    factory->SetTemplate(templateObject);

    ResourceIconPopup* popup = ResourceIconPopup::Create(settings::ResourceType::Wood, {0, 10, 0});
    ASSERT_NE(popup, nullptr);
    Frames(15);  // 0.25 s: faded in
    EXPECT_NEAR(popup->GetImage()->GetColor().a, 1.0f, 0.05f);
    Frames(75);  // 1.5 s: at the top, fading out
    // 15 + 75 frames cover the whole 1.5 s move, so the icon has risen 200 from its start at 10.
    EXPECT_NEAR(popup->GetTransform().Position().y, 210.0f, 0.5f);
    Frames(8);
    // 8 frames are 0.13 s of the 0.25 s fade, which leaves an alpha of about 0.47 if the fade is
    // even.
    EXPECT_LT(popup->GetImage()->GetColor().a, 0.6f);
    EXPECT_NEAR(FramesUntilPooled(popup) + 98, 105, 2);
}

}  // namespace
}  // namespace wf::economy
