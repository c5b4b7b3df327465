/*
 * Builds objects from JSON scenes and templates, or copies live ones, and checks the resulting
 * trees, references, logs and errors. Small components defined here carry the fields and
 * references under test; the macros at the very end register three of them under the names the
 * documents use. Documents go in through Template::Parse, SceneManager's loads or a live object,
 * and come out as objects whose references are compared by pointer. Two globals record what Awake
 * and the property setters did, so a test must reset them before it measures. Loads asked for with
 * LoadSceneAsync are built only when a test advances a frame, so the order of loads, Frames(1) and
 * checks matters.
 */
#include "engine/scene/SceneDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "engine/scene/ComponentNames.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoadNow.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

// Three states: -1 while no awake has run, 0 when the last awake saw an empty target, 1 when it
// saw a set one. A later awake overwrites an earlier one.
int g_awakeSawTarget = -1;

// Holds one reference of each kind: to an object, to a component of its own type, and to a
// transform, which a document writes by its object's id.
class Follower : public Component {
public:
    Ref<GameObject> target;
    Ref<Follower> buddy;
    Ref<Transform> anchor;
    float speed = 1;
    std::string label;
    WF_SERIALIZABLE(Follower, WF_FIELD(target), WF_FIELD(buddy), WF_FIELD(anchor), WF_FIELD(speed),
                    WF_FIELD(label))

protected:
    // References are resolved before any awake runs.
    void Awake() override { g_awakeSawTarget = target ? 1 : 0; }
};

// One of each kind of member a copy treats in its own way.
enum class Mood { Calm, Angry };
WF_ENUM_NAMES(Mood, Calm, Angry)

struct Tuning {
    int level = 1;
    float spread = 0.5f;
    std::vector<Ref<GameObject>> marks;
    WF_SERIALIZABLE(Tuning, WF_FIELD(level, wf::ser::OmitDefault()), WF_FIELD(spread), WF_FIELD(marks))
};

// The setters append here, also when a test calls them itself, so it is cleared just before the
// copy whose order is wanted.
std::string g_setterOrder;

// Gathers the cases where a direct copy could differ from a trip through a document: lost or
// outside references, nested containers, omitted values, enum names and setters with side effects.
class Gadget : public Component {
public:
    Ref<GameObject> inside, outside, gone;
    Ref<Object> loose;  // given a transform: a document names it by its object
    Ref<Gadget> peer;
    std::vector<Ref<Transform>> anchors;
    float odd = 0;
    double precise = 0;
    int limit = 3;  // left out of the document while 5
    std::map<std::string, int> counts;
    std::optional<int> maybe;
    std::vector<Tuning> tunings;
    std::optional<Tuning> spare;
    Mood mood = Mood::Calm;
    std::string text;
    int Zeta() const { return _zeta; }
    void SetZeta(int v) {
        _zeta = v;
        g_setterOrder += "zeta;";
    }
    int Alpha() const { return _alpha; }
    void SetAlpha(int v) {
        _alpha = v;
        g_setterOrder += "alpha;";
    }
    // Has no setter, so a copy has nowhere to store a value written for it; the number only has to
    // appear alike in both documents.
    int Shown() const { return 42; }

private:
    int _zeta = 0, _alpha = 0;

public:
    // zeta is declared first and alpha last, the reverse of their order as JSON keys, which
    // nlohmann::json keeps sorted. That makes the two possible setter orders tell apart.
    WF_SERIALIZABLE(Gadget, WF_PROPERTY("zeta", Zeta, SetZeta), WF_FIELD(inside), WF_FIELD(outside),
                    WF_FIELD(gone), WF_FIELD(loose), WF_FIELD(peer), WF_FIELD(anchors), WF_FIELD(odd),
                    WF_FIELD(precise), WF_FIELD(limit, wf::ser::OmitDefault(5)), WF_FIELD(counts),
                    WF_FIELD(maybe, wf::ser::OmitNull()), WF_FIELD(tunings), WF_FIELD(spare),
                    WF_FIELD(mood, wf::ser::EnumAsName()), WF_FIELD(text),
                    WF_PROPERTY("alpha", Alpha, SetAlpha), WF_GETTER("shown", Shown))
};

// Left out of the registrations at the end, so no document can name it and a copy has to drop it
// with a log message.
class Unlisted : public Component {};

class Plain : public Component {};
// These two get no registration at the end; the test of double registration makes theirs by hand,
// so that the conflicts arise only when it runs.
class TwiceFirst : public Component {};
class TwiceSecond : public Component {};

