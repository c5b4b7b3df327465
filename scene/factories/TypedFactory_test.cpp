/*
 * Exercises the keyed factory with two kinds of key: an enum, which is indexed by hash, and a
 * two-field record without a hash, which is searched in a list. The fixture gives its crop factory
 * templates for Wheat and Carrot only, so Pumpkin serves as the key with no template. Products are
 * followed from template to copy, into the pool shared by all keys and out again. The factory
 * builds its key index and key set once, so a test that wants other templates sets them before the
 * first keyed call; one test changes them afterwards to show that the old keys stay.
 */
#include "scene/factories/TypedFactory.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

enum class Crop { Wheat, Carrot, Pumpkin };
// These names are what log messages print for a key, and what a designed template may write in
// "_type".
WF_ENUM_NAMES(Crop, Wheat, Carrot, Pumpkin)

class CropPickup : public TypedFactoryProduct<Crop> {
public:
    WF_SERIALIZABLE_DERIVED(CropPickup, TypedFactoryProduct<Crop>)
};

class CropFactory : public TypedFactory<CropFactory, CropPickup, Crop> {
public:
    static constexpr std::string_view kTypeName = "CropFactory";
};

// A key of several fields with no hash: the factory falls back to comparing whole records.
struct CellSide {
    int cell = 0;
    int side = 0;
    // Index lookup and pool matching both rely on this comparison, so two keys are equal only when
    // cell and side both agree.
    bool operator==(const CellSide&) const = default;
    std::string ToString() const { return "(" + std::to_string(cell) + ", " + std::to_string(side) + ")"; }
    WF_SERIALIZABLE(CellSide, WF_FIELD(cell), WF_FIELD(side))
};

class CellPart : public TypedFactoryProduct<CellSide> {
public:
    WF_SERIALIZABLE_DERIVED(CellPart, TypedFactoryProduct<CellSide>)
};

class CellPartFactory : public TypedFactory<CellPartFactory, CellPart, CellSide> {
public:
    static constexpr std::string_view kTypeName = "CellPartFactory";
};

class TypedFactoryTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Factories");
        crops = host->AddComponent<CropFactory>();
        crops->SetTemplates({MakeTemplate<CropPickup>("Wheat", Crop::Wheat),
                             MakeTemplate<CropPickup>("Carrot", Crop::Carrot)});
    }

    template <class P, class K>
    Ref<P> MakeTemplate(const std::string& name, K key) {
        GameObject* object = GameObject::Create(name, &host->GetTransform());
        object->SetActive(false);
        auto* product = object->AddComponent<P>();
        product->SetType(key);
        return Ref<P>(product);
    }

    // Turns Refs into raw pointers for comparison with an expected list. Nothing is filtered out,
    // so length and order stay those of the input.
    template <class P>
    static std::vector<P*> Live(const std::vector<Ref<P>>& list) {
        std::vector<P*> out;
        for (auto& p : list) out.push_back(p.Get());
        return out;
    }

    GameObject* host = nullptr;
    CropFactory* crops = nullptr;
};

TEST_F(TypedFactoryTest, CreateCopiesTheKeysTemplateAndTheCopyCarriesTheKey) {
    CropPickup* carrot = crops->Create(Crop::Carrot, nullptr);

    EXPECT_EQ(carrot->Type(), Crop::Carrot);
    EXPECT_EQ(carrot->gameObject()->Name(), "Carrot");
    EXPECT_EQ(carrot->GetTransform().Parent(), &host->GetTransform());
    // The template is inactive, so this holds only because the factory activates the copy.
    EXPECT_TRUE(carrot->gameObject()->ActiveInHierarchy());
}

TEST_F(TypedFactoryTest, ADesignedFactoryReadsItsTemplatesAndTheirKeys) {
    // The two keys are written in both accepted forms, by name ("Pumpkin") and by number (0 for
    // Wheat). The "_templates" list puts Pumpkin first, against the enum order, so the Types()
    // check below shows that list order decides.
    Template level = Template::Parse(R"({
      "name": "CropFactories",
      "root": { "name": "CropFactories",
        "components": [ { "type": "CropFactory", "fields": {
            "_pullType": "Unloadable", "_templates": [ {"$ref": "pumpkin"}, {"$ref": "wheat"} ] } } ],
        "children": [
          { "id": "pumpkin", "name": "Pumpkin", "active": false,
            "components": [ { "type": "CropPickup", "fields": { "_type": "Pumpkin" } } ] },
          { "id": "wheat", "name": "Wheat", "active": false,
            "components": [ { "type": "CropPickup", "fields": { "_type": 0 } } ] } ] }
    })",
                                     "Templates/CropFactories");
    auto* designed = Instantiate(level)->GetComponent<CropFactory>();
    ASSERT_NE(designed, nullptr);

    EXPECT_EQ(designed->PullType(), FactoryPoolType::Unloadable);
    EXPECT_EQ(designed->Types(), (std::vector<Crop>{Crop::Pumpkin, Crop::Wheat}));
    CropPickup* pumpkin = designed->Create(Crop::Pumpkin);
    EXPECT_EQ(pumpkin->gameObject()->Name(), "Pumpkin");
    EXPECT_EQ(pumpkin->Type(), Crop::Pumpkin);
}

