/*
 * Polls the open merge screen once a frame and puts what it shows into one line of text, telling
 * that line only when it differs from the last one told. Beside this it follows the panel's scale
 * and its canvas group, to tell the growth once taps are taken and the shrinking once they are
 * refused again. All remembered state belongs to one screen: when the loaded screen found is
 * another one, or none, Clear wipes it before the new one is followed.
 */
#include "tools/wrenfall/MergeScreenWatch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/itemops/ItemsUpgradeScreen.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {
namespace {

std::string ItemText(const storage::EquipmentItem& item) {
    return Format(CultureInfo::Invariant(), "{0} ({1}, level {2})", item.ID(),
                  ser::NameOrNumber(item.Rarity()), item.Level());
}

// Builds the whole view as one string, which also serves Watch as the key for noticing a change;
// anything added here therefore causes a new line whenever it changes.
std::string View(const screens::ItemsUpgradeScreen& screen) {
    if (!screen.Shown()) {
        return Format(CultureInfo::Invariant(),
                      "nothing to merge: \"no items\" label {0}; {1} empty source places, the result's place "
                      "{2}; the merge button {3}",
                      screen.NoUpgradeLabelShown() ? "shown" : "hidden", screen.EmptySourcePlacesShown(),
                      screen.ResultPlaceShown() ? "empty" : "hidden",
                      screen.MergeButtonTakesPresses() ? "takes presses" : "takes no presses");
    }
    std::vector<std::string> sources;
    // Null cards are left out of the list; the empty places are counted separately by the screen.
    for (const storage::EquipmentItem* item : screen.SourceCardsShown())
        if (item) sources.push_back(ItemText(*item));
    // The index counts from zero, so index 0 among 3 upgrades reads "upgrade 1 of 3".
    std::string text = Format(CultureInfo::Invariant(), "upgrade {0} of {1}: source cards ",
                              screen.ShownIndex() + 1, screen.Upgrades().size());
    for (std::size_t i = 0; i < sources.size(); ++i) text += (i ? ", " : "") + sources[i];
    if (sources.empty()) text += "none";
    text += Format(CultureInfo::Invariant(), "; {0} empty source places; ", screen.EmptySourcePlacesShown());
    if (const storage::EquipmentItem* result = screen.ResultCardShown())
        text += "the result card " + ItemText(*result);
    else
        text += screen.ResultPlaceShown() ? "no result card, its place empty" : "no result card";
    const std::vector<std::string> price = screen.PriceTextsShown();
    if (price.empty()) {
        text += "; no price";
    } else {
        text += "; price";
        for (const std::string& entry : price) text += " " + entry;
    }
    text += screen.IsMergeActive() ? "; the merge button active" : "; the merge button inactive";
    // The painted look is asked separately from the active state, so the line shows it when the
    // two disagree.
    if (!screen.MergeButtonPaintedActive()) text += " (painted grey)";
    text += screen.AreArrowsShown() ? "; the arrows show" : "; no arrows";
    if (screen.NoUpgradeLabelShown()) text += "; the \"no items\" label shows";
    return text;
}

}  // namespace

void MergeScreenWatch::Watch() {
    screens::ItemsUpgradeScreen* screen = FindScreen<screens::ItemsUpgradeScreen>();
    // Until it has its parameters the screen shows its scene as the designer left it.
    if (screen && !screen->IsLoaded()) screen = nullptr;
    // This also runs when the screen goes away: the state is cleared, null is stored and nothing
    // is told.
    if (screen != _screen.Get()) {
        Clear();
        _screen.Reset(screen);
        if (!screen) return;
        _panelSince = Time::UnscaledTime();
        const Transform* panel = screen->Panel();
        const CanvasGroup* group = screen->PanelGroup();
        Tell(Format(CultureInfo::Invariant(),
                    "the merge panel grows in: scale {0:0.00}, alpha {1:0.00} on its first frame",
                    panel ? panel->LocalScale().x : 1.0f, group ? group->Alpha() : 1.0f));
    }
    if (!screen) return;
    WatchPanel(*screen);
    const std::string view = View(*screen);
    // Only the last view is compared, so paging away and back tells the first view again.
    if (view == _told) return;
    _told = view;
    Tell("the merge screen shows " + view);
}

void MergeScreenWatch::WatchPanel(const screens::ItemsUpgradeScreen& screen) {
    const Transform* panel = screen.Panel();
    const CanvasGroup* group = screen.PanelGroup();
    if (!panel || !group) return;
    const float scale = panel->LocalScale().x;
    // The peak is raised before the check below, so the growth line includes the present frame:
    // scales 0.24, 1.10, 1.00 give a peak of 1.10 and an end of 1.00.
    _peakScale = std::max(_peakScale, scale);
    if (!_grownTold && group->Interactable()) {
        _grownTold = true;
        Tell(Format(CultureInfo::Invariant(),
                    "the merge panel has grown in over {0:0.0} s, past full size to {1:0.00} and back to "
                    "{2:0.00}, alpha {3:0.00}; it takes taps",
                    Time::UnscaledTime() - _panelSince, _peakScale, scale, group->Alpha()));
    }
    // Needs the growth to have been told first: a group that takes no taps while still growing in
    // must not read as shrinking.
    if (_grownTold && !_shrinking && !group->Interactable()) {
        _shrinking = true;
        _panelSince = Time::UnscaledTime();
        Tell("the merge panel takes no more taps and shrinks away");
    }
}

// Resets the peak and both flags along with the screen, so the next panel's growth is measured
// from nothing.
void MergeScreenWatch::Clear() {
    _screen.Reset(nullptr);
    _told.clear();
    _panelSince = 0;
    _peakScale = 0;
    _grownTold = false;
    _shrinking = false;
}

}  // namespace wf::tools
