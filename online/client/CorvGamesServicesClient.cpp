/*
 * Starts the two client variants, forwards the publisher's calls and hooks the clients into the
 * app host. A module's configure action binds its client in the host's container; its run action
 * completes the configuration and calls RunAsync, which loads the data file, works out the base
 * URL and passes both to StartUp. CorvGamesServicesClient settles the publisher settings before
 * StartUp, because its URL contains the application key. Its publisher calls go through
 * PublisherCall, which checks that the client is ready and bundles the library client, session and
 * settings for them.
 */
#include "online/client/CorvGamesServicesClient.h"

#include "online/connection/NakamaServiceUtils.h"

#include "app/core/Exceptions.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "storage/service/JsonFileProvider.h"

namespace wf::online {

using SessionPtr = std::shared_ptr<nakama::Session>;

namespace {

using DataFileProvider = storage::JsonFileProvider<NakamaClientData>;

// The data file as plain JSON: loaded, or new data when it is missing or unreadable.
std::pair<std::shared_ptr<DataFileProvider>, std::shared_ptr<NakamaClientData>> LoadData(
    const char* fileName) {
    auto provider = std::make_shared<DataFileProvider>(fileName, storage::RuntimeMode::Disabled,
                                                       storage::RuntimeMode::Disabled);
    provider->LoadOrCreate();
    std::shared_ptr<NakamaClientData> data = provider->TypedData();
    data->SetDataProvider(provider);
    return {provider, data};
}

// The address requests go to: the server URL's scheme and host with the configured port (which the URL
// itself does not carry); none stays none, an unreadable URL stays as it is for the start-up to refuse.
std::optional<std::string> TrimmedUrl(const std::optional<std::string>& url, int port) {
    if (!url) return std::nullopt;
    const auto [scheme, host] = NakamaServiceUtils::ParseServerUrl(*url);
    if (scheme.empty() || host.empty()) return url;
    return scheme + "://" + host + ":" + std::to_string(port);
}

}  // namespace

// This is no coroutine, so a null configuration or an exception from StartUp reaches the caller
// directly instead of through the task. The returned task is already complete and says nothing
// about whether the connection succeeded.
Task<void> PureNakamaClient::RunAsync(NakamaClientConfig* config, CancellationToken token) {
    if (!config) throw app::ArgumentNullException("config");
    auto [provider, data] = LoadData(NakamaClientData::kFileName);
    StartUp(*config, TrimmedUrl(config->ServerUrl, config->Port), provider, data, std::move(token));
    return CompletedTask();
}

// Clients built without settings share the process-wide instance, so the first of them to start
// fixes the application key for the others too.
CorvGamesServicesClient::CorvGamesServicesClient(std::shared_ptr<CorvGamesServicesInternal> settings)
    : _settings(settings ? std::move(settings) : CorvGamesServicesInternal::Instance()) {}

Task<void> CorvGamesServicesClient::RunAsync(CorvGamesServicesClientConfig* config, CancellationToken token) {
    if (!config) throw app::ArgumentNullException("config");
    // An unset key and an empty one are refused alike. The check comes before LoadData, so a start
    // without a key touches no data file.
    if (!config->AppKey || config->AppKey->empty()) throw app::ArgumentNullException("AppKey");
    auto [provider, data] = LoadData(NakamaClientData::kCorvGamesServicesFileName);
    CorvGamesServicesConfig settings;
    settings.AppKey = config->AppKey;
    settings.DeviceId = config->DeviceId;
    settings.Idfa = config->Idfa;
    // Only the first initialisation of a run takes; the publisher transport reads the settings from here on.
    if (!_settings->Initialized()) _settings->Initialize(&settings);
    const std::string baseUrl =
        TrimmedUrl(config->ServerUrl, config->Port).value_or("") + "/api/" + _settings->GetRequiredAppKey();
    StartUp(*config, baseUrl, provider, data, std::move(token));
    // Keep this after StartUp: the connection is asked for only once the start-up has returned.
    // The client gets the same settings object that the publisher calls use.
    GetConnection()->Client()->SetStorageWriteExtras(_settings);
    return CompletedTask();
}

// The common path of the publisher calls. The two checks run at once, in the caller's own step, so
// a client that is not ready fails before any request is queued. The template is defined here and
// not in the header, so it can only be instantiated from this file.
template <class T>
Task<T> CorvGamesServicesClient::PublisherCall(
    std::function<Task<T>(PublisherCallContext, CancellationToken)> call, CancellationToken token) {
    CheckReady();
    RequireUserId();
    // The call context holds just a raw pointer to the settings; the shared pointer captured by
    // the function below keeps them alive for as long as that function exists.
    std::shared_ptr<const ICorvGamesServices> settings = _settings;
    return ExecuteAsync<T>(
        [call, settings](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            // Built inside the function so that it holds the client and session ExecuteAsync hands
            // over at that moment, not ones remembered from when the call was made.
            PublisherCallContext context{client, session, client->GlobalRetryConfiguration(), settings.get()};
            return call(context, t);
        },
        std::move(token));
}

// The text is passed on as given, without a check here that it is valid JSON. The lambda owns its
// copy, because it may run after this method has returned.
Task<void> CorvGamesServicesClient::WriteUserMetadataAsync(std::string metadata, CancellationToken token) {
    return PublisherCall<void>(
        [metadata](PublisherCallContext call, CancellationToken t) {
            return NakamaAccountExtensions::WriteUserMetadataAsync(call, metadata, t);
        },
        std::move(token));
}

Task<void> CorvGamesServicesClient::WriteUserMetadataAsync(const nlohmann::json& metadata,
                                                           CancellationToken token) {
    // The parameter is a reference, so the capture by value is essential: the caller's JSON object
    // may be gone by the time the request is built.
    return PublisherCall<void>(
        [metadata](PublisherCallContext call, CancellationToken t) {
            return NakamaAccountExtensions::WriteUserMetadataAsync(call, metadata, t);
        },
        std::move(token));
}

Task<std::shared_ptr<IApiStorageDeclarationsList>> CorvGamesServicesClient::ListUsersStorageDeclarationsAsync(
    int limit, std::optional<std::string> cursor, CancellationToken token) {
    // T is spelled out in these calls because the compiler cannot deduce it from a lambda passed
    // as a std::function.
    return PublisherCall<std::shared_ptr<IApiStorageDeclarationsList>>(
        [limit, cursor](PublisherCallContext call, CancellationToken t) {
            return NakamaStorageExtensions::ListUsersStorageDeclarationsAsync(call, limit, cursor, t);
        },
        std::move(token));
}

Task<nlohmann::json> CorvGamesServicesClient::ListGroupsExAsync(
    std::optional<std::string> name, std::optional<bool> isFull, int limit, std::optional<std::string> cursor,
    std::optional<std::string> langTag, std::optional<bool> open, CancellationToken token) {
    return PublisherCall<nlohmann::json>(
        [name, isFull, limit, cursor, langTag, open](PublisherCallContext call, CancellationToken t) {
            // name, cursor and langTag have the same type, so swapping two of them here would
            // still compile. Filters left unset are passed on unset.
            return NakamaGroupsExtentions::ListGroupsExAsync(call, name, isFull, limit, cursor, langTag, open,
                                                             t);
        },
        std::move(token));
}

Task<nlohmann::json> CorvGamesServicesClient::ListGroupUsersExAsync(std::string groupId, bool onlyMembers,
                                                                    std::optional<int> state, int limit,
                                                                    std::optional<std::string> cursor,
                                                                    CancellationToken token) {
    return PublisherCall<nlohmann::json>(
        [groupId, onlyMembers, state, limit, cursor](PublisherCallContext call, CancellationToken t) {
            // Mind the order here as well: bool and int convert to each other silently, so a
            // mix-up of onlyMembers and limit could go unnoticed by the compiler.
            return NakamaGroupsExtentions::ListGroupUsersExAsync(call, groupId, onlyMembers, state, limit,
                                                                 cursor, t);
        },
        std::move(token));
}

// ---- modules ----

NakamaClientModule::NakamaClientModule(std::optional<NakamaClientConfig> config, NakamaClientConfigure action)
    : _config(std::move(config)), _configAction(std::move(action)) {}

void NakamaClientModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The module must already be owned by a shared_ptr, as the Add functions below ensure;
    // otherwise self is null and the actions would dereference it. Capturing self keeps the
    // module, its configuration and its client alive until the host drops the actions.
    std::shared_ptr<NakamaClientModule> self = weak_from_this().lock();
    app::AddConfigureAction(builder, app::AppHostLayer::CommonServices,
                            app::SyncHostCallable([self](app::IAppHost& host) {
                                // The container receives the client the module created, so a
                                // lookup by either type and the module's own Client() lead to the
                                // same object.
                                app::CreateService<PureNakamaClient>(host.ServiceContainer(), self->_client)
                                    .ExclusivelyBindTo<PureNakamaClient>()
                                    .ExclusivelyBindTo<INakamaClient>()
                                    .AsSingleton();
                            }),
                            kConfigureActionName);
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::AsyncHostCallable([self](app::IAppHost&, CancellationToken token) {
                          // A module added with only an action has no configuration yet; a default
                          // one is created so that the action has something to fill in. The action
                          // runs last, so its values override those passed in.
                          if (!self->_config) self->_config.emplace();
                          if (self->_configAction) self->_configAction(*self->_config);
                          return self->_client->RunAsync(&*self->_config, std::move(token));
                      }),
                      kRunActionName);
}

