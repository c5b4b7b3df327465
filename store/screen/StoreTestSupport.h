#pragma once
// Test support for the store's screens and cards: the localization service running in English over the
// given texts, for cards that read their products' names or their words.

#include <map>
#include <string>

namespace wf::store::testing {

// Runs the localization service over the texts (key to text); LocalizationService::ResetForTests undoes it.
void UseEnglishTexts(const std::map<std::string, std::string>& texts);

}  // namespace wf::store::testing
