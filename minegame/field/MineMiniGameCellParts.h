#pragma once
// The parts a cell of the mine's window is drawn from, each a pooled product of its own factory chosen by
// its key: the centre (the material, broken once damaged, with or without a resource look), the sides that
// join it to like neighbours, the room piece, the resource and the chest lying in it (outside when the cell
// is open, inside otherwise) and the background. A key that names nothing draws no part.
//
// Resource and chest parts lying outside drop in when they appear: up 0.3 in 0.2 s and back with a bounce
// in 0.7 s, on real time.

#include <string>

#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/tween/Tweening.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "settings/MineMiniGameSettings.h"
#include "settings/SettingsEnums.h"
#include "storage/save/MineMiniGameContainer.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::minegame {

enum class CellCenterType : std::int32_t { Empty = 0, Resource = 1 };
WF_ENUM_NAMES(CellCenterType, Empty, Resource)
enum class CellStateType : std::int32_t { Solid = 0, Broken = 1 };
WF_ENUM_NAMES(CellStateType, Solid, Broken)
enum class CellContentSideType : std::int32_t { Inside = 0, Outside = 1 };
WF_ENUM_NAMES(CellContentSideType, Inside, Outside)
enum class MineMiniGameCellBackgroundType : std::int32_t { Default = 0 };
WF_ENUM_NAMES(MineMiniGameCellBackgroundType, Default)

struct MineMiniGameCellCenterPartType {
    settings::MineMiniGame::CellType Type = settings::MineMiniGame::CellType::Empty;
    CellCenterType Content = CellCenterType::Empty;
    CellStateType State = CellStateType::Solid;

    bool operator==(const MineMiniGameCellCenterPartType&) const = default;
    // "MineMiniGameCellCenterPartType: Ground, Empty Solid".
    std::string ToString() const;
    WF_SERIALIZABLE(MineMiniGameCellCenterPartType, WF_FIELD(Type), WF_FIELD(Content), WF_FIELD(State))
};

struct MineMiniGameCellSidePartType {
    settings::MineMiniGame::CellType Type = settings::MineMiniGame::CellType::Empty;
    storage::MineMiniGame::CellSideType Side;

    bool operator==(const MineMiniGameCellSidePartType&) const = default;
    // "Ground: up down right left", the joined sides only.
    std::string ToString() const;

private:
    // The sides as written in a template: {"up": true, ...}.
    struct Sides {
        bool up = false;
        bool down = false;
        bool right = false;
        bool left = false;
        WF_SERIALIZABLE(Sides, WF_FIELD(up), WF_FIELD(down), WF_FIELD(right), WF_FIELD(left))
    };
    Sides GetSides() const { return {Side.up, Side.down, Side.right, Side.left}; }
    void SetSides(const Sides& sides) { Side = {sides.up, sides.down, sides.right, sides.left}; }

public:
    WF_SERIALIZABLE(MineMiniGameCellSidePartType, WF_FIELD(Type), WF_PROPERTY("Side", GetSides, SetSides))
};

struct MineMiniGameCellResourceType {
    settings::ResourceType ResourceType = settings::ResourceType::None;
    CellContentSideType SideType = CellContentSideType::Inside;

    bool operator==(const MineMiniGameCellResourceType&) const = default;
    std::string ToString() const;
    WF_SERIALIZABLE(MineMiniGameCellResourceType, WF_FIELD(ResourceType), WF_FIELD(SideType))
};

struct MineMiniGameCellSpecialContentType {
    settings::MineMiniGame::SpecialContentType ContentType =
        settings::MineMiniGame::SpecialContentType::Empty;
    CellContentSideType SideType = CellContentSideType::Inside;

    bool operator==(const MineMiniGameCellSpecialContentType&) const = default;
    std::string ToString() const;
    WF_SERIALIZABLE(MineMiniGameCellSpecialContentType, WF_FIELD(ContentType), WF_FIELD(SideType))
};

// The keys of every part of one cell, worked out from the cell alone.
struct MineMiniGameCellPartKeys {
    MineMiniGameCellCenterPartType center;
    MineMiniGameCellSidePartType side;
    storage::MineMiniGame::RoomType room = storage::MineMiniGame::RoomType::Empty;
    MineMiniGameCellResourceType resource;
    MineMiniGameCellSpecialContentType specialContent;

