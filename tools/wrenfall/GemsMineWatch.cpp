/*
 * Turns the gem mine's loot and upgrade screens into play lines, told as what they show changes.
 * Each Watch call takes up newly appeared screens, then polls the ones it holds; the loot screen
 * comes first because the upgrade part returns early when its screen is gone or has no gem set.
 * _seen keeps the last text under each key, and a new text is compared with it before it is told.
 * A screen counts as closed once its Ref gives null.
 */
#include "tools/wrenfall/GemsMineWatch.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "progression/tradeport/GemsMineLootScreen.h"
#include "progression/tradeport/GemsMineUpgradeScreen.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"

namespace wf::tools {

namespace {

std::string PriceText(const ui::ResourceButtonModule* price) {
    if (!price) return "no price";
    return Format(CultureInfo::Invariant(), "{0} {1}", price->Amount(),
                  ser::NameOrNumber(price->ResourceType()));
}

bool Shown(const ui::ResourceButtonModule* module) {
    return module && module->GetGameObject().ActiveInHierarchy();
}

std::string RowText(const progression::GemsMineUpgradeView& row) {
    std::string text = ser::NameOrNumber(row.UpgradeType()) + ": " + StripRichText(row.LevelText()) + ", " +
                       StripRichText(row.DescriptionText());
    // The greyed-out button is tested first, so such a row tells no price even while its price
    // button is active. With neither showing, the text ends at the description.
    if (row.ShowsDisabledButton())
        text += ", the button greyed out";
    else if (Shown(row.PriceButton()))
        text += ", the next for " + PriceText(row.PriceButton());
    return text;
}

}  // namespace

void GemsMineWatch::Clear() {
    _screen.Reset();
    _opened = false;
    _loot.Reset();
    _lootOpened = false;
    _seen.clear();
}

void GemsMineWatch::Watch(const FrameObjects& screens) {
    for (auto* loot : ComponentsOf<progression::GemsMineLootScreen>(screens)) {
        _loot.Reset(loot);
        _lootOpened = false;
    }
    if (auto* loot = static_cast<progression::GemsMineLootScreen*>(_loot.Get())) {
        std::string cards;
        for (const Ref<economy::LootResourceIndicator>& card : loot->ResourceCards())
            if (card && card->GetGameObject().ActiveInHierarchy())
                cards += (cards.empty() ? "" : ", ") + ser::NameOrNumber(card->ResourceType()) + " " +
                         std::to_string(card->Count());
        // The screen fills its cards and starts its flights on the frames after it opens.
        if (!_lootOpened) {
            _lootOpened = true;
            // An empty entry equals an empty card list, so "no card" is told only after cards have
            // been seen and gone. Starting "flying" at "0" likewise keeps a screen without flights
            // silent.
            _seen["loot"].clear();
            _seen["flying"] = "0";
            Tell("the gem loot screen opens");
        }
        if (_seen["loot"] != cards) {
            _seen["loot"] = cards;
            Tell("the gem loot screen shows " + (cards.empty() ? std::string("no card") : cards));
        }
        const std::string flying = std::to_string(loot->FlyingIcons());
        // The return to "0" is stored but not told: counts of 0, 5, 0, 5 give two lines, where an
        // unstored "0" would leave the second 5 looking unchanged.
        if (_seen["flying"] != flying) {
            _seen["flying"] = flying;
            if (flying != "0") Tell("the gem loot screen: " + flying + " gems fly in");
        }
    } else if (_lootOpened) {
        _lootOpened = false;
        Tell("the gem loot screen closes");
    }

    for (auto* screen : ComponentsOf<progression::GemsMineUpgradeScreen>(screens)) {
        _screen.Reset(screen);
        _opened = false;
        _seen.clear();
    }
    auto* screen = static_cast<progression::GemsMineUpgradeScreen*>(_screen.Get());
    // _opened tells a screen that went after its opening line from one that never got that far;
    // only the first gets a closing line.
    if (!screen) {
        if (_opened) Tell("the gem mine screen closes");
        _opened = false;
        _screen.Reset();
        return;
    }
    // Until a gem is set _opened stays false, so the opening line comes on the first frame that
    // has one.
    if (screen->GemsMineUpgradeType() == settings::ResourceType::None) return;
    if (!_opened) {
        _opened = true;
        std::string tabs;
        for (const Ref<progression::GemsMineUpgradeTab>& tab : screen->Tabs())
            if (tab && tab->GetGameObject().ActiveInHierarchy())
                tabs += (tabs.empty() ? "" : ", ") + ser::NameOrNumber(tab->Type());
        Tell(std::string("the gem mine screen opens ") +
             (screen->IsInLibrary() ? "from the library" : "at a mine") + " (placement " +
             screen->Placement() + "): tabs " + (tabs.empty() ? std::string("none") : tabs) +
             "; the chest offer " +
             (screen->ChestOfferButton() && screen->ChestOfferButton()->GetGameObject().ActiveSelf()
                  ? "shown"
                  : "hidden"));
    }
    // A key not seen before compares as an empty string, so its first non-empty text is told.
    const auto follow = [this](const std::string& key, const std::string& text) {
        if (_seen[key] == text) return;
        _seen[key] = text;
        Tell(text);
    };
    follow("gem", "gem mine " + ser::NameOrNumber(screen->GemsMineUpgradeType()) + " selected");
    for (const Ref<progression::GemsMineUpgradeView>& row : screen->Views())
        if (row && !row->LevelText().empty())
            follow("row " + ser::NameOrNumber(row->UpgradeType()), "gem mine row " + RowText(*row));
    // An empty timer text is passed over, leaving the last one stored. The ready title is part of
    // the compared text, so its appearing is told even if the timer reads the same.
    const std::string timer = screen->TimerText();
    if (!timer.empty())
        follow("timer",
               "the gem mine timer reads " + timer +
                   (screen->ShowsReadyTitle() ? ", the gems are ready" : ", the next gems on their way"));
    follow("skip", screen->IsSkipTimeVisible() && Shown(screen->SkipButton())
                       ? "the gem mine offers to finish the cycle for " + PriceText(screen->SkipButton())
                       : "the gem mine offers no skip of the whole cycle");
    follow("interval", screen->IsSkipIntervalVisible() && Shown(screen->SkipTimeButton())
                           ? "the gem mine offers \"" + StripRichText(screen->SkipTimeHeaderText()) +
                                 "\" for " + PriceText(screen->SkipTimeButton())
                           : "the gem mine offers no skip of minutes");
    // The count call looks without inserting, as indexing would. Hiding is told only once the
    // button has shown, while the two skips above tell their absence from the start.
    if (screen->IsSearchVisible() || _seen.count("search"))
        follow("search", screen->IsSearchVisible() ? "the gem mine's search button shows"
                                                   : "the gem mine's search button hides");
}

}  // namespace wf::tools
