// The readers of the game's other documents from outside: the designer settings and the remote
// configuration laid over them, the notification centre's store, the localization table, the support
// service's answers, the input action map, the preferences file, the launch record, the content
// catalogue and bundles, and the content registry. A reader with a documented error must end in it or
// in a value; the loaders that log and go on must never let anything escape.

#include <exception>
#include <set>
#include <sstream>
#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "content/registry/AddressableRegistry.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentErrors.h"
#include "engine/input/InputActionAsset.h"
#include "engine/serialization/Errors.h"
#include "engine/system/Preferences.h"
#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"
#include "platform/notifications/NotificationCenter.h"
#include "services/analytics/CorvKitBootstrapLoggerExtension.h"
#include "services/localization/CorvKitCsvLocalizationProvider.h"
#include "services/support/SupportRequests.h"
#include "settings/GameSettings.h"

namespace wf::fuzz {

void Settings(Input input) {
    Sandbox world;
    world.UseOwnResources();
    world.Put("GameSettings.json", Text(input));
    NothingEscapes("the settings asset's loading", [] { settings::GameSettings::Instance(); });
}

void RemoteConfiguration(Input input) {
    Sandbox world;
    auto* settings = settings::GameSettings::Instance();
    if (!settings) Broken("the sample's designer settings do not load");
    NothingEscapes("the remote configuration's overlay",
                   [&] { app::RemoteConfigUtils::ApplyRemoteConfig(*settings, Text(input)); });
}

void NotificationStore(Input input) {
    Sandbox world;
    WriteWhole(world.Data() / platform::NotificationCenter::StateFileName, Text(input));
    platform::NotificationCenter::Reset();
    NothingEscapes("the notification centre", [] {
        using platform::NotificationCenter;
        const auto before = NotificationCenter::Scheduled();
        // Two new notifications get ids of their own, never one still pending.
        std::set<int> ids;
        for (int i = 0; i < 2; ++i) {
            const int id =
                NotificationCenter::SendNotification({"title", "text", {}, false, "", "", {}}, "default");
            if (id < NotificationCenter::FirstAssignedId || before.count(id) || !ids.insert(id).second)
                Broken("the notification centre handed out the id " + std::to_string(id) + " again");
        }
        NotificationCenter::Reset();
        if (NotificationCenter::Scheduled().size() != before.size() + 2)
            Broken("the notification centre's store does not read back what it wrote");
    });
    platform::NotificationCenter::Reset();
}

void Localization(Input input) {
    Sandbox world;
    try {
        std::istringstream table(Text(input));
        services::CorvKitCsvLocalizationProvider provider(table);
        for (const auto& culture : provider.GetSupportedCultures()) provider.TryChangeCurrentCulture(culture);
        provider.GetLocalizedString("key");
    } catch (const std::exception&) {
        // CsvFormatException or ArgumentException: the table's documented refusals.
    }
}

void SupportAnswer(Input input) {
    Sandbox world;
    // Both answers refuse what they cannot read with a SerializationError, or a runtime error for an
    // answer that is not an object.
    const std::string text = Text(input);
    OnlyDocumentedErrors<std::runtime_error>("the support service's answer reader",
                                             [&] { services::ParseSendFeedbackResponse(text); });
    OnlyDocumentedErrors<std::runtime_error>("the support service's answer reader",
                                             [&] { services::ParseGetFeedbackResponse(text); });
}

void InputActionMap(Input input) {
    Sandbox world;
    OnlyDocumentedErrors<InputActionAssetError>("the input action map's reader",
                                                [&] { InputActionAsset::FromJson(Text(input)); });
}

void PreferencesFile(Input input) {
    Sandbox world;
    WriteWhole(world.Data() / Preferences::FileName, Text(input));
    NothingEscapes("the preferences", [] {
        Preferences::GetString("key");
        Preferences::GetInt("key");
        Preferences::GetFloat("key");
        Preferences::SetInt("fuzz", 1);
        if (!Preferences::Save()) Broken("the preferences cannot be written after reading their file");
    });
}

void LaunchRecord(Input input) {
    Sandbox world;
    using Record = services::CorvKitBootstrapLoggerExtension::LoggerData;
    Preferences::SetString(Record::DataKey, Text(input));
    NothingEscapes("the launch record", [] {
        Record record = Record::LoadOrCreate();
        const int launches = record.AppLaunchCounter, ofVersion = record.LastVersionLaunchCounter;
        record.IncrementLaunchCounter();
        // A counter grows or stays at its largest; a new version starts its own count at 1.
        if (record.AppLaunchCounter < 1 || record.LastVersionLaunchCounter < 1)
            Broken("a counted launch left a count below 1: " + std::to_string(record.AppLaunchCounter) +
                   ", " + std::to_string(record.LastVersionLaunchCounter));
        if (record.AppLaunchCounter < launches) Broken("the launch count went down");
        if (record.LastVersionLaunchCounter < ofVersion && record.LastVersionLaunchCounter != 1)
            Broken("the version's launch count went down");
        record.Save();
        const Record again = Record::LoadOrCreate();
        if (again.AppLaunchCounter != record.AppLaunchCounter ||
            again.LastVersionLaunchCounter != record.LastVersionLaunchCounter)
            Broken("the launch record does not read back what it wrote");
    });
}

void ContentCatalogue(Input input) {
    Sandbox world;
    const std::string text = Text(input);
    OnlyDocumentedErrors<ContentException>("the content catalogue's reader",
                                           [&] { ContentCatalog::Parse(text, "catalog.json"); });
    OnlyDocumentedErrors<ContentException>("the content bundle's reader",
                                           [&] { ContentBundle::Parse(text, "bundle.json"); });
}

void ContentRegistry(Input input) {
    Sandbox world;
    OnlyDocumentedErrors<ser::SerializationError>("the content registry's reader",
                                                  [&] { content::AddressableRegistry::Parse(Text(input)); });
}

}  // namespace wf::fuzz
