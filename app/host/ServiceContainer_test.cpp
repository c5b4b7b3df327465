#include "app/host/ServiceContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "app/host/ServiceProviderEngine.h"

// Test services live in a named namespace so that the failure texts show stable display names.
namespace ditest {

using wf::app::Ctor;
using wf::app::ServiceConstructors;
using wf::app::ServiceList;

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
struct IFarewell {
    virtual ~IFarewell() = default;
    virtual std::string Bye() const = 0;
};

struct EnglishGreeter : IGreeter {
    std::string Greet() const override { return "hello"; }
};
struct FrenchGreeter : IGreeter {
    std::string Greet() const override { return "bonjour"; }
};
// Two bases, so a wrong pointer adjustment shows up as a wrong answer or a crash.
struct Polyglot : IFarewell, IGreeter {
    std::string Greet() const override { return "hi"; }
    std::string Bye() const override { return "bye"; }
};

struct PlainFarewell : IFarewell {
    std::string Bye() const override { return "ciao"; }
};

struct ServiceA {};
struct ServiceB {};
struct ServiceD {};

struct Greedy {
    Greedy(std::shared_ptr<ServiceA> a, std::shared_ptr<ServiceB> b) : a(std::move(a)), b(std::move(b)) {}
    explicit Greedy(std::shared_ptr<ServiceA> a) : a(std::move(a)) {}
    using Constructors = ServiceConstructors<Ctor<ServiceA>, Ctor<ServiceA, ServiceB>>;
    std::shared_ptr<ServiceA> a;
    std::shared_ptr<ServiceB> b;
};

struct Ambiguous {
    Ambiguous(std::shared_ptr<ServiceA>, std::shared_ptr<ServiceB>) {}
    explicit Ambiguous(std::shared_ptr<ServiceD>) {}
    using Constructors = ServiceConstructors<Ctor<ServiceA, ServiceB>, Ctor<ServiceD>>;
};

struct CycleB;
struct CycleA {
    explicit CycleA(std::shared_ptr<CycleB>) {}
    using Constructors = ServiceConstructors<Ctor<CycleB>>;
};
struct CycleB {
    explicit CycleB(std::shared_ptr<CycleA>) {}
    using Constructors = ServiceConstructors<Ctor<CycleA>>;
};

struct NoDefault {
    explicit NoDefault(int) {}
};

struct Chorus {
    explicit Chorus(ServiceList<IGreeter> greeters) : greeters(std::move(greeters)) {}
    using Constructors = ServiceConstructors<Ctor<ServiceList<IGreeter>>>;
    ServiceList<IGreeter> greeters;
};

struct Counted {
    static inline std::atomic<int> created{0};
    Counted() { ++created; }
};

struct Throwing {
    Throwing() { throw std::runtime_error("constructor failed"); }
};

struct Tracked : wf::app::IDisposable {
    explicit Tracked(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void Dispose() override { log->push_back(name); }
    std::vector<std::string>* log;
    std::string name;
};
struct TrackedFirst : Tracked {
    TrackedFirst() : Tracked(sink, "first") {}
    static inline std::vector<std::string>* sink = nullptr;
};
struct TrackedSecond : Tracked {
    TrackedSecond() : Tracked(TrackedFirst::sink, "second") {}
};

}  // namespace ditest

namespace wf::app {
namespace {

using namespace ditest;

template <class E, class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(ServiceContainer, LastRegistrationWinsAndSequencesKeepRegistrationOrder) {
    ServiceContainer container;
    CreateService<EnglishGreeter>(container).BindTo<IGreeter>().AsSingleton();
    CreateService<FrenchGreeter>(container).BindTo<IGreeter>().AsSingleton();
    CreateService<Polyglot>(container).BindTo<IFarewell>().BindTo<IGreeter>().AsSingleton();

    EXPECT_EQ(GetService<IGreeter>(container)->Greet(), "hi");
    EXPECT_EQ(GetService<IFarewell>(container)->Bye(), "bye");

    auto all = GetService<ServiceList<IGreeter>>(container);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0]->Greet(), "hello");
    EXPECT_EQ((*all)[1]->Greet(), "bonjour");
    EXPECT_EQ((*all)[2]->Greet(), "hi");
    // Singletons: the list holds the very objects the exact lookups give.
    EXPECT_EQ((*all)[2], GetService<IGreeter>(container));
}

TEST(ServiceContainer, MissingServicesGiveNullAndRequiredOnesFail) {
    ServiceContainer container;
    EXPECT_EQ(GetService<IGreeter>(container), nullptr);
    EXPECT_EQ(GetService<ServiceList<IGreeter>>(container), nullptr)
        << "a sequence of nothing is null, not empty";
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { GetRequiredService<IGreeter>(container); }),
              "There is no service of type 'ditest::IGreeter'.");
    EXPECT_FALSE(ContainsAbstraction<IGreeter>(container));
    CreateService<EnglishGreeter>(container).BindTo<IGreeter>().AsSingleton();
    EXPECT_TRUE(ContainsAbstraction<IGreeter>(container));
    EXPECT_EQ(GetRequiredService<IGreeter>(container)->Greet(), "hello");
}

