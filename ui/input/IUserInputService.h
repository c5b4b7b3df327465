#pragma once
// The framework's single switch for player input and the owner of the back-button controller. Switching
// it off silences every input action and the back button at once (purchases and adverts do so while
// they run).

#include "ui/input/IBackButtonController.h"
#include "ui/input/ITouchesController.h"

namespace wf::ui {

class IUserInputService {
public:
    virtual ~IUserInputService() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    // Null until the service is run.
    virtual ITouchesController* TouchesController() const = 0;
    virtual IBackButtonController* BackButtonController() const = 0;
};

}  // namespace wf::ui
