/*
 * Gathers facts into named sections of records and turns them into console widgets and a
 * plain-text report. The window's constructor fills the sections, but widgets are first made in
 * OnConsoleInitialize, which walks the sections once; a record added after that reaches the
 * reports but not the view. Sections and records draw themselves into the window and append
 * themselves to a report string handed down to them. Reports are put together at the click, so
 * they carry an advertising identifier that was answered late.
 */
#include "devconsole/windows/SystemInfoWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "devconsole/shell/InternalResources.h"
#include "engine/system/SystemInfo.h"

namespace wf::devconsole {

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold for non-ASCII bytes; hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The records' names are shown in a pale blue.
constexpr Color kNameColor{0.7411765f, 0.7411765f, 1, 1};

ConsoleButton& AddCopyButton(IConsoleContainerWidget& container, const std::string& caption) {
    return LayoutWidthApiExtensions::SetFixedWidth(ConsoleButtonExtensions::AddButton(container, caption),
                                                   SystemInfoWindow::CopyButtonWidth);
}

}  // namespace

// ---- records ----

ConsoleText& SystemInfoRecord::AddNameView(IConsoleContainerWidget& container, const std::string& name) {
    ConsoleText& text = ConsoleTextExtensions::AddText(container, name + ":");
    text.SetTextAlignment(TextAnchor::MiddleRight).SetColor(kNameColor);
    return LayoutWidthApiExtensions::SetFixedWidth(text, NameWidth);
}

void SystemInfoRecord::CreateView(SystemInfoWindow& window) {
    if (_value.empty()) return;
    ConsoleHorizontalLayout& row = LayoutAlignmentApiExtensions::SetAlignment(
        ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window), TextAnchor::UpperLeft);
    AddNameView(row, _name);
    ConsoleTextExtensions::AddText(row, _value);
}

void SystemInfoRecord::WriteToReport(std::string& report) const {
    report += _name;
    report += ": ";
    report += _value;
    report += '\n';
}

// "N/A" is what a report shows for the identifier until the request is answered or refused.
AdvertisingIdentifierRecord::AdvertisingIdentifierRecord(Requester requester)
    : SystemInfoRecord(RecordName, "N/A"), _requester(std::move(requester)) {
    // Calling an empty std::function throws, so the default is filled in before CreateView can use
    // it.
    if (!_requester) _requester = &Application::RequestAdvertisingIdentifierAsync;
}

// Both widget references are stored before the request is made, because the requester may answer
// before it returns and Answer writes through them.
void AdvertisingIdentifierRecord::CreateView(SystemInfoWindow& window) {
    ConsoleHorizontalLayout& row = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    AddNameView(row, Name());
    ConsoleText& text =
        LayoutWidthApiExtensions::SetFlexibleWidth(ConsoleTextExtensions::AddText(row, Requesting), 1.0f);
    _text.Reset(&text);
    ConsoleButton& copy = InteractableWidgetExtensions::SetInteractable(
        AddCopyButton(row, SystemInfoWindow::CopyCaption), false);
    _copy.Reset(&copy);
    Ref<ConsoleText> shown(&text);
    copy.AddClickHandler([shown](ConsoleButton&) {
        if (shown) ConsoleUtils::SetClipboard(shown->Text());
    });

    std::weak_ptr<bool> alive = _alive;
    // The callback holds a plain pointer to the record; the weak pointer beside it expires when
    // the record is destroyed, and the answer is then dropped.
    const bool asked = _requester([this, alive](const std::string& identifier, bool, const std::string&) {
        if (alive.expired()) return;
        Answer(identifier);
    });
    // No answer is expected after a refusal, so the value for reports and the text on the row are
    // both set here, and Copy stays disabled.
    if (!asked) {
        SetValue(NotSupported);
        text.SetText(NotSupported);
    }
}

// Updates the report value first, then the widgets if they still exist. "" gives "Failed to
// request" with Copy still disabled; "idfa-7" is shown as it is and enables Copy.
void AdvertisingIdentifierRecord::Answer(const std::string& identifier) {
    const std::string shown = identifier.empty() ? std::string(Failed) : identifier;
    SetValue(shown);
    if (_text) _text->SetText(shown);
    if (!identifier.empty() && _copy) _copy->SetInteractable(true);
}

// ---- sections ----