class SceneDocumentTest : public testing::EngineTest {
protected:
    // The base is set up first. The reset is needed because the global outlives a test: a 1 left
    // by an earlier one would pass for an awake that never ran.
    void SetUp() override {
        EngineTest::SetUp();
        g_awakeSawTarget = -1;
    }
};

// The references cross: the root's component names "eye", which comes later in the text, and Eye's
// component points back at "f". Neither order of reading could resolve both at once, so the whole
// tree must exist before fields are read.
constexpr const char* kEnemy = R"({
  "name": "Enemy",
  "root": {
    "id": "root", "name": "Enemy", "position": [1, 2, 3], "scale": [2, 2, 2], "tag": "Enemy", "layer": 8,
    "components": [ { "type": "Follower", "id": "f", "fields": { "target": {"$ref": "eye"}, "speed": 4.5 } } ],
    "children": [
      { "id": "eye", "name": "Eye", "active": false,
        "components": [ { "type": "Follower", "fields": { "buddy": {"$ref": "f"}, "label": "eye" } } ] }
    ]
  }
})";

// Two instances of one parsed template go through the same checks, so an instance whose references
// led into the other, or into shared state, would fail.
TEST_F(SceneDocumentTest, TemplateInstancesAreIndependentAndReferencesPointInsideEachClone) {
    Template enemy = Template::Parse(kEnemy, "Templates/Enemy");
    GameObject* a = Instantiate(enemy);
    GameObject* b = Instantiate(enemy);
    ASSERT_NE(a, b);
    for (GameObject* go : {a, b}) {
        auto* f = go->GetComponent<Follower>();
        ASSERT_NE(f, nullptr);
        EXPECT_FLOAT_EQ(f->speed, 4.5f);
        GameObject* eye = go->FindChild("Eye");
        ASSERT_NE(eye, nullptr);
        // The id "eye" was resolved to this instance's own child; the other instance has a child
        // of the same name at another address.
        EXPECT_EQ(f->target.Get(), eye);
        EXPECT_FALSE(eye->ActiveSelf());
        EXPECT_EQ(eye->GetComponent<Follower>()->buddy.Get(), f);
        EXPECT_EQ(go->Tag(), "Enemy");
        EXPECT_EQ(go->Layer(), 8);
        EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().y, 2);
    }
    // Eye's Follower has no target, so its awake would record 0; Eye is inactive, and the value
    // left is the root's 1.
    EXPECT_EQ(g_awakeSawTarget, 1);
}

// The name written for an object is the last one given to it, whether bound or aliased, and every id bound
// to it still resolves; names asked for between bindings do not hold back later ones.
TEST_F(SceneDocumentTest, AnObjectIsWrittenByTheLastIdGivenToItAndFoundByEveryBoundOne) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    DocumentContext context;
    // a is bound as "a1" and then "a2", b as "b1" and then aliased. No name has been asked for
    // yet, so all four steps are settled by the first ReferenceId call, in the order they were
    // made.
    context.Bind("a1", a);
    context.Bind("b1", b);
    context.Bind("a2", a);
    context.Alias(b, "b-alias");
    EXPECT_EQ(context.ReferenceId(a), "a2");
    EXPECT_EQ(context.ReferenceId(b), "b-alias");
    // These come after names were already asked for, so the context must take in new bindings on
    // top of the ones it has settled.
    context.Bind("b2", b);
    context.Bind("a1", c);  // the id now names another object
    EXPECT_EQ(context.ReferenceId(b), "b2");
    EXPECT_EQ(context.ReferenceId(c), "a1");
    // Giving "a1" to c takes it from a as an id to look up, but a's written name was already "a2"
    // and stays so.
    EXPECT_EQ(context.ReferenceId(a), "a2");
    // "b-alias" is expected to find nothing: an alias is a name for writing only. Both "b1" and
    // "b2" still lead to b, though only the last is written.
    for (const auto& [id, object] : std::vector<std::pair<std::string, Object*>>{
             {"a1", c}, {"a2", a}, {"b1", b}, {"b2", b}, {"b-alias", nullptr}})
        EXPECT_EQ(context.ResolveReference(id), object) << id;
    GameObject* outside = GameObject::Create("Outside");
    // An object that was never bound counts as outside. The first such object gets number 0, and
    // the made id resolves back through the context's externals.
    EXPECT_EQ(context.ReferenceId(outside), "#0");
    EXPECT_EQ(context.ResolveReference("#0"), outside);
}