TEST_F(TypedFactoryTest, PooledProductsAreReusedOnlyForTheirOwnKeyOldestFirst) {
    std::vector<CropPickup*> wheat = {crops->Create(Crop::Wheat), crops->Create(Crop::Wheat),
                                      crops->Create(Crop::Wheat)};
    CropPickup* carrot = crops->Create(Crop::Carrot);
    // After the four returns the pool holds wheat[1], carrot, wheat[0], wheat[2]. The carrot
    // request passes over wheat[1], the two wheat requests take wheat[1] and then wheat[0], and
    // wheat[2] remains. The last carrot request finds no carrot waiting and copies the template.
    wheat[1]->Destroy();
    carrot->Destroy();
    wheat[0]->Destroy();
    wheat[2]->Destroy();

    CropPickup* nextCarrot = crops->Create(Crop::Carrot);
    EXPECT_EQ(nextCarrot, carrot);  // found behind an older wheat
    EXPECT_EQ(crops->Create(Crop::Wheat), wheat[1]);
    EXPECT_EQ(crops->Create(Crop::Wheat), wheat[0]);
    EXPECT_EQ(Live(crops->Pool()), std::vector<CropPickup*>{wheat[2]});

    CropPickup* freshCarrot = crops->Create(Crop::Carrot);
    EXPECT_NE(freshCarrot, wheat[2]);
    EXPECT_EQ(freshCarrot->Type(), Crop::Carrot);
}

TEST_F(TypedFactoryTest, TheFirstTemplateOfAKeyWinsAndEachLaterOneLogsOnce) {
    Ref<CropPickup> second = MakeTemplate<CropPickup>("WheatGolden", Crop::Wheat);
    std::vector<Ref<CropPickup>> templates = crops->Templates();
    templates.push_back(second);
    crops->SetTemplates(templates);

    // The capture has to start before the first Create, because the repeated key is logged while
    // the index is being built. The later Create and GetTemplate calls use the finished index and
    // add no line.
    LogCapture log;
    CropPickup* wheat = crops->Create(Crop::Wheat);
    crops->Create(Crop::Wheat);
    crops->GetTemplate(Crop::Carrot);

    EXPECT_EQ(wheat->gameObject()->Name(), "Wheat");
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"Factory 'CropFactory' already has item with type 'Wheat'"});
    // The repeated template is left out of the index but stays in the list, so it still counts.
    EXPECT_EQ(crops->ProductCount(), 3);
}

TEST_F(TypedFactoryTest, AKeyWithoutTemplateLogsThenThrowsAndRegistersNothing) {
    LogCapture log;
    // With pooling on, the missing key is logged first and then the copy throws. That happens
    // before the product would be added to the active list, which therefore stays empty.
    EXPECT_THROW(crops->Create(Crop::Pumpkin), std::invalid_argument);
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"Factory CropFactory has no prefab with index Pumpkin"});
    EXPECT_TRUE(crops->ActiveProducts().empty());

    // Without a pool the instantiation fails the same way, but nothing is logged.
    log.Clear();
    crops->SetPullType(FactoryPoolType::Disabled);
    EXPECT_THROW(crops->Create(Crop::Pumpkin), std::invalid_argument);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_TRUE(crops->ActiveProducts().empty());
}

TEST_F(TypedFactoryTest, TheKeyIndexAndKeySetAreBuiltOnceFromTheTemplates) {
    EXPECT_EQ(crops->Types(), (std::vector<Crop>{Crop::Wheat, Crop::Carrot}));
    EXPECT_NE(crops->GetTemplate(Crop::Wheat), nullptr);
    EXPECT_EQ(crops->GetTemplate(Crop::Pumpkin), nullptr);

    // Both the key set and the index were built by the calls above, so replacing the list does not
    // reach them: Pumpkin stays unknown. ProductCount reads the list itself and does change.
    crops->SetTemplates({MakeTemplate<CropPickup>("Pumpkin", Crop::Pumpkin)});

    EXPECT_EQ(crops->Types(), (std::vector<Crop>{Crop::Wheat, Crop::Carrot}));
    EXPECT_EQ(crops->GetTemplate(Crop::Pumpkin), nullptr);
    EXPECT_EQ(crops->ProductCount(), 1);  // counts templates, not what was made
}

