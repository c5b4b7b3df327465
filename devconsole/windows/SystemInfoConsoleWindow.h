#pragma once
// The framework's older device and build information window ("Info"): the project, the device, the
// processor, the graphics hardware and the advertising identifier, each record on a row (a record with
// an empty value shown neither there nor in the text "Copy All" copies). Superseded by the console's own
// system-information window, which the game console shows; nothing adds this one.

#include <functional>
#include <memory>
#include <string>

#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "devconsole/windows/SystemInfoWindow.h"

namespace wf::devconsole {

inline constexpr const char* SystemInfoConsoleWindowObsolete =
    "Use .AddSystemInfoWindow() in your AppDevConsole instead. (Required dev-console version >= 1.2.0)";

class [[deprecated(
    "Use .AddSystemInfoWindow() in your AppDevConsole instead. (Required dev-console version >= "
    "1.2.0)")]] SystemInfoConsoleWindow final : public CustomConsoleWindow {
public:
    static constexpr const char* WindowCaption = "Info";
    static constexpr const char* IdfaPlaceholder = "{IDFA}";

    // The requester defaults to the engine's advertising-identifier request.
    explicit SystemInfoConsoleWindow(AdvertisingIdentifierRecord::Requester requester = {});
    ~SystemInfoConsoleWindow() override;

    // What "Copy All" copies.
    const std::string& Text() const {
        return _info;
    }
    // The kit's version as its facade gives it (GetVersion).
    static std::string GetVersion();

private:
    void AddSection(const std::string& title);
    void AddRecord(const std::string& label, const std::string& value);
    void AddAdvertisingIdentifier(AdvertisingIdentifierRecord::Requester requester);
    void ShowIdentifier(ConsoleText & text, ConsoleButton & copy, const std::string& shown, bool copyable);

    std::string _info;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

namespace SystemInfoConsoleWindowExtensions {
// Creates the window, adds it to the container and returns it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
SystemInfoConsoleWindow& AddSystemInfoWindow(IConsoleContainerWidget& container);
#pragma GCC diagnostic pop
}  // namespace SystemInfoConsoleWindowExtensions

}  // namespace wf::devconsole
