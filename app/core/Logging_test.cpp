/*
 * Checks the logging functions through fake loggers and a captured engine console. One fake stores
 * each call it gets and another throws on each call, so a test can compare the exact level and
 * text that came through a wrapper or an extension function. The console logger is checked against
 * the console records instead. The last test throws and catches real exceptions, because the level
 * has to survive the throw and be found through a plain std::exception reference.
 */
#include "app/core/Logging.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/system/Log.h"

namespace wf::app {
namespace {

// One recorded call. Equality covers both level and text, so a whole log can be compared with a
// list in one expectation.
struct Entry {
    LogLevel level;
    std::string message;
    bool operator==(const Entry&) const = default;
};

// Keeps calls in arrival order and applies no threshold, so whatever a wrapper or extension
// function passes on shows up here.
class RecordingLogger : public ILogger {
public:
    void Log(LogLevel level, const std::string& message) override { entries.push_back({level, message}); }
    std::vector<Entry> entries;
};

// Stands for a broken logger: it throws on every level, so a wrapper that lets a failure through
// makes the test fail.
class ThrowingLogger : public ILogger {
public:
    void Log(LogLevel, const std::string&) override { throw std::runtime_error("logger down"); }
};

// The tag is a second base class, unrelated to std::exception. Code holding only a std::exception
// reference does not see it directly, and these tests require it to be found all the same.
class NotConnectedException : public std::runtime_error, public LogLevelTagged {
public:
    using std::runtime_error::runtime_error;
};

TEST(ConsoleLoggerTest, WritesLevelsUpToItsThresholdInTheirConsoleForms) {
    struct Case {
        LogLevel threshold;
        LogLevel level;
        // When this is false, the type and text of the row are fillers that are not compared.
        bool written;
        LogType type;
        std::string text;
    };
    // With threshold Warning (2), Information (3) is above it and dropped. With threshold Debug
    // (4), every level passes.
    const Case cases[] = {
        {LogLevel::Error, LogLevel::Exception, true, LogType::Error, "[EXCEPTION] x"},
        {LogLevel::Error, LogLevel::Error, true, LogType::Error, "x"},
        {LogLevel::Error, LogLevel::Warning, false, LogType::Log, ""},
        {LogLevel::Error, LogLevel::Information, false, LogType::Log, ""},
        {LogLevel::Error, LogLevel::Debug, false, LogType::Log, ""},
        {LogLevel::Debug, LogLevel::Exception, true, LogType::Error, "[EXCEPTION] x"},
        {LogLevel::Debug, LogLevel::Warning, true, LogType::Warning, "x"},
        {LogLevel::Debug, LogLevel::Information, true, LogType::Log, "x"},
        {LogLevel::Debug, LogLevel::Debug, true, LogType::Log, "[Debug] x"},
        {LogLevel::Warning, LogLevel::Information, false, LogType::Log, ""},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the records of earlier rows out of the count below.
        LogCapture capture;
        ConsoleLogger logger(c.threshold);
        logger.Log(c.level, "x");
        auto records = capture.Records();
        // Names the row in failure messages, since all rows share the same expectations.
        SCOPED_TRACE(LogLevelName(c.threshold) + " / " + LogLevelName(c.level));
        if (!c.written) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        // Has to stop the test on failure, because the next lines index the first record.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].type, c.type);
        EXPECT_EQ(records[0].message, c.text);
    }
    EXPECT_EQ(ConsoleLogger().Threshold(), LogLevel::Error);
}

TEST(LoggerUtilsTest, WrapsNoneOneOrSeveralLoggers) {
    EXPECT_EQ(LoggerUtils::GetLoggerWrapper({}, false), nullptr);
    auto stub = LoggerUtils::GetLoggerWrapper({}, true);
    // A null pointer stays null through dynamic_cast, so this check covers both a missing wrapper
    // and one of the wrong type.
    ASSERT_NE(dynamic_cast<StubWrapper*>(stub.get()), nullptr);
    stub->Log(LogLevel::Error, "nothing happens");

    auto one = std::make_shared<RecordingLogger>();
    auto single = LoggerUtils::GetLoggerWrapper({one}, false);
    ASSERT_NE(dynamic_cast<LoggerWrapper*>(single.get()), nullptr);
    single->Log(LogLevel::Warning, "w");
    EXPECT_EQ(one->entries, (std::vector<Entry>{{LogLevel::Warning, "w"}}));

    auto two = std::make_shared<RecordingLogger>();
    auto multiple = LoggerUtils::GetLoggerWrapper({one, two}, false);
    ASSERT_NE(dynamic_cast<MultipleLoggersWrapper*>(multiple.get()), nullptr);
    multiple->Log(LogLevel::Debug, "d");
    // The first logger still holds the "w" entry from the single wrapper, so only its last entry
    // is compared. The second logger is new and must hold exactly one.
    EXPECT_EQ(one->entries.back(), (Entry{LogLevel::Debug, "d"}));
    EXPECT_EQ(two->entries, (std::vector<Entry>{{LogLevel::Debug, "d"}}));
}

TEST(LoggerUtilsTest, WrappersSwallowFailuresOfTheirLoggers) {
    auto after = std::make_shared<RecordingLogger>();
    // The throwing logger comes first on purpose: if its exception ended the loop, the recorder
    // behind it would stay empty.
    auto multiple = LoggerUtils::GetLoggerWrapper({std::make_shared<ThrowingLogger>(), after}, false);
    EXPECT_NO_THROW(multiple->Log(LogLevel::Error, "e"));
    EXPECT_EQ(after->entries, (std::vector<Entry>{{LogLevel::Error, "e"}}));

    auto single = LoggerUtils::GetLoggerWrapper({std::make_shared<ThrowingLogger>()}, false);
    EXPECT_NO_THROW(single->Log(LogLevel::Error, "e"));
}

TEST(LoggerUtilsTest, MultipleWrapperKeepsItsOwnCopyOfTheList) {
    auto first = std::make_shared<RecordingLogger>();
    std::vector<std::shared_ptr<ILogger>> loggers{first, std::make_shared<RecordingLogger>()};
    auto multiple = LoggerUtils::GetLoggerWrapper(loggers, false);
    auto late = std::make_shared<RecordingLogger>();
    // Added after the wrapper was built, so it must get nothing, while the first logger still gets
    // its one entry.
    loggers.push_back(late);
    multiple->Log(LogLevel::Information, "i");
    EXPECT_EQ(first->entries.size(), 1u);
    EXPECT_TRUE(late->entries.empty());
}

TEST(LoggerExtensionsTest, PassLevelsAndTextsToTheLogger) {
    RecordingLogger logger;
    std::runtime_error error("boom");
    // The expected type name carries no namespace: "runtime_error", not "std::runtime_error".
    const std::string errorText = "runtime_error: boom";
    EXPECT_EQ(ExceptionText(error), errorText);

    LogError(logger, "m");
    LogError(logger, error);
    LogError(logger, "m", error);
    LogWarning(logger, "w");
    LogWarning(logger, "w", error);
    LogInfo(logger, "i");
    LogDebug(logger, "d");
    LogException(logger, error);
    LogException(logger, "m", error);
    // The exception has no tag, so the default passed here decides the level.
    LogException(logger, "m", error, LogLevel::Information);
    LogError(logger, "p", std::make_exception_ptr(error));

    // One entry for each of the eleven calls above, in call order. A message and an exception are
    // joined by a single newline.
    std::vector<Entry> expected{
        {LogLevel::Error, "m"},
        {LogLevel::Error, errorText},
        {LogLevel::Error, "m\n" + errorText},
        {LogLevel::Warning, "w"},
        {LogLevel::Warning, "w\n" + errorText},
        {LogLevel::Information, "i"},
        {LogLevel::Debug, "d"},
        {LogLevel::Exception, errorText},
        {LogLevel::Exception, "m\n" + errorText},
        {LogLevel::Information, "m\n" + errorText},
        {LogLevel::Error, "p\n" + errorText},
    };
    EXPECT_EQ(logger.entries, expected);
}

TEST(LoggerExtensionsTest, ExceptionTaggedWithALevelIsLoggedAtThatLevel) {
    RecordingLogger logger;
    try {
        // SetLogLevel returns the type it was given, so the thrown object is a full
        // NotConnectedException with its tag. A return type of plain std::exception would slice
        // the tag off.
        throw SetLogLevel(NotConnectedException("offline"), LogLevel::Warning);
    } catch (const std::exception& e) {
        EXPECT_EQ(GetLogLevel(e), LogLevel::Warning);
        LogException(logger, "m", e);
        // Uses the exception_ptr overload. It must be called inside the handler, since
        // std::current_exception is null once no exception is being handled.
        LogException(logger, std::current_exception());
    }
    // The tag wins over the caller's default; an untagged exception of a taggable type takes the default.
    NotConnectedException untagged("later");
    EXPECT_EQ(GetLogLevel(untagged, LogLevel::Error), LogLevel::Error);
    NotConnectedException retagged("twice");
    // Given an lvalue, SetLogLevel returns a reference to that same object, so both calls write to
    // one tag. The inner call stores Debug, then the outer one replaces it with Information.
    SetLogLevel(SetLogLevel(retagged, LogLevel::Debug), LogLevel::Information);
    EXPECT_EQ(GetLogLevel(retagged), LogLevel::Information);
    // An empty pointer and a thrown int have no tag to read, so both give the default: Exception
    // when none is passed, Debug in the second case.
    EXPECT_EQ(GetLogLevel(std::exception_ptr{}), LogLevel::Exception);
    EXPECT_EQ(GetLogLevel(std::make_exception_ptr(42), LogLevel::Debug), LogLevel::Debug);

    ASSERT_EQ(logger.entries.size(), 2u);
    EXPECT_EQ(logger.entries[0], (Entry{LogLevel::Warning, "m\nNotConnectedException: offline"}));
    EXPECT_EQ(logger.entries[1].level, LogLevel::Warning);

    LeveledException leveled("refused");
    SetLogLevel(leveled, LogLevel::Warning);
    RecordingLogger second;
    // The tag says Warning and the caller's default says Error; the tag must win.
    LogException(second, leveled, LogLevel::Error);
    EXPECT_EQ(second.entries[0].level, LogLevel::Warning);
}

}  // namespace
}  // namespace wf::app
