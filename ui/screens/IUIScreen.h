#pragma once
// What the screen layout sees of a screen: its sorting order and its plane distance (the distance of its
// canvas from the UI camera). A screen is also a back-button handler: the layout registers it with the
// back-button controller while it is stacked.

#include "ui/input/IBackButtonHandler.h"

namespace wf::ui {

class IUIScreen : public IBackButtonHandler {
public:
    ~IUIScreen() override = default;
    virtual int Order() const = 0;
    virtual void SetOrder(int order) = 0;
    virtual float PlaneDistance() const = 0;
    virtual void SetPlaneDistance(float planeDistance) = 0;
};

}  // namespace wf::ui