TEST(ServiceContainer, RegistrationFailuresHaveTheirTexts) {
    struct Case {
        const char* name;
        std::function<void(ServiceContainer&)> arrange;
        std::function<void(ServiceContainer&)> act;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"same implementation twice, other abstraction",
         [](ServiceContainer& c) { CreateService<Polyglot>(c).BindTo<IGreeter>().AsSingleton(); },
         [](ServiceContainer& c) { CreateService<Polyglot>(c).BindTo<IFarewell>().AsSingleton(); },
         "Unable to add a new service of type 'ditest::Polyglot'. The service container already contains a "
         "service with the same type."},
        {"binding to an exclusively bound abstraction",
         [](ServiceContainer& c) {
             CreateService<EnglishGreeter>(c).ExclusivelyBindTo<IGreeter>().AsSingleton();
         },
         [](ServiceContainer& c) { CreateService<FrenchGreeter>(c).BindTo<IGreeter>().AsSingleton(); },
         "Unable to make a binding between a service of type 'ditest::FrenchGreeter' and a service "
         "abstraction of "
         "type 'ditest::IGreeter' because the abstraction is already reserved by another service and marked "
         "as "
         "exclusive."},
        {"exclusive binding to an abstraction already bound",
         [](ServiceContainer& c) { CreateService<EnglishGreeter>(c).BindTo<IGreeter>().AsSingleton(); },
         [](ServiceContainer& c) {
             CreateService<FrenchGreeter>(c).ExclusivelyBindTo<IGreeter>().AsSingleton();
         },
         "Unable to make an exclusive binding between a service of type 'ditest::FrenchGreeter' and a "
         "service "
         "abstraction of type 'ditest::IGreeter' because the abstraction is already reserved by other "
         "services."},
        {"exclusive after exclusive",
         [](ServiceContainer& c) {
             CreateService<EnglishGreeter>(c).ExclusivelyBindTo<IGreeter>().AsSingleton();
         },
         [](ServiceContainer& c) {
             CreateService<FrenchGreeter>(c).ExclusivelyBindTo<IGreeter>().AsSingleton();
         },
         "Unable to make a binding between a service of type 'ditest::FrenchGreeter' and a service "
         "abstraction of "
         "type 'ditest::IGreeter' because the abstraction is already reserved by another service and marked "
         "as "
         "exclusive."},
        {"untyped registration with nothing set", [](ServiceContainer&) {},
         [](ServiceContainer& c) { CreateService(c).BindTo<IGreeter>().AsSingleton(); },
         "Invalid service descriptor."},
        {"untyped registration of a type that is not the abstraction", [](ServiceContainer&) {},
         [](ServiceContainer& c) {
             CreateService(c).SetImplementationType<ServiceA>().BindTo<IGreeter>().AsSingleton();
         },
         "Unable to make a binding between a service of type 'ditest::ServiceA' and a service abstraction of "
         "type "
         "'ditest::IGreeter' because the service does not derive from the abstraction."},
    };
    for (const Case& c : cases) {
        ServiceContainer container;
        c.arrange(container);
        EXPECT_EQ(MessageOf<InvalidOperationException>([&] { c.act(container); }), c.message) << c.name;
    }
}

