#include "tools/wrenfall/ConsoleWatch.h"

#include <string>

#include "devconsole/shell/log/LogConsolePage.h"
#include "devconsole/shell/log/LogUtils.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"

namespace wf::tools {

namespace {

// One record as its line reads: the time, the message's first line (and how many more it has), and where
// it was logged from.
std::string Plain(const devconsole::LogRecord& record) {
    std::string message = record.Message;
    while (!message.empty() && message.back() == '\n') message.pop_back();
    const std::size_t feed = message.find('\n');
    std::string line = "[" + record.Time.ToString("T") + "] " + StripRichText(message.substr(0, feed));
    if (feed != std::string::npos) {
        std::size_t more = 0;
        for (std::size_t i = feed; i < message.size(); ++i) more += message[i] == '\n';
        line += " (and " + std::to_string(more) + " more lines)";
    }
    const std::string from = devconsole::LogUtils::GetTopMethod(record.StackTrace);
    if (!from.empty()) line += " (at " + StripRichText(from) + ")";
    return line;
}

}  // namespace

void ConsoleWatch::Watch(const std::vector<GameObject*>& appeared) {
    if (!_view) {
        for (GameObject* object : appeared) {
            if (auto* view = object->GetComponent<devconsole::ConsoleView>()) {
                _view.Reset(view);
                break;
            }
        }
        if (!_view) return;
    }
    devconsole::ConsoleDashboard* dashboard = _view->Dashboard();
    if (!dashboard) return;
    const bool open = dashboard->IsOpen();
    if (open != _open) {
        _open = open;
        Tell(open ? "the developer console opens" : "the developer console closes");
        _page = -1;
        _filter = -1;
    }
    if (!open) return;
    devconsole::ConsoleDashboardScroll* scroll = dashboard->Scroll();
    if (scroll && scroll->IsGliding()) return;
    const std::vector<devconsole::IConsolePage*>& pages = dashboard->Pages();
    const int index = dashboard->SelectedPageIndex();
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    if (index != _page) {
        _page = index;
        _filter = -1;
        const std::string title = pages[index]->Title();
        Tell("the console shows page " + std::to_string(index + 1) + " of " + std::to_string(pages.size()) +
             (title.empty() ? std::string(", untitled") : " \"" + title + "\""));
    }
    auto* log = dynamic_cast<devconsole::LogConsolePage*>(pages[index]);
    if (!log) return;
    // Printed when the page or its filter changes only: the lines printed here are logged, so they reach
    // the page too.
    if (log->RecordsFilter() == _filter) return;
    _filter = log->RecordsFilter();
    std::vector<const devconsole::LogRecordView*> shown;
    for (const devconsole::LogRecordView* view : log->RecordViews())
        if (view->GetGameObject().ActiveSelf()) shown.push_back(view);
    Tell("the log page shows " + std::to_string(shown.size()) + " lines (errors " +
         std::to_string(log->ErrorsCount()) + ", warnings " + std::to_string(log->WarningsCount()) +
         ", info " + std::to_string(log->InfoCount()) + ")");
    for (const devconsole::LogRecordView* view : shown) Tell("  log: " + Plain(view->Record()));
}

void ConsoleWatch::Clear() {
    _view.Reset(nullptr);
    _open = false;
    _page = -1;
    _filter = -1;
}

}  // namespace wf::tools
