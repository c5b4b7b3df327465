#pragma once
// The save's records of the player's home: the saved pose of an interior object, the layout of a room
// (its objects' poses, floor and walls, the floor and walls falling back to the designer defaults on first
// read), and the state of a home shop place (the part it offers and when it last got or lost one, on the
// device's UTC clock). Main thread only.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::storage {

// A saved position and rotation; layouts saved under the older long names still read.
class ObjectPose {
public:
    ObjectPose() = default;
    ObjectPose(Vector3 position, Quaternion rotation) : _position(position), _rotation(rotation) {}

    Vector3 Position() const { return _position; }
    void SetPosition(Vector3 value) { _position = value; }
    Quaternion Rotation() const { return _rotation; }
    void SetRotation(Quaternion value) { _rotation = value; }

    bool operator==(const ObjectPose&) const = default;

private:
    Vector3 _position;
    Quaternion _rotation = Quaternion::Identity();

    WF_SERIALIZABLE(ObjectPose, WF_MEMBER("p", _position, ser::Alias("_position")),
                    WF_MEMBER("r", _rotation, ser::Alias("_rotation")))
};

class HomeRoomContainer {
public:
    // What a room passes for each interior object it saves: the object's type id and its current world
    // pose.
    using PlacedObject = std::pair<std::string, ObjectPose>;

    const std::map<std::string, ObjectPose>& InteriorObjects() const { return _interiorObjects; }
    // The stored floor; unset, the designers' default floor is stored first, so a later change of the
    // default leaves this room as it is.
    const std::string& Floor();
    const std::string& Walls();
    // The layout replaced: a later object of the same type id replaces an earlier one.
    void SetRoomData(std::span<const PlacedObject> interiorObjects, const std::string& floor,
                     const std::string& walls);

private:
    std::map<std::string, ObjectPose> _interiorObjects;
    std::optional<std::string> _floor;
    std::optional<std::string> _walls;

    WF_SERIALIZABLE(HomeRoomContainer, WF_FIELD(_interiorObjects), WF_FIELD(_floor), WF_FIELD(_walls))
};

class HomeShopPlaceContainer {
public:
    bool HasProduct() const { return !_product.empty(); }
    const std::string& Product() const { return _product; }
    void SetProduct(std::string value) { _product = std::move(value); }
    DateTime PresentationTime() const { return _presentationTime; }
    // Seconds left of the designers' presentation time since the last change, not below 0.
    float Timeout() const;
    // The same without the lower bound.
    TimeSpan TimeoutSpan() const;
    bool IsTimeToUpdatePresentation() const { return Timeout() <= 0.0f; }
    void UpdatePresentationTime();
    // The place may get a part at once (the shop's skip button).
    void ResetPresentationTime() { _presentationTime = DateTime::MinValue(); }

private:
    std::string _product;
    DateTime _presentationTime = DateTime::MinValue();

    WF_SERIALIZABLE(HomeShopPlaceContainer, WF_FIELD(_product), WF_FIELD(_presentationTime))
};

}  // namespace wf::storage