TEST_F(TypedFactoryTest, RecordKeysMatchOnlyWhenEveryFieldMatches) {
    auto* parts = host->AddComponent<CellPartFactory>();
    parts->SetTemplates({MakeTemplate<CellPart>("Edge00", CellSide{0, 0}),
                         MakeTemplate<CellPart>("Edge01", CellSide{0, 1}),
                         MakeTemplate<CellPart>("Edge10", CellSide{1, 0})});
    CellPart* a = parts->Create(CellSide{0, 1});
    a->Destroy();

    struct Case {
        CellSide key;
        bool reusesPooled;
    };
    // The matching key comes last on purpose: the pooled {0, 1} part must still be waiting while
    // the other two keys are asked for. {0, 0} shares its cell with that part and {1, 0} shares
    // neither field, and both get new copies.
    for (const Case& c : {Case{{1, 0}, false}, Case{{0, 0}, false}, Case{{0, 1}, true}}) {
        CellPart* made = parts->Create(c.key);
        EXPECT_EQ(made == a, c.reusesPooled) << c.key.ToString();
        EXPECT_EQ(made->Type(), c.key) << c.key.ToString();
    }

    LogCapture log;
    EXPECT_THROW(parts->Create(CellSide{2, 2}), std::invalid_argument);
    EXPECT_TRUE(log.Contains("Factory CellPartFactory has no prefab with index (2, 2)"));
}

TEST_F(TypedFactoryTest, ReturnRulesAndReturnAllFollowTheFactoryBase) {
    CropPickup* wheat = crops->Create(Crop::Wheat);
    CropPickup* carrot = crops->Create(Crop::Carrot);

    // Products are returned newest first, so carrot enters the pool before wheat, the reverse of
    // their creation.
    crops->ReturnAllProducts();

    EXPECT_TRUE(crops->ActiveProducts().empty());
    EXPECT_EQ(Live(crops->Pool()), (std::vector<CropPickup*>{carrot, wheat}));
    EXPECT_FALSE(wheat->gameObject()->ActiveSelf());
}

TEST_F(TypedFactoryTest, KeyTextsAsMessagesPrintThem) {
    // This enum has no registered names, so its key prints as the underlying number, 1 for One,
    // while Crop prints the enumerator name.
    enum class Unnamed { Zero, One };
    EXPECT_EQ(FactoryKeyText(Crop::Pumpkin), "Pumpkin");
    EXPECT_EQ(FactoryKeyText(Unnamed::One), "1");
    EXPECT_EQ(FactoryKeyText(true), "True");
    EXPECT_EQ(FactoryKeyText(std::string("Blueprint_Axe")), "Blueprint_Axe");
    EXPECT_EQ(FactoryKeyText(CellSide{3, 1}), "(3, 1)");
}

TEST_F(TypedFactoryTest, UpdateFactoryProductsReplacesTheTemplatesAndReportsRepeatedKeys) {
    auto* a = MakeTemplate<CropPickup>("WheatA", Crop::Wheat).Get();
    auto* b = MakeTemplate<CropPickup>("WheatB", Crop::Wheat).Get();
    auto* c = MakeTemplate<CropPickup>("CarrotC", Crop::Carrot).Get();

    LogCapture log;
    // The repeated Wheat key is separated from its first use by a Carrot, so the check must
    // compare with all earlier keys and not just the previous one. The later product, b, is
    // reported and still kept.
    crops->UpdateFactoryProducts({a, c, b});

    EXPECT_EQ(Live(crops->Templates()), (std::vector<CropPickup*>{a, c, b}));
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"Prefab WheatB type Wheat duplication for CropPickup factory."});
}

}  // namespace
}  // namespace wf::scene

// The designed template above refers to CropPickup and CropFactory by these strings in its "type"
// entries, so the two must stay the same.
WF_COMPONENT(wf::scene::CropPickup, "CropPickup");
WF_COMPONENT(wf::scene::CropFactory, "CropFactory");
WF_COMPONENT(wf::scene::CellPart, "CellPart");
WF_COMPONENT(wf::scene::CellPartFactory, "CellPartFactory");
