// The window is kept for the framework's older consoles; its own definitions use it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "devconsole/windows/SystemInfoConsoleWindow.h"

#include "app/core/BuildInfo.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/windows/WindowParts.h"
#include "engine/system/Application.h"
#include "engine/system/SystemInfo.h"
#include "platform/corvkit/CorvKit.h"

namespace wf::devconsole {

namespace {

constexpr Color kLabelColor{0.7411765f, 0.7411765f, 1, 1};

// Returns the text itself, since SetFixedWidth hands back the widget it was given, so a caller can
// go on styling the label.
ConsoleText& AddLabel(IConsoleContainerWidget& row, const std::string& label) {
    ConsoleText& text = ConsoleTextExtensions::AddText(row, label);
    text.SetTextAlignment(TextAnchor::MiddleRight).SetColor(kLabelColor);
    return LayoutWidthApiExtensions::SetFixedWidth(text, 250);
}

}  // namespace

std::string SystemInfoConsoleWindow::GetVersion() {
    return std::to_string(platform::CorvKit::VersionNumber);
}

// Builds rows and copy text together: AddSection and AddRecord each add widgets and append to
// _info, so the order of the calls is the order of both. The values are read once, here; the
// advertising identifier is the only one that can change later.
SystemInfoConsoleWindow::SystemInfoConsoleWindow(AdvertisingIdentifierRecord::Requester requester) {
    SetCaption(WindowCaption);
    _info.reserve(256);
    const std::optional<app::VersionNumber> version = app::BuildInfo::Version();
    AddSection("Project");
    // An absent version becomes an empty string, which AddRecord skips, so neither the row nor the
    // text line appears.
    AddRecord("Version:", version ? version->ToString() : std::string());
    AddRecord("App id:", Application::Identifier());
    AddRecord("Commit id:", app::BuildInfo::CommitId());
    AddRecord(SystemInfo::EngineName() + " version:", SystemInfo::EngineVersion());
    AddRecord("CorvKit version:", GetVersion());
    AddSection("Device");
    AddRecord("Name:", SystemInfo::DeviceName());
    AddRecord("Type:", SystemInfo::DeviceType());
    AddRecord("Model:", SystemInfo::DeviceModel());
    AddRecord("OS:", SystemInfo::OperatingSystem());
    AddRecord("RAM:", std::to_string(SystemInfo::SystemMemorySize()));
    AddSection("CPU");
    AddRecord("Type:", SystemInfo::ProcessorType());
    AddRecord("Cores:", std::to_string(SystemInfo::ProcessorCount()));
    AddRecord("Frequency:", std::to_string(SystemInfo::ProcessorFrequency()));
    AddSection("GPU");
    AddRecord("Vendor:", SystemInfo::GraphicsDeviceVendor());
    AddRecord("Graphics API:", SystemInfo::GraphicsDeviceVersion());
    AddRecord("VRAM:", std::to_string(SystemInfo::GraphicsMemorySize()));
    AddRecord("Multithreaded rendering:", SystemInfo::GraphicsMultiThreaded() ? "True" : "False");
    AddRecord("Shader level:", SystemInfoWindow::ShaderLevelText(SystemInfo::GraphicsShaderLevel()));
    AddSection("Other");
    AddAdvertisingIdentifier(std::move(requester));
    SplitterExtensions::AddSplitter(*this);
    auto& row = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    // _info is read at the click, so an identifier that came after construction is included.
    // Before the answer the copied line still reads "IDFA: {IDFA}".
    windowparts::FixedWidthButton(row, "Copy All", 200).AddClickHandler([this](ConsoleButton&) {
        ConsoleUtils::SetClipboard(_info);
    });
}

SystemInfoConsoleWindow::~SystemInfoConsoleWindow() {
    *_alive = false;
}

void SystemInfoConsoleWindow::AddSection(const std::string& title) {
    // _info doubles as the sign of a first section: while it is empty, no splitter and no blank
    // line are put before the title.
    if (!_info.empty()) {
        SplitterExtensions::AddSplitter(*this);
        _info += '\n';
    }
    ConsoleTextExtensions::AddText(*this, title);
    _info += title + '\n';
}

// The label brings its own colon: "Cores:" with "8" is stored as "    Cores: 8" and a line break.
void SystemInfoConsoleWindow::AddRecord(const std::string& label, const std::string& value) {
    if (value.empty()) return;
    _info += "    " + label + " " + value + '\n';
    auto& row = LayoutAlignmentApiExtensions::SetAlignment(
        ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this), TextAnchor::UpperLeft);
    AddLabel(row, label);
    ConsoleTextExtensions::AddText(row, value);
}

void SystemInfoConsoleWindow::AddAdvertisingIdentifier(AdvertisingIdentifierRecord::Requester requester) {
    // The placeholder has to be in _info before the request goes out, because ShowIdentifier looks
    // for it and the requester may answer before it returns.
    _info += std::string("    IDFA: ") + IdfaPlaceholder + '\n';
    auto& row = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    AddLabel(row, "IDFA");
    ConsoleText& text = LayoutWidthApiExtensions::SetFlexibleWidth(
        ConsoleTextExtensions::AddText(row, AdvertisingIdentifierRecord::Requesting), 1);
    ConsoleButton& copy =
        InteractableWidgetExtensions::SetInteractable(windowparts::FixedWidthButton(row, "Copy", 150), false);
    Ref<ConsoleText> shownText(&text);
    // Copies what the row shows at the click, not the text at the time the handler was made. The
    // button is disabled until an identifier arrives, so "Requesting..." is not copied.
    copy.AddClickHandler([shownText](ConsoleButton&) {
        if (shownText) ConsoleUtils::SetClipboard(shownText->Text());
    });
    if (!requester) requester = &Application::RequestAdvertisingIdentifierAsync;
    // The answer may come after the window is destroyed. The weak pointer expires with the
    // window's _alive and does not prolong it.
    const std::weak_ptr<bool> alive = _alive;
    Ref<ConsoleButton> copyButton(&copy);
    const bool asked = requester(
        [this, alive, shownText, copyButton](const std::string& identifier, bool, const std::string&) {
            // This test comes before any use of the captured window pointer or the widgets; a late
            // answer is dropped.
            if (alive.expired() || !shownText || !copyButton) return;
            // An empty identifier alone means failure; the callback's flag and its last string are
            // ignored.
            if (identifier.empty())
                ShowIdentifier(*shownText, *copyButton, AdvertisingIdentifierRecord::Failed, false);
            else
                ShowIdentifier(*shownText, *copyButton, identifier, true);
        });
    // A refused request is settled at once: the row and the copy text say "Not supported" and Copy
    // stays disabled.
    if (!asked) ShowIdentifier(text, copy, AdvertisingIdentifierRecord::NotSupported, false);
}

void SystemInfoConsoleWindow::ShowIdentifier(ConsoleText& text, ConsoleButton& copy, const std::string& shown,
                                             bool copyable) {
    text.SetText(shown);
    copy.SetInteractable(copyable);
    // Only the first answer finds the placeholder. A second one would change the row and the
    // button but leave _info as it is.
    if (const auto at = _info.find(IdfaPlaceholder); at != std::string::npos)
        _info.replace(at, std::string(IdfaPlaceholder).size(), shown);
}

namespace SystemInfoConsoleWindowExtensions {
SystemInfoConsoleWindow& AddSystemInfoWindow(IConsoleContainerWidget& container) {
    return AddCustomWindow<SystemInfoConsoleWindow>(container);
}
}  // namespace SystemInfoConsoleWindowExtensions

}  // namespace wf::devconsole
