/*
 * Checks the remote overlay from the parse rules up to a running host. Tables of JSON texts are
 * first applied to a fresh Config, whose member defaults play the local values, and the log is
 * captured to tell a clean overlay from a stopped one. The merge converters are then read both
 * directly, where their exceptions reach the caller, and through the overlay, where they end in
 * the log. Registration is checked with a builder that only records actions, and timing with a
 * real AppHost, whose process-wide state the fixture resets around each test.
 */
#include "app/core/RemoteConfigUtils.h"

#include <gtest/gtest.h>

#include <map>

#include "app/core/NimboGameSettingsJson.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::app {
namespace {

// Read both by name and by number: "High" and 1 give the same value, while a name outside the
// list, such as "Middle", is a failure.
enum class Tier : std::int32_t { Low = 0, High = 1 };
WF_ENUM_NAMES(Tier, Low, High)

struct Point {
    int x = 1;
    int y = 2;
    WF_SERIALIZABLE(Point, WF_FIELD(x), WF_FIELD(y))
};

// The defaults differ from the designer element in Config, so a test can tell a newly made element
// (count 7) from a reused one (count 40). The keys carry an underscore that the members lack.
struct Entry {
    std::string id = "fresh";
    int count = 7;
    WF_SERIALIZABLE(Entry, WF_MEMBER("_id", id), WF_MEMBER("_count", count))
};

// The defaults are the local values that both tables below expect wherever a key is not applied,
// so changing one means changing those expectations too.
struct Config {
    int _lives = 3;
    std::string _title = "local";
    Tier _tier = Tier::Low;
    Point _point;
    std::vector<int> _levels{1, 2, 3};
    std::vector<Entry> _entries{Entry{"designer", 40}};
    std::map<std::string, int> _weights{{"a", 1}, {"b", 2}};
    // Named like a key on purpose: the text can address it, but without a description entry the
    // value must stay 11.
    int _notAKey = 11;  // kept out of the description, as a run-time member

