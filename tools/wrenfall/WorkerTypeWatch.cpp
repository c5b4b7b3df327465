/*
 * Follows the worker button, the dedicated upgrade popup and the worker type selection screen, and
 * tells a line only when what they show differs from what was last told. Buttons and popups come
 * from the level's objects and are followed in lists, as several may exist at once; the selection
 * screen comes from the screens' objects and only the latest is followed. Its details are compared
 * as finished texts, so a change in any part of a text tells the whole text again.
 */
#include "tools/wrenfall/WorkerTypeWatch.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "settings/UpgradeSettings.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "worldui/controls/ControlButtons.h"
#include "worldui/controls/DedicatedControls.h"
#include "worldui/controls/WorkerTypeSelection.h"

namespace wf::tools {

namespace {

const char* StateName(worldui::WorkerTypeItem::State state) {
    switch (state) {
        case worldui::WorkerTypeItem::State::Default:
            return "offered";
        case worldui::WorkerTypeItem::State::Selected:
            return "selected";
        case worldui::WorkerTypeItem::State::Highlighted:
            return "highlighted";
        case worldui::WorkerTypeItem::State::None:
            break;
    }
    // Reached by None and by any value outside the enumeration, since the switch has no default.
    return "not shown";
}

std::string ItemText(const worldui::WorkerTypeItem& item) {
    std::string text =
        std::string(ser::NameOrNumber(item.ResourceCollectorType())) + " " + StateName(item.ActiveState());
    // The limit text takes the place of the worker numbers when the item does not show its normal
    // description.
    text += item.ShowsNormalDescription() ? ", workers " + item.NormalDescription()
                                          : ", " + item.MaxLimitDescription();
    if (item.ShowsClickHint()) text += ", a hand points at it";
    return text;
}

std::string RowText(const progression::DedicatedUpgradeElement* row) {
    if (!row) return "none";
    std::string text = row->NameText() + ": " + row->LevelText() + ", " + row->DescriptionText();
    // The price is read only while its button shows. The greyed-out button is asked about
    // separately, so a row can carry either note, both or neither.
    if (row->ShowsPriceButton()) {
        const ui::ResourceButtonModule* price = row->PriceButton();
        text += Format(CultureInfo::Invariant(), ", the next for {0} {1}", price->Amount(),
                       ser::NameOrNumber(price->ResourceType()));
    }
    if (row->ShowsDisabledButton()) text += ", the button greyed out";
    if (row->IsTutorialActive()) text += ", marked for the mission";
    return text;
}

}  // namespace

void WorkerTypeWatch::Clear() {
    _buttons.clear();
    _popups.clear();
    _screen.Reset();
    _opened = false;
    _typing = false;
    _name.clear();
    _seen.clear();
}

void WorkerTypeWatch::Watch(const FrameObjects& level, const FrameObjects& screens) {
    // A button that appears again is not added twice, so it keeps the shown state last told for
    // it.
    for (auto* button : ComponentsOf<worldui::WorkerControlButton>(level))
        if (std::none_of(_buttons.begin(), _buttons.end(),
                         [button](const Button& b) { return b.button.Get() == button; }))
            _buttons.push_back({Ref<Object>(button), false});
    // Must come before the loop below, which uses each button without a null check.
    std::erase_if(_buttons, [](const Button& b) { return !b.button; });
    for (Button& followed : _buttons) {
        auto* button = static_cast<worldui::WorkerControlButton*>(followed.button.Get());
        const CanvasGroup* group = button->Group();
        // A button still fading in does not count as shown: at alpha 0.5 nothing is told, and the
        // line comes once alpha reaches 0.999. On the way out it counts as hidden as soon as alpha
        // drops below that.
        const bool shown = group && group->GetGameObject().ActiveInHierarchy() && group->Alpha() >= 0.999f;
        // A new entry starts as not shown, so a button already visible when found is told at once,
        // while a hidden one stays silent.
        if (shown == followed.shown) continue;
        followed.shown = shown;
        if (!shown) {
            Tell("the worker button hides");
            continue;
        }
        creatures::SettlementWorkersHandler* house = button->Handler();
        // No house counts as unemployed, which also keeps the resource type below from being asked
        // of a null house.
        const bool unemployed = !house || house->ActiveResourceCollectorType() ==
                                              settings::AIResourceCollectorType::UnemployedCollector;
        Tell("the worker button floats over the worker of " +
             (house ? house->HouseId() : std::string("no house")) +
             (unemployed ? ", showing the unemployed icon"
                         : ", showing the " +
                               std::string(ser::NameOrNumber(
                                   house->GetResourceType(house->ActiveResourceCollectorType()))) +
                               " icon"));
    }

    for (auto* popup : ComponentsOf<worldui::DedicatedUpgradePopup>(level))
        if (std::none_of(_popups.begin(), _popups.end(),
                         [popup](const Popup& p) { return p.popup.Get() == popup; }))
            _popups.push_back({Ref<Object>(popup), false, {}});
    std::erase_if(_popups, [](const Popup& p) { return !p.popup; });
    for (Popup& followed : _popups) {
        auto* popup = static_cast<worldui::DedicatedUpgradePopup*>(followed.popup.Get());
        const CanvasGroup* group = popup->Group();
        const bool shown = group && group->GetGameObject().ActiveInHierarchy() && group->Alpha() >= 0.999f;
        // The row is read only while the popup shows; a hidden popup stores an empty text.
        const std::string row = shown ? RowText(popup->Element()) : std::string();
        if (shown != followed.shown) {
            followed.shown = shown;
            // Stored together with the opening line, which already contains the row, so the next
            // call does not tell the same row again.
            followed.row = row;
            const Transform* anchor = popup->Anchor();
            // The line names the anchor's parent, or the anchor itself when it has no parent.
            const Transform* over = anchor && anchor->Parent() ? anchor->Parent() : anchor;
            Tell(shown ? "the dedicated upgrade popup opens over " +
                             (over ? over->GetGameObject().Name() : std::string("its place")) + " for " +
                             popup->BuildingId() + ": " + row
                       : "the dedicated upgrade popup closes");
            continue;
        }
        if (shown && row != followed.row) {
            followed.row = row;
            Tell("the dedicated upgrade popup shows " + row);
        }
    }

    // A new screen starts with nothing told, so its opening line, items and upgrade rows are all
    // told afresh, even where they match the previous screen's.
    for (auto* screen : ComponentsOf<worldui::WorkerTypeSelectionScreen>(screens)) {
        _screen.Reset(screen);
        _opened = false;
        _typing = false;
        _seen.clear();
    }
    auto* screen = static_cast<worldui::WorkerTypeSelectionScreen*>(_screen.Get());
    // The closing line needs a told opening: a screen that goes before it ever had a house leaves
    // silently.
    if (!screen) {
        if (_opened) Tell("the worker type selection screen closes");
        _opened = false;
        _screen.Reset();
        return;
    }
    creatures::SettlementWorkersHandler* house = screen->House();
    // Until the screen has its house nothing about it is told, and the opening is tried again on
    // the next call.
    if (!house) return;
    InputField* field = screen->NameField();
    if (!_opened) {
        _opened = true;
        // The opening line tells this name, so the check at the end speaks only when the text
        // changes afterwards.
        _name = field ? field->Text() : std::string();
        std::string types;
        for (const Ref<worldui::WorkerTypeItem>& item : screen->Items())
            if (item)
                types += (types.empty() ? "" : ", ") +
                         std::string(ser::NameOrNumber(item->ResourceCollectorType()));
        Tell("the worker type selection screen opens for " + house->HouseId() + ": the worker is called \"" +
             _name + "\"; it offers " + (types.empty() ? std::string("no type") : types));
    }
    for (const Ref<worldui::WorkerTypeItem>& item : screen->Items()) {
        if (!item) continue;
        // The "type " prefix keeps these keys apart from "power" and "bag", which share the same
        // map.
        const std::string key = "type " + std::string(ser::NameOrNumber(item->ResourceCollectorType()));
        const std::string text = ItemText(*item);
        // A key not seen before yields an empty string, which never equals an item's text, so the
        // first look always tells it.
        if (_seen[key] == text) continue;
        _seen[key] = text;
        Tell("worker type " + text);
    }
    for (const auto& [key, row] : {std::pair{"power", screen->PowerUpgradeElement()},
                                   std::pair{"bag", screen->CapacityUpgradeElement()}}) {
        // The name comes with the texts' first refresh.
        if (row && row->NameText().empty()) continue;
        // A missing row is not skipped: it reads "none" and is told once, then again only if a row
        // takes its place.
        const std::string text = RowText(row);
        if (_seen[key] == text) continue;
        _seen[key] = text;
        Tell("worker upgrade " + text);
    }
    if (field) {
        if (field->IsFocused() != _typing) {
            _typing = field->IsFocused();
            Tell(_typing ? "the worker's name field takes typing"
                         : "the worker's name field stops taking typing");
        }
        // Compared on every call whether or not the field has focus, so a name set by code is told
        // like a typed one, and typing may tell each intermediate text.
        if (field->Text() != _name) {
            _name = field->Text();
            Tell("the worker's name reads \"" + _name + "\"");
        }
    }
}

}  // namespace wf::tools