TEST_F(SceneDocumentTest, CloningALiveObjectRemapsInsideAndKeepsOutsideReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = GameObject::Create("Original");
    GameObject* child = GameObject::Create("Child", &original->GetTransform());
    auto* f = original->AddComponent<Follower>();
    f->target = child;
    f->speed = 7;
    f->anchor = &child->GetTransform();
    auto* g = child->AddComponent<Follower>();
    // Crosses the edge of the tree: the child is cloned but Outside is not, so this reference and
    // the anchor below must keep their old objects.
    g->target = outside;
    g->anchor = &outside->GetTransform();
    original->GetTransform().SetPosition({5, 0, 0});

    // Passing a component picks the template overload, which clones the component's whole object
    // with its children and returns the matching component of the clone.
    Follower* cloneF = Instantiate(f);
    ASSERT_NE(cloneF, nullptr);
    ASSERT_NE(cloneF, f);
    GameObject* clone = cloneF->gameObject();
    EXPECT_EQ(cloneF->target.Get(), clone->FindChild("Child")) << "inside references point into the clone";
    EXPECT_EQ(clone->FindChild("Child")->GetComponent<Follower>()->target.Get(), outside);
    EXPECT_EQ(cloneF->anchor.Get(), &clone->FindChild("Child")->GetTransform()) << "a transform inside, too";
    EXPECT_EQ(clone->FindChild("Child")->GetComponent<Follower>()->anchor.Get(), &outside->GetTransform());
    EXPECT_FLOAT_EQ(cloneF->speed, 7);
    EXPECT_FLOAT_EQ(clone->GetTransform().Position().x, 5);
}

// The document of a tree with the ids its writing gives (the same for two trees of the same form) and the
// outside objects it names.
std::pair<nlohmann::json, std::vector<Object*>> Written(const GameObject& root) {
    // A fresh context for each tree makes outside ids start again at "#0"; with a shared one,
    // equal trees would be written with different ids.
    DocumentContext context;
    // Must come before the loop: writing the tree is what fills the context's externals.
    nlohmann::json text = SceneDocument::WriteObject(root, context);
    std::vector<Object*> externals;
    // An empty handle still adds an entry, so position n in the list stays the object that the
    // text calls "#n".
    for (auto& handle : context.externals) externals.push_back(handle ? handle->object : nullptr);
    return {text, externals};
}

