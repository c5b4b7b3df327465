#pragma once
// One alert on screen, as its caller sees it.

#include <optional>
#include <string>

namespace wf::ui {

class IAlert {
public:
    virtual ~IAlert() = default;
    virtual std::optional<std::string> Tag() const = 0;
    // Starts closing the alert; a second call does nothing.
    virtual void Close() = 0;
};

}  // namespace wf::ui
