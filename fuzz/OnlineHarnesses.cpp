// The readers of what the game server, the publisher's back end and the store hand the game: the server's
// error bodies, session tokens and storage listings, the publisher's offers and letters, the stand-in
// store's catalogue and its transaction ledger in the data folder, and the mine mini-game's chunks.

#include <exception>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/NumberFormat.h"
#include "engine/serialization/Errors.h"
#include "engine/system/Resources.h"
#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"
#include "mailoffers/publisher/PublisherMailOffersApi.h"
#include "minegame/core/MineMiniGameDataSource.h"
#include "online/cloudsave/CloudSaveFormat.h"
#include "online/nakama/ApiResponseException.h"
#include "online/nakama/Session.h"
#include "online/publisher/PublisherCalls.h"
#include "platform/purchasing/LocalStore.h"

namespace wf::fuzz {
namespace {

// A reader of an answer refuses one it cannot read with the serialization's error (no JSON, nested too
// deep) or the JSON library's (a member of the wrong kind); nothing else may escape it.
template <class Read>
void AnswerReader(const char* reader, Read&& read) {
    try {
        read();
    } catch (const ser::SerializationError&) {
    } catch (const nlohmann::json::exception&) {
    } catch (const std::exception& e) {
        Broken(std::string(reader) + " let an error other than its own escape: " + e.what());
    }
}

// Answers the store's deliveries as the game does once it has granted them.
class CompletingListener final : public platform::purchasing::IStoreListener {
public:
    void OnInitialized(platform::purchasing::IStoreController&,
                       platform::purchasing::IExtensionProvider&) override {}
    void OnInitializeFailed(platform::purchasing::InitializationFailureReason) override {}
    void OnInitializeFailed(platform::purchasing::InitializationFailureReason, const std::string&) override {}
    platform::purchasing::PurchaseProcessingResult ProcessPurchase(
        const platform::purchasing::PurchaseEventArgs&) override {
        return platform::purchasing::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const platform::purchasing::ProductPtr&,
                          platform::purchasing::PurchaseFailureReason) override {}
    void OnPurchaseFailed(const platform::purchasing::ProductPtr&,
                          const platform::purchasing::PurchaseFailureDescription&) override {}
};

platform::purchasing::ConfigurationBuilder SampleProducts() {
    using namespace platform::purchasing;
    ConfigurationBuilder builder(PurchasingModule{AppStore::GooglePlay, FakeStoreUIMode::Default});
    builder.AddProduct("coins1", ProductType::Consumable, {{"GooglePlay", "com.wren.fall.iap.coins1"}});
    builder.AddProduct("noads", ProductType::NonConsumable, {{"GooglePlay", "com.wren.fall.iap.noads"}});
    return builder;
}

}  // namespace

void ServerAnswers(Input input) {
    Sandbox world;
    const std::string text = Text(input);
    NothingEscapes("the game server's error reader",
                   [&] { online::nakama::ApiResponseException::FromAnswer(400, text); });
    NothingEscapes("the session's token reader", [&] {
        auto session = online::nakama::Session::Restore(text, text);
        if (!session) Broken("a session restored from any text must exist (expired at worst)");
    });
    AnswerReader("the storage keys' reader", [&] { online::ApiStorageDeclarationsList::Parse(text); });
    AnswerReader("the offers' reader", [&] { mailoffers::wire::FetchOffersResult offers(text); });
    AnswerReader("the letters' reader", [&] { mailoffers::wire::FetchLettersResult letters(text); });
    AnswerReader("the cloud-save header's reader", [&] {
        online::nakama::ApiStorageObject object;
        object.Key = "0f8fad5b-d9cb-469f-a165-70867728950e-header";
        object.Value = text;
        object.CreateTime = "2026-12-30T10:00:00Z";
        online::CloudSaveHeader::Create(object);
    });
    // A cloud save's blocks as the server gave them back: the joined raw blocks read as one JSON string,
    // the gz.base64 text decoded; a value they cannot read is refused with a format error.
    AnswerReader("the cloud-save blocks' reader", [&] {
        try {
            online::JoinUncompressed({text, text});
        } catch (const FormatException&) {
        }
        try {
            online::DecodeGzBase64(text);
        } catch (const FormatException&) {
        }
    });
}

void PurchaseLedger(Input input) {
    Sandbox world;
    WriteWhole(world.Data() / platform::purchasing::LocalStore::kLedgerFileName, Text(input));
    NothingEscapes("the store's ledger", [&] {
        platform::purchasing::LocalStore::Options options;
        options.appStore = platform::purchasing::AppStore::GooglePlay;
        options.folder = world.Data();
        options.signingKey = "fuzz";
        platform::purchasing::LocalStore store(options);
        CompletingListener listener;
        store.Initialize(listener, SampleProducts());
    });
}

void StoreCatalogue(Input input) {
    Sandbox world;
    world.UseOwnResources();
    world.Put(std::string(platform::purchasing::LocalStore::kCatalogueResource) + ".json", Text(input));
    NothingEscapes("the store's catalogue", [&] {
        platform::purchasing::LocalStore::Options options;
        options.appStore = platform::purchasing::AppStore::GooglePlay;
        platform::purchasing::LocalStore store(options);
        CompletingListener listener;
        store.Initialize(listener, SampleProducts());
    });
}

void MineChunk(Input input) {
    Sandbox world;
    AnswerReader("the mine's chunk reader", [&] {
        minegame::MineMiniGameDataSource::DeserializeChunkContainer(TextAsset{"Chunk", Text(input)});
    });
}

}  // namespace wf::fuzz
