/*
 * Checks the offers and mail calls against a local test server, and the answer parsing on its own.
 * The fixture signs in and builds services with chosen ids, which Call() puts into the context so
 * that the shared instance is not used. Request tests finish a call and compare what the server
 * recorded; the parsing test builds the result classes straight from text and needs no server.
 */
#include "mailoffers/publisher/PublisherMailOffersApi.h"

#include <gtest/gtest.h>

#include "app/core/Exceptions.h"
#include "online/testing/OnlineTestSupport.h"

namespace wf::mailoffers {
namespace {

using wf::testing::FailureOf;
using wf::testing::Finish;

class PublisherMailOffersTest : public wf::testing::OnlineLoopbackTest {
protected:
    // Replaces the services object. Call() hands out a raw pointer to it, so this must not run
    // while an earlier call still uses the old one.
    void Configure(std::optional<std::string> deviceId, std::optional<std::string> idfa) {
        services = std::make_shared<online::CorvGamesServicesInternal>(
            online::CorvGamesServicesPlatform{[] { return "1.0"; }, [] { return ""; }, nullptr});
        online::CorvGamesServicesConfig config{kAppKey, "1.0", deviceId, idfa};
        services->Initialize(&config);
    }
    online::PublisherCallContext Call() { return {client, session, nullptr, services.get()}; }

    void SetUp() override {
        OnlineLoopbackTest::SetUp();
        session = SignIn();
        // One id is missing and one is set, so the default query shows both the dropped and the
        // sent case.
        Configure(std::nullopt, std::string("A"));
    }

