#pragma once
// What a mine field holds, for the level editor's statistics popup: every cell counted under its type,
// and its content under its resource type, special content or resource group (empty contents and tools
// count nowhere else). Each count map keeps its keys in the order they were first met.
//
// A resource-group cell that names no group is counted under NoGroupName. A text that is not a chunk is
// logged and counts nothing.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Resources.h"
#include "engine/ui/text/Text.h"
#include "storage/save/MineMiniGameContainer.h"
#include "ui/buttons/NimboButton.h"

namespace wf::minegame {

class MineMiniGameEditorStatisticsData {
public:
    // The label of resource-group cells without a group name.
    static constexpr const char* NoGroupName = "(no group name)";

    template <class TKey>
    using Counts = std::vector<std::pair<TKey, int>>;

    explicit MineMiniGameEditorStatisticsData(const storage::MineMiniGame::ChunkContainer& container);
    // Named after the asset, counting the chunk its text holds.
    explicit MineMiniGameEditorStatisticsData(const TextAsset& textAsset);

    const std::string& Name() const { return _name; }
    const Counts<storage::MineMiniGame::CellType>& CellTypes() const { return _cellTypes; }
    const Counts<settings::ResourceType>& ResourceTypes() const { return _resourceTypes; }
    const Counts<storage::MineMiniGame::SpecialContentType>& SpecialContentTypes() const {
        return _specialContentTypes;
    }
    const Counts<std::string>& ResourceGroups() const { return _resourceGroups; }

    int GetCellCount(storage::MineMiniGame::CellType type) const;
    int GetResourceCount(settings::ResourceType type) const;
    int GetSpecialContentCount(storage::MineMiniGame::SpecialContentType type) const;
    int GetResourceGroupCount(const std::string& name) const;

    // One line "{key type}.{key} : {count}" per key, map by map, each map followed by an empty line.
    std::string Text() const;

private:
    void Count(const storage::MineMiniGame::ChunkContainer& container);

    std::string _name;
    Counts<storage::MineMiniGame::CellType> _cellTypes;
    Counts<settings::ResourceType> _resourceTypes;
    Counts<storage::MineMiniGame::SpecialContentType> _specialContentTypes;
    Counts<std::string> _resourceGroups;
};

class MineMiniGameEditorStatisticsPopup : public Component {
public:
    // Counts the field, writes the text and shows the popup.
    void Show(const storage::MineMiniGame::ChunkContainer& container);
    void Hide();
    std::string Caption() const { return _text ? _text->GetText() : std::string(); }
    bool IsShown() const { return gameObject()->ActiveSelf(); }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Text> _text;
    Ref<ui::NimboButton> _closeButton;

public:
    WF_SERIALIZABLE(MineMiniGameEditorStatisticsPopup, WF_FIELD(_text), WF_FIELD(_closeButton))
};

}  // namespace wf::minegame