// The client is created here and not by a member initialiser, since it needs the settings; null
// settings select the process-wide instance.
CorvGamesServicesClientModule::CorvGamesServicesClientModule(
    std::optional<CorvGamesServicesClientConfig> config, CorvGamesServicesClientConfigure action,
    std::shared_ptr<CorvGamesServicesInternal> settings)
    : _config(std::move(config)),
      _configAction(std::move(action)),
      _client(std::make_shared<CorvGamesServicesClient>(std::move(settings))) {}

// Works like the plain module's version, including the need for shared ownership.
void CorvGamesServicesClientModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    std::shared_ptr<CorvGamesServicesClientModule> self = weak_from_this().lock();
    app::AddConfigureAction(
        builder, app::AppHostLayer::CommonServices, app::SyncHostCallable([self](app::IAppHost& host) {
            // INakamaClient is bound here too, so code that knows only the general interface gets
            // this client.
            app::CreateService<CorvGamesServicesClient>(host.ServiceContainer(), self->_client)
                .ExclusivelyBindTo<CorvGamesServicesClient>()
                .ExclusivelyBindTo<ICorvGamesServicesClient>()
                .ExclusivelyBindTo<INakamaClient>()
                .AsSingleton();
        }),
        kConfigureActionName);
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::AsyncHostCallable([self](app::IAppHost&, CancellationToken token) {
                          if (!self->_config) self->_config.emplace();
                          // The application key may come from the configuration or from this
                          // action, but it must be set by now: RunAsync throws when it is missing,
                          // which fails the run action.
                          if (self->_configAction) self->_configAction(*self->_config);
                          return self->_client->RunAsync(&*self->_config, std::move(token));
                      }),
                      kRunActionName);
}

