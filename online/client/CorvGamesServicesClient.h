#pragma once
// The two client variants and the host modules that start them. PureNakamaClient keeps its session in
// "nakama-service.json"; CorvGamesServicesClient, the one the game runs, talks to the publisher's cloud
// (a game server extended by the publisher's HTTP API): it first initialises the publisher-services
// settings (application key, device id, advertising id), its base URL lies under "/api/" and the
// application key, it keeps its session in "cgcloud-service.json", and it adds the publisher's calls.
// Both register their data file under one storage key, so only one variant can start in a run.
// Each module adds a configure action (the client in the host's container) and a run action (the
// start-up) on CommonServices.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/ServiceSingleton.h"
#include "app/host/IAppHost.h"
#include "online/client/NakamaBaseClient.h"
#include "online/publisher/CorvGamesServices.h"
#include "online/publisher/PublisherCalls.h"

namespace wf::online {

class PureNakamaClient final : public NakamaBaseClient {
public:
    // A missing configuration: ArgumentNullException "config"; an unusable server URL or a missing key
    // fail as the common start-up says. The connection attempt is started, not waited for.
    Task<void> RunAsync(NakamaClientConfig* config, CancellationToken token = {});
};

class ICorvGamesServicesClient : public virtual INakamaClient {
public:
    virtual Task<void> WriteUserMetadataAsync(std::string metadata, CancellationToken token = {}) = 0;
    virtual Task<void> WriteUserMetadataAsync(const nlohmann::json& metadata,
                                              CancellationToken token = {}) = 0;
    virtual Task<std::shared_ptr<IApiStorageDeclarationsList>> ListUsersStorageDeclarationsAsync(
        int limit = 100, std::optional<std::string> cursor = {}, CancellationToken token = {}) = 0;
    virtual Task<nlohmann::json> ListGroupsExAsync(std::optional<std::string> name = {},
                                                   std::optional<bool> isFull = {}, int limit = 10,
                                                   std::optional<std::string> cursor = {},
                                                   std::optional<std::string> langTag = {},
                                                   std::optional<bool> open = {},
                                                   CancellationToken token = {}) = 0;
    virtual Task<nlohmann::json> ListGroupUsersExAsync(std::string groupId, bool onlyMembers = false,
                                                       std::optional<int> state = {}, int limit = 10,
                                                       std::optional<std::string> cursor = {},
                                                       CancellationToken token = {}) = 0;
    // The publisher settings its calls run with (application key, device and advertising ids).
    virtual const ICorvGamesServices& PublisherSettings() const = 0;
};

class CorvGamesServicesClient final : public NakamaBaseClient, public ICorvGamesServicesClient {
public:
    // `settings`: the publisher-services settings the client initialises (the process's by default).
    explicit CorvGamesServicesClient(std::shared_ptr<CorvGamesServicesInternal> settings = nullptr);

    // No configuration: ArgumentNullException "config"; no AppKey: ArgumentNullException "AppKey", both
    // before anything is created.
    Task<void> RunAsync(CorvGamesServicesClientConfig* config, CancellationToken token = {});

    Task<void> WriteUserMetadataAsync(std::string metadata, CancellationToken token = {}) override;
    Task<void> WriteUserMetadataAsync(const nlohmann::json& metadata, CancellationToken token = {}) override;
    Task<std::shared_ptr<IApiStorageDeclarationsList>> ListUsersStorageDeclarationsAsync(
        int limit = 100, std::optional<std::string> cursor = {}, CancellationToken token = {}) override;
    Task<nlohmann::json> ListGroupsExAsync(std::optional<std::string> name = {},
                                           std::optional<bool> isFull = {}, int limit = 10,
                                           std::optional<std::string> cursor = {},
                                           std::optional<std::string> langTag = {},
                                           std::optional<bool> open = {},
                                           CancellationToken token = {}) override;
    Task<nlohmann::json> ListGroupUsersExAsync(std::string groupId, bool onlyMembers = false,
                                               std::optional<int> state = {}, int limit = 10,
                                               std::optional<std::string> cursor = {},
                                               CancellationToken token = {}) override;

