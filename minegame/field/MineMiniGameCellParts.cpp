/*
 * Works out which parts a mine cell is drawn from and plays the drop of its contents. Of turns the
 * cell's data into a set of keys: being damaged affects the centre and the sides, being open
 * affects where the contents lie. A key left at its empty value means no part of that kind. The
 * drop tween runs under an id made from the transform, the same id a part uses to stop it when
 * destroyed.
 */
#include "minegame/field/MineMiniGameCellParts.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace wf::minegame {

namespace {

namespace Mine = storage::MineMiniGame;
using settings::ResourceType;
using settings::MineMiniGame::CellType;
using settings::MineMiniGame::SpecialContentType;

// Contents drawn with the resource look of the centre: chests, the common fossil, the ancient coin, the
// three tools and the hat.
bool LooksLikeResource(const Mine::Cell& cell) {
    if (cell.ContentType == Mine::CellContentType::Special)
        return cell.SpecialContentType == SpecialContentType::Chest ||
               cell.SpecialContentType == SpecialContentType::AncientChest;
    if (cell.ContentType != Mine::CellContentType::Resource) return false;
    const int type = static_cast<int>(cell.ResourceType);
    // The last test is a range over the enum's numbers, so a resource type numbered between the
    // drill and the hat takes the resource look as well. Changing that order changes what is
    // drawn.
    return cell.ResourceType == ResourceType::FossilCommon || cell.ResourceType == ResourceType::KtulhuCoin ||
           (type >= static_cast<int>(ResourceType::MineMiniGameToolDrill) &&
            type <= static_cast<int>(ResourceType::HalloweenHat));
}

}  // namespace

std::string MineMiniGameCellCenterPartType::ToString() const {
    return "MineMiniGameCellCenterPartType: " + ser::NameOrNumber(Type) + ", " + ser::NameOrNumber(Content) +
           " " + ser::NameOrNumber(State);
}

// With no joined side the text ends at the colon.
std::string MineMiniGameCellSidePartType::ToString() const {
    std::string text = ser::NameOrNumber(Type) + ":";
    if (Side.up) text += " up";
    if (Side.down) text += " down";
    if (Side.right) text += " right";
    if (Side.left) text += " left";
    return text;
}

std::string MineMiniGameCellResourceType::ToString() const {
    return ser::NameOrNumber(ResourceType) + " " + ser::NameOrNumber(SideType);
}

std::string MineMiniGameCellSpecialContentType::ToString() const {
    return ser::NameOrNumber(ContentType) + " " + ser::NameOrNumber(SideType);
}

MineMiniGameCellPartKeys MineMiniGameCellPartKeys::Of(const Mine::Cell& cell, int fullHealth,
                                                      Mine::CellSideType sides) {
    MineMiniGameCellPartKeys keys;
    // With full health 3, a cell at 2 or 1 is damaged, while one at 3 or at 0 is not. A type with
    // full health 1 has no damaged look.
    const bool damaged = cell.Health < fullHealth && fullHealth > 1 && cell.Health > 0;
    const bool open = cell.Type == CellType::Empty || cell.Type == CellType::Room;
    const CellContentSideType contentSide = open ? CellContentSideType::Outside : CellContentSideType::Inside;
    // A room becomes an Empty centre, so HasCenter is false and no centre part is made for it.
    keys.center.Type = cell.Type == CellType::Room ? CellType::Empty : cell.Type;
    keys.center.Content = LooksLikeResource(cell) ? CellCenterType::Resource : CellCenterType::Empty;
    keys.center.State = damaged ? CellStateType::Broken : CellStateType::Solid;
    // Damaged cells, rooms and dynamite boxes get an Empty type here, which leaves them without a
    // side part.
    keys.side.Type = damaged || cell.Type == CellType::Room || cell.Type == CellType::DynamiteBox
                         ? CellType::Empty
                         : cell.Type;
    // The joined sides are part of the key, so a change in a neighbour that alters them makes the
    // side part be replaced even when this cell stays the same.
    keys.side.Side = sides;
    keys.room = cell.RoomType;
    if (cell.ContentType == Mine::CellContentType::Resource) keys.resource.ResourceType = cell.ResourceType;
    // This is set even when there is no resource; HasResource looks at the resource type alone, so
    // the side then has no effect.
    keys.resource.SideType = contentSide;
    if (cell.ContentType == Mine::CellContentType::Special)
        keys.specialContent.ContentType = cell.SpecialContentType;
    keys.specialContent.SideType = contentSide;
    return keys;
}

void PlayCellContentDrop(Transform& transform) {
    // A drop still running on this transform is stopped first, or two sequences would move the
    // same local z.
    Tweening::Kill(TweenId(&transform));
    Tweening::CreateSequence()
        .Append(DOLocalMoveZ(transform, 0.3f, 0.2f).SetEase(Ease::OutSine))
        .Append(DOLocalMoveZ(transform, 0, 0.7f).SetEase(Ease::OutBounce))
        .SetUpdate(true)
        .SetId(TweenId(&transform));
}

// The value is kept even without an image and passed on as given, with no clamping here.
void MineMiniGameCellHealthBar::SetValue(float value) {
    _value = value;
    if (_image) _image->SetFillAmount(value);
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameCellCenterPart, "MineMiniGameCellCenterPart");
WF_COMPONENT(wf::minegame::MineMiniGameCellSidePart, "MineMiniGameCellSidePart");
WF_COMPONENT(wf::minegame::MineMiniGameCellRoom, "MineMiniGameCellRoom");
WF_COMPONENT(wf::minegame::MineMiniGameCellResource, "MineMiniGameCellResource");
WF_COMPONENT(wf::minegame::MineMiniGameCellSpecialContent, "MineMiniGameCellSpecialContent");
WF_COMPONENT(wf::minegame::MineMiniGameCellBackground, "MineMiniGameCellBackground");
WF_COMPONENT(wf::minegame::MineMiniGameCellCenterPartFactory, "MineMiniGameCellCenterPartFactory");
WF_COMPONENT(wf::minegame::MineMiniGameCellSidePartFactory, "MineMiniGameCellSidePartFactory");
WF_COMPONENT(wf::minegame::MineMiniGameCellRoomFactory, "MineMiniGameCellRoomFactory");
WF_COMPONENT(wf::minegame::MineMiniGameCellResourceFactory, "MineMiniGameCellResourceFactory");
WF_COMPONENT(wf::minegame::MineMiniGameCellSpecialContentFactory, "MineMiniGameCellSpecialContentFactory");
WF_COMPONENT(wf::minegame::MineMiniGameCellBackgroundFactory, "MineMiniGameCellBackgroundFactory");
WF_COMPONENT(wf::minegame::MineMiniGameCellHealthBar, "MineMiniGameCellHealthBar");
