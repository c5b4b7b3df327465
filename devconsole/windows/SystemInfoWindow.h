#pragma once
// The console window "System Info": facts about the build, the device, the processor and the graphics
// hardware in named sections, which the game may extend until the console initialises; then the view is
// built once ("Misc" always last). "Copy" puts one section on the clipboard, "Copy All" the whole report:
// each section's name, a line of "=" as long as it, then "name: value" lines; one blank line between
// sections. Records without a value are reported but not shown.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devconsole/shell/IDevConsole.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/system/Application.h"

namespace wf::devconsole {

class SystemInfoWindow;

class SystemInfoRecord {
public:
    static constexpr float NameWidth = 250;

    SystemInfoRecord(std::string name, std::string value)
        : _name(std::move(name)), _value(std::move(value)) {}
    virtual ~SystemInfoRecord() = default;

    const std::string& Name() const { return _name; }
    const std::string& Value() const { return _value; }
    void SetValue(std::string value) { _value = std::move(value); }

    // Nothing for an empty value; otherwise a row with the name view and the value.
    virtual void CreateView(SystemInfoWindow& window);
    virtual void WriteToReport(std::string& report) const;

protected:
    // The name and ":", right-aligned, in the names' colour, NameWidth wide.
    static ConsoleText& AddNameView(IConsoleContainerWidget& container, const std::string& name);

private:
    std::string _name;
    std::string _value;
};

// The advertising identifier: requested when its view is built; Copy is enabled once it has come.
class AdvertisingIdentifierRecord : public SystemInfoRecord {
public:
    static constexpr const char* RecordName = "IDFA";
    static constexpr const char* Requesting = "Requesting...";
    static constexpr const char* NotSupported = "Not supported";
    static constexpr const char* Failed = "Failed to request";

    // Asks for the identifier; false when the platform cannot answer such a request.
    using Requester = std::function<bool(const Application::AdvertisingIdentifierCallback&)>;

    // The engine's request unless another is given.
    explicit AdvertisingIdentifierRecord(Requester requester = {});
    void CreateView(SystemInfoWindow& window) override;

    ConsoleText* ValueView() const { return _text.Get(); }
    ConsoleButton* CopyButton() const { return _copy.Get(); }

private:
    void Answer(const std::string& identifier);

    Requester _requester;
    Ref<ConsoleText> _text;
    Ref<ConsoleButton> _copy;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class SystemInfoSection {
public:
    explicit SystemInfoSection(std::string name) : _name(std::move(name)) {}
    virtual ~SystemInfoSection() = default;

    const std::string& Name() const { return _name; }
    const std::vector<std::shared_ptr<SystemInfoRecord>>& Records() const { return _records; }

    // The first record of that name, ignoring case; -1 when none.
    int IndexOfRecord(const std::string& name) const;
    SystemInfoSection& AddRecord(std::shared_ptr<SystemInfoRecord> record);
    SystemInfoSection& AddRecord(const std::string& name, const std::string& value);
    bool RemoveRecord(const std::string& name);
    // In place of the first record of that name, or appended.
    SystemInfoSection& AddOrReplaceRecord(const std::string& name, std::shared_ptr<SystemInfoRecord> record);
    SystemInfoSection& AddOrReplaceRecord(const std::string& name, const std::string& value);

    // A space and a splitter when the window already has widgets, then the name with its Copy button.
    virtual void CreateView(SystemInfoWindow& window);
    virtual void WriteToReport(std::string& report) const;

private:
    std::string _name;
    std::vector<std::shared_ptr<SystemInfoRecord>> _records;
};

class SystemInfoWindow : public CustomConsoleWindow, public IConsoleInitializeHandler {
public:
    static constexpr const char* WindowCaption = "System Info";
    static constexpr float CopyButtonWidth = 150;
    static constexpr const char* MiscSectionName = "Misc";
    static constexpr const char* CopyCaption = "Copy";
    static constexpr const char* CopyAllCaption = "Copy All";
    static constexpr const char* CopyAllButtonName = "SystemInfoCopyAllButton";

    // The project, device, processor and graphics facts, and "Misc" with the advertising identifier
    // (asked through requester, the engine's request when none is given).
    explicit SystemInfoWindow(AdvertisingIdentifierRecord::Requester requester = {});

    // Exact names.
    int IndexOfSection(const std::string& name) const;
    bool ContainsSection(const std::string& name) const { return IndexOfSection(name) >= 0; }
    SystemInfoSection* GetSection(const std::string& name) const;
    // Appended even when a section of that name exists.
    SystemInfoSection& AddSection(const std::string& name);
    SystemInfoSection& AddSection(std::shared_ptr<SystemInfoSection> section);
    SystemInfoSection& GetOrAddSection(const std::string& name);
    SystemInfoSection& MiscSection();
    const std::vector<std::shared_ptr<SystemInfoSection>>& Sections() const { return _sections; }

    std::string CreateReport() const;

    // Builds the view: "Misc" moved last, each section and its records, then "Copy All".
    void OnConsoleInitialize(IDevConsoleDesigner& console) override;
    bool ViewBuilt() const { return _built; }

    // The shader level as a model number: 45 gives "4.5".
    static std::string ShaderLevelText(int level);

private:
    std::vector<std::shared_ptr<SystemInfoSection>> _sections;
    SystemInfoSection* _misc = nullptr;
    bool _built = false;
};

namespace SystemInfoWindowExtensions {
SystemInfoWindow& AddSystemInfoWindow(IConsoleContainerWidget& container);
}

}  // namespace wf::devconsole
