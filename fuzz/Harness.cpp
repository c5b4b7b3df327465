/*
 * Maps harness names to the functions that run them, and holds the helpers the harnesses share for
 * turning bytes into text and stopping on a broken rule. A caller looks a name up, or walks the
 * table, and passes the raw bytes to the entry's run. Three entries group several readers and
 * spend the first byte on choosing one; the grouped readers also stand in the table under names of
 * their own, where no byte is spent. An input kept for a group therefore means the same to the
 * single harness only once its first byte is removed.
 */
#include "fuzz/Harness.h"

#include <cstdio>
#include <cstdlib>

namespace wf::fuzz {
namespace {

// The first byte picks the reader (modulo the count); the rest is its input.
template <std::size_t N>
void ByFirstByte(Input input, void (*const (&readers)[N])(Input)) {
    // An empty input has no byte to choose with, and indexing an empty span is undefined, so no
    // reader runs.
    if (input.empty()) return;
    // With ten readers, byte 13 gives 13 % 10 = 3, the fourth one. A one-byte input still runs its
    // reader, with an empty rest.
    readers[input[0] % N](input.subspan(1));
}

void Save(Input input) {
    // The position is the byte value named in the table's text for "save", so the two lists must
    // keep the same order.
    static void (*const readers[])(Input) = {SaveJson, SaveBson, SaveFile, LegacyImport};
    ByFirstByte(input, readers);
}

void Misc(Input input) {
    // Appending a reader leaves bytes 0 to 9 where they were but moves larger ones: with eleven
    // readers, byte 13 would pick index 2 instead of 3. Inserting or reordering changes what
    // stored inputs reach.
    static void (*const readers[])(Input) = {
        Settings,       NotificationStore, RemoteConfiguration, Localization,     SupportAnswer,
        InputActionMap, PreferencesFile,   LaunchRecord,        ContentCatalogue, ContentRegistry,
    };
    ByFirstByte(input, readers);
}

void Builtin(Input input) {
    // Fourteen readers, so byte 255 picks 255 % 14 = 3, the material reader.
    static void (*const readers[])(Input) = {
        BuildSettingsResource, AudioMixerResource,
        TagManagerResource,    MaterialResource,
        AudioLibraryResource,  LocalizationConfigResource,
        KitSecretsResource,    SupportSettingsResource,
        ToolsAssetsResource,   BuildInfoResource,
        FeedbacksLibraryAsset, ResourcesLibraryAsset,
        DynamicKeysAsset,      PaletteAsset,
    };
    ByFirstByte(input, readers);
}

}  // namespace

const std::vector<Harness>& Harnesses() {
    // Built on the first call and kept for the rest of the program, so references and pointers to
    // its entries stay valid between calls.
    static const std::vector<Harness> harnesses = {
        {"save", "byte 0-3: save-json, save-bson, save-file, legacy-import", Save},
        {"misc",
         "byte 0-9: settings, notifications, remote-config, localization, support-answer, input-actions, "
         "preferences, launch-record, catalogue, registry",
         Misc},
        {"save-json", "the save's JSON text, then its migrations, then written again", SaveJson},
        {"save-bson", "the save's BSON document, then its migrations, then written again", SaveBson},
        {"save-file", "\"gamesave.json\" in a data folder, through the save's start-up", SaveFile},
        {"legacy-import", "an older save's text under the preferences key, through the save's start-up",
         LegacyImport},
        {"legacy-preferences-file", "\"preferences.json\" in a data folder, through the save's start-up",
         LegacyPreferencesFile},
        {"settings", "the designer settings asset \"GameSettings\"", Settings},
        {"notifications", "the notification centre's \"notifications.json\"", NotificationStore},
        {"remote-config", "a remote configuration text laid over the sample settings", RemoteConfiguration},
        {"localization", "a localization table (CSV)", Localization},
        {"support-answer", "the support service's answers", SupportAnswer},
        {"input-actions", "an input action map", InputActionMap},
        {"preferences", "\"preferences.json\" in a data folder", PreferencesFile},
        {"launch-record", "the launch record under \"CK_BootstrapData\"", LaunchRecord},
        {"catalogue", "the content catalogue and a bundle", ContentCatalogue},
        {"registry", "the content registry \"_AddressableRegistry\"", ContentRegistry},
        {"scene", "a scene document (or a bundle's scenes), its colliders baked into a navigation mesh",
         SceneBake},
        {"play", "a play file", PlayFileText},
        {"runclock", "\"runclock.json\" in a data folder, then a run's clock started from it", RunClock},
        {"fog-png", "the fog of war's mask (a grey PNG)", FogMask},
        {"navmesh-cache", "a baked navigation mesh of the cache (its key and checksum made to match)",
         NavMeshCacheEntry},
        {"device-id", "the device identifier's file in a data folder", DeviceIdFile},
        {"components",
         "every registered component's fields: a scene, a bundle's scenes or a template, inactive",
         ComponentFields},
        {"template", "a template document, instantiated and cloned", TemplateDocument},
        {"server-answers",
         "the game server's error bodies, session tokens and storage keys, the publisher's offers and "
         "letters, cloud-save headers and blocks",
         ServerAnswers},
        {"purchase-ledger",
         "the stand-in store's \"purchases.ledger\" in a data folder, at the store's start", PurchaseLedger},
        {"store-catalogue", "the stand-in store's built-in catalogue \"Purchasing/StoreCatalogue\"",
         StoreCatalogue},
        {"mine-chunk", "a mine mini-game chunk (JSON)", MineChunk},
        {"builtin",
         "byte 0-13: build-settings, audio-mixer, tag-manager, material, audio-library, localization-config, "
         "kit-secrets, support-settings, tools-assets, build-info, feedbacks-library, resources-library, "
         "dynamic-keys, palette",
         Builtin},
        {"build-settings", "the built-in \"BuildSettings\"", BuildSettingsResource},
        {"audio-mixer", "the built-in \"AudioMixer\"", AudioMixerResource},
        {"tag-manager", "the built-in \"TagManager\"", TagManagerResource},
        {"material", "a built-in material (\"TransparentMaterial\") and physics material (\"HomeTable\")",
         MaterialResource},
        {"audio-library", "the built-in \"AudioLibrary\"", AudioLibraryResource},
        {"localization-config", "the built-in \"LocalizationServiceConfig\"", LocalizationConfigResource},
        {"kit-secrets", "the built-in \"CorvKitSecrets\" (the kit configuration's secrets)",
         KitSecretsResource},
        {"support-settings", "the built-in \"SupportService\"", SupportSettingsResource},
        {"tools-assets", "the built-in \"NimboToolsAssets\"", ToolsAssetsResource},
        {"build-info", "the built-in \"BuildInfoData\"", BuildInfoResource},
        {"feedbacks-library", "the data asset \"FeedbacksLibrary\"", FeedbacksLibraryAsset},
        {"resources-library", "the data asset \"ResourcesLibrary\"", ResourcesLibraryAsset},
        {"dynamic-keys", "the data asset \"LocalizationDynamicKeys\"", DynamicKeysAsset},
        {"palette", "the data asset \"Palette\"", PaletteAsset},
    };
    return harnesses;
}

// Compares the whole name, case included, and returns a pointer into the shared table that the
// caller must not delete. An unknown name gives null, to be checked before run is called.
const Harness* FindHarness(std::string_view name) {
    for (const Harness& harness : Harnesses())
        if (name == harness.name) return &harness;
    return nullptr;
}

std::string Text(Input input) {
    // The explicit size keeps zero bytes inside the text: the bytes 'a', 0, 'b' become a string of
    // length 3. An empty input becomes an empty string.
    return std::string(reinterpret_cast<const char*>(input.data()), input.size());
}

// Ends the process instead of throwing, so a check made inside NothingEscapes or a similar wrapper
// is not caught by that wrapper's own handler. No destructors run either, so a live Sandbox leaves
// its temporary folder on disk.
void Broken(const std::string& what) {
    // The reason goes in as an argument, not as the format, so percent signs in it print as they
    // are.
    std::fprintf(stderr, "BROKEN: %s\n", what.c_str());
    // Flushed by hand because abort does not promise to flush open streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace wf::fuzz