    bool HasCenter() const { return center.Type != settings::MineMiniGame::CellType::Empty; }
    bool HasSide() const { return side.Type != settings::MineMiniGame::CellType::Empty; }
    bool HasRoom() const { return room != storage::MineMiniGame::RoomType::Empty; }
    bool HasResource() const { return resource.ResourceType != settings::ResourceType::None; }
    bool HasSpecialContent() const {
        return specialContent.ContentType != settings::MineMiniGame::SpecialContentType::Empty;
    }

    // The keys of a cell whose type has `fullHealth` hits, joined to its neighbours by `sides`.
    static MineMiniGameCellPartKeys Of(const storage::MineMiniGame::Cell& cell, int fullHealth,
                                       storage::MineMiniGame::CellSideType sides);
};

// A part dropping in when it appears outside, and stopping its drop when it goes.
template <class TKey>
class MineMiniGameCellPart : public scene::TypedFactoryProduct<TKey> {
public:
    void Destroy() override {
        Tweening::Kill(TweenId(&this->GetTransform()));
        scene::TypedFactoryProduct<TKey>::Destroy();
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameCellPart, scene::TypedFactoryProduct<TKey>)
};

// Drops the transform in: local z to 0.3 (out-sine, 0.2 s), back to 0 (out-bounce, 0.7 s), real time.
void PlayCellContentDrop(Transform& transform);

class MineMiniGameCellCenterPart : public MineMiniGameCellPart<MineMiniGameCellCenterPartType> {
public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameCellCenterPart, MineMiniGameCellPart<MineMiniGameCellCenterPartType>)
};
class MineMiniGameCellSidePart : public MineMiniGameCellPart<MineMiniGameCellSidePartType> {
public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameCellSidePart, MineMiniGameCellPart<MineMiniGameCellSidePartType>)
};
class MineMiniGameCellRoom : public MineMiniGameCellPart<storage::MineMiniGame::RoomType> {
public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameCellRoom, MineMiniGameCellPart<storage::MineMiniGame::RoomType>)
};
class MineMiniGameCellResource : public MineMiniGameCellPart<MineMiniGameCellResourceType> {
public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameCellResource, MineMiniGameCellPart<MineMiniGameCellResourceType>)
};
class MineMiniGameCellSpecialContent : public MineMiniGameCellPart<MineMiniGameCellSpecialContentType> {
public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameCellSpecialContent,
                            MineMiniGameCellPart<MineMiniGameCellSpecialContentType>)
};
class MineMiniGameCellBackground : public MineMiniGameCellPart<MineMiniGameCellBackgroundType> {
public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameCellBackground, MineMiniGameCellPart<MineMiniGameCellBackgroundType>)
};

class MineMiniGameCellCenterPartFactory
    : public scene::TypedFactory<MineMiniGameCellCenterPartFactory, MineMiniGameCellCenterPart,
                                 MineMiniGameCellCenterPartType> {};
class MineMiniGameCellSidePartFactory
    : public scene::TypedFactory<MineMiniGameCellSidePartFactory, MineMiniGameCellSidePart,
                                 MineMiniGameCellSidePartType> {};
class MineMiniGameCellRoomFactory
    : public scene::TypedFactory<MineMiniGameCellRoomFactory, MineMiniGameCellRoom,
                                 storage::MineMiniGame::RoomType> {};
class MineMiniGameCellResourceFactory
    : public scene::TypedFactory<MineMiniGameCellResourceFactory, MineMiniGameCellResource,
                                 MineMiniGameCellResourceType> {};
class MineMiniGameCellSpecialContentFactory
    : public scene::TypedFactory<MineMiniGameCellSpecialContentFactory, MineMiniGameCellSpecialContent,
                                 MineMiniGameCellSpecialContentType> {};
class MineMiniGameCellBackgroundFactory
    : public scene::TypedFactory<MineMiniGameCellBackgroundFactory, MineMiniGameCellBackground,
                                 MineMiniGameCellBackgroundType> {};

// A health bar a designer may hang over a cell: its fill shows the value, and it shows or hides.
class MineMiniGameCellHealthBar : public Component {
public:
    float Value() const { return _value; }
    void SetValue(float value);
    void Show(bool visible) { GetGameObject().SetActive(visible); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::RoundedRectFillImage> _image;
    float _value = 1;

public:
    WF_SERIALIZABLE(MineMiniGameCellHealthBar, WF_FIELD(_image), WF_FIELD(_value))
};

}  // namespace wf::minegame
