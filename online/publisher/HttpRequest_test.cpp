#include "online/publisher/HttpRequest.h"

#include <gtest/gtest.h>

#include "app/core/Exceptions.h"
#include "online/publisher/NakamaApiUtils.h"
#include "online/publisher/PublisherCalls.h"

namespace wf::online {
namespace {

namespace Ext = HttpRequestExtensions;

CorvGamesServicesPlatform QuietPlatform() {
    return {[] { return "1.2.3"; }, [] { return "device-x"; }, nullptr};
}

std::shared_ptr<CorvGamesServicesInternal> ServicesWithKey(const std::string& key) {
    auto services = std::make_shared<CorvGamesServicesInternal>(QuietPlatform());
    CorvGamesServicesConfig config{key, {}, {}, "idfa"};
    services->Initialize(&config);
    return services;
}

GenericHttpRequest NewRequest() {
    return GenericHttpRequest(
        [](const IHttpRequestData&, CancellationToken) -> Task<std::string> { co_return ""; });
}

TEST(HttpRequestTest, PathsLieUnderTheApplicationKey) {
    auto services = ServicesWithKey("KEY");
    struct Case {
        std::string path, expected;
    };
    for (const Case& c :
         {Case{"", "/api/KEY"}, Case{"v1/x", "/api/KEY/v1/x"}, Case{"/v1/x", "/api/KEY/v1/x"}}) {
        auto request = NewRequest();
        Ext::SetAppKeyRelativePath(request, c.path, *services);
        EXPECT_EQ(request.Path(), c.expected) << c.path;
    }
}

TEST(HttpRequestTest, WithoutAnApplicationKeyThePathFailsBeforeAnythingIsSent) {
    CorvGamesServicesInternal uninitialised(QuietPlatform());
    bool sent = false;
    GenericHttpRequest request([&sent](const IHttpRequestData&, CancellationToken) -> Task<std::string> {
        sent = true;
        co_return "";
    });
    try {
        Ext::SetAppKeyRelativePath(request, "/v1/x", uninitialised);
        FAIL() << "no error";
    } catch (const app::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "AppKey is null or empty.");
    }
    EXPECT_FALSE(sent);
}

TEST(HttpRequestTest, QueryValuesJoinWithAmpersandsAndNoneAddsNothing) {
    auto request = NewRequest();
    EXPECT_FALSE(request.Query().has_value());
    request.AddQueryValue("a", std::nullopt, true);
    request.AddQueryValue("b", std::nullopt);
    EXPECT_FALSE(request.Query().has_value());
    request.AddQueryValue("a", std::string("1"));
    Ext::AddQueryValue(request, "absent", std::optional<bool>());
    Ext::AddQueryValue(request, "absent", std::optional<std::int64_t>());
    EXPECT_EQ(request.Query(), "a=1");
    Ext::AddQueryValues(request, "v", {2, 3});
    Ext::AddQueryValue(request, "f", false);
    request.AddQueryValue("e", std::string("x&y=#?/"), true);
    request.AddQueryValue("raw", std::string("x y"));
    EXPECT_EQ(request.Query(), "a=1&v=2&v=3&f=false&e=x%26y%3D%23%3F%2F&raw=x y");
}

TEST(HttpRequestTest, TheRequestCollectsMethodHeadersBodyAndTimeOut) {
    auto request = NewRequest();
    EXPECT_EQ(request.Method(), "GET");
    EXPECT_EQ(request.Timeout(), 20);
    EXPECT_TRUE(request.BaseUri().empty());
    EXPECT_FALSE(request.Headers().has_value());
    const std::pair<HttpMethod, const char*> verbs[] = {
        {HttpMethod::Get, "GET"},     {HttpMethod::Put, "PUT"},       {HttpMethod::Post, "POST"},
        {HttpMethod::Patch, "PATCH"}, {HttpMethod::Delete, "DELETE"}, {static_cast<HttpMethod>(9), "9"}};
    for (auto& [method, text] : verbs) {
        request.SetMethod(method);
        EXPECT_EQ(request.Method(), text);
    }
    request.SetHeaderValue("X", "1").SetHeaderValue("X", "2");
    EXPECT_EQ(request.Headers()->at("X"), "2");
    EXPECT_TRUE(HttpRequestDataExtensions::ContainsHeader(request, "X"));
    EXPECT_FALSE(HttpRequestDataExtensions::ContainsHeader(request, "x"));
    Ext::SetBodyText(request, "{}");
    EXPECT_EQ(request.Body(), "{}");
}

TEST(NakamaApiUtilsTest, HashesAreLowercaseMd5AndEmptyForEmptyText) {
    EXPECT_EQ(NakamaApiUtils::CalculateHash(""), "");
    EXPECT_EQ(NakamaApiUtils::CalculateHash("[]"), "d751713988987e9331980363e24189ce");
    EXPECT_EQ(NakamaApiUtils::CalculateHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(NakamaApiUtils::CalculateJsonHash(nlohmann::json()), "");
    EXPECT_EQ(NakamaApiUtils::CalculateJsonHash(nlohmann::json::array()),
              NakamaApiUtils::CalculateHash("[]"));
}

TEST(NakamaApiUtilsTest, ObjectsAreWrittenCamelCased) {
    const nlohmann::json value = {{"Level", 3}, {"Inner", {{"PlayTime", 1}}}, {"list", {{{"Name", "x"}}}}};
    EXPECT_EQ(NakamaApiUtils::SerializeObject(value),
              R"({"inner":{"playTime":1},"level":3,"list":[{"name":"x"}]})");
    EXPECT_EQ(NakamaApiUtils::SerializeObject("as is"), "as is");
}

TEST(NakamaStorageExtensionsTest, TheStorageKeysBodyIsExact) {
    EXPECT_EQ(NakamaStorageExtensions::StorageKeysBody(100, std::nullopt), R"({"cursor": "","limit":100})");
    EXPECT_EQ(NakamaStorageExtensions::StorageKeysBody(5, std::string("c\"1")),
              R"({"cursor": "c\"1","limit":5})");
}

}  // namespace
}  // namespace wf::online
