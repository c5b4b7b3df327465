/*
 * Drives a TemplateInstanceList of small test elements and checks which clones it makes, reuses,
 * hides or destroys. The fixture builds an inactive source and a list, then writes init callbacks
 * and list events into one shared log, so a single comparison covers both what happened and in
 * which order. Tests call TakeLog to drop the entries of their preparation before the step they
 * check. Destroy mode and keep mode are told apart through Count, the shown elements, and
 * Capacity, which takes in the hidden ones too.
 */
#include "app/lark/TemplateInstanceList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::lark {
namespace {

class ListElement : public Component {
public:
    int value = 0;
    WF_SERIALIZABLE(ListElement, WF_FIELD(value))
};

class ElementList : public TemplateInstanceList<ListElement> {
public:
    WF_SERIALIZABLE_DERIVED(ElementList, TemplateInstanceList<ListElement>)
};

class TemplateInstanceListTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* source = GameObject::Create("Source");
        source->SetActive(false);  // templates usually wait hidden in the scene
        _source = source->AddComponent<ListElement>();
        _list = GameObject::Create("List")->AddComponent<ElementList>();
        _list->SetSource(_source);
        _list->ElementAdded.Subscribe(
            [this](ListElement& e) { _log.push_back("added " + e.GetGameObject().Name()); });
        _list->ElementWillBeRemoved.Subscribe(
            [this](ListElement& e) { _log.push_back("remove " + e.GetGameObject().Name()); });
        _list->CountChanged.Subscribe([this](int n) { _log.push_back("count " + std::to_string(n)); });
    }
    // Names new clones E<index> and logs every call.
    TemplateInstanceList<ListElement>::ElementCallback Naming() {
        // A reused clone keeps its earlier name, so "init E0 reused" in the log also tells which
        // instance came back.
        return [this](ListElement& e, int index, bool isNew) {
            if (isNew) e.GetGameObject().SetName("E" + std::to_string(index));
            _log.push_back("init " + e.GetGameObject().Name() + (isNew ? " new" : " reused"));
        };
    }
    // Empties the log as it returns it, so the next expectation sees only what happened since.
    std::vector<std::string> TakeLog() { return std::exchange(_log, {}); }

    ListElement* _source = nullptr;
    ElementList* _list = nullptr;
    std::vector<std::string> _log;
};

TEST_F(TemplateInstanceListTest, InitAddAndRemoveInBothModes) {
    struct Case {
        const char* name;
        bool destroyElements;
        int capacityAfterShrink;
        bool addedIsNew;  // AddElement after the shrink
        const char* addedName;
    };
    const Case cases[] = {
        {"destroy mode", true, 1, true, "New"},
        {"keep mode", false, 3, false, "E1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing comes before the mode switch: on the second pass the list is still in destroy
        // mode, so nothing is kept and Init(3) must make new clones again. The frame after it lets
        // the pending destruction finish.
        _list->ClearElements(false);
        Frames(1);
        TakeLog();
        _list->SetDestroyElements(c.destroyElements);

        _list->Init(3, Naming());
        EXPECT_EQ(TakeLog(),
                  (std::vector<std::string>{"init E0 new", "init E1 new", "init E2 new", "count 3"}));
        ASSERT_EQ(_list->Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(_list->Item(i)->GetGameObject().Parent(), &_list->GetGameObject());
            EXPECT_TRUE(_list->Item(i)->GetGameObject().ActiveSelf())
                << "clones of a hidden template are shown";
        }
        // A Ref reads as false once its object is destroyed, which lets the check after the next
        // frame tell a destroyed clone from a hidden one.
        Ref<ListElement> second = _list->Item(1);
        Ref<ListElement> third = _list->Item(2);

        // Shrinking reuses the first and removes the rest from the last one back.
        _list->Init(1, Naming());
        // Going from 3 to 1, E0 is initialised first, then E2 and E1 leave with a count after each
        // removal. The last "count 1" is one more, raised after the removals are done.
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{"init E0 reused", "remove E2", "count 2", "remove E1",
                                                       "count 1", "count 1"}));
        EXPECT_EQ(_list->Count(), 1);
        EXPECT_EQ(_list->Capacity(), c.capacityAfterShrink);
        // Without this frame the third element would still exist in destroy mode too, as
        // destruction waits for the frame's end.
        Frames(1);
        EXPECT_EQ(static_cast<bool>(third), !c.destroyElements)
            << "destroyed at the end of the frame, or kept";
        if (third) {
            EXPECT_FALSE(third->GetGameObject().ActiveSelf()) << "kept elements are hidden";
        }

        bool isNew = false;
        ListElement* added = nullptr;
        // In keep mode E1 and E2 sit hidden at indices 1 and 2, so adding at count 1 brings back
        // E1 with fresh false and its name untouched. In destroy mode only E0 is left and a new
        // clone is made.
        _list->AddElement([&](ListElement& e, bool fresh) {
            isNew = fresh;
            added = &e;
            if (fresh) e.GetGameObject().SetName("New");
        });
        EXPECT_EQ(isNew, c.addedIsNew);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetGameObject().Name(), c.addedName);
        if (!c.destroyElements) {
            EXPECT_EQ(added, second.Get()) << "the second instance comes back";
        }
        EXPECT_TRUE(added->GetGameObject().ActiveSelf());
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{std::string("added ") + c.addedName, "count 2"}));
        EXPECT_EQ(_list->Count(), 2);
    }
}

