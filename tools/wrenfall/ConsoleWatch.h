#pragma once
// What a tester sees of the developer console during a play: its opening and closing, the page the
// dashboard shows once it has come to rest (its number and title), and on the log page the lines shown
// (rich text stripped; each with the first useful line of its stack trace), printed again whenever the
// page's filter changes. On a page of windows it prints each window once the page comes to rest: its
// caption and its rows as they read (texts, "[button]", "[on]"/"[off]", greyed and disabled marks), and
// what the console's Copy buttons put on the clipboard, and the currency changes its windows make.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::devconsole {
class ConsoleView;
}

namespace wf::tools {

class ConsoleWatch {
public:
    // appeared: the objects that appeared since the last call (every active one on the first call).
    void Watch(const std::vector<GameObject*>& appeared);
    void Clear();

private:
    Ref<devconsole::ConsoleView> _view;
    bool _open = false;
    int _page = -1;
    int _filter = -1;
    // The page whose windows were printed, and the clipboard as last printed.
    int _shownPage = -1;
    std::string _clipboard;
    // The save's currency changes made from the console, once the console has opened.
    EventConnection _currencies;
};

}  // namespace wf::tools
