/*
 * Follows the research lab, the monument screen, the library, the monument buttons, tutorial
 * popups and monument zones, and logs a line when something about them changes. Each object gets a
 * small record holding what was last seen or told, and Watch compares the record with the live
 * object. Screens, buttons and popups found in one call are recorded at its end and examined from
 * the next call on, while zones are examined at once. Crafts and lab celebrations arrive through
 * events, connected at the first look at their screen.
 */
#include "tools/wrenfall/ResearchWatch.h"

#include <algorithm>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "progression/monuments/MonumentBlueprintScreen.h"
#include "progression/research/LibraryScreen.h"
#include "progression/research/ResearchLab.h"
#include "progression/research/ScreenTutorialPopup.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

std::string PriceText(const ui::ResourceButtonModule* price) {
    if (!price) return "no price";
    return Format(CultureInfo::Invariant(), "{0} {1}", price->Amount(),
                  ser::NameOrNumber(price->ResourceType()));
}

std::string LabText(const progression::ResearchLabScreen& lab) {
    // A lab without a progress fill is told with a height of 0.
    const float fill = lab.ProgressFill() ? lab.ProgressFill()->SizeDelta().y : 0.0f;
    std::string text = Format(CultureInfo::Invariant(),
                              "the research lab lists {0} blueprints; active place {1}, the fill {2} high",
                              lab.Items().size(), lab.ActiveIndex(), fill);
    for (const Ref<progression::ResearchLabBlueprintItemView>& item : lab.Items()) {
        if (!item) continue;
        text += Format(CultureInfo::Invariant(), "; {0} {1}", item->BlueprintId(),
                       ser::NameOrNumber(item->ActiveState));
        // Only unlocked blueprints carry a price; the others are told by id and state. If the
        // price button is missing, the text reads "for no price".
        if (item->ActiveState == progression::ItemState::Unlocked)
            text += " for " + PriceText(item->PriceButton());
    }
    return text;
}

std::string ButtonsText(const progression::MonumentButtons& buttons) {
    std::string text;
    // The flags are tested independently, so several names can be joined: Craft and NeedFossils
    // together give "craft, find fossils".
    auto add = [&](bool shown, const char* name) {
        if (shown) text += (text.empty() ? "" : ", ") + std::string(name);
    };
    add(buttons.Craft, "craft");
    add(buttons.Crafted, "show the monument");
    add(buttons.NeedFossils, "find fossils");
    return text.empty() ? std::string("no button") : text;
}

std::string MonumentText(const progression::MonumentBlueprintScreen& screen) {
    // The index counts from 0 and the text from 1, so index 0 is told as card 1. An index of -1
    // gives card 0, and the range check below then leaves out the card's details.
    std::string text =
        Format(CultureInfo::Invariant(), "the monument screen shows {0} cards, card {1} selected",
               screen.Items().size(), screen.ActiveIndex() + 1);
    if (screen.ActiveIndex() >= 0 && screen.ActiveIndex() < static_cast<int>(screen.Items().size()))
        if (const auto& card = screen.Items()[screen.ActiveIndex()]) {
            text += ": " + card->Id() + " \"" + card->NameText() + "\"" +
                    (card->ShowsLockedPicture() ? ", locked" : ", crafted, \"" + card->LevelText() + "\"");
            for (const auto& counter : card->ResourceItems())
                if (counter)
                    text += std::string("; ") + ser::NameOrNumber(counter->ResourceType()) + " " +
                            counter->CounterText() + (counter->SearchShown() ? " (search)" : "");
        }
    text += "; price " + screen.PriceText() + "; buttons: " + ButtonsText(screen.ShownButtons());
    text += std::string(screen.LeftArrowShown() ? "; left arrow" : "") +
            (screen.RightArrowShown() ? "; right arrow" : "");
    return text;
}

}  // namespace