TEST(ServiceContainer, ExclusiveBindingSucceedsOnAFreeAbstraction) {
    ServiceContainer container;
    CreateService<FrenchGreeter>(container).ExclusivelyBindTo<IGreeter>().AsSingleton();
    EXPECT_EQ(GetService<IGreeter>(container)->Greet(), "bonjour");
}

TEST(ServiceContainer, RefusedRegistrationChangesNothing) {
    ServiceContainer container;
    CreateService<EnglishGreeter>(container).BindTo<IGreeter>().AsSingleton();
    CreateService<FrenchGreeter>(container).BindTo<IGreeter>().AsSingleton();
    CreateService<PlainFarewell>(container).ExclusivelyBindTo<IFarewell>().AsSingleton();
    // Polyglot's first binding would append to IGreeter's list; its second is refused.
    auto refused = [&] {
        CreateService<Polyglot>(container).BindTo<IGreeter>().BindTo<IFarewell>().AsSingleton();
    };
    EXPECT_THROW(refused(), InvalidOperationException);

    EXPECT_EQ(GetService<ServiceList<IGreeter>>(container)->size(), 2u);
    EXPECT_EQ(GetService<IGreeter>(container)->Greet(), "bonjour");
    // Nor was the implementation type reserved: it registers fine afterwards.
    CreateService<Polyglot>(container).BindTo<IGreeter>().AsSingleton();
    EXPECT_EQ(GetService<ServiceList<IGreeter>>(container)->size(), 3u);
    EXPECT_EQ(GetService<IFarewell>(container)->Bye(), "ciao");
}

TEST(ServiceContainer, ChoosesTheGreediestSatisfiableConstructor) {
    ServiceContainer onlyA;
    CreateService<ServiceA>(onlyA).BindTo<ServiceA>().AsSingleton();
    CreateService<Greedy>(onlyA).BindTo<Greedy>().AsSingleton();
    auto fromA = GetService<Greedy>(onlyA);
    EXPECT_TRUE(fromA->a);
    EXPECT_FALSE(fromA->b) << "(A, B) is skipped while B is missing";

    ServiceContainer both;
    CreateService<ServiceA>(both).BindTo<ServiceA>().AsSingleton();
    CreateService<ServiceB>(both).BindTo<ServiceB>().AsSingleton();
    CreateService<Greedy>(both).BindTo<Greedy>().AsSingleton();
    auto greedy = GetService<Greedy>(both);
    EXPECT_EQ(greedy->a, GetService<ServiceA>(both));
    EXPECT_EQ(greedy->b, GetService<ServiceB>(both));
}

TEST(ServiceContainer, ConstructorFailuresHaveTheirTexts) {
    {
        ServiceContainer container;
        CreateService<ServiceA>(container).BindTo<ServiceA>().AsSingleton();
        CreateService<ServiceB>(container).BindTo<ServiceB>().AsSingleton();
        CreateService<ServiceD>(container).BindTo<ServiceD>().AsSingleton();
        CreateService<Ambiguous>(container).BindTo<Ambiguous>().AsSingleton();
        EXPECT_EQ(MessageOf<InvalidOperationException>([&] { GetService<Ambiguous>(container); }),
                  "Unable to activate type 'ditest::Ambiguous'. The following constructors are ambiguous:\n"
                  "ditest::Ambiguous(ditest::ServiceA, ditest::ServiceB)\n"
                  "ditest::Ambiguous(ditest::ServiceD)");
    }
    {
        ServiceContainer container;
        CreateService<CycleA>(container).BindTo<CycleA>().AsSingleton();
        CreateService<CycleB>(container).BindTo<CycleB>().AsSingleton();
        EXPECT_EQ(MessageOf<InvalidOperationException>([&] { GetService<CycleA>(container); }),
                  "A circular dependency was detected for the service of type 'ditest::CycleA'.\n"
                  "ditest::CycleA ->\n"
                  "ditest::CycleB ->\n"
                  "ditest::CycleA");
    }
    {
        ServiceContainer container;
        CreateService<NoDefault>(container).BindTo<NoDefault>().AsSingleton();
        EXPECT_EQ(
            MessageOf<InvalidOperationException>([&] { GetService<NoDefault>(container); }),
            "A suitable constructor for type 'ditest::NoDefault' could not be located. Ensure the type is "
            "concrete and services are registered for all parameters of a public constructor.");
    }
    {
        ServiceContainer container;
        CreateService<Greedy>(container).BindTo<Greedy>().AsSingleton();
        EXPECT_EQ(
            MessageOf<InvalidOperationException>([&] { GetService<Greedy>(container); }),
            "No constructor for type 'ditest::Greedy' can be instantiated using services from the service "
            "container and default values.");
    }
}