TEST_F(TemplateInstanceListTest, KeepModeRemoveElementMovesItToTheHiddenEnd) {
    _list->SetDestroyElements(false);
    _list->Init(3, Naming());
    ListElement* first = _list->Item(0);
    ListElement* former = _list->Item(1);
    TakeLog();
    // Removing index 0 of E0, E1, E2 gives E1, E2, E0: the shown elements stay together at the
    // front and the hidden one goes behind them.
    _list->RemoveElement(*first);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"remove E0", "count 2"}));
    EXPECT_EQ(_list->Count(), 2);
    EXPECT_EQ(_list->Item(0), former);
    // Index 2 is beyond Count, which is 2, yet Item still reaches the hidden instance there.
    EXPECT_EQ(_list->Item(2), first);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->GetGameObject().SiblingIndex(), 2) << "the last child too";

    std::vector<std::string> all;
    for (const Ref<ListElement>& e : *_list) all.push_back(e->GetGameObject().Name());
    EXPECT_EQ(all, (std::vector<std::string>{"E1", "E2", "E0"})) << "enumeration includes hidden instances";
}

TEST_F(TemplateInstanceListTest, ClearElementsRaisesRemovalsOnlyWhenAsked) {
    _list->Init(2, Naming());
    TakeLog();
    _list->ClearElements(false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"count 0"}));
    EXPECT_EQ(_list->Capacity(), 0);

    _list->SetDestroyElements(false);
    _list->Init(3, Naming());
    // Leaves E0 and E1 shown and E2 hidden, so the clear below has one element that must raise no
    // removal.
    _list->Init(2, Naming());
    TakeLog();
    _list->ClearElements(true);
    // Clearing reports removals from the first to the last and the count just once, unlike a
    // shrinking Init.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"remove E0", "remove E1", "count 0"}))
        << "the shown ones only";
    EXPECT_EQ(_list->Capacity(), 3);
    EXPECT_EQ(_list->Count(), 0);
}

TEST_F(TemplateInstanceListTest, DataInitAndRangesFillOneElementPerItem) {
    const std::vector<int> values{4, 5, 6};
    _list->Init(values, [&](ListElement& e, int item, int index, bool isNew) {
        // Packs item and index into one number: item 6 at index 2 gives 62.
        e.value = item * 10 + index;
        EXPECT_TRUE(isNew);
    });
    ASSERT_EQ(_list->Count(), 3);
    EXPECT_EQ(_list->Item(2)->value, 62);
    TakeLog();
    // The index passed to the callback goes on from the current count, so 8, the second new item,
    // arrives with index 4 and gives 84.
    _list->AddElementsRange(std::vector<int>{7, 8},
                            [&](ListElement& e, int item, int index, bool) { e.value = item * 10 + index; });
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"count 5"})) << "no ElementAdded for ranges";
    EXPECT_EQ(_list->Item(4)->value, 84);
    EXPECT_THROW(_list->Item(5), app::ArgumentOutOfRangeException);

    _list->SetSource(nullptr);
    // The capture has to exist before Init runs, since that call logs the message checked below.
    LogCapture log;
    _list->Init(6);
    EXPECT_EQ(_list->Count(), 5) << "without a source nothing new is made";
    EXPECT_TRUE(log.Contains("no source element"));
}

}  // namespace
}  // namespace wf::lark

WF_COMPONENT(wf::lark::ListElement, "Tests.Lark.ListElement");
