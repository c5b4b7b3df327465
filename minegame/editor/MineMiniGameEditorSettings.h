#pragma once
// The mine level editor's sprites for what a cell holds: the designer's lists of typed entries, each a key
// and a sprite, for cell types, contents, special contents, resource groups (by name) and rooms. A lookup
// answers the sprite of the first entry whose key equals the one asked for, none when no entry does.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

template <class TKey>
struct MineMiniGameEditorSpriteContainer {
    TKey _type{};
    std::shared_ptr<Sprite> _sprite;

    WF_SERIALIZABLE(MineMiniGameEditorSpriteContainer, WF_FIELD(_type), WF_FIELD(_sprite))
};

class MineMiniGameEditorSettings : public Component {
public:
    template <class TKey>
    using Containers = std::vector<MineMiniGameEditorSpriteContainer<TKey>>;

    std::shared_ptr<Sprite> GetCellSprite(storage::MineMiniGame::CellType type) const;
    std::shared_ptr<Sprite> GetCellContentSprite(storage::MineMiniGame::CellContentType type) const;
    std::shared_ptr<Sprite> GetCellSpecialContentSprite(storage::MineMiniGame::SpecialContentType type) const;
    std::shared_ptr<Sprite> GetCellRoomTypeSprite(storage::MineMiniGame::RoomType type) const;
    // A cell without a group is looked up as the empty name.
    std::shared_ptr<Sprite> GetCellResourceGroupSprite(const std::optional<std::string>& name) const;

    void SetCellSprites(Containers<storage::MineMiniGame::CellType> entries) {
        _cellSpriteContainers = std::move(entries);
    }
    void SetResourceGroupSprites(Containers<std::string> entries) {
        _cellResourceGroupContainers = std::move(entries);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Containers<storage::MineMiniGame::CellType> _cellSpriteContainers;
    Containers<storage::MineMiniGame::CellContentType> _cellContentSpriteContainers;
    Containers<storage::MineMiniGame::SpecialContentType> _specialContentSpriteContainers;
    Containers<std::string> _cellResourceGroupContainers;
    Containers<storage::MineMiniGame::RoomType> _roomSpriteContainer;

public:
    WF_SERIALIZABLE(MineMiniGameEditorSettings, WF_FIELD(_cellSpriteContainers),
                    WF_FIELD(_cellContentSpriteContainers), WF_FIELD(_specialContentSpriteContainers),
                    WF_FIELD(_cellResourceGroupContainers), WF_FIELD(_roomSpriteContainer))
};

}  // namespace wf::minegame