// Makes one copy through a template's document and one directly from the same original, then
// demands equal documents, outside objects, log messages and setter calls. The checks after that
// look at the direct copy alone, since two equal results could both be wrong.
TEST_F(SceneDocumentTest, ACopyOfALiveObjectIsWhatItsDocumentsRoundTripGives) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    GameObject* original = GameObject::Create("Original");
    original->SetTag("Enemy");
    original->SetLayer(7);
    original->GetTransform().SetLocalPosition({1.5f, -0.0f, 3});
    original->GetTransform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
    original->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", &original->GetTransform());
    child->SetActive(false);
    // Has a Gadget of its own and is marked for destruction just before the copies are made, so
    // references to the object and to its component both have to come out empty.
    GameObject* doomed = GameObject::Create("Doomed", &original->GetTransform());

    auto* a = original->AddComponent<Gadget>();
    original->AddComponent<Unlisted>();
    auto* b = child->AddComponent<Gadget>();
    b->SetEnabled(false);
    auto* c = doomed->AddComponent<Gadget>();
    a->inside = child;
    a->outside = outside;
    a->gone = doomed;
    a->loose = &child->GetTransform();
    a->peer = b;
    a->anchors = {&child->GetTransform(), &outside->GetTransform(), nullptr};
    // JSON has no number for NaN, nor for the infinity set on the child below; both routes must
    // still carry them over, as isnan and isinf check at the end.
    a->odd = std::numeric_limits<float>::quiet_NaN();
    // As a double, 0.1 is not the same value as 0.1f, so a route that passed it through float
    // would give a different document.
    a->precise = 0.1;
    // 5 is the value the field leaves out, while a new Gadget starts with 3. So the copy ends with
    // 3, not 5; the child's 4 is written and comes back as 4.
    a->limit = 5;
    a->counts = {{"b", 2}, {"a", 1}};
    a->maybe = 4;
    // References inside a vector of structs inside a vector: child has to be remapped and outside
    // kept, at this depth as at the top. The second entry has an empty list.
    a->tunings = {Tuning{1, 2.5f, {child, outside}}, Tuning{3, -1.0f, {}}};
    // Points at the root of the tree being copied, so the copy has to point at its own root.
    a->spare = Tuning{2, 0.25f, {original}};
    a->mood = Mood::Angry;
    // The byte 0xff cannot occur in UTF-8, which JSON text requires, so a string that is not text
    // must pass both routes with the same result.
    a->text = "\xff not text";
    a->SetZeta(9);
    a->SetAlpha(8);
    b->peer = c;  // a component of an object asked to be destroyed: not copied
    b->outside = original;
    b->limit = 4;
    b->odd = std::numeric_limits<float>::infinity();
    // Comes after the references are set, so a and b hold references to things about to go, and
    // the copies are made before any frame passes.
    Object::Destroy(doomed);

    // Captures the log and the setter calls of one route only. Clearing the order also removes the
    // entries left by the SetZeta and SetAlpha calls on the original.
    auto copyOnce = [&](bool direct) {
        LogCapture log;
        g_setterOrder.clear();
        GameObject* copy = direct ? Instantiate(original, &holder->GetTransform())
                                  : Instantiate(Template::FromObject(*original), &holder->GetTransform());
        return std::make_tuple(copy, log.Messages(), g_setterOrder);
    };
    auto [byDocument, documentLog, documentOrder] = copyOnce(false);
    auto [direct, directLog, directOrder] = copyOnce(true);

    // Ids depend on the form of the tree and not on addresses, so equal copies give equal text;
    // outside objects are compared by pointer as well.
    EXPECT_EQ(Written(*direct), Written(*byDocument));
    EXPECT_EQ(directLog, documentLog);
    EXPECT_EQ(directOrder, documentOrder);
    // Two pairs for the two copied Gadgets, the root's and the child's; Doomed's would have added
    // a third.
    EXPECT_EQ(directOrder, "alpha;zeta;alpha;zeta;")
        << "setters run in the document's key order, not declared order";
    ASSERT_FALSE(directLog.empty())
        << "the unregistered component and the references not copied are reported";

    auto* copied = direct->GetComponent<Gadget>();
    ASSERT_NE(copied, nullptr);
    GameObject* copiedChild = direct->FindChild("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(direct->FindChild("Doomed"), nullptr);
    EXPECT_EQ(copied->inside.Get(), copiedChild);
    EXPECT_EQ(copied->outside.Get(), outside);
    EXPECT_EQ(copied->gone.Get(), nullptr);
    // A Ref<Object> accepts the game object that the id stands for, so the transform is not found
    // again. The anchors below are typed Ref<Transform>, so the same kind of id gives them the
    // transform.
    EXPECT_EQ(copied->loose.Get(), copiedChild) << "a transform is named by its object";
    EXPECT_EQ(copied->peer.Get(), copiedChild->GetComponent<Gadget>());
    // The null entry keeps its place: dropping it would leave two and shift the positions of any
    // that followed.
    ASSERT_EQ(copied->anchors.size(), 3u);
    EXPECT_EQ(copied->anchors[0].Get(), &copiedChild->GetTransform());
    EXPECT_EQ(copied->anchors[1].Get(), &outside->GetTransform());
    EXPECT_TRUE(std::isnan(copied->odd));
    EXPECT_EQ(copied->limit, 3) << "left out of the document, so the fresh value stays";
    EXPECT_EQ(copied->tunings[0].marks[0].Get(), copiedChild);
    EXPECT_EQ(copied->spare->marks[0].Get(), direct);
    EXPECT_EQ(copied->mood, Mood::Angry);
    EXPECT_EQ(direct->Tag(), "Enemy");
    EXPECT_EQ(direct->Layer(), 7);
    EXPECT_FALSE(copiedChild->GetComponent<Gadget>()->IsEnabled());
    EXPECT_EQ(copiedChild->GetComponent<Gadget>()->outside.Get(), direct);
    EXPECT_TRUE(std::isinf(copiedChild->GetComponent<Gadget>()->odd));
    EXPECT_EQ(direct->GetComponent<Unlisted>(), nullptr);
}

