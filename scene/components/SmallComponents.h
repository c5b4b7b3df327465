#pragma once
// Small self-contained scene helpers:
// - LayerChanger: at creation puts its object and every descendant on its layer.
// - MetaObjectsSkinSelector: a designer-time marker that removes itself at creation.
// - Colors: the transparent colours.
// - StringFormats: "x3"-style counts.
// - RigidbodyExtensions: dropping a body's pending forces (and its motion).
// - HelpAttribute and SearchableEnumAttribute: inspector notes on designer fields, no run-time behaviour.

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Rigidbody;
}

namespace wf::scene {

class LayerChanger : public Component {
public:
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    int _layer = 0;

public:
    WF_SERIALIZABLE(LayerChanger, WF_FIELD(_layer))
};

class MetaObjectsSkinSelector : public Component {
protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(MetaObjectsSkinSelector)
};

namespace Colors {
inline constexpr Color TransparentWhite{1, 1, 1, 0};
inline constexpr Color TransparentBlack{0, 0, 0, 0};
}  // namespace Colors

namespace StringFormats {
// "x" followed by the number, e.g. "x3".
std::string ToXString(int value);
}  // namespace StringFormats

namespace RigidbodyExtensions {
// Drops the forces and impulses gathered for the next physics step; the motion goes on.
void ResetAllForces(Rigidbody& body);
// Drops them and stops the body: velocity and angular velocity zero.
void ResetAllForcesAndMovement(Rigidbody& body);
}  // namespace RigidbodyExtensions

enum class MessageType { None = 0, Info = 1, Warning = 2, Error = 3 };

struct HelpAttribute {
    std::string text;
    MessageType type = MessageType::Info;
};

struct SearchableEnumAttribute {};

}  // namespace wf::scene