    std::shared_ptr<online::nakama::Session> session;
    std::shared_ptr<online::CorvGamesServicesInternal> services;
};

TEST_F(PublisherMailOffersTest, TheOffersRequestNamesVersionsIdsAndGroup) {
    const std::vector<int> versions{1, 2};
    auto offers = NakamaOffersExtensions::FetchOffersAsync(Call(), &versions, "g");
    ASSERT_TRUE(Finish(offers));
    auto request = *server->LastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/api/APPKEY/v1/offers/generate");
    // The whole text is compared, so the order of the parameters counts. Each version repeats the
    // name, and "deviceId" is gone because no device id is configured.
    EXPECT_EQ(request.query, "version=1&version=2&idfa=A&abGroup=g");
    EXPECT_EQ(request.Header("Authorization"), "Bearer " + session->AuthToken());
    EXPECT_TRUE(request.body.empty());
}

TEST_F(PublisherMailOffersTest, ValuesHoldingQueryOrPathCharactersStayOneValue) {
    Configure(std::string("dev&ice=1"), std::string("i#d?f/a"));
    const std::vector<int> versions{7};
    // Sent unescaped, this group would add a second "abGroup" parameter; escaped, its '&' and '='
    // become %26 and %3D.
    auto offers = NakamaOffersExtensions::FetchOffersAsync(Call(), &versions, "g&abGroup=h");
    ASSERT_TRUE(Finish(offers));
    EXPECT_EQ(server->LastRequest()->path, "/api/APPKEY/v1/offers/generate");
    EXPECT_EQ(server->LastRequest()->query,
              "version=7&deviceId=dev%26ice%3D1&idfa=i%23d%3Ff%2Fa&abGroup=g%26abGroup%3Dh");

    // Unescaped, the slashes and dots would lead out of the mail path and the '?' would start a
    // query. The dots stay as they are, since without real slashes around them they are not path
    // segments.
    auto read = NakamaMailExtensions::ReadLetterAsync(Call(), "x/../../offers/reset?a#b");
    ASSERT_TRUE(Finish(read));
    EXPECT_EQ(server->LastRequest()->path, "/api/APPKEY/v1/mails/x%2F..%2F..%2Foffers%2Freset%3Fa%23b/read");
    EXPECT_TRUE(server->LastRequest()->query.empty());
}

TEST_F(PublisherMailOffersTest, TheMailRequestsNameTheirVersionsAndLetters) {
    const std::vector<int> versions{3};
    auto letters = NakamaMailExtensions::FetchLettersAsync(Call(), &versions, true);
    ASSERT_TRUE(Finish(letters));
    EXPECT_EQ(server->LastRequest()->path, "/api/APPKEY/v1/mails/list");
    EXPECT_EQ(server->LastRequest()->query, "version=3&versions=3&force_locale=true");
    // With no language choice the parameter disappears; it is not sent as false.
    auto noLang = NakamaMailExtensions::FetchLettersAsync(Call(), &versions, std::nullopt);
    ASSERT_TRUE(Finish(noLang));
    EXPECT_EQ(server->LastRequest()->query, "version=3&versions=3");

    struct Case {
        Task<void> task;
        const char* method;
        const char* path;
    };
    // The calls are all made before the first one is finished, so the order in which the server
    // sees them is not relied on.
    Case cases[] = {
        {NakamaMailExtensions::ReadLetterAsync(Call(), "L1"), "PUT", "/api/APPKEY/v1/mails/L1/read"},
        {NakamaMailExtensions::ClaimLetterAsync(Call(), "L1"), "PUT", "/api/APPKEY/v1/mails/L1/claimed"},
        {NakamaMailExtensions::ResetDevLettersAsync(Call()), "GET", "/api/APPKEY/v1/mails/reset"},
        {NakamaOffersExtensions::ResetDevOffersAsync(Call()), "GET", "/api/APPKEY/v1/offers/reset"},
    };
    for (Case& c : cases) ASSERT_TRUE(Finish(c.task)) << c.path;
    for (Case& c : cases) {
        EXPECT_TRUE(c.task.IsCompletedSuccessfully()) << c.path;
        bool seen = false;
        // Searches all recorded requests, because the last one may belong to another of the cases.
        for (auto& request : server->Requests())
            if (request.path == c.path && request.method == c.method) {
                seen = true;
                EXPECT_TRUE(request.body.empty()) << c.path;
            }
        EXPECT_TRUE(seen) << c.path;
    }
}

TEST_F(PublisherMailOffersTest, MissingArgumentsFailBeforeAnythingIsSent) {
    // Drops what the set-up sent, so the empty list at the end speaks for this test's calls alone.
    server->ClearRequests();
    // The fetch calls are coroutines, so the missing versions show up as the task's failure and
    // not as a throw here.
    auto offers = NakamaOffersExtensions::FetchOffersAsync(Call(), nullptr, "");
    auto letters = NakamaMailExtensions::FetchLettersAsync(Call(), nullptr, true);
    EXPECT_TRUE(FailureOf<app::ArgumentNullException>(offers));
    EXPECT_TRUE(FailureOf<app::ArgumentNullException>(letters));
    // These build the path before a task exists, so the exception comes straight out of the call.
    EXPECT_THROW(NakamaMailExtensions::ReadLetterAsync(Call(), ""), app::ArgumentNullException);
    EXPECT_THROW(NakamaMailExtensions::ClaimLetterAsync(Call(), ""), app::ArgumentNullException);
    // Never initialized, so it has no application key and the request fails while its path is
    // being built.
    online::CorvGamesServicesInternal keyless;
    const std::vector<int> versions{1};
    auto unkeyed =
        NakamaOffersExtensions::FetchOffersAsync({client, session, nullptr, &keyless}, &versions, "");
    // Checked without finishing the task first: the failure comes before anything is awaited.
    ASSERT_TRUE(unkeyed.IsFaulted());
    EXPECT_STREQ(FailureOf<app::NullReferenceException>(unkeyed)->what(), "AppKey is null or empty.");
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(PublisherMailOffersTest, AnAnswerArrivesParsedWithItsHash) {
    // The first letter has no "hash" and the second no "expired_at" or "extra", so one answer
    // covers both the given and the missing members.
    server->SetLettersAnswer(R"([{"id":"L1","title":"t","description":"d","expired_at":"2026-03-01T00:00:00Z",
        "read":false,"claimed":true,"extra":{"a": 1, "b": [1, 2]}},{"id":"L2","hash":"own"}])");
    const std::vector<int> versions{1};
    auto letters = NakamaMailExtensions::FetchLettersAsync(Call(), &versions, std::nullopt);
    ASSERT_TRUE(Finish(letters));
    ASSERT_TRUE(letters.IsCompletedSuccessfully());
    const auto& result = *letters.Result();
    ASSERT_EQ(result.Letters().size(), 2u);
    EXPECT_EQ(result.Letters()[0].TrackingPayload(), R"({"a":1,"b":[1,2]})");
    EXPECT_TRUE(result.Letters()[0].Claimed);
    EXPECT_EQ(result.Letters()[0].ExpiredAt.ToUnixTimeSeconds(), 1772323200);
    EXPECT_EQ(result.Letters()[1].Hash, "own");
    EXPECT_EQ(result.Letters()[1].TrackingPayload(), "");
    EXPECT_EQ(result.Letters()[1].ExpiredAt, DateTime::MinValue());
    // A computed hash is an MD5 written as 32 hexadecimal digits.
    EXPECT_EQ(result.Letters()[0].Hash.size(), 32u);
}

TEST(PublisherAnswerTest, AnswersParseAsTheBackEndWritesThem) {
    wire::FetchOffersResult empty("[]");
    EXPECT_TRUE(empty.Offers().empty());
    // The MD5 of the two characters "[]": an answer without offers still has a hash.
    EXPECT_EQ(empty.Hash(), "d751713988987e9331980363e24189ce");

    const std::string text =
        R"([{"id":"o1","uniqueId":"p1","start":null,"expireAt":1772323200,"offerType":2,"productId":"pack",
            "extra":"track","loot":{"gold":5}}])";
    wire::FetchOffersResult offers(text);
    ASSERT_EQ(offers.Offers().size(), 1u);
    const auto& offer = offers.Offers()[0];
    // A null start reads as no value, just like the absent priority below; an absent version reads
    // as 0.
    EXPECT_FALSE(offer.StartAt.has_value());
    EXPECT_EQ(offer.ExpireAt->ToUnixTimeSeconds(), 1772323200);
    EXPECT_EQ(offer.OfferType, 2);
    EXPECT_EQ(offer.Version, 0);
    EXPECT_FALSE(offer.Priority.has_value());
    EXPECT_EQ(offer.PublicationId, "p1");
    EXPECT_EQ(offer.TrackingPayload, "track");
    EXPECT_EQ(offer.Loot["gold"], 5);
    // The element's hash is stable from one answer to the next, and the answer's is its text's.
    EXPECT_EQ(offer.Hash, wire::FetchOffersResult(text).Offers()[0].Hash);
    EXPECT_EQ(offers.Hash(), wire::FetchOffersResult(text).Hash());

    wire::FetchLettersResult letters(R"([{"id":"L"}])");
    EXPECT_EQ(letters.Letters()[0].TrackingPayload(), "");

    // The number cases fail at different steps: 1e300 and 1e20 are out of range, 2.5 has a
    // fraction, and 18446744073709551615 is above the signed 64-bit maximum. 99999999999999 fits
    // 64 bits, so it passes that check and is refused when it is made into a date-time.
    for (const char* bad : {"{}", "not json", R"([{"start":"soon"}])", R"([{"priority":"high"}])", "[1]",
                            R"([{"start":1e300}])", R"([{"priority":1e20}])", R"([{"version":2.5}])",
                            R"([{"expireAt":18446744073709551615}])", R"([{"start":99999999999999}])"}) {
        EXPECT_ANY_THROW(wire::FetchOffersResult{bad}) << bad;
    }
    // A letter without "expired_at" is accepted, as above, but one with a null is not.
    EXPECT_ANY_THROW(wire::FetchLettersResult{R"([{"id":"L","expired_at":null}])"});
    EXPECT_ANY_THROW(wire::FetchLettersResult{"{}"});
}

}  // namespace
}  // namespace wf::mailoffers