int SystemInfoSection::IndexOfRecord(const std::string& name) const {
    for (std::size_t i = 0; i < _records.size(); ++i)
        if (EqualsIgnoringCase(_records[i]->Name(), name)) return static_cast<int>(i);
    return -1;
}

SystemInfoSection& SystemInfoSection::AddRecord(std::shared_ptr<SystemInfoRecord> record) {
    // A null record is dropped without notice, which lets the loops over the records use them
    // unchecked. Names are not compared, so duplicates can arise here.
    if (record) _records.push_back(std::move(record));
    return *this;
}

SystemInfoSection& SystemInfoSection::AddRecord(const std::string& name, const std::string& value) {
    return AddRecord(std::make_shared<SystemInfoRecord>(name, value));
}

bool SystemInfoSection::RemoveRecord(const std::string& name) {
    const int index = IndexOfRecord(name);
    if (index < 0) return false;
    // Only the first match goes; a second record of the same name stays.
    _records.erase(_records.begin() + index);
    return true;
}

SystemInfoSection& SystemInfoSection::AddOrReplaceRecord(const std::string& name,
                                                         std::shared_ptr<SystemInfoRecord> record) {
    // A null record leaves an existing one of that name in place rather than removing it.
    if (!record) return *this;
    const int index = IndexOfRecord(name);
    if (index < 0) {
        _records.push_back(std::move(record));
    } else {
        // Assigning into the slot keeps the record's position in both the view and the report.
        _records[static_cast<std::size_t>(index)] = std::move(record);
    }
    return *this;
}

SystemInfoSection& SystemInfoSection::AddOrReplaceRecord(const std::string& name, const std::string& value) {
    return AddOrReplaceRecord(name, std::make_shared<SystemInfoRecord>(name, value));
}

// Draws only the heading; OnConsoleInitialize draws the records right after it.
void SystemInfoSection::CreateView(SystemInfoWindow& window) {
    if (!window.Widgets().empty()) {
        ConsoleSpaceExtensions::AddSpace(window, 20);
        SplitterExtensions::AddSplitter(window);
    }
    ConsoleHorizontalLayout& row = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    ConsoleTextExtensions::AddText(row, _name);
    ConsoleFlexibleSpaceExtensions::AddFlexibleSpace(row);
    // The handler keeps a plain pointer to this section, so the section must live as long as the
    // button. The window's _sections holds it.
    AddCopyButton(row, SystemInfoWindow::CopyCaption).AddClickHandler([this](ConsoleButton&) {
        std::string report;
        WriteToReport(report);
        ConsoleUtils::SetClipboard(std::move(report));
    });
}

void SystemInfoSection::WriteToReport(std::string& report) const {
    report += _name;
    report += '\n';
    // The underline is counted in bytes: "GPU" gets "===", while a name with multi-byte characters
    // gets a longer line than it looks.
    report.append(_name.size(), '=');
    report += '\n';
    for (const auto& record : _records) record->WriteToReport(report);
}

// ---- the window ----

std::string SystemInfoWindow::ShaderLevelText(int level) {
    char text[32];
    // Always one decimal, so 50 gives "5.0". The longest int result, "-214748364.8", fits the
    // buffer easily.
    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(level) / 10.0);
    return text;
}

// Device and build values are read once, here. Each AddSection returns its section, so records
// chain onto it in the order they are to appear.
SystemInfoWindow::SystemInfoWindow(AdvertisingIdentifierRecord::Requester requester) {
    SetCaption(WindowCaption);
    SetSpacing(10);
    AddSection("Project")
        .AddRecord("Version", Application::Version())
        .AddRecord("App id", Application::Identifier())
        .AddRecord(SystemInfo::EngineName() + " version", SystemInfo::EngineVersion());
    AddSection("Device")
        .AddRecord("Name", SystemInfo::DeviceName())
        .AddRecord("Type", SystemInfo::DeviceType())
        .AddRecord("Model", SystemInfo::DeviceModel())
        .AddRecord("OS", SystemInfo::OperatingSystem())
        .AddRecord("RAM", std::to_string(SystemInfo::SystemMemorySize()));
    AddSection("CPU")
        .AddRecord("Type", SystemInfo::ProcessorType())
        .AddRecord("Cores", std::to_string(SystemInfo::ProcessorCount()))
        .AddRecord("Frequency", std::to_string(SystemInfo::ProcessorFrequency()));
    AddSection("GPU")
        .AddRecord("Vendor", SystemInfo::GraphicsDeviceVendor())
        .AddRecord("Graphics API", SystemInfo::GraphicsDeviceVersion())
        .AddRecord("VRAM", std::to_string(SystemInfo::GraphicsMemorySize()))
        .AddRecord("MT rendering", SystemInfo::GraphicsMultiThreaded() ? "True" : "False")
        .AddRecord("Shader level", ShaderLevelText(SystemInfo::GraphicsShaderLevel()));
    MiscSection().AddRecord(std::make_shared<AdvertisingIdentifierRecord>(std::move(requester)));
}

