#pragma once
// Sprite images that tint through their material: a two-colour linear gradient, a linear gradient of up to
// eight stops, and an overlay whose red, green and blue channels each select a colour (the red one is the
// image's own colour). Setters that change a value by less than a squared distance of 1e-10 are ignored;
// the others mark the material dirty, and the parameters are written into the image's private material
// copy when it is next drawn.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "ui/images/MaterialCopyImage.h"

namespace wf::ui {

class LinearSimpleGradientImage : public MaterialCopyImage {
public:
    static constexpr const char* ShaderName = "NimboTools/UI/LinearSimpleGradient";
    static int GradientDirectionProperty();
    static int GradientColorOneProperty();
    static int GradientColorTwoProperty();

    Vector2 GradientDirection() const { return _gradientDirection; }
    void SetGradientDirection(Vector2 direction);
    Color GradientColorOne() const { return _gradientColorOne; }
    void SetGradientColorOne(Color color);
    Color GradientColorTwo() const { return _gradientColorTwo; }
    void SetGradientColorTwo(Color color);

protected:
    const std::shared_ptr<Material>& KindDefaultMaterial() const override;
    void WriteParameters(Material& material) override;

private:
    Vector2 _gradientDirection{1, 0};
    Color _gradientColorOne{1, 1, 1, 1};
    Color _gradientColorTwo{1, 1, 1, 0};

public:
    WF_SERIALIZABLE_DERIVED(LinearSimpleGradientImage, MaterialCopyImage, WF_FIELD(_gradientDirection),
                            WF_FIELD(_gradientColorOne), WF_FIELD(_gradientColorTwo))
};

struct GradientStop {
    Color color;
    float location = 0;

    bool operator==(const GradientStop&) const = default;
    WF_SERIALIZABLE(GradientStop, WF_FIELD(color), WF_FIELD(location))
};

class LinearMultipleGradientImage : public MaterialCopyImage {
public:
    static constexpr const char* ShaderName = "NimboTools/UI/LinearMultipleGradient";
    static constexpr int MaxGradientStopsCount = 8;
    static int GradientDirectionProperty();
    static int GradientStopsCountProperty();
    static int GradientStopColorsCountProperty();
    static int GradientStopLocationsCountProperty();

    Vector2 GradientDirection() const { return _gradientDirection; }
    void SetGradientDirection(Vector2 direction);
    // A shared array: a new array marks the material dirty, changing the elements of the current one
    // does not (set it again as a new array).
    const std::shared_ptr<std::vector<GradientStop>>& Stops() const { return _stops; }
    void SetStops(std::shared_ptr<std::vector<GradientStop>> stops);

protected:
    const std::shared_ptr<Material>& KindDefaultMaterial() const override;
    void WriteParameters(Material& material) override;

private:
    Vector2 _gradientDirection{1, 0};
    std::shared_ptr<std::vector<GradientStop>> _stops = std::make_shared<std::vector<GradientStop>>(
        std::vector<GradientStop>{{Color(1, 1, 1, 1), 0}, {Color(1, 1, 1, 0), 1}});
    // What the shader is handed; entries past the stop count keep older values.
    std::array<Color, MaxGradientStopsCount> _stopColors{};
    std::array<float, MaxGradientStopsCount> _stopLocations{};

    // The stops as a plain list in documents.
    std::vector<GradientStop> StopList() const { return _stops ? *_stops : std::vector<GradientStop>(); }
    void SetStopList(std::vector<GradientStop> stops) {
        SetStops(std::make_shared<std::vector<GradientStop>>(std::move(stops)));
    }

public:
    WF_SERIALIZABLE_DERIVED(LinearMultipleGradientImage, MaterialCopyImage, WF_FIELD(_gradientDirection),
                            WF_PROPERTY("_stops", StopList, SetStopList))
};

class OverlayByChannelsImage : public MaterialCopyImage {
public:
    static constexpr const char* OverlayShaderName = "NimboTools/UI/OverlayByChannels";
    static int OverlayRChannelProperty();
    static int OverlayGChannelProperty();
    static int OverlayBChannelProperty();

    // The image's own colour.
    Color OverlayRChannel() const { return GetColor(); }
    void SetOverlayRChannel(Color color);
    Color OverlayGChannel() const { return _overlayGChannel; }
    void SetOverlayGChannel(Color color);
    Color OverlayBChannel() const { return _overlayBChannel; }
    void SetOverlayBChannel(Color color);

protected:
    const std::shared_ptr<Material>& KindDefaultMaterial() const override;
    void WriteParameters(Material& material) override;

private:
    Color _overlayGChannel{0, 0, 0, 0};
    Color _overlayBChannel{0, 0, 0, 0};

public:
    WF_SERIALIZABLE_DERIVED(OverlayByChannelsImage, MaterialCopyImage, WF_FIELD(_overlayGChannel),
                            WF_FIELD(_overlayBChannel))
};

}  // namespace wf::ui
