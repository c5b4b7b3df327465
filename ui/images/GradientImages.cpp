/*
 * Stores the parameters of three sprite images and hands them to their shaders. A setter only
 * records the value and marks the material dirty; nothing reaches a material at that moment. Later
 * MaterialCopyImage::GetModifiedMaterial asks KindDefaultMaterial for a base if the image has no
 * custom material, and calls WriteParameters on the image's private copy. The default materials
 * are shared within a kind, so per-image values belong in WriteParameters.
 */
#include "ui/images/GradientImages.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

namespace {

Vector4 Direction4(Vector2 direction) {
    return Vector4(direction.x, direction.y, 0, 0);
}

template <class T>
bool Store(MaterialCopyImage& image, T& field, T value) {
    // An ignored call leaves the stored value as it was, so small steps add up: moving x by 1e-6
    // per call is ignored at first (1e-12 squared) and stored once the total passes about 1e-5.
    if (!MaterialCopyImage::Differ(field, value)) return false;
    field = value;
    image.SetMaterialDirty();
    return true;
}

}  // namespace

// ---- LinearSimpleGradientImage ----

int LinearSimpleGradientImage::GradientDirectionProperty() {
    // Looked up by name on the first call and then kept, so drawing does not repeat the lookup.
    // The other property functions work the same way.
    static const int id = Shader::PropertyToID("_GradientDirection");
    return id;
}
int LinearSimpleGradientImage::GradientColorOneProperty() {
    static const int id = Shader::PropertyToID("_GradientColorOne");
    return id;
}
int LinearSimpleGradientImage::GradientColorTwoProperty() {
    static const int id = Shader::PropertyToID("_GradientColorTwo");
    return id;
}

void LinearSimpleGradientImage::SetGradientDirection(Vector2 direction) {
    Store(*this, _gradientDirection, direction);
}
void LinearSimpleGradientImage::SetGradientColorOne(Color color) {
    Store(*this, _gradientColorOne, color);
}
void LinearSimpleGradientImage::SetGradientColorTwo(Color color) {
    Store(*this, _gradientColorTwo, color);
}

const std::shared_ptr<Material>& LinearSimpleGradientImage::KindDefaultMaterial() const {
    // Made on the first call and shared by the images of this class; the static keeps the returned
    // reference valid.
    static const std::shared_ptr<Material> material = MakeShaderMaterial(ShaderName);
    return material;
}

void LinearSimpleGradientImage::WriteParameters(Material& material) {
    material.SetVector(GradientDirectionProperty(), Direction4(_gradientDirection));
    material.SetColor(GradientColorOneProperty(), _gradientColorOne);
    material.SetColor(GradientColorTwoProperty(), _gradientColorTwo);
}

// ---- LinearMultipleGradientImage ----

int LinearMultipleGradientImage::GradientDirectionProperty() {
    static const int id = Shader::PropertyToID("_GradientDirection");
    return id;
}
int LinearMultipleGradientImage::GradientStopsCountProperty() {
    static const int id = Shader::PropertyToID("_GradientStopsCount");
    return id;
}
// Despite its name this is the id of the colour array itself, not of a count; the next function
// likewise names the array of locations.
int LinearMultipleGradientImage::GradientStopColorsCountProperty() {
    static const int id = Shader::PropertyToID("_GradientStopColors");
    return id;
}
int LinearMultipleGradientImage::GradientStopLocationsCountProperty() {
    static const int id = Shader::PropertyToID("_GradientStopLocations");
    return id;
}

void LinearMultipleGradientImage::SetGradientDirection(Vector2 direction) {
    Store(*this, _gradientDirection, direction);
}

void LinearMultipleGradientImage::SetStops(std::shared_ptr<std::vector<GradientStop>> stops) {
    // Arrays are compared by pointer: an equal list in a new array still marks the material. Null
    // is accepted and gives a stop count of 0.
    if (stops == _stops) return;
    _stops = std::move(stops);
    SetMaterialDirty();
}

const std::shared_ptr<Material>& LinearMultipleGradientImage::KindDefaultMaterial() const {
    static const std::shared_ptr<Material> material = MakeShaderMaterial(ShaderName);
    return material;
}

void LinearMultipleGradientImage::WriteParameters(Material& material) {
    // The shader's arrays hold eight stops: designer data with more draws the first eight.
    int count = 0;
    if (_stops)
        for (const GradientStop& stop : *_stops) {
            // Tested before the writes, so the index never passes 7: with ten stops the ninth pass
            // finds count at 8 and leaves.
            if (count == MaxGradientStopsCount) break;
            _stopColors[std::size_t(count)] = stop.color;
            _stopLocations[std::size_t(count)] = stop.location;
            ++count;
        }
    material.SetVector(GradientDirectionProperty(), Direction4(_gradientDirection));
    material.SetInt(GradientStopsCountProperty(), count);
    // All eight entries are sent whatever the count, and only the count tells which are current:
    // three stops send 3 and eight colours, the last five left over.
    material.SetColorArray(GradientStopColorsCountProperty(),
                           std::vector<Color>(_stopColors.begin(), _stopColors.end()));
    material.SetFloatArray(GradientStopLocationsCountProperty(),
                           std::vector<float>(_stopLocations.begin(), _stopLocations.end()));
}

// ---- OverlayByChannelsImage ----

int OverlayByChannelsImage::OverlayRChannelProperty() {
    static const int id = Shader::PropertyToID("_OverlayRChannel");
    return id;
}
int OverlayByChannelsImage::OverlayGChannelProperty() {
    static const int id = Shader::PropertyToID("_OverlayGChannel");
    return id;
}
int OverlayByChannelsImage::OverlayBChannelProperty() {
    static const int id = Shader::PropertyToID("_OverlayBChannel");
    return id;
}

void OverlayByChannelsImage::SetOverlayRChannel(Color color) {
    // This colour lives in the base image, not in a field here, so Store's steps are repeated
    // around GetColor and SetColor. The material is marked too because WriteParameters passes the
    // colour to the shader.
    if (!Differ(GetColor(), color)) return;
    SetColor(color);
    SetMaterialDirty();
}
void OverlayByChannelsImage::SetOverlayGChannel(Color color) {
    Store(*this, _overlayGChannel, color);
}
void OverlayByChannelsImage::SetOverlayBChannel(Color color) {
    Store(*this, _overlayBChannel, color);
}

const std::shared_ptr<Material>& OverlayByChannelsImage::KindDefaultMaterial() const {
    static const std::shared_ptr<Material> material = MakeShaderMaterial(OverlayShaderName);
    return material;
}

void OverlayByChannelsImage::WriteParameters(Material& material) {
    material.SetColor(OverlayRChannelProperty(), GetColor());
    material.SetColor(OverlayGChannelProperty(), _overlayGChannel);
    material.SetColor(OverlayBChannelProperty(), _overlayBChannel);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::LinearSimpleGradientImage, "LinearSimpleGradientImage");
WF_COMPONENT(wf::ui::LinearMultipleGradientImage, "LinearMultipleGradientImage");
WF_COMPONENT(wf::ui::OverlayByChannelsImage, "OverlayByChannelsImage");
