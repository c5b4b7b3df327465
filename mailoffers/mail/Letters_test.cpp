/*
 * Checks how letter models turn into letters: the merge by id and hash against a running mail
 * service, the diff of two letter lists, and the model's expiry, JSON form and typed attachment.
 * The fixture carries its view of letters from one merge to the next, so a merge is compared with
 * the outcome of the one before and the order of the calls matters. The model test needs no
 * service.
 */
#include "mailoffers/mail/Letters.h"

#include <gtest/gtest.h>

#include "mailoffers/mail/LocalMailProvider.h"
#include "mailoffers/mail/MailTestSupport.h"

namespace wf::mailoffers {
namespace {

using testing::MakeLetter;
using testing::ScriptedMailProvider;

LocalLetterModelPtr Model(const std::string& id, const std::string& hash) {
    auto model = std::make_shared<LocalLetterModel>();
    model->Id = id;
    model->Hash = hash;
    return model;
}

// The provider-level merge over a running service (a letter's read state is the service's).
class LetterMergeTest : public testing::MailTest {
protected:
    void SetUp() override {
        MailTest::SetUp();
        Start({std::make_shared<ScriptedMailProvider>()});
    }
    // Runs one merge round: the current letters, keyed by id, are the old side and the models are
    // the new side. The fresh view then becomes the current one even when nothing changed, so the
    // next call starts from it.
    std::shared_ptr<SyncLettersResult> Merge(const std::vector<LocalLetterModelPtr>& models) {
        auto result = std::make_shared<SyncLettersResult>();
        std::map<std::string, LetterPtr> old = MailServiceUtils::CreateLettersDictionary(letters->Items());
        auto fresh = std::make_shared<LettersView>();
        MailServiceUtils::MergeLetters<LocalLetterModel>(
            models, old, *fresh,
            [](const LocalLetterModelPtr& m) -> LetterPtr { return std::make_shared<LocalLetter>(*m); },
            *result, logger.get());
        letters = fresh;
        return result;
    }
    LettersViewPtr letters = std::make_shared<LettersView>();
};

TEST_F(LetterMergeTest, ModelsMergeByIdAndHashKeepingTheFirstArrivalAndTheReadState) {
    auto a = Model("a", "1");
    a->ReceivedAt = DateTime(2026, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    Merge({a, Model("b", "1"), Model("c", "1")});
    // Pointers are kept because the checks below are about object identity, which equal ids and
    // hashes would not prove.
    const LetterPtr oldA = letters->FindLetter("a");
    const LetterPtr oldC = letters->FindLetter("c");
    // The read mark is set in the service alone; no model of "a" in this test sets it, so a true
    // flag later must come from the merge.
    MailService::Instance().SetLetterRead("a");

    auto again = Merge({Model("a", "1"), Model("b", "1"), Model("c", "1")});
    EXPECT_FALSE(again->HasChanges());
    EXPECT_EQ(letters->FindLetter("a"), oldA) << "an unchanged letter keeps its object";

    auto changedA = Model("a", "2");
    changedA->ReceivedAt = DateTime(2026, 4, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    auto readB = Model("b", "2");
    readB->IsRead = true;
    int raised = 0;
    MailService::Instance().LetterRead.Subscribe([&](const LetterPtr&) { ++raised; });
    auto blank = Model(" ", "2");
    // Against the old a, b and c with hash 1, this list changes a and b, adds d and leaves c out,
    // which makes c removed.
    auto result = Merge({changedA, readB, blank, Model("d", "1")});
    EXPECT_EQ(result->StatusOf("a"), LetterSyncStatus::Changed);
    EXPECT_EQ(letters->FindLetter("a")->ReceivedAt(), a->ReceivedAt) << "the first arrival is kept";
    EXPECT_TRUE(changedA->IsRead) << "read never turns back to false";
    EXPECT_TRUE(MailService::Instance().IsLetterRead("b")) << "a provider's read is recorded";
    EXPECT_EQ(raised, 0) << "without an event";
    EXPECT_EQ(result->StatusOf("d"), LetterSyncStatus::Added);
    EXPECT_EQ(result->StatusOf("c"), LetterSyncStatus::Removed);
    EXPECT_EQ(result->StatusOf(" "), std::nullopt) << "a model without id produces nothing";
    EXPECT_TRUE(logger->Has(app::LogLevel::Error, "Letter model has no Id."));
    bool removedIsOld = false;
    for (const LetterSyncItem& item : result->Items())
        if (item.Status == LetterSyncStatus::Removed) removedIsOld = item.Letter == oldC;
    EXPECT_TRUE(removedIsOld);

    // A model that does not validate, for a known id, keeps the old letter.
    struct Refused final : LocalLetterModel {
        // The hash 9 differs from the earlier 1 and would count as a change; the refusal makes the
        // merge fall back on the old letter.
        bool Validate(app::ILogger*) const override { return false; }
    };
    auto refused = std::make_shared<Refused>();
    refused->Id = "d";
    refused->Hash = "9";
    const LetterPtr oldD = letters->FindLetter("d");
    auto kept = Merge({refused});
    EXPECT_EQ(kept->StatusOf("d"), LetterSyncStatus::Unchanged);
    EXPECT_EQ(letters->FindLetter("d"), oldD);
}

TEST_F(LetterMergeTest, TheJoinedDiffAndTheResultRules) {
    const LetterPtr a = MakeLetter("a", "1"), b = MakeLetter("b", "1"), c = MakeLetter("c", "1");
    // The first list is the old one, the second the new: a has the same hash, b goes from 1 to 2,
    // c is missing and d is new, so four items come out.
    auto diff = MailServiceUtils::MergeLetters({a, b, c}, {a, MakeLetter("b", "2"), MakeLetter("d")});
    EXPECT_EQ(diff->StatusOf("a"), LetterSyncStatus::Unchanged);
    EXPECT_EQ(diff->StatusOf("b"), LetterSyncStatus::Changed);
    EXPECT_EQ(diff->StatusOf("c"), LetterSyncStatus::Removed);
    EXPECT_EQ(diff->StatusOf("d"), LetterSyncStatus::Added);

    SyncLettersResult unchanged({a, b}, LetterSyncStatus::Unchanged);
    EXPECT_FALSE(unchanged.HasChanges());
    SyncLettersResult accumulator;
    accumulator.UnionWith(*diff);
    EXPECT_TRUE(accumulator.HasChanges());
    EXPECT_EQ(accumulator.Items().size(), 4u);

    LettersView view;
    view.Add(a);
    EXPECT_THROW(view.Add(MakeLetter("a")), std::invalid_argument);
    EXPECT_FALSE(view.Remove(MakeLetter("a"))) << "another object under the same id";
    // The refused removal left the view as it was, so the very object that was added can still be
    // taken out.
    EXPECT_TRUE(view.Remove(a));
}

TEST(LetterModelTest, ExpiryTheJsonFormAndTheAttachment) {
    LocalLetterModel model;
    model.Id = "u1";
    const DateTime expiry(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    model.ExpiredAt = expiry;
    EXPECT_TRUE(model.IsExpired(expiry)) << "the expiry itself counts";
    EXPECT_FALSE(model.IsExpired(expiry.AddSeconds(-1)));
    LocalLetterModel never;
    never.Id = "n";
    EXPECT_FALSE(never.IsExpired(DateTime::MaxValue()));

    // Unset optional members are left out, while the two false flags are written; the text is
    // compared whole, so member order counts too.
    const std::string text = ser::ToJsonText(model);
    EXPECT_EQ(text, R"({"Id":"u1","ExpiredAt":")" + expiry.ToIsoString() +
                        R"(","IsRead":false,"IsClaimed":false})");
    LocalLetterModel noId;
    EXPECT_ANY_THROW(ser::FromJsonText(R"({"IsRead":true})", noId)) << "\"Id\" is required";
    EXPECT_EQ(MailServiceUtils::GenerateHash(model).size(), 32u);

    struct Reward {
        int Amount = 0;
        WF_SERIALIZABLE(Reward, WF_MEMBER("Amount", Amount))
    };
    model.SetAttachment(std::optional<Reward>(Reward{7}));
    EXPECT_EQ(*model.Attachment, (nlohmann::json{{"Amount", 7}}));
    model.Attachment = nlohmann::json::array({1});
    try {
        LetterOf<Reward> letter(model);
        ADD_FAILURE() << "an array attachment is refused";
    } catch (const std::invalid_argument& e) {
        // Searching backwards from position 0 tests just the start of the message; the type name
        // after it is left open.
        EXPECT_EQ(
            std::string(e.what()).rfind("Attachment is an object of type array, but expected type is ", 0),
            0u)
            << e.what();
    }
}

}  // namespace
}  // namespace wf::mailoffers