namespace NakamaClientModuleExtensions {
app::IAppHostBuilder& AddNakamaClient(app::IAppHostBuilder& builder, NakamaClientConfig config,
                                      NakamaClientConfigure action) {
    return builder.AddModule(std::make_shared<NakamaClientModule>(std::move(config), std::move(action)));
}
app::IAppHostBuilder& AddNakamaClient(app::IAppHostBuilder& builder, NakamaClientConfigure action) {
    // With std::nullopt the configuration is created when the run action executes, not when the
    // module is added.
    return builder.AddModule(std::make_shared<NakamaClientModule>(std::nullopt, std::move(action)));
}
app::IAppHostBuilder& AddNakamaClient(app::IAppHostBuilder& builder, NakamaClientConfig config) {
    // The null action becomes an empty std::function, which the run action tests before calling.
    return builder.AddModule(std::make_shared<NakamaClientModule>(std::move(config), nullptr));
}
}  // namespace NakamaClientModuleExtensions

namespace CorvGamesServicesClientModuleExtensions {
app::IAppHostBuilder& AddCorvGamesServicesClient(app::IAppHostBuilder& builder,
                                                 CorvGamesServicesClientConfig config,
                                                 CorvGamesServicesClientConfigure action) {
    return builder.AddModule(
        std::make_shared<CorvGamesServicesClientModule>(std::move(config), std::move(action)));
}
// With no configuration passed in, the action is the place to supply the application key.
app::IAppHostBuilder& AddCorvGamesServicesClient(app::IAppHostBuilder& builder,
                                                 CorvGamesServicesClientConfigure action) {
    return builder.AddModule(
        std::make_shared<CorvGamesServicesClientModule>(std::nullopt, std::move(action)));
}
// No action will run later, so the configuration must already hold the application key.
app::IAppHostBuilder& AddCorvGamesServicesClient(app::IAppHostBuilder& builder,
                                                 CorvGamesServicesClientConfig config) {
    return builder.AddModule(std::make_shared<CorvGamesServicesClientModule>(std::move(config), nullptr));
}
}  // namespace CorvGamesServicesClientModuleExtensions

}  // namespace wf::online
