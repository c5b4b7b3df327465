/*
 * Spreads the console's start-up over three host actions that share the module's state. The
 * enabled answer, fixed by the first action that asks, decides whether the log cache and the
 * registration come about. The cache pointer then carries the module's reference from the first
 * action to the last, and the binded flag tells the last one whether there is a console to
 * initialise.
 */
#include "devconsole/shell/DevConsoleModule.h"

#include "app/host/AppHostBuilderExtensions.h"
#include "engine/system/Log.h"

namespace wf::devconsole {

DevConsoleModule::DevConsoleModule(ConsoleRegistration registration, std::shared_ptr<DevConsoleConfig> config,
                                   DevConsolePredicate predicate)
    : _registration(registration),
      _config(config ? std::move(config) : std::make_shared<DevConsoleConfig>()),
      _predicate(std::move(predicate)) {}

void DevConsoleModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The builder lets go of its modules when it builds the host; the actions keep this one alive.
    std::shared_ptr<DevConsoleModule> self = weak_from_this().lock();
    app::AddConfigureAction(
        builder, app::AppHostLayer::Core,
        app::SyncHostCallable([this, self](app::IAppHost& host) { ConfigureLogCapture(host); }),
        "Cygnet.DevConsole.DevConsoleModule.ConfigureLogs");
    app::AddConfigureAction(
        builder, app::AppHostLayer::CommonServices,
        app::SyncHostCallable([this, self](app::IAppHost& host) { ConfigureConsole(host); }),
        "Cygnet.DevConsole.DevConsoleModule.Configure");
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::SyncHostCallable([this, self](app::IAppHost& host) { RunConsole(host); }),
                      "Cygnet.DevConsole.DevConsoleModule.Run");
}

bool DevConsoleModule::IsEnabled() {
    // The optional keeps "not asked yet" apart from a false answer, so false is remembered as
    // well.
    if (!_enabled) _enabled = _predicate ? _predicate() : true;
    return *_enabled;
}

void DevConsoleModule::ConfigureLogCapture(app::IAppHost&) {
    if (!IsEnabled()) return;
    _logsCache = LogRecordsCache::Create();
    _logsCache->TrySetAsCurrent();
    _logsCache->IncReference();
}

void DevConsoleModule::ConfigureConsole(app::IAppHost& host) {
    if (!IsEnabled()) return;
    _registration(host.ServiceContainer());
    // Frees whatever the predicate captured. The answer is already in _enabled by now, so
    // IsEnabled does not mistake the empty predicate for "enabled".
    _predicate = nullptr;
    _binded = true;
}

void DevConsoleModule::RunConsole(app::IAppHost& host) {
    // The reference taken on Core goes whatever happens here: the log page, when there is one, took its
    // own during the console's initialisation.
    struct ReleaseCapture {
        // Refers to the member itself, so the destructor clears the module's own pointer on every
        // way out, including an exception from Init. The pointer is null when the module is
        // disabled.
        std::shared_ptr<LogRecordsCache>& cache;
        ~ReleaseCapture() {
            if (cache) cache->DecReference();
            cache.reset();
        }
    } release{_logsCache};

    if (!_binded) return;
    std::shared_ptr<IDevConsole> service = app::GetRequiredService<IDevConsole>(host.ServiceContainer());
    auto console = std::dynamic_pointer_cast<DevConsole>(service);
    // Another class registered under IDevConsole is reported in the log and start-up goes on
    // without initialising it.
    if (!console) {
        Debug::LogError("The registered IDevConsole is not a DevConsole; the console is not initialised.");
        return;
    }
    console->Init(*_config);
}

}  // namespace wf::devconsole