    WF_SERIALIZABLE(Config, WF_FIELD(_lives), WF_FIELD(_title), WF_FIELD(_tier), WF_FIELD(_point),
                    WF_FIELD(_levels), WF_FIELD(_entries), WF_FIELD(_weights))
};

// Returns the headline lines only; the failure itself is logged under LogType::Exception and has
// to be asked for separately.
std::vector<std::string> Errors(const LogCapture& capture) {
    return capture.Messages(LogType::Error);
}

// Covers texts that must be applied without complaint. Each case names a text and a check of the
// object it leaves behind.
TEST(RemoteConfigOverlay, RulesByCase) {
    struct Case {
        const char* text;
        std::function<void(const Config&)> check;
    };
    const Case cases[] = {
        {R"({"_lives": 9})", [](const Config& c) { EXPECT_EQ(c._lives, 9); }},
        {R"({"_title": "remote", "_tier": "High"})",
         [](const Config& c) {
             EXPECT_EQ(c._title, "remote");
             EXPECT_EQ(c._tier, Tier::High);
         }},
        {R"({"_tier": 1})", [](const Config& c) { EXPECT_EQ(c._tier, Tier::High); }},
        // Records merge: keys the text does not name keep their local values.
        {R"({"_point": {"y": 5}})",
         [](const Config& c) {
             EXPECT_EQ(c._point.x, 1);
             EXPECT_EQ(c._point.y, 5);
         }},
        {R"({"_point": {}})",
         [](const Config& c) {
             EXPECT_EQ(c._point.x, 1);
             EXPECT_EQ(c._point.y, 2);
         }},
        // Collections are replaced, never joined or appended.
        {R"({"_levels": [9]})", [](const Config& c) { EXPECT_EQ(c._levels, std::vector<int>{9}); }},
        {R"({"_levels": []})", [](const Config& c) { EXPECT_TRUE(c._levels.empty()); }},
        {R"({"_weights": {"c": 4}})",
         [](const Config& c) {
             // The local keys "a" and "b" are gone, so the map was not merged key by key.
             EXPECT_EQ(c._weights, (std::map<std::string, int>{{"c", 4}}));
         }},
        // A replaced element starts from its own defaults, not from the designer element.
        {R"({"_entries": [{"_id": "remote"}, {}]})",
         [](const Config& c) {
             // The local list holds one element and the text two, so the length follows the text.
             // The first element names only "_id", and its count comes out as 7, the Entry
             // default, instead of the designer's 40.
             ASSERT_EQ(c._entries.size(), 2u);
             EXPECT_EQ(c._entries[0].id, "remote");
             EXPECT_EQ(c._entries[0].count, 7);
             EXPECT_EQ(c._entries[1].id, "fresh");
         }},
        // Unknown keys, keys without their underscore and members that are not keys are skipped.
        {R"({"unknown": {"deep": [1, {"x": 2}]}, "lives": 1, "_notAKey": 99, "_lives": 4})",
         [](const Config& c) {
             // The value 4 comes from the last key. Skipping "unknown" must pass over its whole
             // nested value and carry on, and "lives" must not match, or the keys after them would
             // be lost or misread.
             EXPECT_EQ(c._lives, 4);
             EXPECT_EQ(c._notAKey, 11);
         }},
        // Keys match ignoring case after an exact match fails.
        {R"({"_LIVES": 6})", [](const Config& c) { EXPECT_EQ(c._lives, 6); }},
        // Null: a record keeps its object, a list empties, a string clears.
        {R"({"_point": null, "_levels": null, "_title": null})",
         [](const Config& c) {
             EXPECT_EQ(c._point.y, 2);
             EXPECT_TRUE(c._levels.empty());
             EXPECT_EQ(c._title, "");
         }},
        {"", [](const Config& c) { EXPECT_EQ(c._lives, 3); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // A new object and a new capture for each case keep one text's changes and log lines out
        // of the next.
        Config config;
        LogCapture capture;
        RemoteConfigUtils::ApplyRemoteConfig(config, test.text);
        test.check(config);
        // No record of any type is allowed: skipped keys, nulls and the empty text are not
        // failures, so they must not be logged.
        EXPECT_TRUE(capture.Records().empty());
    }
}

// Each case gives the expected state after the stop, so it shows both what was kept and what was
// never reached. In the first one _lives becomes 8, "five" is refused and y stays 2, and _levels,
// which comes later in the text, keeps 1, 2, 3. In the cut-off text y does become 6, but the
// unclosed _levels array leaves the local list alone.
TEST(RemoteConfigOverlay, TheFirstFailureStopsTheOverlayKeepsWhatCameBeforeAndIsLogged) {
    struct Case {
        const char* text;
        int lives;
        int pointY;
        std::vector<int> levels;
        // A part of the logged failure, enough to show that the stop had the expected cause; it is
        // searched for, not compared whole.
        const char* detail;
    };
    const Case cases[] = {
        // A value of the wrong type: the keys before it stay, the rest is not applied.
        {R"({"_lives": 8, "_point": {"y": "five"}, "_levels": [4]})",
         8,
         2,
         {1, 2, 3},
         "Error reading key '_point.y': expected integer"},
        // A syntax error part-way: applied while parsing, so the keys before it stay.
        {R"({"_lives": 8, "_point": {"y": 6}, "_levels": [4, )", 8, 6, {1, 2, 3}, "parse_error"},
        // Null on a number has no "none".
        {R"({"_lives": null, "_point": {"y": 6}})", 3, 2, {1, 2, 3}, "expected integer, got null"},
        {R"(["_lives", 8])", 3, 2, {1, 2, 3}, "expected object, got array"},
        {R"({"_tier": "Middle", "_lives": 8})", 3, 2, {1, 2, 3}, "unknown Tier value 'Middle'"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        Config config;
        LogCapture capture;
        RemoteConfigUtils::ApplyRemoteConfig(config, test.text);
        EXPECT_EQ(config._lives, test.lives);
        EXPECT_EQ(config._point.y, test.pointY);
        EXPECT_EQ(config._levels, test.levels);
        // Exactly one headline: the throw that leaves the parser must not be logged a second time
        // by the outer handlers.
        EXPECT_EQ(Errors(capture), std::vector<std::string>{RemoteConfigUtils::FailedToApplyMessage});
        std::vector<std::string> exceptions = capture.Messages(LogType::Exception);
        // An ASSERT, because the next line reads element 0.
        ASSERT_EQ(exceptions.size(), 1u);
        EXPECT_NE(exceptions[0].find(test.detail), std::string::npos) << exceptions[0];
        // The error line comes first, then the failure.
        ASSERT_EQ(capture.Records().size(), 2u);
        EXPECT_EQ(capture.Records()[0].type, LogType::Error);
    }
}

// Calls the overlay through the base type, the way code that does not know the game's settings
// type would.
TEST(RemoteConfigOverlay, SettingsObjectsAreOverlaidThroughTheirGameMembers) {
    struct Settings : NimboGameSettings<Settings> {
        Point _point;
        WF_SERIALIZABLE(Settings, WF_FIELD(_point))
    };
    Settings settings;
    // A reference to the base selects the overload for settings objects, which goes through
    // ApplyJsonOverlay; the template overload excludes this type by its constraint.
    NimboGameSettings<>& base = settings;
    LogCapture capture;
    // Only the members the game type describes are keys, so "_isDevelopmentBuild" is passed over
    // and the flag stays false.
    RemoteConfigUtils::ApplyRemoteConfig(base, R"({"_isDevelopmentBuild": true, "_point": {"x": 4}})");
    EXPECT_EQ(settings._point.x, 4);
    EXPECT_FALSE(settings.IsDevelopmentBuild());

    // The same key appears twice and is applied twice, in text order. The first sets x to 5, the
    // second fails on y, and the 5 stays.
    RemoteConfigUtils::ApplyRemoteConfig(base, R"({"_point": {"x": 5}, "_point": {"y": [1]}})");
    EXPECT_EQ(settings._point.x, 5);
    // The capture spans both overlays, so a single headline also proves that the first one logged
    // nothing.
    EXPECT_EQ(Errors(capture), std::vector<std::string>{RemoteConfigUtils::FailedToApplyMessage});
}

// ---- merge converters ----

struct Joined {
    // Each point has its own number in both fields, so a remote element merged into the wrong
    // neighbour would show in the values.
    std::vector<Point> _points{Point{1, 1}, Point{2, 2}, Point{3, 3}};
    Point _point;
    // A map with string keys has no element at a numeric index, which makes it the unsupported
    // case for a JSON array.
    std::map<std::string, int> _weights{{"a", 1}};
    WF_SERIALIZABLE(Joined, WF_FIELD(_points, ser::Converter<JoinMergeJsonConverter>()),
                    WF_FIELD(_point, ser::Converter<JoinMergeJsonConverter>()),
                    WF_FIELD(_weights, ser::Converter<JoinMergeJsonConverter>()))
};

TEST(RemoteConfigMerge, JoinMergesArraysElementByElementAndRefusesOtherLengths) {
    Joined joined;
    // Elements pair up by index and only named keys change: (1, 1) becomes (1, 10), the empty
    // object leaves (2, 2), and (3, 3) becomes (30, 3).
    ser::FromJsonText(R"({"_points": [{"y": 10}, {}, {"x": 30}], "_point": {"y": 9}})", joined);
    ASSERT_EQ(joined._points.size(), 3u);
    EXPECT_EQ(joined._points[0].x, 1);
    EXPECT_EQ(joined._points[0].y, 10);
    EXPECT_EQ(joined._points[1].x, 2);
    EXPECT_EQ(joined._points[2].x, 30);
    EXPECT_EQ(joined._points[2].y, 3);
    EXPECT_EQ(joined._point.x, 1);
    EXPECT_EQ(joined._point.y, 9);

    LogCapture capture;
    RemoteConfigUtils::ApplyRemoteConfig(joined, R"({"_points": [{"y": 1}, {"y": 2}]})");
    // The lengths, two against three, are compared before any element is merged, so y is still 10
    // from the first read and not 1.
    EXPECT_EQ(joined._points[0].y, 10);
    std::vector<std::string> exceptions = capture.Messages(LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find(
                  "Number of items in remote array '_points' is not equal to capacity of local array."),
              std::string::npos)
        << exceptions[0];

    // Read without the overlay's guard, so the exception reaches the caller. MergeArray refuses
    // the map before looking at the array's elements.
    EXPECT_THROW(ser::FromJsonText(R"({"_weights": [1]})", joined), NotSupportedException);
    // The converters only read, so writing an object that has such a member throws.
    EXPECT_THROW(ser::ToJsonText(joined), NotImplementedException);
}

// The result depends on both values, which neither Join nor Replace could give for a number.
struct KeepLarger : CustomMergeStrategy<int> {
    int Merge(const int& local, const int& remote) override { return std::max(local, remote); }
};

TEST(RemoteConfigMerge, CustomStrategyMergesTheLocalAndTheRemoteValue) {
    struct Counter {
        int _best = 5;
        WF_SERIALIZABLE(Counter, WF_FIELD(_best, ser::Converter<CustomMergeJsonConverter<KeepLarger>>()))
    };
    Counter counter;
    // The remote 3 is read into a separate value and merged with the local 5, so 5 stays; the 8
    // below then wins over it.
    ser::FromJsonText(R"({"_best": 3})", counter);
    EXPECT_EQ(counter._best, 5);
    ser::FromJsonText(R"({"_best": 8})", counter);
    EXPECT_EQ(counter._best, 8);
    // Point is a described record and so joins; a string has no description and is replaced.
    EXPECT_EQ(RemoteConfigUtils::GetDefaultMergeStrategy<Point>(), MergeStrategy::Join);
    EXPECT_EQ(RemoteConfigUtils::GetDefaultMergeStrategy<std::string>(), MergeStrategy::Replace);
}

// ---- builder extensions ----

class RecordingBuilder : public IAppHostBuilder {
public:
    // The overrides return the builder itself, as the extensions pass that reference on to their
    // caller. Configure and run actions are stored, and the other arguments are dropped.
    IAppHostBuilder& SetApplicationSplash(std::shared_ptr<IAppSplash>) override { return *this; }
    IAppHostBuilder& SetBootstrapLogger(std::shared_ptr<IBootstrapLogger>) override { return *this; }
    IAppHostBuilder& AddConfigureAction(std::shared_ptr<IAppHostAction> action) override {
        configureActions.push_back(std::move(action));
        return *this;
    }
    IAppHostBuilder& AddRunAction(std::shared_ptr<IAppHostAction> action) override {
        runActions.push_back(std::move(action));
        return *this;
    }
    IAppHostBuilder& AddModule(std::shared_ptr<IAppHostModule>) override { return *this; }
    // There is no host behind this builder, so recorded actions can be inspected but are not run
    // by it.
    std::shared_ptr<IAppHost> Build() override { return nullptr; }

    std::vector<std::shared_ptr<IAppHostAction>> configureActions;
    std::vector<std::shared_ptr<IAppHostAction>> runActions;
};

struct ConfigSettings : NimboGameSettings<ConfigSettings> {
    int _lives = 3;
    WF_SERIALIZABLE(ConfigSettings, WF_FIELD(_lives))
};

// Registration only: the recorded actions are never run, so neither target is changed here.
TEST(RemoteConfigExtensionsTest, RegistersOneConfigureActionOnCommonServicesAndRefusesMissingArguments) {
    RecordingBuilder builder;
    ConfigSettings settings;
    Config config;

    // An empty text still returns the builder, so a chain of calls goes on, but it must not leave
    // an action behind.
    EXPECT_EQ(&RemoteConfigExtensions::ApplyRemoteConfig(builder, &settings, std::string()), &builder);
    EXPECT_EQ(&RemoteConfigExtensions::ApplyRemoteConfig(builder, &config, std::string()), &builder);
    EXPECT_TRUE(builder.configureActions.empty());

    RemoteConfigExtensions::ApplyRemoteConfig(builder, &settings, std::string(R"({"_lives": 5})"));
    // The lambda fits only the overload taking a function, while the line above uses the one
    // taking a text.
    RemoteConfigExtensions::ApplyRemoteConfig(builder, &config,
                                              [] { return std::string(R"({"_lives": 6})"); });
    ASSERT_EQ(builder.configureActions.size(), 2u);
    EXPECT_TRUE(builder.runActions.empty());
    for (const auto& action : builder.configureActions) {
        EXPECT_EQ(action->Layer(), AppHostLayer::CommonServices);
        EXPECT_EQ(action->ToString(), RemoteConfigExtensions::kActionDisplayName);
    }

    // The static type of the pointer picks the overload: this one takes the plain function for
    // settings, the Config pointer the template. Each has its own argument checks, so both are
    // tried.
    NimboGameSettings<>* noSettings = nullptr;
    Config* noConfig = nullptr;
    // Expects the call to throw and the exception to name the given argument; a call that returns
    // normally is recorded as a failure.
    auto expectNull = [](auto&& call, const char* name) {
        try {
            call();
            ADD_FAILURE() << "no error for " << name;
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), name);
        }
    };
    expectNull([&] { RemoteConfigExtensions::ApplyRemoteConfig(builder, noSettings, std::string("{}")); },
               "target");
    // With an empty text the target is still tested first, so this throws instead of returning
    // quietly.
    expectNull([&] { RemoteConfigExtensions::ApplyRemoteConfig(builder, noSettings, std::string()); },
               "target");
    // Both arguments are missing, and the target is the one reported.
    expectNull(
        [&] { RemoteConfigExtensions::ApplyRemoteConfig(builder, noConfig, std::function<std::string()>()); },
        "target");
    expectNull(
        [&] {
            RemoteConfigExtensions::ApplyRemoteConfig(builder, &settings, std::function<std::string()>());
        },
        "jsonFunc");
    // Still the two actions from above, so a refused call registers nothing.
    EXPECT_EQ(builder.configureActions.size(), 2u);
}

// The host, the loaded settings and the resource root are reached through static calls and would
// carry over between tests. The base set-up runs before the reset and the base tear-down after it,
// so the resets happen while the engine fixture is in place.
class RemoteConfigHostTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppHost::ResetForTests();
    }
    void TearDown() override {
        AppHost::ResetForTests();
        NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
};

// Proves the order with three values: 3 is the default, 1 the text at registration, 9 the text the
// kit delivers later. Ending at 9 means that the function was called only after the kit's action
// had run.
TEST_F(RemoteConfigHostTest, TheTextIsTakenWhenTheActionRunsAfterTheHigherLayers) {
    ConfigSettings settings;
    std::string kitText = R"({"_lives": 1})";
    int livesSeenByServices = 0;

    auto builder = AppHost::CreateDefault();
    // The capture is by reference, so the function returns whatever kitText holds when it is
    // called.
    RemoteConfigExtensions::ApplyRemoteConfig(*builder, &settings, [&] { return kitText; });
    // The kit module of a higher layer delivers its text before the overlay runs.
    AddRunAction(
        *builder, AppHostLayer::CommonServiceModules, [&](IAppHost&) { kitText = R"({"_lives": 9})"; },
        "Kit.Run");
    // Runs on the overlay's own layer. Seeing 9 shows that the layer's configure action comes
    // before its run actions, so services there already read remote values.
    AddRunAction(
        *builder, AppHostLayer::CommonServices, [&](IAppHost&) { livesSeenByServices = settings._lives; },
        "Service.Run");
    auto run = builder->Build()->RunAsync({});
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(settings._lives, 9);
    EXPECT_EQ(livesSeenByServices, 9);
}

// The text breaks off after "x", so _lives is set to 4 and then the parse fails. The failure ends
// in the log, and the later Application layer must still run.
TEST_F(RemoteConfigHostTest, AFailingOverlayDoesNotStopTheHost) {
    ConfigSettings settings;
    bool applicationRan = false;
    LogCapture capture;
    auto builder = AppHost::CreateDefault();
    RemoteConfigExtensions::ApplyRemoteConfig(*builder, &settings, std::string(R"({"_lives": 4, "x": )"));
    AddRunAction(
        *builder, AppHostLayer::Application, [&](IAppHost&) { applicationRan = true; }, "Application.Run");
    auto run = builder->Build()->RunAsync({});
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(applicationRan);
    EXPECT_EQ(settings._lives, 4);
    EXPECT_EQ(Errors(capture), std::vector<std::string>{RemoteConfigUtils::FailedToApplyMessage});
}

TEST_F(RemoteConfigHostTest, TheGameSettingsFormTargetsTheLoadedSettingsAsset) {
    testing::TempDir dir;
    Resources::SetRoot(dir.Path());
    testing::WriteFile(dir / "GameSettings.json", R"({"_lives": 2})");
    // Drops any settings object loaded earlier, so that Instance() below reads the file just
    // written.
    NimboGameSettings<>::ResetForTests();
    // Must come before ApplyRemoteGameSettings, which looks up the loaded object at registration
    // and registers nothing when there is none.
    ConfigSettings* settings = ConfigSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // The file says 2 and the member default is 3, so this confirms that the asset was really read
    // before the overlay changes it.
    ASSERT_EQ(settings->_lives, 2);

    auto builder = AppHost::CreateDefault();
    RemoteConfigExtensions::ApplyRemoteGameSettings(*builder, [] { return std::string(R"({"_lives": 8})"); });
    RemoteConfigExtensions::ApplyRemoteGameSettings(*builder, std::string());  // nothing to apply
    auto run = builder->Build()->RunAsync({});
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(settings->_lives, 8);
}

}  // namespace
}  // namespace wf::app
