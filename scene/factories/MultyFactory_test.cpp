/*
 * Checks the random-variant factory with live scene objects. The fixture puts a factory on a host
 * object, and tests that need templates add them as inactive children of that host. Products then
 * go from Create through Destroy into the pool list of their own variant, and the tests watch that
 * path through object identity, PoolOf and the captured log.
 */
#include "scene/factories/MultyFactory.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

class Rock : public MultyFactoryProduct {
public:
    WF_SERIALIZABLE_DERIVED(Rock, MultyFactoryProduct)
};

class RockFactory : public MultyFactory<RockFactory, Rock> {
public:
    static constexpr std::string_view kTypeName = "RockFactory";
};

class MultyFactoryTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Factories");
        rocks = host->AddComponent<RockFactory>();
    }

    Ref<Rock> Variant(const std::string& name) {
        GameObject* object = GameObject::Create(name, &host->GetTransform());
        // The template itself stays inactive; products are copies of it or pooled earlier copies.
        object->SetActive(false);
        return Ref<Rock>(object->AddComponent<Rock>());
    }

    GameObject* host = nullptr;
    RockFactory* rocks = nullptr;
};

TEST_F(MultyFactoryTest, WithOneTemplateItPoolsLikeAPlainFactory) {
    rocks->SetTemplates({Variant("Boulder")});
    Rock* a = rocks->Create(nullptr);
    Rock* b = rocks->Create(nullptr);
    // The order of these two returns fixes the order of reuse: a is at the front of the list, then
    // b. The third request finds the list empty and has to copy the template.
    a->Destroy();
    b->Destroy();

    EXPECT_EQ(rocks->Create(nullptr), a);
    EXPECT_EQ(rocks->Create(nullptr), b);
    Rock* fresh = rocks->Create(nullptr);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->Index(), 0);
    EXPECT_EQ(fresh->gameObject()->Name(), "Boulder");
    EXPECT_EQ(fresh->GetTransform().Parent(), &host->GetTransform());
}

// The draw comes first and a drawn variant is served only from its own pool list: replaying the
// factory's generator tells which variant every request must get.
TEST_F(MultyFactoryTest, EachRequestIsServedFromTheDrawnVariantOnly) {
    rocks->SetTemplates({Variant("Pebble"), Variant("Slab"), Variant("Spire")});
    const std::vector<std::string> names = {"Pebble", "Slab", "Spire"};
    rocks->Generator().InitState(17);
    // Create makes exactly one draw per call, bounded by the template count. The same seed and one
    // Next(3) per request therefore keep this generator in step; an extra draw on either side
    // would break every later expectation.
    Rng replay(17);

    std::vector<Rock*> out;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 6; ++i) {
            int drawn = replay.Next(3);
            // PoolOf returns a copy of the list, so this must be taken before Create, which
            // removes the front entry.
            std::vector<Ref<Rock>> waiting = rocks->PoolOf(drawn);
            Rock* rock = rocks->Create(nullptr);
            ASSERT_EQ(rock->Index(), drawn);
            EXPECT_EQ(rock->gameObject()->Name(), names[static_cast<std::size_t>(drawn)]);
            if (!waiting.empty()) {
                EXPECT_EQ(rock, waiting.front().Get());  // oldest of its own list
            }
            out.push_back(rock);
        }
        // Return every other rock: each goes back to the list of the variant it was copied from.
        for (std::size_t i = 0; i < out.size(); i += 2) out[i]->Destroy();
        for (int v = 0; v < 3; ++v)
            for (const Ref<Rock>& pooled : rocks->PoolOf(v)) EXPECT_EQ(pooled->Index(), v);
        // Products at odd positions stay out into the next round, so pooled and active ones mix.
        // Round one returns 3 of 6 and keeps 3; round two returns 5 of 9 and keeps 4.
        std::vector<Rock*> kept;
        for (std::size_t i = 1; i < out.size(); i += 2) kept.push_back(out[i]);
        out = kept;
    }
}

TEST_F(MultyFactoryTest, WithoutTemplatesCreateFailsOutOfRange) {
    // The lookup in the empty list throws before a product is made or recorded, so nothing is left
    // active.
    EXPECT_THROW(rocks->Create(nullptr), std::out_of_range);
    EXPECT_TRUE(rocks->ActiveProducts().empty());
}

TEST_F(MultyFactoryTest, DisabledPoolingDestroysReturnedVariants) {
    rocks->SetTemplates({Variant("Pebble")});
    rocks->SetPullType(FactoryPoolType::Disabled);
    // Held through a Ref because it can still be tested after the object is destroyed, which a raw
    // pointer cannot.
    Ref<Rock> first(rocks->Create(nullptr));
    first->Destroy();
    Frames(1);

    EXPECT_FALSE(first);
    EXPECT_TRUE(rocks->PoolOf(0).empty());
}

TEST_F(MultyFactoryTest, UpdateFactoryProductsReportsRepeatedIndices) {
    Rock* a = Variant("A").Get();
    Rock* b = Variant("B").Get();
    b->SetIndex(1);
    // A and C both keep the default index 0, so C is the one reported. It still joins the list,
    // which gives three templates.
    Rock* c = Variant("C").Get();  // index 0 again

    LogCapture log;
    rocks->UpdateFactoryProducts({a, b, c});

    EXPECT_EQ(rocks->Templates().size(), 3u);
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"Prefab C index duplication for Rock factory."});
}

}  // namespace
}  // namespace wf::scene

WF_COMPONENT(wf::scene::Rock, "Rock");
WF_COMPONENT(wf::scene::RockFactory, "RockFactory");