    const CorvGamesServicesInternal& Settings() const { return *_settings; }
    const ICorvGamesServices& PublisherSettings() const override { return *_settings; }

private:
    template <class T>
    Task<T> PublisherCall(std::function<Task<T>(PublisherCallContext, CancellationToken)> call,
                          CancellationToken token);
    std::shared_ptr<CorvGamesServicesInternal> _settings;
};

// The registered publisher-services client; none when the host added none.
class NakamaClient : public app::ServiceNullableSingleton<ICorvGamesServicesClient> {};

using NakamaClientConfigure = std::function<void(NakamaClientConfig&)>;
using CorvGamesServicesClientConfigure = std::function<void(CorvGamesServicesClientConfig&)>;

class NakamaClientModule final : public app::IAppHostModule,
                                 public std::enable_shared_from_this<NakamaClientModule> {
public:
    static constexpr const char* kConfigureActionName = "Nimbo.Nakama.NakamaClientModule.Configure";
    static constexpr const char* kRunActionName = "Nimbo.Nakama.NakamaClientModule.RunAsync";
    NakamaClientModule(std::optional<NakamaClientConfig> config, NakamaClientConfigure action);
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.Nakama.NakamaClientModule"; }
    const std::shared_ptr<PureNakamaClient>& Client() const { return _client; }

private:
    std::optional<NakamaClientConfig> _config;
    NakamaClientConfigure _configAction;
    std::shared_ptr<PureNakamaClient> _client = std::make_shared<PureNakamaClient>();
};

class CorvGamesServicesClientModule final
    : public app::IAppHostModule,
      public std::enable_shared_from_this<CorvGamesServicesClientModule> {
public:
    static constexpr const char* kConfigureActionName =
        "Nimbo.CorvGamesServices.CorvGamesServicesClientModule.Configure";
    static constexpr const char* kRunActionName =
        "Nimbo.CorvGamesServices.CorvGamesServicesClientModule.RunAsync";
    CorvGamesServicesClientModule(std::optional<CorvGamesServicesClientConfig> config,
                                  CorvGamesServicesClientConfigure action,
                                  std::shared_ptr<CorvGamesServicesInternal> settings = nullptr);
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.CorvGamesServices.CorvGamesServicesClientModule"; }
    const std::shared_ptr<CorvGamesServicesClient>& Client() const { return _client; }

private:
    std::optional<CorvGamesServicesClientConfig> _config;
    CorvGamesServicesClientConfigure _configAction;
    std::shared_ptr<CorvGamesServicesClient> _client;
};

namespace NakamaClientModuleExtensions {
app::IAppHostBuilder& AddNakamaClient(app::IAppHostBuilder& builder, NakamaClientConfig config,
                                      NakamaClientConfigure action);
app::IAppHostBuilder& AddNakamaClient(app::IAppHostBuilder& builder, NakamaClientConfigure action);
app::IAppHostBuilder& AddNakamaClient(app::IAppHostBuilder& builder, NakamaClientConfig config);
}  // namespace NakamaClientModuleExtensions

namespace CorvGamesServicesClientModuleExtensions {
app::IAppHostBuilder& AddCorvGamesServicesClient(app::IAppHostBuilder& builder,
                                                 CorvGamesServicesClientConfig config,
                                                 CorvGamesServicesClientConfigure action);
app::IAppHostBuilder& AddCorvGamesServicesClient(app::IAppHostBuilder& builder,
                                                 CorvGamesServicesClientConfigure action);
app::IAppHostBuilder& AddCorvGamesServicesClient(app::IAppHostBuilder& builder,
                                                 CorvGamesServicesClientConfig config);
}  // namespace CorvGamesServicesClientModuleExtensions

}  // namespace wf::online