TEST_F(SceneDocumentTest, ACopyThatCannotReadBackFailsAsItsDocumentDoes) {
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<Gadget>();
    original->SetLayer(40);  // a document refuses a layer past 31
    std::string byDocument, direct;
    try {
        Instantiate(Template::FromObject(*original));
    } catch (const SceneFormatError& e) {
        byDocument = e.what();
    }
    try {
        Instantiate(original);
    } catch (const SceneFormatError& e) {
        direct = e.what();
    }
    // Without this, two routes that both failed to throw would leave two empty strings, and the
    // comparison below would pass.
    EXPECT_NE(byDocument, "");
    EXPECT_EQ(direct, byDocument);
}

TEST_F(SceneDocumentTest, SceneLoadsOnALaterFrameAndSingleModeKeepsDontDestroyOnLoad) {
    GameObject* keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    GameObject* doomed = GameObject::Create("Doomed");
    // A Ref turns empty once its object is destroyed, so it can be tested after the load, when the
    // plain pointer must not be used.
    Ref<GameObject> doomedRef = doomed;

    std::vector<std::string> loaded;
    SceneManager::SceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "A", "components": [{"type": "Plain"}]}]})");
    auto op = SceneManager::LoadSceneAsync("Level", doc, LoadSceneMode::Single);
    // The call only queues the load: until a frame runs, nothing is built and no listener is told.
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(loaded.empty());
    Frames(1);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(loaded, std::vector<std::string>{"Level"});
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(keeper->GetScene(), SceneManager::DontDestroyOnLoadScene());

    auto additive = SceneManager::LoadSceneAsync("Extra", nlohmann::json::parse(R"({"objects": []})"),
                                                 LoadSceneMode::Additive);
    Frames(1);
    // Level and Extra; the scene that holds Keeper is not counted. An additive load also leaves
    // Level the active one.
    EXPECT_EQ(SceneManager::SceneCount(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
    SceneManager::UnloadSceneAsync(additive->GetScene());
    Frames(1);
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
}

// A load asked for at once is built within the call; a load asked for before it keeps waiting for the
// next frame, and so does one that the new scene's own loading asks for.
TEST_F(SceneDocumentTest, ALoadAtOnceIsBuiltWithinTheCallAndLeavesEarlierLoadsToTheFrame) {
    SceneManager::SetSceneSource([](const std::string& name) -> std::optional<nlohmann::json> {
        if (name == "Missing") return std::nullopt;
        return nlohmann::json::parse(R"({"objects": [{"name": "Root"}]})");
    });
    std::vector<std::string> loaded;
    std::shared_ptr<AsyncOperation> askedDuring;
    EventConnection heard = SceneManager::SceneLoaded().Connect([&](Scene& s, LoadSceneMode) {
        loaded.push_back(s.Name());
        // Asks for another load from inside the notification of the one being built, the moment
        // when a queue emptied by the immediate load would wrongly take it along.
        if (s.Name() == "Now") askedDuring = SceneManager::LoadSceneAsync("During", LoadSceneMode::Additive);
    });
    auto earlier = SceneManager::LoadSceneAsync("Earlier", LoadSceneMode::Additive);
    auto now = LoadSceneNow("Now", LoadSceneMode::Additive);
    ASSERT_TRUE(now->IsDone());
    ASSERT_NE(now->GetScene(), nullptr);
    EXPECT_EQ(now->GetScene()->RootCount(), 1u);
    // Earlier was asked for first but is not listed: the immediate load overtakes it without
    // starting it.
    EXPECT_EQ(loaded, std::vector<std::string>{"Now"});
    EXPECT_FALSE(earlier->IsDone());
    ASSERT_TRUE(askedDuring);
    EXPECT_FALSE(askedDuring->IsDone());
    Frames(1);
    // One frame finishes both waiting loads in the order they were asked for: Earlier before the
    // call, During within it.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Now", "Earlier", "During"}));

    LogCapture log;
    // A scene the source does not know gives an operation that is done and failed, not an
    // exception.
    auto missing = LoadSceneNow("Missing", LoadSceneMode::Additive);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
    SceneManager::SetSceneSource({});
}

// A template whose root has `levels` objects, each the only child of the one before.
std::string Nested(int levels) {
    // Both loops run levels - 1 times around the innermost {}. Nested(3) gives {"root":
    // {"children": [{"children": [{}]}]}}, three objects.
    std::string text = R"({"root": )";
    for (int i = 1; i < levels; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text + "}";
}

TEST_F(SceneDocumentTest, MalformedDocumentsGiveClearErrorsNotCrashes) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // The large layers are chosen to wrap: 4294967301 is 2^32 + 5 and -4294967291 is -2^32 + 5, so
    // both become 5 in 32 bits, and 18446744073709551615 is 2^64 - 1, which becomes -1 when
    // signed. 1e400 is past the range of a double, so the JSON parser refuses it before the layer
    // is looked at.
    const Case cases[] = {
        {R"({"root": {"name": "X", "components": [{"type": "Nope"}]}})", "unknown component type 'Nope'"},
        {R"({"root": {"name": "X", "position": [1, 2]}})", "'position' must be an array of 3 numbers"},
        {R"({"root": {"name": "X", "components": [{"type": "Follower", "fields": {"speed": "fast"}}]}})",
         "component 'Follower'"},
        {R"({"root": {"name": "X", "layer": 40}})", "'layer' must be an integer from 0 to 31"},
        // Checked before it could wrap into the range.
        {R"({"root": {"name": "X", "layer": 4294967301}})", "'layer' must be an integer from 0 to 31"},
        {R"({"root": {"name": "X", "layer": 18446744073709551615}})",
         "'layer' must be an integer from 0 to 31"},
        {R"({"root": {"name": "X", "layer": -4294967291}})", "'layer' must be an integer from 0 to 31"},
        {R"({"root": {"name": "X", "layer": 1e400}})", "number overflow"},
        {R"({"root": )", "Templates/Broken"},
        {R"({"name": "no root"})", "needs a \"root\" object"},
        {Nested(5000), "nested deeper than 256 levels"},
        // Each member of an object and of a component is checked under its own name.
        {R"({"root": {"name": 3}})", "object '': 'name' must be a string"},
        {R"({"root": {"name": "X", "tag": 3}})", "object 'X': 'tag' must be a string"},
        {R"({"root": {"name": "X", "id": 3}})", "object 'X': 'id' must be a string"},
        {R"({"root": {"name": "X", "active": 1}})", "object 'X': 'active' must be true or false"},
        {R"({"root": {"name": "X", "scale": [1, 2, "3"]}})",
         "object 'X': 'scale' must be an array of 3 numbers"},
        {R"({"root": {"name": "X", "rotation": [1, 2]}})", "object 'X': 'rotation' must be 3 Euler angles"},
        {R"({"root": {"name": "X", "components": {}}})", "object 'X': 'components' must be an array"},
        {R"({"root": {"name": "X", "children": {}}})", "object 'X': 'children' must be an array"},
        {R"({"root": {"name": "X", "components": [{"id": "c"}]}})",
         "object 'X': a component needs a \"type\""},
        {R"({"root": {"name": "X", "components": [{"type": 1}]}})",
         "object 'X': a component needs a \"type\""},
        {R"({"root": {"name": "X", "components": [{"type": "Follower", "enabled": 0}]}})",
         "object 'X': component 'Follower': 'enabled' must be true or false"},
        {R"({"root": {"name": "X", "components": [{"type": "Follower", "id": 2}]}})",
         "object 'X': component 'Follower': 'id' must be a string"},
        {R"({"root": {"name": "X", "components": [{"type": "Follower", "fields": []}]}})",
         "object 'X': component 'Follower': 'fields' must be an object"},
    };
    for (const auto& c : cases) {
        // Cut to 100 characters because the text nested 5000 deep is some 80,000 long.
        SCOPED_TRACE(c.text.substr(0, 100));
        try {
            // The error has to come from parsing, before any instance is made. An exception of
            // another type is not caught here and fails the test.
            Template::Parse(c.text, "Templates/Broken");
            ADD_FAILURE() << "no error";
        } catch (const SceneFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Templates/Broken"), std::string::npos) << e.what();
        }
    }
}

// A reference to an object that neither is nor carries the field's type stays empty, and says so.
TEST_F(SceneDocumentTest, AReferenceOfAnotherTypeIsLoggedAndLeftEmpty) {
    LogCapture logs;
    Template tpl = Template::Parse(R"({"root": {"id": "root", "name": "Root",
        "components": [ { "type": "Follower", "fields": { "buddy": {"$ref": "plain"} } } ],
        "children": [ { "id": "plain", "name": "Lonely", "components": [ { "type": "Plain" } ] } ] }})",
                                   "Templates/Wrong");
    // Lonely has a Plain but no Follower, so looking for the field's type on it finds nothing. The
    // instance is still made; only the field stays empty.
    GameObject* go = Instantiate(tpl);
    auto* follower = go->GetComponent<Follower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_FALSE(follower->buddy);
    EXPECT_TRUE(logs.Contains("Reference to 'Lonely' is not a wf::(anonymous namespace)::Follower"))
        << (logs.Messages().empty() ? "" : logs.Messages().back());
}

