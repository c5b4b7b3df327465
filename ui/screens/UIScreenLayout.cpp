/*
 * Keeps the stack of open screens in static state and works out where each new screen goes.
 * AddScreen reads the highest order present, places the screen one above it and then registers it
 * for the back button; RemoveScreen undoes both registrations but leaves the other screens' values
 * as they are. The list holds plain pointers, so a screen must be removed before it is destroyed.
 */
#include "ui/screens/UIScreenLayout.h"

#include <algorithm>

#include "app/core/Exceptions.h"
#include "app/host/AppHost.h"
#include "ui/input/UserInputService.h"
#include "ui/input/UserInputServiceExtensions.h"

namespace wf::ui {

namespace {

// The user-input service when a host is attached and registers one; null otherwise (a layout used
// before start-up, or in a tool without a host, stacks screens without the back button).
std::shared_ptr<IUserInputService> InputService() {
    if (!app::AppHost::Instance()) return nullptr;
    return UserInputService::Instance();
}

}  // namespace

int UIScreenLayout::GetMaxOrder() {
    // The start order counts only while the list is empty. After that the maximum comes from the
    // screens alone, so it can lie below the start if they all do.
    if (_screenList.empty()) return _order;
    int max = _screenList.front()->Order();
    for (IUIScreen* screen : _screenList) max = std::max(max, screen->Order());
    return max;
}

void UIScreenLayout::AddScreen(IUIScreen& screen) {
    // Read before the screen is listed, so that its own designer order does not count.
    const int max = GetMaxOrder();
    screen.SetOrder(max + 1);
    // Uses the old maximum, so the first screen gets the bare start distance. With start 0,
    // distance 900 and step -10, a highest order of 2 gives order 3 and 900 - 10 * 2 = 880.
    screen.SetPlaneDistance(_planeDistance + _planeDistanceStep * static_cast<float>(max - _order));
    _screenList.push_back(&screen);
    if (auto service = InputService()) UserInputServiceExtensions::AddBackButtonHandler(service, &screen);
}

void UIScreenLayout::RemoveScreen(IUIScreen& screen) {
    auto found = std::find(_screenList.begin(), _screenList.end(), &screen);
    if (found != _screenList.end()) _screenList.erase(found);
    // Runs even when the screen was not in the list.
    if (auto service = InputService()) UserInputServiceExtensions::RemoveBackButtonHandler(service, &screen);
}

void UIScreenLayout::Configure(const UIScreenConfig& config) {
    _order = config.Order();
    _planeDistance = config.PlaneDistance();
    _planeDistanceStep = config.PlaneDistanceStep();
    _unloadUnusedAssetsAfterClose = config.UnloadUnusedAssetsAfterClose();
}

app::IUIScreenManager& detail::RequiredScreenManager(const std::string& sceneName) {
    const std::shared_ptr<app::IUIScreenManager>& manager = UIScreenLayout::ScreenManager();
    if (!manager)
        throw app::InvalidOperationException("No screen manager is set to load or unload the screen scene '" +
                                             sceneName + "'.");
    return *manager;
}

void UIScreenLayout::ResetForTests() {
    _screenList.clear();
    Configure(UIScreenConfig{});
    _screenManager.reset();
}

}  // namespace wf::ui