TEST(ServiceContainer, FailedRecipeIsBuiltAgainOnTheNextRequest) {
    ServiceContainer container;
    CreateService<Greedy>(container).BindTo<Greedy>().AsSingleton();
    EXPECT_THROW(GetService<Greedy>(container), InvalidOperationException);
    CreateService<ServiceA>(container).BindTo<ServiceA>().AsSingleton();
    auto greedy = GetService<Greedy>(container);
    ASSERT_TRUE(greedy);
    EXPECT_TRUE(greedy->a);
}

TEST(ServiceContainer, ConstructorFailurePropagatesUnchanged) {
    ServiceContainer container;
    CreateService<Throwing>(container).BindTo<Throwing>().AsSingleton();
    EXPECT_EQ(MessageOf<std::runtime_error>([&] { GetService<Throwing>(container); }), "constructor failed");
}

TEST(ServiceContainer, LifetimesCacheAsTheySay) {
    ServiceContainer container;
    Counted::created = 0;
    CreateService<Counted>(container).BindTo<Counted>().AsSingleton();
    auto first = GetService<Counted>(container);
    EXPECT_EQ(GetService<Counted>(container), first);
    EXPECT_EQ(Counted::created, 1);

    CreateService<ServiceA>(container).BindTo<ServiceA>().SetLifetime(ServiceLifetime::Transient).Apply();
    EXPECT_NE(GetService<ServiceA>(container), GetService<ServiceA>(container));

    // Only the root scope exists, so a scoped service is one object too.
    CreateService<ServiceB>(container).BindTo<ServiceB>().SetLifetime(ServiceLifetime::Scoped).Apply();
    EXPECT_EQ(GetService<ServiceB>(container), GetService<ServiceB>(container));

    CreateService<ServiceD>(container)
        .BindTo<ServiceD>()
        .SetLifetime(static_cast<ServiceLifetime>(7))
        .Apply();
    try {
        GetService<ServiceD>(container);
        ADD_FAILURE() << "no exception";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "descriptorLifetime");
    }
}

TEST(ServiceContainer, InstancesAndSequenceParameters) {
    ServiceContainer container;
    auto english = std::make_shared<EnglishGreeter>();
    CreateService<EnglishGreeter>(container, english).BindTo<IGreeter>().AsSingleton();
    Polyglot unowned;
    CreateService<Polyglot>(container, &unowned).BindTo<IGreeter>().BindTo<IFarewell>().AsSingleton();
    CreateService<Chorus>(container).BindTo<Chorus>().AsSingleton();

    EXPECT_EQ(GetService<IFarewell>(container).get(), static_cast<IFarewell*>(&unowned));
    auto chorus = GetService<Chorus>(container);
    ASSERT_EQ(chorus->greeters.size(), 2u);
    EXPECT_EQ(chorus->greeters[0], english);
    EXPECT_EQ(chorus->greeters[1].get(), static_cast<IGreeter*>(&unowned));
}

TEST(ServiceContainer, UntypedRegistrationConvertsAtRunTime) {
    ServiceContainer container;
    CreateService(container)
        .SetImplementationType<Polyglot>()
        .BindTo<IGreeter>()
        .BindTo<IFarewell>()
        .AsSingleton();
    CreateService(container)
        .SetImplementationInstance(std::make_shared<FrenchGreeter>())
        .BindTo<IGreeter>()
        .AsSingleton();
    EXPECT_EQ(GetService<IFarewell>(container)->Bye(), "bye");
    auto all = GetService<ServiceList<IGreeter>>(container);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0]->Greet(), "hi");
    EXPECT_EQ((*all)[1]->Greet(), "bonjour");
}