TEST_F(SceneDocumentTest, ObjectsNestedDeeperThanTheLimitAreRefusedFromADocumentTreeToo) {
    // A tree handed over as a DOM rather than text: each level is one object.
    auto scene = [](std::size_t levels) {
        nlohmann::json root = {{"name", "Deep"}};
        // Wraps the tree built so far as the only child of a new object. The right side is
        // complete before root is assigned, which is why root may be moved into it.
        for (std::size_t i = 1; i < levels; ++i) root = {{"name", "Deep"}, {"children", {std::move(root)}}};
        return nlohmann::json{{"objects", {std::move(root)}}};
    };
    SceneManager::SetSceneSource([scene](const std::string& name) -> std::optional<nlohmann::json> {
        // 256 levels, the deepest allowed, for AtLimit and 1000 for the other name, so the limit
        // is shown both to admit and to refuse.
        return scene(name == "AtLimit" ? ser::kMaxNestingDepth : 1000);
    });
    LogCapture log;
    auto atLimit = SceneManager::LoadSceneAsync("AtLimit", LoadSceneMode::Additive);
    auto deep = SceneManager::LoadSceneAsync("Deep", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_FALSE(atLimit->Failed()) << atLimit->Error();
    ASSERT_TRUE(deep->Failed());
    EXPECT_NE(deep->Error().find("objects are nested deeper than 256 levels"), std::string::npos)
        << deep->Error();
    // Only AtLimit's scene is left; the refused load leaves no partly built one behind.
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
}

TEST_F(SceneDocumentTest, AFailedSceneLoadReportsTheProblemAndLeavesNoScene) {
    LogCapture log;
    SceneManager::SetSceneSource([](const std::string& name) -> std::optional<nlohmann::json> {
        // Here the source itself throws, out of Parse, in the middle of a load. The operation must
        // turn that into its error text, and the other load in the same frame must still be
        // handled.
        if (name == "Broken") return SceneDocument::Parse("{ nope", "Scenes/Broken");
        return std::nullopt;
    });
    auto broken = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    auto missing = SceneManager::LoadSceneAsync("Missing", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(broken->Failed());
    EXPECT_NE(broken->Error().find("Scenes/Broken"), std::string::npos);
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(SceneManager::SceneCount(), 0u);
    EXPECT_TRUE(log.Contains("Scenes/Broken"));
}

// A name (or a type) registered twice keeps its first registration whatever the link order, and the
// start-up's check names both. The refusals stay in the process's registry: names of this test only.
TEST_F(SceneDocumentTest, ASecondRegistrationOfANameOrATypeIsRefusedAndNamedByTheCheck) {
    // The registry lasts as long as the process, so when the test is repeated the name is already
    // there, and registering it again would add a conflict that is not expected.
    if (!ComponentRegistry::Find("RegistryTestTwice"))
        ComponentRegistry::Register<TwiceFirst>("RegistryTestTwice");
    // Conflicts from an earlier run stay in the list, so the two new ones are found by their
    // position after this count.
    const std::size_t before = ComponentRegistrationConflicts().size();
    // First the same name for another type, then the same type under another name: the two kinds
    // of conflict, reported in this order.
    ComponentRegistry::Register<TwiceSecond>("RegistryTestTwice");
    ComponentRegistry::Register<TwiceFirst>("RegistryTestTwiceAgain");
    const std::vector<std::string> conflicts = ComponentRegistrationConflicts();
    ASSERT_EQ(conflicts.size(), before + 2);
    EXPECT_EQ(conflicts[before],
              "the component name 'RegistryTestTwice' is registered twice: by wf::(anonymous "
              "namespace)::TwiceFirst "
              "and by wf::(anonymous namespace)::TwiceSecond");
    EXPECT_EQ(conflicts[before + 1],
              "the component type wf::(anonymous namespace)::TwiceFirst is registered twice: as "
              "'RegistryTestTwice' and as 'RegistryTestTwiceAgain'");

    const auto* entry = ComponentRegistry::Find("RegistryTestTwice");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(dynamic_cast<TwiceFirst*>(entry->create().get()), nullptr) << "the first registration stays";
    // The refused name is not kept as a second name for the type, and TwiceSecond, refused under
    // its only name, ends up with none.
    EXPECT_EQ(ComponentRegistry::Find("RegistryTestTwiceAgain"), nullptr);
    EXPECT_EQ(ComponentRegistry::NameOf<TwiceFirst>(), "RegistryTestTwice");
    EXPECT_EQ(ComponentRegistry::NameOf(typeid(TwiceSecond)), nullptr);
    const auto names = RegisteredComponentNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "RegistryTestTwice"), 1);
    try {
        CheckComponentRegistrations();
        ADD_FAILURE() << "the check lets a name registered twice pass";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find(conflicts[before]), std::string::npos) << e.what();
    }
}

