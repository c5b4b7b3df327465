/*
 * Drives a real console through initialising, opening and closing, and compares the order in which
 * its hooks run with exact expected lists. Fake pages and widgets append to one shared journal, so
 * calls across the console, its pages and their nested widgets form a single sequence of strings.
 * Clearing the journal between phases keeps a comparison to the phase just run. The later tests
 * leave the tree of fakes aside and cover a destroyed page, routines run by the view, and the
 * queue of initialise actions. The fakes hold plain pointers, so the tests that use the tree
 * declare journal, tree and console in that order.
 */
#include "devconsole/shell/DevConsole.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/Exceptions.h"
#include "devconsole/shell/DevConsoleDesigner.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::devconsole {
namespace {

using Journal = std::vector<std::string>;

// A widget that writes every hook it receives into the journal as "<hook>:<name>".
class FakeWidget : public virtual IConsoleWidget,
                   public IConsoleInitializeHandler,
                   public IConsoleOpeningHandler,
                   public IConsoleClosedHandler {
public:
    FakeWidget(std::string name, Journal& journal) : _name(std::move(name)), _journal(&journal) {}
    wf::RectTransform* RectTransform() const override { return nullptr; }
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    void OnConsoleInitialize(IDevConsoleDesigner&) override { _journal->push_back("init:" + _name); }
    void OnConsoleOpening() override { _journal->push_back("open:" + _name); }
    void OnConsoleClosed() override { _journal->push_back("closed:" + _name); }

private:
    std::string _name;
    // Not owned, and shared with the other fakes of the same test, so the journal must outlive
    // them.
    Journal* _journal;
};

// Keeps its children in the order added and does not own them. It journals its own hook through
// FakeWidget and never forwards to the children, so an entry for a child proves that the console's
// walk went down into the container.
class FakeContainer : public FakeWidget, public virtual IConsoleContainerWidget {
public:
    using FakeWidget::FakeWidget;
    bool Interactable() const override { return true; }
    void SetInteractable(bool) override {}
    const std::vector<IConsoleWidget*>& Widgets() const override { return _widgets; }
    void AddWidget(IConsoleWidget* widget) override { _widgets.push_back(widget); }

private:
    std::vector<IConsoleWidget*> _widgets;
};

class FakePage : public FakeContainer, public IConsolePage {
public:
    using FakeContainer::FakeContainer;
    std::string Title() const override { return "page"; }
};

// A plain widget with no hooks, which the walks must pass over.
class SilentWidget : public IConsoleWidget {
public:
    wf::RectTransform* RectTransform() const override { return nullptr; }
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
};

// A page that is an engine component, so it can be destroyed under the console.
class ComponentPage : public Component, public FakePage {
public:
    ComponentPage(std::string name, Journal& journal) : FakePage(std::move(name), journal) {}
};

// Two pages: page1 { a, box { b, c }, silent }, page2 { d }.
struct PageTree {
    // Children are registered by address, so a copied tree would still point at the widgets of the
    // original; pass it by reference. Walked parent first it reads page1, a, box, b, c, page2, d,
    // and silent leaves no entry.
    explicit PageTree(Journal& j)
        : page1("page1", j), page2("page2", j), a("a", j), box("box", j), b("b", j), c("c", j), d("d", j) {
        box.AddWidget(&b);
        box.AddWidget(&c);
        page1.AddWidget(&a);
        page1.AddWidget(&box);
        page1.AddWidget(&silent);
        page2.AddWidget(&d);
    }
    FakePage page1, page2;
    FakeWidget a;
    FakeContainer box;
    FakeWidget b, c, d;
    SilentWidget silent;
};

// A console that adds the pages in its own hook and journals its hooks.
class TreeConsole : public DevConsole {
public:
    TreeConsole(PageTree& tree, Journal& journal) : _tree(&tree), _journal(&journal) {}
    void OnInitialize(IDevConsoleDesigner& designer) override {
        _journal->push_back("OnInitialize");
        designer.AddPage(&_tree->page1);
        designer.AddPage(&_tree->page2);
        // Queued before the pages get their initialise hook, yet expected last in the journal. An
        // action run on the spot would put "action" right after "OnInitialize".
        designer.AddInitializeAction([this](IDevConsoleDesigner&) { _journal->push_back("action"); });
    }
    void OnConsoleOpening() override { _journal->push_back("OnConsoleOpening"); }
    void OnConsoleClosed() override { _journal->push_back("OnConsoleClosed"); }

private:
    PageTree* _tree;
    Journal* _journal;
};

class DevConsoleTest : public wf::testing::EngineTest {
protected:
    // Every test binds the default triggers, whose three-finger tap warns.
    LogCapture _log;
};

TEST_F(DevConsoleTest, OpenAndCloseBeforeInitThrowTheNotInitedText) {
    auto console = std::make_shared<DevConsole>();
    // Both entry points go through one pointer to member, so they must fail with the same
    // exception type and the same text.
    for (auto call : {&DevConsole::Open, &DevConsole::Close}) {
        try {
            ((*console).*call)();
            // Records the failure and carries on, so Close is still checked when Open does not
            // throw.
            ADD_FAILURE() << "no exception";
        } catch (const app::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Dev console is not inited yet.");
        }
    }
    DevConsoleConfig config;
    console->Init(config);
    EXPECT_TRUE(console->IsInited());
    ASSERT_NE(console->View(), nullptr);
    EXPECT_EQ(console->View()->GetGameObject().Name(), "DevConsole");
    // The view must live in the scene that is kept across loads, or loading another scene would
    // take the console with it.
    EXPECT_EQ(console->View()->GetGameObject().GetScene(), SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(console->View()->SortingOrder(), 10);
    EXPECT_FALSE(console->IsOpen()) << "the dashboard starts closed";
    // The overlay's visibility is separate from the dashboard's: it shows while IsOpen is false.
    EXPECT_TRUE(console->IsOverlayVisible());
    console->Open();
    EXPECT_TRUE(console->IsOpen());
    console->Close();
    EXPECT_FALSE(console->IsOpen());
    EXPECT_NE(console->Dashboard(), nullptr);
}

TEST_F(DevConsoleTest, OpenTwiceRunsTheHooksOnceAndTheCloseButtonClosesLast) {
    Journal journal;
    PageTree tree(journal);
    auto console = std::make_shared<TreeConsole>(tree, journal);
    DevConsoleConfig config;
    console->Init(config);
    // Drops the entries made by Init, so that the next comparison holds opening hooks alone.
    journal.clear();

    console->Open();
    // The second call finds the console open. Had it run the hooks again, the journal would hold
    // sixteen entries instead of eight.
    console->Open();
    EXPECT_EQ(journal, (Journal{"OnConsoleOpening", "open:page1", "open:a", "open:box", "open:b", "open:c",
                                "open:page2", "open:d"}));
    EXPECT_TRUE(console->View()->Dashboard()->GetGameObject().ActiveSelf());
    journal.clear();

    console->View()->Dashboard()->PressClose();  // the dashboard's close button
    console->Close();                            // closed already: no hook
    // The exact reverse of the opening order: children before their parent, the last page first,
    // the console's own hook at the end. It also shows that the button takes the same path as
    // Close, since the call after it adds nothing.
    EXPECT_EQ(journal, (Journal{"closed:d", "closed:page2", "closed:c", "closed:b", "closed:box", "closed:a",
                                "closed:page1", "OnConsoleClosed"}));
    EXPECT_FALSE(console->IsOpen());
    EXPECT_FALSE(console->View()->Dashboard()->GetGameObject().ActiveSelf());
}

TEST_F(DevConsoleTest, InitRunsTheHookThenTheBroadcastForwardThenTheActions) {
    Journal journal;
    PageTree tree(journal);
    auto console = std::make_shared<TreeConsole>(tree, journal);
    DevConsoleConfig config;
    console->Init(config);

    // The silent widget sits between box's children and page2, so "init:page2" directly after
    // "init:c" shows that a widget without the handler interface is skipped and does not end the
    // walk.
    EXPECT_EQ(journal, (Journal{"OnInitialize", "init:page1", "init:a", "init:box", "init:b", "init:c",
                                "init:page2", "init:d", "action"}));
}

TEST_F(DevConsoleTest, OpeningWalksForwardAfterTheConsoleHookAndClosingBackwardBeforeIt) {
    Journal journal;
    PageTree tree(journal);
    auto console = std::make_shared<TreeConsole>(tree, journal);
    DevConsoleConfig config;
    console->Init(config);
    journal.clear();

    // Calls the notification directly, without Open, so the order is checked apart from the open
    // state and the dashboard.
    console->NotifyOpening();
    EXPECT_EQ(journal, (Journal{"OnConsoleOpening", "open:page1", "open:a", "open:box", "open:b", "open:c",
                                "open:page2", "open:d"}));
    journal.clear();

    console->NotifyClosed();
    EXPECT_EQ(journal, (Journal{"closed:d", "closed:page2", "closed:c", "closed:b", "closed:box", "closed:a",
                                "closed:page1", "OnConsoleClosed"}));
}

TEST_F(DevConsoleTest, ADestroyedPageIsLeftOutOfTheWalks) {
    Journal journal;
    auto console = std::make_shared<DevConsole>();
    DevConsoleConfig config;
    console->Init(config);
    GameObject* object = GameObject::Create("Page");
    auto* page = object->AddComponent<ComponentPage>("gone", journal);
    // A designer made here works on the console it is given, so a page added through it appears in
    // the console's own Pages.
    DevConsoleDesigner designer(*console);
    designer.AddPage(page);
    // Without this check the empty list expected below would also pass if the page had never been
    // registered.
    ASSERT_EQ(console->Pages().size(), 1u);

    // Destroys at once, so the page is already gone when the next line asks for the list.
    Object::DestroyImmediate(object);
    EXPECT_TRUE(console->Pages().empty());
    console->NotifyOpening();
    // The view keeps its dashboard across a second set-up; its initialize broadcast passes the page by.
    console->Init(config);
    // A walk that still reached the page would have left "open:gone" from the notification or
    // "init:gone" from the second Init.
    EXPECT_TRUE(journal.empty());
}

TEST_F(DevConsoleTest, TheViewRunsTheConsolesRoutinesOnceInitialised) {
    auto console = std::make_shared<DevConsole>();
    DevConsoleConfig config;
    console->Init(config);
    DevConsoleDesigner designer(*console);
    ASSERT_EQ(designer.RoutinesExecutor(), console->View());

    // A routine started there keeps running while the dashboard is hidden.
    int steps = 0;
    // The counter is a parameter and not a capture: a coroutine's frame keeps its parameters,
    // while captures stay in the lambda object and are lost if that goes first.
    auto count = [](int* steps) -> Routine {
        for (;;) {
            ++*steps;
            co_await NextFrame{};
        }
    };
    EXPECT_TRUE(ConsoleUtils::StartRoutine(designer, count(&steps)).IsRunning());
    Frames(3);
    EXPECT_FALSE(console->IsOpen());
    // A lower bound, because the count is 3 with one step per frame and 4 if the routine also
    // takes a step when started.
    EXPECT_GE(steps, 3);

    Object::DestroyImmediate(&console->View()->GetGameObject());
    EXPECT_EQ(designer.RoutinesExecutor(), nullptr);
    // A fresh capture, begun after the view is destroyed, so the one error counted below belongs
    // to the refused start.
    LogCapture log;
    EXPECT_FALSE(ConsoleUtils::StartRoutine(designer, count(&steps)).IsRunning());
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
}

// The first pass runs "first" and "second", the next runs "third", which the first action added,
// and the one after runs "fourth". Running a nested action on the spot would put "third" ahead of
// "second".
TEST_F(DevConsoleTest, InitializeActionsAddedDuringAPassRunInTheNextPass) {
    auto console = std::make_shared<DevConsole>();
    DevConsoleDesigner designer(*console);
    Journal journal;
    designer.AddInitializeAction([&](IDevConsoleDesigner& d) {
        journal.push_back("first");
        d.AddInitializeAction([&](IDevConsoleDesigner& d2) {
            journal.push_back("third");
            d2.AddInitializeAction([&](IDevConsoleDesigner&) { journal.push_back("fourth"); });
        });
    });
    designer.AddInitializeAction([&](IDevConsoleDesigner&) { journal.push_back("second"); });

    // One call must keep making passes until the queue is empty. No Init is needed, as the
    // designer is used directly.
    designer.InvokeInitializeActions();
    EXPECT_EQ(journal, (Journal{"first", "second", "third", "fourth"}));
    EXPECT_FALSE(designer.HasPendingActions());
}

TEST_F(DevConsoleTest, AnActionThatReaddsItselfEndsInTheCycleErrorAfter512Passes) {
    class CyclingConsole : public DevConsole {
    public:
        int runs = 0;
        void OnInitialize(IDevConsoleDesigner& designer) override { designer.AddInitializeAction(Again()); }
        // Builds a new closure at each call, so a pass that runs one action always leaves exactly
        // one more for the next, and the queue never empties by itself.
        ConsoleInitializeAction Again() {
            return [this](IDevConsoleDesigner& d) {
                ++runs;
                d.AddInitializeAction(Again());
            };
        }
    };
    auto console = std::make_shared<CyclingConsole>();
    DevConsoleConfig config;
    try {
        console->Init(config);
        FAIL() << "no exception";
    } catch (const app::InvalidOperationException& e) {
        // Finding the prefix at position 0 means the message starts with it; the size check after
        // it asks for further detail without fixing the wording.
        EXPECT_EQ(std::string(e.what()).rfind("Invokation cycle detected. ", 0), 0u) << e.what();
        EXPECT_GT(std::string(e.what()).size(), std::string("Invokation cycle detected. ").size());
    }
    // One action runs in each pass, so the number of runs equals the number of passes allowed
    // before the error.
    EXPECT_EQ(console->runs, 512);
    // An exception out of Init must leave the console uninitialised, so Open is refused just as it
    // is before the first Init.
    EXPECT_FALSE(console->IsInited());
    EXPECT_THROW(console->Open(), app::InvalidOperationException);
}

}  // namespace
}  // namespace wf::devconsole
