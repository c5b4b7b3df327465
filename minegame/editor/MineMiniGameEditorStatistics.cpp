/*
 * Tallies a mine field in one pass over its grid and turns the tallies into text. Both
 * constructors end in the same counting pass, the asset one after deserializing its text. The
 * popup builds fresh statistics each time it is shown and keeps only the resulting text. Tallies
 * are plain vectors of key and count searched from the front, so each key has one pair.
 */
#include "minegame/editor/MineMiniGameEditorStatistics.h"

#include <exception>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "minegame/core/MineMiniGameDataSource.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;

namespace {

// A new key enters with a count of 1, so no stored count is ever zero. Ground, Stone, Ground
// leaves (Ground, 2), (Stone, 1).
template <class TKey>
void Add(MineMiniGameEditorStatisticsData::Counts<TKey>& counts, const TKey& key) {
    for (auto& [known, count] : counts)
        if (known == key) {
            ++count;
            return;
        }
    counts.emplace_back(key, 1);
}

// A result of 0 means the key was never met, since Add stores no zero counts.
template <class TKey>
int Get(const MineMiniGameEditorStatisticsData::Counts<TKey>& counts, const TKey& key) {
    for (const auto& [known, count] : counts)
        if (known == key) return count;
    return 0;
}

// The closing newline is written for an empty map too, so the text has its four sections in the
// same order whatever the field holds.
template <class TKey, class TName>
void Write(std::string& text, const char* typeName,
           const MineMiniGameEditorStatisticsData::Counts<TKey>& counts, TName name) {
    for (const auto& [key, count] : counts)
        text += std::string(typeName) + "." + name(key) + " : " + std::to_string(count) + "\n";
    text += "\n";
}

}  // namespace

MineMiniGameEditorStatisticsData::MineMiniGameEditorStatisticsData(const Mine::ChunkContainer& container) {
    Count(container);
}

MineMiniGameEditorStatisticsData::MineMiniGameEditorStatisticsData(const TextAsset& textAsset)
    : _name(textAsset.name) {
    // A text that fails to deserialize throws before Count begins, so the object keeps its name
    // and its tallies stay empty instead of half filled.
    try {
        Count(MineMiniGameDataSource::DeserializeChunkContainer(textAsset));
    } catch (const std::exception& error) {
        Debug::LogError("The mine chunk '" + textAsset.name + "' cannot be counted: " + error.what());
    }
}

void MineMiniGameEditorStatisticsData::Count(const Mine::ChunkContainer& container) {
    for (const std::vector<Mine::Cell>& column : container.GetGrid())
        for (const Mine::Cell& cell : column) {
            Add(_cellTypes, cell.Type);
            // The content type decides which one detail field is read; a resource type left in a
            // Special cell, say, is ignored. A cell adds at most one content count, so those
            // counts can sum to less than the number of cells.
            switch (cell.ContentType) {
                case Mine::CellContentType::ResourceGroup:
                    // Only an absent name gets the label; a name that is present but empty is
                    // counted under its own key.
                    Add(_resourceGroups, cell.ResourceGroup.value_or(NoGroupName));
                    break;
                case Mine::CellContentType::Special:
                    Add(_specialContentTypes, cell.SpecialContentType);
                    break;
                case Mine::CellContentType::Resource:
                    Add(_resourceTypes, cell.ResourceType);
                    break;
                default:
                    break;
            }
        }
}

int MineMiniGameEditorStatisticsData::GetCellCount(Mine::CellType type) const {
    return Get(_cellTypes, type);
}

int MineMiniGameEditorStatisticsData::GetResourceCount(settings::ResourceType type) const {
    return Get(_resourceTypes, type);
}

int MineMiniGameEditorStatisticsData::GetSpecialContentCount(Mine::SpecialContentType type) const {
    return Get(_specialContentTypes, type);
}

int MineMiniGameEditorStatisticsData::GetResourceGroupCount(const std::string& name) const {
    return Get(_resourceGroups, name);
}

std::string MineMiniGameEditorStatisticsData::Text() const {
    std::string text;
    auto enumName = [](auto key) { return ser::NameOrNumber(key); };
    Write(text, "CellType", _cellTypes, enumName);
    Write(text, "ResourceType", _resourceTypes, enumName);
    Write(text, "SpecialContentType", _specialContentTypes, enumName);
    Write(text, "System.String", _resourceGroups, [](const std::string& key) { return key; });
    return text;
}

void MineMiniGameEditorStatisticsPopup::Awake() {
    if (_closeButton) _closeButton->AddOnClick([this] { Hide(); });
}

// The text is a snapshot: edits made to the field afterwards appear only at the next Show.
void MineMiniGameEditorStatisticsPopup::Show(const Mine::ChunkContainer& container) {
    gameObject()->SetActive(true);
    const MineMiniGameEditorStatisticsData statistics(container);
    if (_text) _text->SetText(statistics.Text());
}

void MineMiniGameEditorStatisticsPopup::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameEditorStatisticsPopup, "MineMiniGameEditorStatisticsPopup");