TEST(ServiceContainer, ResolvesItsOwnRoles) {
    ServiceContainer container;
    EXPECT_EQ(GetService<IServiceContainer>(container).get(),
              static_cast<IServiceContainer*>(&container.Engine()));
    EXPECT_EQ(GetService<IServiceProvider>(container).get(),
              static_cast<IServiceProvider*>(&container.Engine()));
    EXPECT_TRUE(GetService<IServiceScopeFactory>(container));
    // Taken by the container itself, so an exclusive binding of them is refused.
    EXPECT_THROW(CreateService<ServiceContainer>(container, &container)
                     .ExclusivelyBindTo<IServiceContainer>()
                     .AsSingleton(),
                 InvalidOperationException);
}

TEST(ServiceContainer, DisposalDisposesCapturedResultsNewestFirstAndEndsUse) {
    std::vector<std::string> disposed;
    TrackedFirst::sink = &disposed;
    ServiceContainer container;
    CreateService<TrackedFirst>(container).BindTo<TrackedFirst>().AsSingleton();
    CreateService<TrackedSecond>(container).BindTo<TrackedSecond>().AsSingleton();
    GetService<TrackedFirst>(container);
    GetService<TrackedSecond>(container);

    container.Dispose();
    EXPECT_EQ(disposed, (std::vector<std::string>{"second", "first"}));
    container.Dispose();
    EXPECT_EQ(disposed.size(), 2u) << "a second disposal does nothing";

    auto disposedName = [](auto action) {
        try {
            action();
        } catch (const ServiceObjectDisposedException& e) {
            return e.ObjectName();
        }
        return std::string("(no exception)");
    };
    EXPECT_EQ(disposedName([&] { GetService<TrackedFirst>(container); }), "IServiceContainer");
    EXPECT_EQ(disposedName([&] { CreateService<ServiceA>(container).BindTo<ServiceA>().AsSingleton(); }),
              "IServiceContainer");
    EXPECT_EQ(
        disposedName([&] { container.Engine().RootScope().GetService(ServiceType::Of<TrackedFirst>()); }),
        "IServiceProvider");
    EXPECT_TRUE(ContainsAbstraction<TrackedFirst>(container));
    TrackedFirst::sink = nullptr;
}

TEST(ServiceContainer, OptionsChangeModeChecksAndDefaultInjection) {
    ServiceContainerOptions unsupported(static_cast<ServiceContainerMode>(3), false, false);
    EXPECT_EQ(MessageOf<NotSupportedException>([&] { ServiceContainer container(&unsupported); }), "Mode");

    ServiceContainerOptions defaults(ServiceContainerMode::RuntimeMultiThread, false, true);
    ServiceContainer container(&defaults);
    CreateService<ServiceA>(container).BindTo<ServiceA>().AsSingleton();
    CreateService<Greedy>(container).BindTo<Greedy>().AsSingleton();
    auto greedy = GetService<Greedy>(container);
    EXPECT_TRUE(greedy->a);
    EXPECT_FALSE(greedy->b) << "the greediest constructor, with null for the missing service";
}

TEST(ServiceContainer, ConcurrentFirstRequestsBuildOneSingleton) {
    ServiceContainer container;
    Counted::created = 0;
    CreateService<Counted>(container).BindTo<Counted>().AsSingleton();
    std::vector<std::shared_ptr<Counted>> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = GetService<Counted>(container); });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Counted::created, 1);
    for (const auto& service : seen) EXPECT_EQ(service, seen[0]);
}

TEST(ServiceContainer, EntityCollectionIndexing) {
    auto entityOf = [](ServiceContainer& c) {
        return c.Engine().GetCollection(ServiceType::Of<IServiceProvider>());
    };
    ServiceContainer container;
    ServiceEntityCollection single = entityOf(container);
    EXPECT_EQ(single.Count(), 1u);
    EXPECT_EQ(single[0], single.Last());
    EXPECT_THROW(single[1], std::out_of_range);
    EXPECT_TRUE(ServiceEntityCollection{}.IsEmpty());
}

}  // namespace
}  // namespace wf::app
