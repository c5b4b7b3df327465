/*
 * Feeds a table of keys and texts to the process-wide localization service, so that tests read
 * known strings under the en-US culture.
 */
#include "store/screen/StoreTestSupport.h"

#include <memory>

#include "engine/core/Culture.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"

namespace wf::store::testing {

void UseEnglishTexts(const std::map<std::string, std::string>& texts) {
    auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
    provider->SetLocalizedStrings(
        "en-US", services::InMemoryLocalizationProvider::StringTable(texts.begin(), texts.end()));
    auto config = std::make_shared<services::LocalizationServiceConfig>();
    config->SetLocalizationProvider(provider);
    config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
    // The config already holds its provider and culture before Run. The instance is shared, so
    // these texts also reach later tests until it is reset.
    services::LocalizationService::Instance().SetConfig(config, nullptr);
    services::LocalizationService::Instance().Run();
}

}  // namespace wf::store::testing
