/*
 * Builds and tears down the world the purchase tests run in, and records what happens there. SetUp
 * prepares the engine, the resources, the data folder and a log sink; Start then puts a service
 * over a store and must come before Buy. Results, callbacks and log lines pile up in the fixture's
 * vectors and are not cleared by a second Start, so a test can follow a purchase across two runs.
 */
#include "store/purchase/PurchaseTestSupport.h"

#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "services/analytics/AnalyticsHelper.h"
#include "store/purchase/IapServiceHelper.h"

namespace wf::store::testing {

void PurchaseTest::SetUp() {
    EngineTest::SetUp();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    Application::SetPersistentDataPath(dir.Path());
    sink = Debug::AddSink([this](const LogRecord& record) {
        // The record's type picks the word by its number, so this order has to match the type's
        // values. The remainder keeps the index inside the array: 7 would read "warning".
        const char* kinds[] = {"error", "assert", "warning", "log", "exception"};
        log.push_back(std::string(kinds[static_cast<int>(record.type) % 5]) + ": " + record.message);
    });
}

void PurchaseTest::TearDown() {
    // The sink goes first, so lines logged during the rest of the teardown are not recorded. The
    // service then goes before the store it was built over.
    Debug::RemoveSink(sink);
    service.reset();
    store.reset();
    Resources::Reset();
    EngineTest::TearDown();
}

IapConfig PurchaseTest::Catalogue(bool processUnfinished) {
    IapConfig config;
    // Configure wants a service to work with; this one lives only for the call, which lets a test
    // get a catalogue without Start.
    IapService scratch;
    IapServiceHelper::Configure(config, scratch, nullptr);
    // The analytics' view of the scratch service goes with it.
    services::AnalyticsHelper::SetIapService(nullptr);
    config.ProcessUnfinishedTransactions = processUnfinished;
    return config;
}

void PurchaseTest::Start(platform::purchasing::AppStore appStore, bool processUnfinished, bool release) {
    // The old service ends before its store is replaced. The folder stays the same, so the new
    // store finds what the former one wrote there.
    service.reset();
    platform::purchasing::LocalStore::Options options;
    options.appStore = appStore;
    options.folder = dir.Path();
    store = std::make_shared<platform::purchasing::LocalStore>(options);
    service = std::make_unique<IapService>(store, support);
    // Subscribed before Run, so a result raised during Run is kept as well.
    service->PurchaseProductComplete.Subscribe(
        [this](const PurchaseProductResult& r) { completed.push_back(r); });
    if (release) service->ReleaseUnfinishedTransactions();
    service->Run(Catalogue(processUnfinished));
}

void PurchaseTest::Buy(const std::string& productId,
                       std::optional<platform::purchasing::LocalStore::Answer> answer, std::int32_t alerts) {
    // Without an answer nothing is scripted here, and the store goes by what it was told before.
    if (answer && store) store->Script(*answer);
    PurchaseProductOptions options;
    options.ProductId = productId;
    options.Alerts = alerts;
    options.Callback = [this](const PurchaseProductResult& r) { callbacks.push_back(r); };
    service->PurchaseProduct(std::move(options));
}

std::vector<PurchaseProductResultCode> PurchaseTest::CallbackCodes() const {
    std::vector<PurchaseProductResultCode> codes;
    for (const PurchaseProductResult& r : callbacks) codes.push_back(r.ResultCode);
    return codes;
}

// Picks lines by the prefix the sink put on them, in the order they were logged. Warnings and
// exceptions count too, while "assert" and "log" lines are left out.
std::vector<std::string> PurchaseTest::Errors() const {
    std::vector<std::string> errors;
    for (const std::string& line : log)
        if (line.rfind("error: ", 0) == 0 || line.rfind("exception: ", 0) == 0 ||
            line.rfind("warning: ", 0) == 0)
            errors.push_back(line);
    return errors;
}

}  // namespace wf::store::testing
