/*
 * Exercises the merge, collection, expiry, hash and result helpers of the offers code with small
 * hand-made offers. The merge tests turn a list of offers into a dictionary by id, merge models or
 * a second list against it, and read the outcome both from the resulting view and from the per-id
 * statuses. Offers are compared as shared pointers, so an equality check here means the very same
 * object, not equal content.
 */
#include "mailoffers/offers/Offers.h"

#include <gtest/gtest.h>

#include "mailoffers/offers/OffersTestSupport.h"

namespace wf::mailoffers {
namespace {

using testing::MakeOffer;

// Lets a test write a model as just an id and a hash; the other fields keep the defaults of
// OfferModel.
struct Model : OfferModel {
    Model(std::string id, std::string hash) {
        Id = std::move(id);
        Hash = std::move(hash);
    }
};

// Factory handed to MergeOffers. It dereferences the optional hash, so a model passed through it
// must have one.
OfferPtr Build(const std::shared_ptr<Model>& model) {
    return MakeOffer(model->Id, *model->Hash);
}

// Four ids cover the four outcomes: k1 has the same hash on both sides, k2 goes from 2 to 2b, k3
// is only in the models and k4 only in the old set.
TEST(OfferMerge, ModelsAreMergedByIdAndHashAndAgainGiveAllUnchanged) {
    OfferPtr k1 = MakeOffer("k1", "1"), k2 = MakeOffer("k2", "2"), k4 = MakeOffer("k4", "4");
    std::map<std::string, OfferPtr> old = OffersServiceUtils::CreateOffersDictionary({k1, k2, k4});
    std::vector<std::shared_ptr<Model>> models{std::make_shared<Model>("k1", "1"),
                                               std::make_shared<Model>("k2", "2b"),
                                               std::make_shared<Model>("k3", "3")};
    OffersView merged;
    SyncOffersResult result;
    OffersServiceUtils::MergeOffers<Model>(models, old, merged, &Build, result, nullptr);

    struct Expect {
        const char* id;
        OfferSyncStatus status;
    };
    for (const Expect& e : {Expect{"k1", OfferSyncStatus::Unchanged}, Expect{"k2", OfferSyncStatus::Changed},
                            Expect{"k3", OfferSyncStatus::Added}, Expect{"k4", OfferSyncStatus::Removed}})
        EXPECT_EQ(result.StatusOf(e.id), e.status) << e.id;
    EXPECT_TRUE(result.HasChanges());
    EXPECT_EQ(merged.GetOffer("k1"), k1) << "an unchanged offer keeps its object";
    EXPECT_NE(merged.GetOffer("k2"), k2) << "a changed offer is a new object";
    EXPECT_FALSE(merged.Contains("k4"));

    // Second round: the merged offers become the old set for the same models, so all three ids
    // must now match by hash.
    std::map<std::string, OfferPtr> again = OffersServiceUtils::CreateOffersDictionary(merged.Items());
    OffersView second;
    SyncOffersResult secondResult;
    OffersServiceUtils::MergeOffers<Model>(models, again, second, &Build, secondResult, nullptr);
    EXPECT_FALSE(secondResult.HasChanges());
    // An assertion that stops the test, because the loop below would pass without checking
    // anything on an empty list.
    ASSERT_EQ(secondResult.Items().size(), 3u);
    for (const OfferSyncItem& item : secondResult.Items()) EXPECT_EQ(item.Status, OfferSyncStatus::Unchanged);
}

// The known offer's id is a single space. The model with that id brings another hash, yet the old
// object stays and no change is reported. The model with the empty id matches nothing old, so it
// does not reach the view.
TEST(OfferMerge, ABlankIdKeepsAKnownOfferAndIsOtherwiseDroppedAndLogged) {
    auto logger = std::make_shared<testing::RecordingLogger>();
    OfferPtr known = MakeOffer(" ", "old");
    std::map<std::string, OfferPtr> old = OffersServiceUtils::CreateOffersDictionary({known});
    OffersView merged;
    SyncOffersResult result;
    OffersServiceUtils::MergeOffers<Model>(
        {std::make_shared<Model>(" ", "new"), std::make_shared<Model>("", "x")}, old, merged, &Build, result,
        logger.get());
    EXPECT_EQ(merged.Items(), std::vector<OfferPtr>{known});
    EXPECT_FALSE(result.HasChanges());
    EXPECT_TRUE(logger->Has(app::LogLevel::Error, "Offer model has no Id."));
}

TEST(OfferMerge, TheDiffOfTwoSetsAndARepeatedIdFails) {
    OfferPtr a = MakeOffer("a", "1"), b = MakeOffer("b", "1"), c = MakeOffer("c", "1");
    // The right-hand a is a separate object with the same hash, which shows that the hash and not
    // the pointer decides on Unchanged.
    auto diff = OffersServiceUtils::MergeOffers({a, b}, {MakeOffer("a", "1"), MakeOffer("b", "2"), c});
    EXPECT_EQ(diff->StatusOf("a"), OfferSyncStatus::Unchanged);
    EXPECT_EQ(diff->Items()[0].Offer, a) << "Unchanged lists the base offer";
    EXPECT_EQ(diff->StatusOf("b"), OfferSyncStatus::Changed);
    EXPECT_EQ(diff->StatusOf("c"), OfferSyncStatus::Added);
    EXPECT_THROW(OffersServiceUtils::MergeOffers({a, a}, {}), std::invalid_argument);
    OffersView view;
    view.Add(a);
    // The second offer is a different object, so it is the id alone that makes Add throw.
    EXPECT_THROW(view.Add(MakeOffer("a")), std::invalid_argument);
}

TEST(OffersCollection, LooksUpRemovesAndCopiesInTheOrderAdded) {
    OfferPtr a = MakeOffer("a"), b = MakeOffer("b"), c = MakeOffer("c");
    OffersView view({a, b, c});
    // The same view seen through its read-only interface, whose GetOffer throws on an unknown id
    // where TryGetById returns false.
    const IOffersReadOnlyCollection<IOffer>& reader = view;
    OfferPtr found;
    EXPECT_TRUE(view.TryGetById("b", found));
    EXPECT_EQ(found, b);
    EXPECT_FALSE(view.TryGetById("z", found));
    // The variable still held b from the lookup before, so a miss must clear it.
    EXPECT_EQ(found, nullptr);
    EXPECT_THROW(reader.GetOffer("z"), KeyNotFoundError);

    // Remove takes out whatever holds the offer's id, even another object of that id.
    EXPECT_TRUE(view.Remove(MakeOffer("b")));
    EXPECT_FALSE(view.Remove(MakeOffer("b")));
    EXPECT_EQ(reader.Count(), 2u);

    // Copying from index 1 leaves slot 0 null and fills slots 1 and 2 with the two remaining
    // offers.
    std::vector<OfferPtr> target(3);
    view.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<OfferPtr>{nullptr, a, c}));
    EXPECT_THROW(view.CopyTo(target, 2), std::invalid_argument) << "two offers do not fit after index 2";
    std::vector<std::string> ids;
    for (const OfferPtr& offer : reader) ids.push_back(offer->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c"}));
}

// The end is exclusive: an offer that ends exactly now is already expired, while one ending an
// hour later is not.
TEST(OfferExpiry, NotStartedAndEndedOffersAreExpired) {
    const DateTime now = DateTime::FromUnixTimeSeconds(1'700'000'000);
    struct Case {
        const char* name;
        std::optional<DateTime> start, end;
        bool expired;
    };
    for (const Case& c :
         {Case{"no times", {}, {}, false}, Case{"starts in an hour", now.AddHours(1), {}, true},
          Case{"started", now.AddHours(-1), {}, false}, Case{"ends now", {}, now, true},
          Case{"ends later", {}, now.AddHours(1), false}}) {
        // IsValid is fixed to true, so the cases differ in nothing but their start and end times.
        struct Timed final : Offer {
            using Offer::Offer;
            bool IsValid() const override { return true; }
        } offer("x", std::nullopt, OfferType::Simple, c.start, c.end);
        EXPECT_EQ(OfferExtensions::IsExpired(offer, now), c.expired) << c.name;
    }
}

TEST(OfferHash, TheSameModelHashesTheSameAndAChangedEndTimeChangesIt) {
    Model model("k", "");
    // The constructor stored an empty string, which still counts as a set hash; the reset makes
    // the model start without one.
    model.Hash.reset();
    const std::string first = OffersServiceUtils::GenerateHash(model);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(OffersServiceUtils::GenerateHash(model), first);
    model.EndTime = DateTime::FromUnixTimeSeconds(1'700'000'000);
    EXPECT_NE(OffersServiceUtils::GenerateHash(model), first);
}

TEST(SyncResult, UnionKeepsOrAddsChanges) {
    SyncOffersResult changed;
    changed.AddOffer(MakeOffer("a"), OfferSyncStatus::Added);
    SyncOffersResult unchanged({MakeOffer("b")}, OfferSyncStatus::Unchanged);
    changed.UnionWith(unchanged);
    EXPECT_TRUE(changed.HasChanges());
    unchanged.UnionWith(changed);
    EXPECT_TRUE(unchanged.HasChanges());
    // The union appends without merging equal ids: one item of its own plus the two in changed,
    // which already include the same b, gives three.
    EXPECT_EQ(unchanged.Items().size(), 3u);
}

}  // namespace
}  // namespace wf::mailoffers
