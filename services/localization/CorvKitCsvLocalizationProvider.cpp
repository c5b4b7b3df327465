/*
 * Parses a whole CSV text into a map from key to twelve texts, then answers lookups from that map
 * by column index. The constructor stores every row before it works out the enabled cultures,
 * because the enabling row is an ordinary entry of the same map. A culture change sets the column
 * index and the culture pointer together, and a lookup reads both, so a text and its culture tag
 * stay in step. The order of ColumnCultureNames ties the file's columns, the stored arrays and the
 * cultures together.
 */
#include "services/localization/CorvKitCsvLocalizationProvider.h"

#include <fstream>
#include <iterator>

#include "services/localization/LocalizationErrors.h"

namespace wf::services {
namespace {

constexpr const char* kEnableLanguagesKey = "_enable_lang";

// Splits CSV text into rows of fields: "," between fields, quoted fields may hold commas, line breaks and
// doubled quotes; rows end at LF or CRLF; blank lines are skipped.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool rowHasContent = false;
    int line = 1;
    // Line where the open quote began; by the time a missing end quote is noticed, the line
    // counter has run on to the end of the text.
    int quoteLine = 0;
    std::size_t i = 0;
    // Steps over a UTF-8 byte order mark, which would otherwise become part of the first field.
    if (text.starts_with("\xEF\xBB\xBF")) i = 3;
    auto endRow = [&] {
        // A line holding only "" sets rowHasContent and yields a row with one empty field; a blank
        // line meets none of the three conditions and adds nothing.
        if (rowHasContent || !field.empty() || !row.empty()) {
            row.push_back(std::move(field));
            rows.push_back(std::move(row));
        }
        row.clear();
        field.clear();
        rowHasContent = false;
    };
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes, "" is one literal quote: "a""b" gives a"b. The extra ++i skips
                // the second quote so that it cannot close the field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        switch (c) {
            case '"':
                quoted = true;
                quoteLine = line;
                rowHasContent = true;
                break;
            case ',':
                row.push_back(std::move(field));
                field.clear();
                rowHasContent = true;
                break;
            case '\r':
                // Drops the CR of a CRLF pair and leaves the row to be ended by the LF that
                // follows; a CR on its own stays in the text.
                if (i + 1 < text.size() && text[i + 1] == '\n') break;
                field += c;
                break;
            case '\n':
                ++line;
                endRow();
                break;
            default:
                field += c;
        }
    }
    if (quoted)
        throw CsvFormatException("Localization table: the quote opened on line " + std::to_string(quoteLine) +
                                 " is never closed.");
    // Adds a last row that has no line break after it; after a final LF nothing is pending and no
    // row is added.
    endRow();
    return rows;
}

}  // namespace

const std::array<const char*, CorvKitCsvLocalizationProvider::LanguageCount>&
CorvKitCsvLocalizationProvider::ColumnCultureNames() {
    // Index i here belongs to CSV field i + 1, as field 0 is the key: "de-DE" at index 2 is read
    // from row[3].
    static const std::array<const char*, LanguageCount> names{
        "en-US", "ru-RU", "de-DE", "fr-FR", "es-ES", "it-IT", "pt-PT", "ja-JP", "zh-CN", "ko-KR", "hi", "ar"};
    return names;
}

CorvKitCsvLocalizationProvider::CorvKitCsvLocalizationProvider(std::istream& reader) {
    std::string text((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    std::vector<std::vector<std::string>> rows = ParseCsv(text);
    for (std::size_t r = 1; r < rows.size(); ++r) {  // the first row is the header
        std::vector<std::string>& row = rows[r];
        // Must come before the moves below, which read up to row[12]. Further fields are ignored.
        // The reported number counts parsed rows with the header as 1, so skipped blank lines are
        // not in it.
        if (row.size() < std::size_t(CsvColumnsCount))
            throw CsvFormatException("Localization table: row " + std::to_string(r + 1) + " ('" + row[0] +
                                     "') has " + std::to_string(row.size()) + " fields; " +
                                     std::to_string(CsvColumnsCount) + " expected.");
        std::array<std::string, LanguageCount> texts;
        for (int c = 0; c < LanguageCount; ++c) texts[c] = std::move(row[c + 1]);
        // The key is copied, not moved, so that row[0] can still be named in the message.
        if (!_table.emplace(row[0], std::move(texts)).second)
            throw ArgumentException("An item with the same key has already been added. Key: " + row[0]);
    }

    auto enabled = _table.find(kEnableLanguagesKey);
    for (int c = 0; c < LanguageCount; ++c)
        if (enabled == _table.end() || enabled->second[c] == "+")
            _availableCultures.push_back(&CultureInfo::GetCulture(ColumnCultureNames()[c]));

    _defaultCulture = &CultureInfo::GetCulture("en-US");
    _currentCulture = _defaultCulture;
    _currentColumn = 0;
}

std::unique_ptr<CorvKitCsvLocalizationProvider> CorvKitCsvLocalizationProvider::CreateFromFile(
    const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser unchanged, leaving line endings for it to handle.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Could not open the localization table '" + path.string() + "'.");
    return std::make_unique<CorvKitCsvLocalizationProvider>(file);
}

bool CorvKitCsvLocalizationProvider::TryChangeCurrentCulture(CultureRef culture) {
    if (CultureEquals(culture, _currentCulture)) return true;
    bool available = false;
    for (CultureRef c : _availableCultures) available = available || CultureEquals(c, culture);
    // A null culture stops here, since the list holds only addresses of real cultures; the Name()
    // call below relies on that.
    if (!available) return false;
    for (int c = 0; c < LanguageCount; ++c) {
        if (culture->Name() == ColumnCultureNames()[c]) {
            _currentColumn = c;
            _currentCulture = culture;
            return true;
        }
    }
    return false;
}

std::optional<LocalizedStringResult> CorvKitCsvLocalizationProvider::GetLocalizedString(
    const std::string& key) const {
    auto it = _table.find(key);
    if (it == _table.end()) return std::nullopt;
    const std::string& text = it->second[_currentColumn];
    // An empty cell counts as missing and the English one is returned, tagged with the default
    // culture. If that is empty too, the result is an empty text, not nullopt, which is kept for
    // unknown keys.
    if (text.empty()) return LocalizedStringResult{it->second[0], _defaultCulture};
    return LocalizedStringResult{text, _currentCulture};
}

}  // namespace wf::services
