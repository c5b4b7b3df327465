/*
 * Turns what the developer console shows into lines of text, told as the console changes. Each
 * call of Watch compares the console's present state with what the last call stored in the fields,
 * tells the differences and stores the new state, so the checks depend on running in their written
 * order. Pages without a log go through ShownLines, which walks nested widgets and asks Shown for
 * the text of a single control; log pages go through Plain, one record a line. Clear drops the
 * stored state so that a later Watch starts by looking for a console view again.
 */
#include "tools/wrenfall/ConsoleWatch.h"

#include <algorithm>
#include <string>

#include "app/save/NimboGameSaveData.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/shell/log/LogConsolePage.h"
#include "devconsole/shell/log/LogUtils.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "devconsole/widgets/ColumnsLayout.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleDropdown.h"
#include "devconsole/widgets/ConsoleInputField.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/widgets/ConsoleWidget.h"
#ifndef WF_NO_DEV_TOOLS
#include "devconsole/windows/AppDevConsole.h"
#endif
#include "engine/core/Format.h"
#include "engine/render/QualitySettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"

namespace wf::tools {

namespace {

// One record as its line reads: the time, the message's first line (and how many more it has), and where
// it was logged from.
std::string Plain(const devconsole::LogRecord& record) {
    // Trailing newlines go first, so a message that merely ends in one is not reported as having
    // more lines.
    std::string message = record.Message;
    while (!message.empty() && message.back() == '\n') message.pop_back();
    // With no newline left, feed is npos and substr(0, npos) takes the whole message.
    const std::size_t feed = message.find('\n');
    std::string line = "[" + record.Time.ToString("T") + "] " + StripRichText(message.substr(0, feed));
    if (feed != std::string::npos) {
        // Counting starts at the first newline itself, so "a\nb\nc" gives "a (and 2 more lines)".
        std::size_t more = 0;
        for (std::size_t i = feed; i < message.size(); ++i) more += message[i] == '\n';
        line += " (and " + std::to_string(more) + " more lines)";
    }
    const std::string from = devconsole::LogUtils::GetTopMethod(record.StackTrace);
    if (!from.empty()) line += " (at " + StripRichText(from) + ")";
    return line;
}

// A short list as it opens: the caption, then every item's text.
template <class D>
std::string Listed(const D& list) {
    std::string items;
    // The separator goes before each item but the first; an empty list reads "<caption> of " with
    // nothing after it.
    for (int i = 0; i < list.Items().Count(); ++i) items += (i ? " | " : "") + list.Items()[i]->Text();
    return "<" + list.Caption() + "> of " + items;
}

// A control as it reads on screen: a text as written (marked when greyed out), a button or a switch in
// brackets; spaces take room only.
std::string Shown(devconsole::IConsoleWidget& widget) {
    using namespace devconsole;
    // The kinds are tried in turn and the first match decides the form. A control of no listed
    // kind gives an empty string, which ShownLines takes as nothing to print, so a new kind of
    // control stays out of the told lines until it gets a branch here.
    if (auto* text = CachedCast<ConsoleText>(&widget)) {
        // Greyed out is judged by alpha: the colour drawn now is more transparent than the text's
        // own colour.
        const bool dimmed = text->ShownColor().a < text->GetColor().a;
        return StripRichText(text->Text()) + (dimmed ? " (greyed)" : "");
    }
    if (auto* button = CachedCast<ConsoleButton>(&widget))
        return "[" + button->Text() + (button->InteractableInHierarchy() ? "]" : " (disabled)]");
    if (auto* toggle = CachedCast<ConsoleToggle>(&widget))
        return std::string(toggle->Value() ? "[on]" : "[off]") +
               (toggle->InteractableInHierarhy() ? "" : " (disabled)");
    if (auto* title = CachedCast<ConsolePropertyTitle>(&widget)) return Shown(title->View());
    if (auto* field = CachedCast<IntInputField>(&widget)) return "{" + field->Text() + "}";
    if (auto* list = CachedCast<StringDropdown>(&widget)) return "<" + list->Caption() + ">";
    if (auto* list = dynamic_cast<EnumDropdown<settings::ResourceType>*>(&widget))
        return "<" + list->Caption() + ">";
    // Lists of whole numbers and of shadow qualities are written with all their items, while the
    // string and resource type lists above give just their caption.
    if (auto* list = CachedCast<IntDropdown>(&widget)) return Listed(*list);
    if (auto* list = dynamic_cast<EnumDropdown<ShadowQuality>*>(&widget)) return Listed(*list);
    if (auto* field = CachedCast<FloatInputField>(&widget)) return "{" + field->Text() + "}";
    if (auto* field = CachedCast<StringInputField>(&widget)) return "{" + field->Text() + "}";
    return {};
}

// The widgets of a container as lines: a row on one line, a splitter as a rule, a window by its caption.
void ShownLines(const std::vector<devconsole::IConsoleWidget*>& widgets, const std::string& indent,
                std::vector<std::string>& lines) {
    using namespace devconsole;
    // The order of the branches matters: the general container comes after the windows and the
    // rows, so a widget that is also a container still gets its caption or its single line. Null
    // and hidden widgets are skipped together with whatever they hold.
    for (IConsoleWidget* widget : widgets) {
        if (!widget || !widget->Visible()) continue;
        if (auto* window = CachedCast<CustomConsoleWindow>(widget)) {
            lines.push_back(indent + "window \"" + window->Caption() + "\"" +
                            (window->Interactable() ? "" : " (cannot be used)"));
            ShownLines(window->Widgets(), indent + "  ", lines);
        } else if (auto* bare = CachedCast<ConsoleWindow>(widget)) {
            lines.push_back(indent + "window" + (bare->CaptionShown() ? " \"" + bare->Caption() + "\"" : ""));
            ShownLines(bare->Widgets(), indent + "  ", lines);
        } else if (CachedCast<Splitter>(widget)) {
            lines.push_back(indent + "----");
        } else if (auto* row = CachedCast<ConsolePropertyLayout>(widget)) {
            // The row is passed back in as a list of one, so it gets the same visibility check and
            // the same choice of branch as other widgets.
            ShownLines({&row->Row()}, indent, lines);
        } else if (auto* across = CachedCast<ConsoleHorizontalLayout>(widget)) {
            std::string line;
            for (IConsoleWidget* part : across->Widgets()) {
                if (!part || !part->Visible()) continue;
                std::string shown = Shown(*part);
                // Parts without text are dropped before the gap is added, so a spacer between two
                // buttons gives "[A]  [B]" and not a wider gap. A row of nothing but such parts
                // prints no line.
                if (shown.empty()) continue;
                if (!line.empty()) line += "  ";
                line += shown;
            }
            if (!line.empty()) lines.push_back(indent + line);
        } else if (auto* container = CachedCast<IConsoleContainerWidget>(widget)) {
            ShownLines(container->Widgets(), indent, lines);
        } else if (std::string shown = Shown(*widget); !shown.empty()) {
            lines.push_back(indent + shown);
        }
    }
}

}  // namespace

void ConsoleWatch::Watch(const FrameObjects& appeared) {
    // The view is looked for only while none is held, and only among the objects that have just
    // appeared; the first one found is kept.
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
#ifndef WF_NO_DEV_TOOLS
    // The cheat windows' currency changes (a build without them has none).
    if (open && !_currencies.IsConnected()) {
        // The console's own currency changes, as the save counts them.
        if (auto currencies = storage::SaveGroup<app::NimboGameSaveData>()) {
            // Connected at the first open console that finds the save group, and tried again on
            // later calls until then. Closing the console leaves the connection in place. The
            // handler captures nothing, so it does not depend on this object's lifetime.
            _currencies = currencies->CurrencyChanged.Connect(
                [](int currency, std::int32_t total, std::int32_t delta, const std::string& placement) {
                    // Changes of currency made under other placements are left out.
                    if (placement != devconsole::AppDevConsole::AnalyticsPlacement) return;
                    const auto name =
                        ser::EnumNames<storage::Currency>().NameOf(static_cast<storage::Currency>(currency));
                    Tell(Format(CultureInfo::Invariant(),
                                "the console changes {0}: {1} ({2}{3} under \"{4}\")",
                                std::string(name.value_or("currency " + std::to_string(currency))), total,
                                delta > 0 ? "+" : "", delta, placement));
                });
        }
    }
#endif
    // The arena level and the player's XP, which the raid calculator writes.
    if (open) {
        const auto world = storage::SaveGroup<storage::SaveWorldMembers>();
        const auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
        if (world && experience) {
            const std::pair<int, int> progress{world->ArenaLevelIndex(), experience->PlayerXP()};
            // _open still holds the previous call's value here, as it is updated further down. The
            // call that sees the console open therefore just stores the progress, and changes made
            // while it was closed are not told as the console's. Moving this block below that
            // update would break this.
            if (_open && progress != _progress)
                Tell(Format(CultureInfo::Invariant(),
                            "the save's arena level index is {0}, the player's XP {1}", progress.first,
                            progress.second));
            _progress = progress;
        }
    }
    // Both opening and closing reset the page, the filter and the printed page to -1, which
    // matches no valid page index, so a reopened console tells its page afresh. The clipboard text
    // is kept, so an old copy is not told again.
    if (open != _open) {
        _open = open;
        Tell(open ? "the developer console opens" : "the developer console closes");
        _page = -1;
        _filter = -1;
        _shownPage = -1;
    }
    if (!open) return;
    devconsole::ConsoleDashboardScroll* scroll = dashboard->Scroll();
    // Nothing about the pages is told while the scroll is moving; the checks below wait for a call
    // that finds it at rest.
    if (scroll && scroll->IsGliding()) return;
    const std::vector<devconsole::IConsolePage*>& pages = dashboard->Pages();
    const int index = dashboard->SelectedPageIndex();
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    if (index != _page) {
        _page = index;
        // Forgetting the filter makes a log page print its lines again when the player comes back
        // to it, even under the same filter.
        _filter = -1;
        const std::string title = pages[index]->Title();
        Tell("the console shows page " + std::to_string(index + 1) + " of " + std::to_string(pages.size()) +
             (title.empty() ? std::string(", untitled") : " \"" + title + "\""));
    }
    const std::string& clipboard = devconsole::ConsoleUtils::Clipboard();
    if (clipboard != _clipboard) {
        _clipboard = clipboard;
        Tell("the console copies " + std::to_string(std::count(clipboard.begin(), clipboard.end(), '\n')) +
             " lines to the clipboard:");
        std::size_t start = 0;
        // Tells the text line by line. For "a\nb\n" start goes 0, 2, 4 and stops at the size, so
        // the closing newline adds no blank line.
        while (start < clipboard.size()) {
            const std::size_t end = clipboard.find('\n', start);
            Tell("  | " +
                 clipboard.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    auto* log = CachedCast<devconsole::LogConsolePage>(pages[index]);
    if (!log) {
        // The whole page is printed once, and the stored windows are dropped because they belong
        // to the page printed before.
        if (_shownPage != index) {
            _shownPage = index;
            _windows.clear();
            std::vector<std::string> lines;
            ShownLines(pages[index]->Widgets(), "  ", lines);
            for (const std::string& line : lines) Tell(line);
        }
        // Afterwards a window is printed again whenever what it shows changed (a question asked, a status
        // turning, a result shown).
        for (devconsole::IConsoleWidget* widget : pages[index]->Widgets()) {
            std::vector<std::string> lines;
            ShownLines({widget}, "  ", lines);
            // Right after a full print the map is empty, so each widget is added with its present
            // lines as the baseline and nothing is told twice. The map's key is the widget's
            // address, used for lookup alone.
            auto [seen, added] = _windows.try_emplace(widget, lines);
            if (added || seen->second == lines) continue;
            seen->second = lines;
            // A window that now shows nothing is stored as empty without a word, so it is told
            // again when its lines return.
            if (lines.empty()) continue;
            Tell("the console's window now reads:");
            for (const std::string& line : lines) Tell(line);
        }
        return;
    }
    // Printed when the page or its filter changes only: the lines printed here are logged, so they reach
    // the page too.
    if (log->RecordsFilter() == _filter) return;
    _filter = log->RecordsFilter();
    std::vector<const devconsole::LogRecordView*> shown;
    // Collected before anything is told, since told lines reach this page's records and the list
    // could change during the walk. Views whose object is inactive are left out, so the number of
    // lines can be smaller than the page's errors, warnings and infos together.
    for (const devconsole::LogRecordView* view : log->RecordViews())
        if (view->GetGameObject().ActiveSelf()) shown.push_back(view);
    Tell("the log page shows " + std::to_string(shown.size()) + " lines (errors " +
         std::to_string(log->ErrorsCount()) + ", warnings " + std::to_string(log->WarningsCount()) +
         ", info " + std::to_string(log->InfoCount()) + ")");
    for (const devconsole::LogRecordView* view : shown) Tell("  log: " + Plain(view->Record()));
}

// The stored progress is not reset: with _open false, the next open call that finds both save
// groups overwrites it before any comparison.
void ConsoleWatch::Clear() {
    _view.Reset(nullptr);
    _open = false;
    _page = -1;
    _filter = -1;
    _shownPage = -1;
    _windows.clear();
    _clipboard.clear();
    // An empty connection makes the next open console subscribe again, to the save group that is
    // current by then.
    _currencies = EventConnection();
}

}  // namespace wf::tools
