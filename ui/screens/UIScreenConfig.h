#pragma once
// The screen layout's part of the framework module's configuration: where stacking starts and how far
// apart screens are placed, and whether closing a screen releases unreferenced assets. The game keeps
// the defaults.

namespace wf::ui {

class UIScreenConfig final {
public:
    static constexpr int DefaultOrder = 0;
    static constexpr float DefaultPlaneDistance = 900;
    static constexpr float DefaultPlaneDistanceStep = -10;
    static constexpr bool DefaultUnloadUnusedAssetsAfterClose = true;

    int Order() const { return _order; }
    void SetOrder(int value) { _order = value; }
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float value) { _planeDistance = value; }
    float PlaneDistanceStep() const { return _planeDistanceStep; }
    void SetPlaneDistanceStep(float value) { _planeDistanceStep = value; }
    bool UnloadUnusedAssetsAfterClose() const { return _unloadUnusedAssetsAfterClose; }
    void SetUnloadUnusedAssetsAfterClose(bool value) { _unloadUnusedAssetsAfterClose = value; }

private:
    int _order = DefaultOrder;
    float _planeDistance = DefaultPlaneDistance;
    float _planeDistanceStep = DefaultPlaneDistanceStep;
    bool _unloadUnusedAssetsAfterClose = DefaultUnloadUnusedAssetsAfterClose;
};

}  // namespace wf::ui
