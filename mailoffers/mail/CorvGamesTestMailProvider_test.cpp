/*
 * Runs the provider inside the real mail service and checks which batch each step asks for and
 * what status its letters get. One letter is identical in every batch and one comes without an id,
 * which shows both sides of the merge by id and hash.
 */
#include "mailoffers/mail/CorvGamesTestMailProvider.h"

#include <gtest/gtest.h>

#include <regex>

#include "mailoffers/mail/MailTestSupport.h"

namespace wf::mailoffers {
namespace {

using wf::testing::Finish;

// Batch n holds "fixed" (the same every time) and, from batch 1 on, a letter without id.
class Batches final : public CorvGamesTestMailProvider {
public:
    using CorvGamesTestMailProvider::CorvGamesTestMailProvider;
    using CorvGamesTestMailProvider::GenerateId;
    // The batch numbers in the order they were requested, the run's included.
    std::vector<int> asked;

protected:
    std::vector<CorvGamesLetterModelPtr> GetLetterModels(int number) override {
        asked.push_back(number);
        std::vector<CorvGamesLetterModelPtr> models{
            CreateLetterModel("fixed", std::nullopt, "Same", std::nullopt, std::nullopt, std::nullopt, false,
                              false, std::nullopt)};
        if (number > 0)
            models.push_back(CreateLetterModel("", std::nullopt, "No id", std::nullopt, std::nullopt,
                                               std::nullopt, false, false, std::nullopt));
        return models;
    }
};

class CorvGamesTestMailProviderTest : public testing::MailTest {};

TEST_F(CorvGamesTestMailProviderTest, BatchesFollowTheSyncsAndTheServiceKeepsTheReadState) {
    CorvGamesMailProviderConfig config;
    // Only the test's own syncs may draw batches; an automatic one would shift the numbers checked
    // at the end.
    config.AutoSync = false;
    auto provider = std::make_shared<Batches>(config);
    Start({provider});
    auto& service = MailService::Instance();
    ASSERT_EQ(service.Letters()->Count(), 1u) << "batch 0 at run";
    service.ReadLetter("fixed");
    EXPECT_TRUE(provider->Models()[0]->IsRead) << "the flag goes on the current batch's model";

    auto first = service.SyncLettersAsync({});
    ASSERT_TRUE(Finish(first));
    const auto& added = static_cast<const SyncLettersResult&>(*first.Result());
    // The hash is generated from equal content both times, so it matches although the first model
    // was since marked read.
    EXPECT_EQ(added.StatusOf("fixed"), LetterSyncStatus::Unchanged) << "the same model again";
    EXPECT_TRUE(service.Letters()->FindLetter("fixed")->IsRead()) << "the service keeps the read id";
    ASSERT_EQ(added.Items().size(), 2u);
    // Items follow the order of the models, so index 1 is the letter that came without an id.
    const std::string firstNew = added.Items()[1].Letter->Id();
    EXPECT_TRUE(std::regex_match(firstNew,
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));

    auto second = service.SyncLettersAsync({});
    ASSERT_TRUE(Finish(second));
    const auto& next = static_cast<const SyncLettersResult&>(*second.Result());
    // Batch 2 gives its model another generated id, so the id from batch 1 finds no partner and is
    // left over.
    EXPECT_EQ(next.StatusOf(firstNew), LetterSyncStatus::Removed)
        << "a model without id is a new letter each time";

    service.ResetLocalState();
    auto third = service.SyncLettersAsync({});
    ASSERT_TRUE(Finish(third));
    EXPECT_EQ(provider->asked, (std::vector<int>{0, 1, 2, 0})) << "after a reset batch 0 comes again";
}

}  // namespace
}  // namespace wf::mailoffers
