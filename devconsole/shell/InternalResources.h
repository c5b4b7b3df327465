#pragma once
// The console's templates among the engine's built-in resources, in the folder "Cygnet.DevConsole/": the
// view, its pages, the toolbar toggle, the log page's parts, the frame-rate meter and the overlay button
// are copies of them. A missing or unreadable template is a packaging fault: it is logged and the copy is
// a bare object carrying only the component, so the console still runs, without that template's parts.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"

namespace wf::devconsole {

// The console's designer asset "InternalResources": where its view and toolbar-toggle templates are and
// the pictures and colours of the log's three kinds of line.
struct InternalResourcesAsset {
    std::string ConsoleView = "ConsoleView";
    std::string DashboardToolbarToggle = "DashboardToolbarToggle";
    std::string InfoIcon = "Icons/Info";
    std::string WarningIcon = "Icons/Warning";
    std::string ErrorIcon = "Icons/Error";
    Color InfoIconColor{1, 1, 1, 1};
    Color WarningIconColor{1, 0.92f, 0.016f, 1};
    Color ErrorIconColor{1, 0, 0, 1};

    WF_SERIALIZABLE(InternalResourcesAsset, WF_FIELD(ConsoleView), WF_FIELD(DashboardToolbarToggle),
                    WF_FIELD(InfoIcon), WF_FIELD(WarningIcon), WF_FIELD(ErrorIcon), WF_FIELD(InfoIconColor),
                    WF_FIELD(WarningIconColor), WF_FIELD(ErrorIconColor))
};

namespace InternalResources {

inline constexpr const char* kResourceFolder = "Cygnet.DevConsole/";
inline constexpr const char* kAssetName = "InternalResources";

// The asset, read once per resource folder; the defaults above (logged) when it is missing or malformed.
const InternalResourcesAsset& Instance();

// The template at kResourceFolder + path, parsed once while its text stays the same and shared
// read-only; null (logged) when it is missing or malformed.
std::shared_ptr<const Template> Shared(std::string_view path);

// A copy of the shared template; nullopt (logged) when it is missing or malformed.
std::optional<Template> Load(std::string_view path);

namespace testing {
struct InternalResourcesCounters {
    int templateParses = 0;
};
// How many console templates were parsed since the program started.
InternalResourcesCounters& Counters();
}  // namespace testing

// A copy of the template at kResourceFolder + path, named name, under parent; null (logged) when the
// template is missing or malformed.
GameObject* CopyTemplate(std::string_view path, const std::string& name, Transform* parent = nullptr);

// The copy's component T; a bare object with a rectangle and T when the template gives none.
template <class T>
T* CreateFromResource(std::string_view path, const std::string& name, Transform* parent = nullptr) {
    if (GameObject* copy = CopyTemplate(path, name, parent)) {
        if (T* component = copy->GetComponent<T>()) return component;
        Object::Destroy(copy);
    }
    GameObject* bare = GameObject::Create(name, parent);
    if (!bare->GetComponent<RectTransform>()) bare->AddComponent<RectTransform>();
    return bare->AddComponent<T>();
}

}  // namespace InternalResources

class ToolbarToggleButton;
class IDevConsoleDesigner;

namespace ConsoleUtils {

// A copy of the toolbar toggle's template with that top text and icon (a bare toggle, logged, when the
// template is missing).
ToolbarToggleButton& CreateToolbarToggleButton(std::string text, std::shared_ptr<Sprite> icon);

// Starts the routine on the designer's routines executor; without one it is not started (logged) and the
// handle is empty.
RoutineHandle StartRoutine(const IDevConsoleDesigner& designer, Routine routine);

// The copy buffer the console's Copy buttons write to (headless: the process's own).
const std::string& Clipboard();
void SetClipboard(std::string text);

}  // namespace ConsoleUtils

}  // namespace wf::devconsole