int SystemInfoWindow::IndexOfSection(const std::string& name) const {
    // With several sections of one name, the first is found; the others can be reached only
    // through Sections().
    for (std::size_t i = 0; i < _sections.size(); ++i)
        if (_sections[i]->Name() == name) return static_cast<int>(i);
    return -1;
}

SystemInfoSection* SystemInfoWindow::GetSection(const std::string& name) const {
    const int index = IndexOfSection(name);
    return index < 0 ? nullptr : _sections[static_cast<std::size_t>(index)].get();
}

SystemInfoSection& SystemInfoWindow::AddSection(const std::string& name) {
    return AddSection(std::make_shared<SystemInfoSection>(name));
}

SystemInfoSection& SystemInfoWindow::AddSection(std::shared_ptr<SystemInfoSection> section) {
    // A null argument becomes a nameless section, because the method has to return a reference.
    // That reference is to the section, not to the vector's slot, so it stays valid when the
    // vector grows.
    if (!section) section = std::make_shared<SystemInfoSection>(std::string());
    _sections.push_back(std::move(section));
    return *_sections.back();
}

SystemInfoSection& SystemInfoWindow::GetOrAddSection(const std::string& name) {
    if (SystemInfoSection* section = GetSection(name)) return *section;
    return AddSection(name);
}

SystemInfoSection& SystemInfoWindow::MiscSection() {
    // The lookup is done once and the pointer kept. It survives the reordering in
    // OnConsoleInitialize, which moves the shared pointer and not the section.
    if (!_misc) _misc = &GetOrAddSection(MiscSectionName);
    return *_misc;
}

std::string SystemInfoWindow::CreateReport() const {
    std::string report;
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        // Each section's text already ends with a line break, so one more makes the blank line
        // between two sections.
        if (i > 0) report += '\n';
        _sections[i]->WriteToReport(report);
    }
    return report;
}

void SystemInfoWindow::OnConsoleInitialize(IDevConsoleDesigner&) {
    // A second initialisation would otherwise add every row again and repeat the identifier
    // request.
    if (_built) return;
    _built = true;
    const int misc = IndexOfSection(MiscSectionName);
    // Moves "Misc" only when something follows it: at index 4 of 6 sections it goes to index 5, at
    // index 4 of 5 nothing happens. CreateReport follows the new order too.
    if (misc >= 0 && misc + 1 < static_cast<int>(_sections.size())) {
        // This copy of the shared pointer keeps the section alive across the erase; without it
        // _misc could be left dangling.
        auto section = _sections[static_cast<std::size_t>(misc)];
        _sections.erase(_sections.begin() + misc);
        _sections.push_back(std::move(section));
    }
    for (const auto& section : _sections) {
        section->CreateView(*this);
        // Creating the advertising identifier's view also sends its request, so nothing is asked
        // before the console initialises.
        for (const auto& record : section->Records()) record->CreateView(*this);
    }
    SplitterExtensions::AddSplitter(*this);
    ConsoleHorizontalLayout& row = LayoutAlignmentApiExtensions::SetAlignment(
        ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this), TextAnchor::MiddleRight);
    ConsoleButton& copyAll = AddCopyButton(row, CopyAllCaption).AddClickHandler([this](ConsoleButton&) {
        ConsoleUtils::SetClipboard(CreateReport());
    });
    // The one button of the console a tester's play names.
    copyAll.GetGameObject().SetName(CopyAllButtonName);
}

namespace SystemInfoWindowExtensions {
SystemInfoWindow& AddSystemInfoWindow(IConsoleContainerWidget& container) {
    return AddCustomWindow<SystemInfoWindow>(container);
}
}  // namespace SystemInfoWindowExtensions

}  // namespace wf::devconsole
