#pragma once
// What a tester sees of the developer console during a play: its opening and closing, the page the
// dashboard shows once it has come to rest (its number and title), and on the log page the lines shown
// (rich text stripped; each with the first useful line of its stack trace), printed again whenever the
// page's filter changes. On a page of windows it prints each window once the page comes to rest: its
// caption and its rows as they read (texts, "[button]", "[on]"/"[off]", greyed and disabled marks), and
// what the console's Copy buttons put on the clipboard, and the currency changes its windows make. A
// window whose rows change while its page is shown (a question, a status, a result) is printed again, and
// so are the save's arena level and player XP when the console changes them (the raid calculator).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::devconsole {
class ConsoleView;
class IConsoleWidget;
}  // namespace wf::devconsole

namespace wf::tools {

class ConsoleWatch {
public:
    // appeared: the objects that appeared since the last call (every active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    Ref<devconsole::ConsoleView> _view;
    bool _open = false;
    int _page = -1;
    int _filter = -1;
    // The page whose windows were printed, and the clipboard as last printed.
    int _shownPage = -1;
    std::string _clipboard;
    // The save's arena level index and player XP as last seen while the console was open.
    std::pair<int, int> _progress{-1, -1};
    // The lines each window of the shown page read when last printed.
    std::map<devconsole::IConsoleWidget*, std::vector<std::string>> _windows;
    // The save's currency changes made from the console, once the console has opened.
    EventConnection _currencies;
};

}  // namespace wf::tools