void ResearchWatch::Clear() {
    // Closings are found by walking this list, so a screen that is still open when it is emptied
    // gets no closing line.
    _open.clear();
    _popups.clear();
    _buttons.clear();
    _zones.clear();
    _connections.clear();
}

// Only the monument zones are taken from level; screens, buttons and popups are taken from
// appeared. The order of the blocks matters: known screens are checked before new ones are added,
// so a lab or monument screen is told as opened in one call and described in a later one.
void ResearchWatch::Watch(const FrameObjects& level, const FrameObjects& appeared) {
    // A new zone starts with showing false, so one that already shows its monument is told in this
    // same call.
    for (auto* zone : ComponentsOf<progression::MonumentTrigger>(level))
        if (std::none_of(_zones.begin(), _zones.end(),
                         [&](const Zone& each) { return each.zone.Get() == zone; }))
            _zones.push_back({Ref<Object>(zone)});
    // This has to run before the loop below, which uses each zone's trigger without a null test.
    std::erase_if(_zones, [](const Zone& z) { return !z.zone; });
    for (Zone& zone : _zones) {
        auto* trigger = static_cast<progression::MonumentTrigger*>(zone.zone.Get());
        const bool showing = trigger->ShowsMonument();
        if (showing == zone.showing) continue;
        zone.showing = showing;
        // The parent's name is preferred; a trigger without a parent is told by its own name.
        const std::string name = trigger->GetTransform().Parent()
                                     ? trigger->GetTransform().Parent()->GetGameObject().Name()
                                     : trigger->GetGameObject().Name();
        Tell(showing ? "the camera flies to the monument " + name : "the camera leaves the monument " + name);
    }
    // A Ref that tests false means the screen is gone. erase returns the entry after the removed
    // one, so the iterator is advanced only for screens that stay.
    for (auto it = _open.begin(); it != _open.end();) {
        if (!it->screen) {
            Tell(std::string("the ") + it->name + " closes");
            it = _open.erase(it);
            continue;
        }
        // lastTold starts empty and MonumentText always returns some text, so the first look at a
        // monument screen tells it.
        if (auto* monuments = CachedCast<progression::MonumentBlueprintScreen>(it->screen.Get())) {
            // Told again whenever what it offers changes (a scroll, a craft).
            const std::string now = MonumentText(*monuments);
            if (now != it->lastTold) {
                it->lastTold = now;
                Tell(now);
            }
            // Without this flag each call would connect another handler, and one craft would be
            // told many times.
            if (!it->told) {
                it->told = true;
                _connections.push_back(monuments->BlueprintCrafted.Connect([](const std::string& id) {
                    Tell("the blueprint of " + id + " is crafted; its card unlocks");
                }));
            }
        } else if (auto* lab = CachedCast<progression::ResearchLabScreen>(it->screen.Get());
                   lab && it->told) {
            // The celebration's end: its preview put away again.
            const bool celebrating = lab->Preview() && lab->Preview()->GetGameObject().ActiveSelf();
            if (it->celebrating && !celebrating) Tell("the lab's celebration is over");
            it->celebrating = celebrating;
        } else if (lab && !it->told) {
            // The variable lab comes from the condition above and is still in scope here. This is
            // the first look at the lab; setting told sends later calls to the branch above, so
            // the list is told once and the event connected once.
            it->told = true;
            Tell(LabText(*lab));
            // The handler runs later than this call, so it keeps a Ref and tests it before
            // touching the screen. The index is checked against the item list as it is when the
            // animation starts.
            Ref<progression::ResearchLabScreen> ref(lab);
            _connections.push_back(lab->PurchaseAnimationStarted.Connect([ref](int index) {
                if (!ref || index < 0 || index >= static_cast<int>(ref->Items().size())) return;
                const auto& item = ref->Items()[index];
                Tell("the lab celebrates the blueprint " + (item ? item->BlueprintId() : std::string("?")) +
                     " over turning rays: \"" +
                     (ref->Preview() ? Localized(ref->Preview()->DescriptionKey()) : std::string()) + "\"");
            }));
        }
        ++it;
    }
    // Buttons whose object is gone stay in the list. A null pointer counts as not shown, so a
    // button that vanishes while it is up still gets its closing line, and gets it once.
    for (Button& button : _buttons) {
        auto* monument = static_cast<progression::MonumentButton*>(button.button.Get());
        const bool shown = monument && monument->GetGameObject().ActiveInHierarchy();
        if (shown == button.shown) continue;
        button.shown = shown;
        Transform* anchor = shown ? monument->Anchor() : nullptr;
        Tell(shown
                 ? "the monument button pops up over " + (anchor ? anchor->GetGameObject().Name() : "nothing")
                 : std::string("the monument button goes"));
    }
    for (Popup& popup : _popups) {
        auto* base = static_cast<progression::ScreenTutorialPopupBase*>(popup.popup.Get());
        if (!base) continue;
        // The panel has to be active and at full alpha, so a popup that is still fading in is told
        // in a later call.
        if (!popup.shown && base->Panel() && base->Panel()->GetGameObject().ActiveInHierarchy() &&
            base->Panel()->Alpha() >= 1.0f) {
            popup.shown = true;
            // One line in the log: the break between title and description is written as "\n".
            std::string text = base->ShownText();
            // Each newline is one character and becomes two, a backslash and an n, so the search
            // resumes two places further on. With A, a newline and B, the break at index 1 is
            // replaced and the search goes on at index 3, which is B.
            for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                text.replace(at, 1, "\\n");
            Tell("the tutorial popup shows: \"" + text + "\"");
        }
        // A dismissal is told only for a popup that was seen on screen. One that is already
        // inactive when it arrives does not get this line for that alone; its arrival is told at
        // the end of Watch.
        if (popup.shown && !popup.dismissed && !base->IsTutorialActive()) {
            popup.dismissed = true;
            Tell("the tutorial popup is dismissed for good");
        }
    }
    std::erase_if(_popups, [](const Popup& p) { return !p.popup; });
    // A screen that is already in _open is left alone, so meeting it again neither tells a second
    // opening nor resets what was told of it.
    auto opened = [&](Object* screen, const char* name) {
        for (const Screen& open : _open)
            if (open.screen.Get() == screen) return;
        _open.push_back({Ref<Object>(screen), name, false, std::string()});
        Tell(std::string("the ") + name + " opens");
    };
    for (auto* screen : ComponentsOf<progression::ResearchLabScreen>(appeared))
        opened(screen, "research lab");
    for (auto* screen : ComponentsOf<progression::MonumentBlueprintScreen>(appeared))
        opened(screen, "monument screen");
    // The loop over _open tells nothing of a library but its closing, so its list is told here,
    // right after the opening line.
    for (auto* screen : ComponentsOf<progression::LibraryScreen>(appeared)) {
        opened(screen, "library");
        Tell(Format(CultureInfo::Invariant(), "the library lists {0} grades; active grade {1}",
                    screen->Items().size(), screen->ActiveIndex()));
    }
    for (auto* button : ComponentsOf<progression::MonumentButton>(appeared)) {
        const bool known = std::any_of(_buttons.begin(), _buttons.end(),
                                       [&](const Button& each) { return each.button.Get() == button; });
        // Recorded as not shown, so the pop-up line comes from a later call's loop over _buttons,
        // once the button is active in the hierarchy.
        if (!known) _buttons.push_back({Ref<Object>(button), false});
    }
    for (auto* popup : ComponentsOf<progression::MonumentBlueprintScreenTutorialPopup>(appeared)) {
        _popups.push_back({Ref<Object>(popup), false, false});
        if (!popup->IsTutorialActive()) Tell("the tutorial popup stays hidden: it was dismissed before");
    }
}

}  // namespace wf::tools
