/*
 * Answers each sprite lookup by handing the matching list and key to one shared linear search; the
 * lists need no order, and a later entry with a duplicate key is never reached.
 */
#include "minegame/editor/MineMiniGameEditorSettings.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;

namespace {

// Null has two causes that the caller cannot tell apart: no entry has the key, or the first
// matching entry has no sprite set.
template <class TKey>
std::shared_ptr<Sprite> Find(const MineMiniGameEditorSettings::Containers<TKey>& entries, const TKey& key) {
    for (const auto& entry : entries)
        if (entry._type == key) return entry._sprite;
    return nullptr;
}

}  // namespace

std::shared_ptr<Sprite> MineMiniGameEditorSettings::GetCellSprite(Mine::CellType type) const {
    return Find(_cellSpriteContainers, type);
}

std::shared_ptr<Sprite> MineMiniGameEditorSettings::GetCellContentSprite(Mine::CellContentType type) const {
    return Find(_cellContentSpriteContainers, type);
}

std::shared_ptr<Sprite> MineMiniGameEditorSettings::GetCellSpecialContentSprite(
    Mine::SpecialContentType type) const {
    return Find(_specialContentSpriteContainers, type);
}

std::shared_ptr<Sprite> MineMiniGameEditorSettings::GetCellRoomTypeSprite(Mine::RoomType type) const {
    return Find(_roomSpriteContainer, type);
}

std::shared_ptr<Sprite> MineMiniGameEditorSettings::GetCellResourceGroupSprite(
    const std::optional<std::string>& name) const {
    // The temporary key lives until the whole return expression ends, which covers Find's use of
    // it by reference.
    return Find(_cellResourceGroupContainers, name.value_or(std::string()));
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameEditorSettings, "MineMiniGameEditorSettings");
