/*
 * Drives the cache through the engine's own logging calls and reads it back with TryDequeue and
 * Count, then checks the log page's texts against a table. Each cache test owns its cache through
 * a local shared_ptr, while the current cache sits in a static slot shared by the whole process,
 * which the fixture empties before and after every test. Capture depends on IncReference and
 * DecReference, so the tests place their messages before, between and after those calls.
 */
#include "devconsole/shell/log/LogRecordsCache.h"

#include <gtest/gtest.h>

#include <thread>

#include "devconsole/shell/log/LogUtils.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::devconsole {
namespace {

class LogRecordsCacheTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A current cache left in the slot by other code would make TrySetAsCurrent return false
        // in a test that expects to be first.
        LogRecordsCache::ResetForTests();
    }
    void TearDown() override {
        LogRecordsCache::ResetForTests();
        EngineTest::TearDown();
    }
    LogCapture _quiet;  // keeps the messages of these tests off the console
};

TEST_F(LogRecordsCacheTest, CapturesOnlyWhileReferencedInArrivalOrder) {
    auto cache = LogRecordsCache::Create();
    Debug::Log("before");
    EXPECT_EQ(cache->Count(), 0u) << "nothing is captured without a reference";

    // record.Time is compared with a later Now() below, which only matches if the clock reads the
    // same at both moments.
    DeviceClock::SetFixedStart(DeviceClock::UnixEpochTicks);
    cache->IncReference();
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");

    LogRecord record;
    ASSERT_TRUE(cache->TryDequeue(record));
    EXPECT_EQ(record.LogType, LogType::Log);
    EXPECT_EQ(record.Message, "plain");
    EXPECT_EQ(record.Time, DeviceClock::Now());
    EXPECT_EQ(record.Time.Kind(), DateTimeKind::Local);
    ASSERT_TRUE(cache->TryDequeue(record));
    EXPECT_EQ(record.LogType, LogType::Warning);
    EXPECT_EQ(record.Message, "careful");
    ASSERT_TRUE(cache->TryDequeue(record));
    EXPECT_EQ(record.LogType, LogType::Error);
    EXPECT_FALSE(cache->TryDequeue(record));

    cache->DecReference();
    Debug::Log("after");
    EXPECT_EQ(cache->Count(), 0u);
}

// An empty queue is seen without the lock: records arriving after it ran dry or was cleared, from
// another thread too, are still taken.
TEST_F(LogRecordsCacheTest, RecordsAfterTheQueueRanDryAreTaken) {
    auto cache = LogRecordsCache::Create();
    cache->IncReference();
    LogRecord record;
    EXPECT_FALSE(cache->TryDequeue(record));
    // The join ends the worker's write before the next dequeue, so the count read without the lock
    // must already be 1.
    std::thread([] { Debug::Log("from a worker"); }).join();
    ASSERT_TRUE(cache->TryDequeue(record));
    EXPECT_EQ(record.Message, "from a worker");
    EXPECT_FALSE(cache->TryDequeue(record));

    Debug::Log("cleared");
    // Clear has to zero the count together with the queue, and the next message must raise it to 1
    // again, or TryDequeue would turn back early.
    cache->Clear();
    EXPECT_FALSE(cache->TryDequeue(record));
    Debug::Log("after the clear");
    ASSERT_TRUE(cache->TryDequeue(record));
    EXPECT_EQ(record.Message, "after the clear");
    cache->DecReference();
}

TEST_F(LogRecordsCacheTest, TheLastReleaseStopsCaptureDropsRecordsAndClearsCurrent) {
    auto cache = LogRecordsCache::Create();
    ASSERT_TRUE(cache->TrySetAsCurrent());
    // The second cache lives only for this statement; its refused attempt must leave the first one
    // in the slot.
    EXPECT_FALSE(LogRecordsCache::Create()->TrySetAsCurrent()) << "there is a current cache already";
    EXPECT_EQ(LogRecordsCache::Current(), cache);

    cache->IncReference();
    // Only the step from 0 to 1 adds a sink. A second sink would store the message twice, and the
    // count below would be 2.
    cache->IncReference();
    Debug::Log("kept");
    cache->DecReference();
    EXPECT_EQ(cache->Count(), 1u) << "one reference is still held";
    EXPECT_EQ(LogRecordsCache::Current(), cache);

    // The release empties the slot, but the local pointer still owns the cache, so the calls after
    // it remain valid.
    cache->DecReference();
    EXPECT_EQ(cache->Count(), 0u);
    EXPECT_EQ(LogRecordsCache::Current(), nullptr);

    cache->DecReference();  // below one: nothing
    EXPECT_EQ(cache->ReferenceCount(), 0);
    cache->IncReference();
    Debug::Log("again");
    EXPECT_EQ(cache->Count(), 1u) << "a new first reference subscribes again";
    cache->DecReference();
}

TEST_F(LogRecordsCacheTest, ACacheDestroyedWhileCapturingLeavesTheLogWorking) {
    {
        auto cache = LogRecordsCache::Create();
        // There is no matching DecReference: the destructor has to remove the sink, whose callback
        // holds a plain pointer to the cache.
        cache->IncReference();
    }
    Debug::Log("after the cache went");  // would reach a dead sink if the cache had not unsubscribed
    EXPECT_TRUE(_quiet.Contains("after the cache went"));
}

TEST(LogUtilsTest, ColourTagsAndTypeNames) {
    struct Case {
        LogType type;
        const char* tag;
        const char* name;
    };
    // LogType(7) stands for a value outside the named ones: no colour tag, and its number as the
    // name.
    const Case cases[] = {
        {LogType::Error, "<color=red>", "Error"},         {LogType::Assert, "<color=red>", "Assert"},
        {LogType::Warning, "<color=yellow>", "Warning"},  {LogType::Log, "", "Info"},
        {LogType::Exception, "<color=red>", "Exception"}, {LogType(7), "", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogUtils::GetRichTextColorTag(c.type), c.tag);
        EXPECT_EQ(LogUtils::GetRecordTypeName(c.type), c.name);
    }
}

}  // namespace
}  // namespace wf::devconsole
