/*
 * Connects the mail service to the game. Configure creates the local provider, adds a game-server
 * provider if there is a client, and subscribes analytics to the service's events. The local
 * letter calls all go through the provider kept in one static slot, so they throw until Configure
 * has filled it. The composer at the end uses them to post an update letter, with the save
 * remembering which one was posted last.
 */
#include "mailoffers/mail/MailServiceHelper.h"

#include "app/core/Exceptions.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/kit/CorvKitLogger.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "settings/Sections.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePatrolMembers.h"

namespace wf::mailoffers {

namespace {

// Filled by Configure and emptied by ResetForTests. The same object sits in the service's provider
// list, so letters added through the helper appear in the service's mail.
std::shared_ptr<LocalMailProvider>& LocalProvider() {
    static std::shared_ptr<LocalMailProvider> provider;
    return provider;
}

LocalMailProvider& RequireLocalProvider() {
    auto& provider = LocalProvider();
    if (!provider) throw app::InvalidOperationException("Provider is not configured.");
    return *provider;
}

// Absent, empty and whitespace-only text all count as blank, because find_first_not_of gives npos
// for an empty string as well.
bool Blank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

// Null when there is no settings instance; each caller supplies its own fallback.
const settings::MailSettings* MailSettingsOrNone() {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    return game ? &game->Mail() : nullptr;
}

}  // namespace

// Rewards alone keep a letter from being empty, even if it has no text.
bool GameLetter::IsEmpty() const {
    return Blank(Message()) && Blank(Title()) && !HasRewards();
}

std::shared_ptr<LocalMailProvider> MailServiceHelper::CreateLocalMailProvider() {
    LocalMailProviderConfig config;
    // Letters are built as GameLetter, which the cast in FindLocalLetter relies on.
    config.LettersFactory = [](const LocalLetterModelPtr& model) -> LetterPtr {
        return std::make_shared<GameLetter>(*model);
    };
    return std::make_shared<LocalMailProvider>(config);
}

std::shared_ptr<CorvGamesMailProvider> MailServiceHelper::CreateCorvGamesProvider(
    std::shared_ptr<online::ICorvGamesServicesClient> client) {
    CorvGamesMailProviderConfig config;
    config.UserDataProvider = UserDataProvider::Shared();
    config.LettersFactory = [](const CorvGamesLetterModelPtr& model) -> LetterPtr {
        return std::make_shared<GameLetter>(*model);
    };
    config.EnableLocalizationFallback = true;
    config.AutoSync = true;
    const settings::MailSettings* mail = MailSettingsOrNone();
    // Without settings the period is 20 minutes. Zero or a negative period leaves the option unset
    // instead of passing on a zero interval.
    const float period = mail ? mail->AutoUpdatePeriod() : 20.0f;
    config.AutoSyncPeriod =
        period > 0 ? std::optional<std::chrono::minutes>(std::chrono::minutes(static_cast<int>(period)))
                   : std::nullopt;
    if (mail) config.AddVersions(mail->Versions());
    return std::make_shared<CorvGamesMailProvider>(config, std::move(client));
}

// Appends to the configuration, so entries already there stay. The local provider goes in before
// the game-server one and is therefore searched first when an id is looked up.
void MailServiceHelper::Configure(MailServiceConfig& config,
                                  std::shared_ptr<online::ICorvGamesServicesClient> client) {
    LocalProvider() = CreateLocalMailProvider();
    config.Providers.push_back(LocalProvider());
    if (client)
        config.Providers.push_back(CreateCorvGamesProvider(std::move(client)));
    else
        Debug::Log("Mail: no game-server client in this run; only the game's own letters arrive");
    config.Loggers.push_back(std::make_shared<app::ConsoleLogger>(app::LogLevel::Error));
    config.Loggers.push_back(
        std::make_shared<services::CorvKitLogger>("mail_service", app::LogLevel::Information));
    // The subscription ids are not kept, so these handlers stay for the life of this service
    // instance; call Configure once per instance, or they are added again.
    MailService& service = MailService::Instance();
    service.SyncLettersCompleted.Subscribe(&TrackNewLetters);
    service.LetterRead.Subscribe(
        [](const LetterPtr& letter) { services::AnalyticsHelper::TrackLetterRead(*letter); });
    service.LetterClaimed.Subscribe(
        [](const LetterPtr& letter) { services::AnalyticsHelper::TrackLetterClaimed(*letter); });
}

// Only letters with status Added are reported. Letters kept after a failed sync come back as
// Unchanged and are not tracked a second time.
void MailServiceHelper::TrackNewLetters(const LettersResultPtr& result) {
    if (!result || !result->HasChanges()) return;
    for (const LetterSyncItem& item : result->Items())
        if (item.Status == LetterSyncStatus::Added)
            services::AnalyticsHelper::TrackLetterReceived(*item.Letter);
}

LettersViewPtr MailServiceHelper::LocalLetters() {
    return RequireLocalProvider().Letters();
}

bool MailServiceHelper::ContainsLocalLetter(const std::string& id) {
    return RequireLocalProvider().ContainsLetter(id);
}

// Null both when the id is unknown and when the letter is not a GameLetter.
std::shared_ptr<GameLetter> MailServiceHelper::FindLocalLetter(const std::string& id) {
    return std::dynamic_pointer_cast<GameLetter>(RequireLocalProvider().FindLetter(id));
}

void MailServiceHelper::AddLocalLetter(const std::string& id, std::optional<std::string> title,
                                       std::optional<std::string> message,
                                       std::optional<DateTime> expirationTime,
                                       std::optional<GameLetterAttachment> attachment) {
    LocalMailProvider& provider = RequireLocalProvider();
    auto model = std::make_shared<LocalLetterModel>();
    model->Id = id;
    model->Title = std::move(title);
    model->Message = std::move(message);
    // A given time wins; otherwise the settings choose a date by letter id, and a
    // default-constructed MailSettings answers when no settings instance exists.
    if (expirationTime) {
        model->ExpiredAt = *expirationTime;
    } else {
        const settings::MailSettings* mail = MailSettingsOrNone();
        model->ExpiredAt = mail ? mail->GetLocalLetterExpirationDate(id)
                                : settings::MailSettings{}.GetLocalLetterExpirationDate(id);
    }
    model->SetAttachment(attachment);
    provider.AddLetter(model);
}

// Keys are resolved now and only the resulting text is stored, so the letter keeps the language it
// was created in. An empty key leaves its field absent without a lookup.
void MailServiceHelper::AddLocalizedLocalLetter(const std::string& id, const std::string& titleKey,
                                                const std::string& messageKey,
                                                std::optional<DateTime> expirationTime,
                                                std::optional<GameLetterAttachment> attachment) {
    services::LocalizationService& localization = services::LocalizationService::Instance();
    std::optional<std::string> title;
    if (!titleKey.empty()) title = localization.GetLocalizedString(titleKey);
    std::optional<std::string> message;
    if (!messageKey.empty()) message = localization.GetLocalizedString(messageKey);
    AddLocalLetter(id, std::move(title), std::move(message), expirationTime, std::move(attachment));
}

bool MailServiceHelper::RemoveLocalLetter(const std::string& id) {
    return RequireLocalProvider().RemoveLetter(id);
}

void MailServiceHelper::ResetForTests() {
    // Drops just the helper's pointer; a service that was configured with the provider still holds
    // it until that service is reset as well.
    LocalProvider().reset();
}

void LocalMailComposer::ComposeUpdateInfoMail() {
    auto save = storage::RegisteredSave();
    // Nothing is recorded without a save, so a later call can still post the letter.
    if (!save) return;
    auto& patrol = storage::SaveGroup<storage::SavePatrolMembers>(*save);
    const std::string last = patrol.LastUpdateInfoMailId();
    // The saved id keeps the letter from returning once it has been removed; the second test
    // covers a letter that is still present although the save does not name it.
    if (last == UpdateInfoMailId || MailServiceHelper::ContainsLocalLetter(UpdateInfoMailId)) return;
    // Removes the letter of the previous update, so old ones do not pile up; a blank id means
    // there was none.
    if (!Blank(last)) MailServiceHelper::RemoveLocalLetter(last);
    patrol.SetLastUpdateInfoMailId(UpdateInfoMailId);
    // The empty message key gives the letter a title and no message.
    MailServiceHelper::AddLocalizedLocalLetter(UpdateInfoMailId, UpdateInfoTitleKey, std::string());
}

}  // namespace wf::mailoffers
