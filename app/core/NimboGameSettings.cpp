/*
 * Holds the process's one settings object and fills it from a JSON text asset on first use.
 * GetInstance loads through LoadAsset, which builds the object with the registered factory or,
 * without one, as the base type, and then reads the base fields before the JSON members. Replacing
 * or destroying the object only moves it to a retired list, and the next GetInstance loads again.
 * The start-up logger gets its settings from here through a callback installed during static
 * initialisation.
 */
#include "app/core/NimboGameSettings.h"

#include <optional>
#include <string>
#include <vector>

#include "app/core/BootstrapLogger.h"
#include "app/core/DevelopmentBuildSettings.h"
#include "app/core/NimboGameSettingsTestSupport.h"
#include "engine/serialization/JsonOverlay.h"
#include "engine/serialization/JsonText.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::app {
namespace {

struct SettingsStatics {
    std::shared_ptr<NimboGameSettings<>> instance;
    // Null until a derived settings type is registered; LoadAsset then builds the base type.
    std::shared_ptr<NimboGameSettings<>> (*factory)() = nullptr;
    bool (*isType)(const NimboGameSettings<>&) = nullptr;
    // Objects that left the cache stay alive, so that pointers handed out never dangle.
    std::vector<std::shared_ptr<NimboGameSettings<>>> retired;
    // Counts assets that were found, including those that then fail to parse.
    int assetReads = 0;
};

// A function-local static is built on first call, so this also works when called from another
// source file's static initialisers.
SettingsStatics& Statics() {
    static SettingsStatics statics;
    return statics;
}

// Leaves the cache empty, so the next GetInstance loads the asset anew. Does nothing when no
// object is cached.
void Retire(SettingsStatics& statics) {
    if (statics.instance) statics.retired.push_back(std::move(statics.instance));
    statics.instance.reset();
}

BootstrapLogger::SettingsSnapshot ReadBootstrapSnapshot() {
    BootstrapLogger::SettingsSnapshot snapshot;
    // Without a settings object the snapshot keeps its default values.
    if (NimboGameSettings<>* settings = NimboGameSettings<>::Instance()) {
        snapshot.settings = settings->BootstrapLoggerSettings();
        snapshot.isDevelopmentBuild = settings->IsDevelopmentBuild();
    }
    return snapshot;
}

// The start-up logger asks for its settings at the engine's earliest start phase, before any game code
// runs, so the source is in place from program start.
[[maybe_unused]] const bool kBootstrapSourceInstalled = [] {
    NimboGameSettings<>::UseAsBootstrapLoggerSettingsSource();
    return true;
}();

}  // namespace

// The types are qualified because the class has an accessor named BootstrapLoggerSettings, which
// would hide the type of that name here.
NimboGameSettings<>::NimboGameSettings()
    : _developmentBuildSettings(std::make_unique<app::DevelopmentBuildSettings>()),
      _bootstrapLoggerSettings(std::make_unique<app::BootstrapLoggerSettings>()) {}

NimboGameSettings<>::~NimboGameSettings() = default;

NimboGameSettings<>* NimboGameSettings<>::GetInstance(bool createIfNotExists) {
    auto& statics = Statics();
    if (!statics.instance) {
        statics.instance = LoadAsset();
        // A failed load without this fallback leaves the cache empty, so each later call tries the
        // asset again. Once the default object is cached, the asset is not tried again until that
        // object is retired.
        if (!statics.instance && createIfNotExists) statics.instance = std::make_shared<NimboGameSettings>();
    }
    return statics.instance.get();
}

bool NimboGameSettings<>::HasAssetType() {
    return Statics().factory != nullptr;
}

void NimboGameSettings<>::SetAssetFactory(Factory factory, TypeTest isType) {
    auto& statics = Statics();
    statics.factory = factory;
    statics.isType = isType;
    // A cached object that already has the registered type stays, along with its state. Any other
    // is retired, so that the next access builds one with the new factory.
    if (statics.instance && !isType(*statics.instance)) Retire(statics);
}

void NimboGameSettings<>::DestroyInstance() {
    Retire(Statics());
}

void NimboGameSettings<>::UseAsBootstrapLoggerSettingsSource() {
    BootstrapLogger::SetSettingsSource(&ReadBootstrapSnapshot);
}

// The read count and the retired objects are kept, so a test should compare the count before and
// after rather than expect it to start at 0.
void NimboGameSettings<>::ResetForTests() {
    auto& statics = Statics();
    Retire(statics);
    statics.factory = nullptr;
    statics.isType = nullptr;
}

std::shared_ptr<NimboGameSettings<>> NimboGameSettings<>::LoadAsset() {
    std::optional<TextAsset> asset = Resources::Load(AssetName);
    if (!asset) return nullptr;
    auto& statics = Statics();
    ++statics.assetReads;
    std::shared_ptr<NimboGameSettings> settings =
        statics.factory ? statics.factory() : std::make_shared<NimboGameSettings>();
    try {
        nlohmann::ordered_json document = ser::ParseJsonText(asset->text);
        ser::OrderedJsonReader reader(document);
        // An array or a bare number is valid JSON but has no members to read.
        if (reader.Kind() != ser::ValueKind::Object) reader.ThrowExpected("object");
        settings->ReadAssetFields(reader);
        settings->ReadJsonMembers(reader);
    } catch (const ser::SerializationError& e) {
        Debug::LogError(std::string("The settings asset '") + AssetName + "' cannot be read: " + e.what());
        // The half-filled object is dropped, so callers see the same null as for a missing asset.
        return nullptr;
    }
    return settings;
}

// Keys missing from the asset leave the constructor's values in place, and keys not listed here
// are ignored.
void NimboGameSettings<>::ReadAssetFields(const ser::Reader& reader) {
    reader.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        if (key == "_isDevelopmentBuild")
            ser::Read(value, _isDevelopmentBuild);
        else if (key == "_developmentBuildSettings")
            ser::Read(value, *_developmentBuildSettings);
        else if (key == "_bootstrapLoggerSettings")
            ser::Read(value, *_bootstrapLoggerSettings);
    });
}

// The bootstrap logger settings are not touched.
void NimboGameSettings<>::ResetDeveloperBuildSettings() {
    _isDevelopmentBuild = false;
    _developmentBuildSettings->ResetToDefault();
}

void NimboGameSettings<>::Reset() {
    ResetDeveloperBuildSettings();
}

void NimboGameSettings<>::ReadJsonMembers(const ser::Reader&) {}

bool NimboGameSettings<>::ApplyJsonOverlay(std::string_view text, const ser::ErrorSink& onError) {
    // The base has no JSON members: every key is skipped, and only a malformed text is reported.
    auto find = [](std::string_view) { return static_cast<std::size_t>(-1); };
    // Never has a member to set, since the lookup above finds none; the target still needs both
    // callbacks.
    auto apply = [](std::size_t, const ser::Reader&) {};
    return ser::ApplyJsonOverlay(text, ser::OverlayTarget{find, apply}, onError, nullptr);
}

int testing::SettingsAssetReads() {
    return Statics().assetReads;
}

}  // namespace wf::app