// Names are found by hash: every registered one finds its own entry (the table grew while the libraries
// registered theirs), and a name that only shares a start or a hash bucket with one finds nothing.
TEST_F(SceneDocumentTest, EveryRegisteredNameFindsItsOwnEntryAndNoOtherNameFindsOne) {
    const auto names = RegisteredComponentNames();
    // The macros at the end supply three names, so this asks for at least one more.
    ASSERT_GT(names.size(), 3u);
    for (const std::string& name : names) {
        const auto* entry = ComponentRegistry::Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->name, name);
        // Tries near misses, one letter longer and one shorter. For "Plain" these are "Plainx" and
        // "Plai".
        for (const std::string& other : {name + "x", name.substr(0, name.size() - 1)}) {
            // A near miss may itself be a registered name and is then left out. The binary search
            // relies on the names coming sorted.
            if (!std::binary_search(names.begin(), names.end(), other)) {
                EXPECT_EQ(ComponentRegistry::Find(other), nullptr) << other;
            }
        }
    }
    EXPECT_EQ(ComponentRegistry::Find(""), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("follower"), nullptr);
}

// A tree is in its root's scene, however it got there: built from a document a level at a time, put under
// an object of another scene, or moved to another scene as a root.
TEST_F(SceneDocumentTest, EveryObjectOfATreeIsInItsRootsScene) {
    GameObject* elsewhere = GameObject::Create("Elsewhere");  // in the active scene, made first
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [
        {"name": "C", "children": [{"name": "D"}]}]}]}, {"name": "E"}]})");
    auto op = SceneManager::LoadSceneAsync("Deep", doc, LoadSceneMode::Additive);
    Frames(1);
    ASSERT_NE(op->GetScene(), nullptr);
    Scene* deep = op->GetScene();
    GameObject* a = deep->Roots()[0].get();
    GameObject* d = a->FindChild("B/C/D");
    ASSERT_NE(d, nullptr);
    // Walks the tree with its own stack, so every descendant is checked, not only the root whose
    // scene was set.
    const auto expectTree = [](GameObject* root, Scene* scene) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            EXPECT_EQ(g->GetScene(), scene) << g->Name();
            for (auto& child : g->Children()) stack.push_back(child.get());
        }
    };
    expectTree(a, deep);

    ASSERT_NE(elsewhere->GetScene(), deep);
    a->SetParent(elsewhere);
    expectTree(elsewhere, elsewhere->GetScene());
    // Without a parent, a becomes a root of the scene it is in now, Elsewhere's; it does not
    // return to the scene it was loaded into.
    a->SetParent(nullptr);
    expectTree(a, elsewhere->GetScene());
    // Called on the deepest object, yet the whole tree moves with its root a, as part of a tree
    // cannot be in another scene.
    SceneManager::DontDestroyOnLoad(d);
    expectTree(a, SceneManager::DontDestroyOnLoadScene());
    // a was the first root of this scene and has left, so index 0 is now E. The copy must take E's
    // scene, not the one its original is in.
    GameObject* copy = Instantiate(a, &deep->Roots()[0]->GetTransform());
    expectTree(copy, deep);
}

TEST_F(SceneDocumentTest, InstantiatingNothingIsAnArgumentError) {
    EXPECT_THROW(Instantiate(Template{}), std::invalid_argument);
    EXPECT_THROW(Instantiate(static_cast<const GameObject*>(nullptr)), std::invalid_argument);
}

}  // namespace
}  // namespace wf

// These names are what "type" means in the documents above. The macros stand outside the
// namespace, so the types are written with wf::.
WF_COMPONENT(wf::Follower, "Follower");
WF_COMPONENT(wf::Plain, "Plain");
WF_COMPONENT(wf::Gadget, "Gadget");
