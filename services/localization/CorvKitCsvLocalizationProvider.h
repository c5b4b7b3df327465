#pragma once
// A provider over a CSV table: a header row, then one row per key with its text in twelve language
// columns. An "_enable_lang" row marks the enabled languages with "+"; without it all twelve are enabled.
// A missing text in the current language falls back to the English column.

#include <array>
#include <filesystem>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/localization/ILocalizationProvider.h"

namespace wf::services {

// A table that cannot be read as the provider's CSV; what() names the row.
class CsvFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CorvKitCsvLocalizationProvider final : public ILocalizationProvider {
public:
    static constexpr int CsvColumnsCount = 13;
    static constexpr int LanguageCount = CsvColumnsCount - 1;
    // The language columns, in file order.
    static const std::array<const char*, LanguageCount>& ColumnCultureNames();

    // Reads the whole table. CsvFormatException for a short row or an unterminated quote,
    // ArgumentException for a repeated key.
    explicit CorvKitCsvLocalizationProvider(std::istream& reader);
    // std::runtime_error when the file cannot be opened; otherwise as the constructor.
    static std::unique_ptr<CorvKitCsvLocalizationProvider> CreateFromFile(const std::filesystem::path& path);

    CultureRef DefaultCulture() const override { return _defaultCulture; }
    CultureRef CurrentCulture() const override { return _currentCulture; }
    std::vector<CultureRef> GetSupportedCultures() const override { return _availableCultures; }
    bool TryChangeCurrentCulture(CultureRef culture) override;
    bool HasLocalizedString(const std::string& key) const override { return _table.contains(key); }
    std::optional<LocalizedStringResult> GetLocalizedString(const std::string& key) const override;

private:
    std::map<std::string, std::array<std::string, LanguageCount>, std::less<>> _table;
    std::vector<CultureRef> _availableCultures;
    int _currentColumn = 0;
    CultureRef _defaultCulture = nullptr;
    CultureRef _currentCulture = nullptr;
};

}  // namespace wf::services
