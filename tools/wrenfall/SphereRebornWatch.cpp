/*
 * Each frame this code compares the zones and item screens it follows with what it last told, and
 * writes a line for each difference. Watch adds an entry for every newly appeared object, then
 * goes through all entries, so a new object is already examined in the frame it appears.
 * Purchases, short prices and closings come from event handlers instead, while button visibility,
 * rolls, results and merge choices are polled. The entries and connections stay until Clear
 * empties them.
 */
#include "tools/wrenfall/SphereRebornWatch.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "screens/itemops/ItemsAscensionScreen.h"
#include "screens/itemops/ItemsDescensionScreen.h"
#include "screens/itemops/SphereReborn.h"
#include "screens/itemops/SphereScreens.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "worldui/triggers/SettlementTriggers.h"

namespace wf::tools {

namespace {

// The text as it reads on screen: the rich-text tags dropped.
std::string Plain(const std::string& text) {
    // The opening bracket is tested before the character is added and the closing one after, so
    // both brackets are dropped with what lies between them: "<b>5</b> left" becomes "5 left".
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) plain += c;
        if (c == '>') inTag = false;
    }
    return plain;
}

// Gives the button's count text followed by its price, where the comma goes before each entry but
// the first. With the count text "x1" and prices of 5 A and 2 B it reads "x1 for 5 A, 2 B".
std::string PriceText(const screens::SphereRebornButton* button) {
    if (!button) return "no button";
    std::string text = button->CountText() ? button->CountText()->GetText() : "";
    text += " for";
    if (button->Price().empty()) text += " nothing (the press does nothing)";
    for (std::size_t i = 0; i < button->Price().size(); ++i)
        text += Format(CultureInfo::Invariant(), "{0} {1} {2}", i ? "," : "", button->Price()[i].Amount(),
                       ser::NameOrNumber(button->Price()[i].Type()));
    return text;
}

// Keeps the order of the roll and its repeats, so two equal orbs are named twice.
std::string Orbs(const std::vector<settings::ResourceType>& orbs) {
    std::string text;
    for (std::size_t i = 0; i < orbs.size(); ++i) text += (i ? ", " : "") + ser::NameOrNumber(orbs[i]);
    return text;
}

// The type of found tells the compiler which component to look for. The call overwrites found but
// appends to zones, so several kinds of zone gather in one list under their own names.
template <class T>
void AddZones(const FrameObjects& level, const char* name, std::vector<T*>& found,
              std::vector<std::pair<Object*, std::string>>& zones) {
    found = ComponentsOf<T>(level);
    for (T* zone : found) zones.emplace_back(zone, name);
}

}  // namespace

void SphereRebornWatch::Clear() {
    _connections.clear();
    _zones.clear();
    _plates.clear();
    _results.clear();
    _merges.clear();
    _hubScreens.clear();
}

void SphereRebornWatch::Watch(const FrameObjects& level, const FrameObjects& screens) {
    std::vector<std::pair<Object*, std::string>> zones;
    std::vector<worldui::SphereRebornScreenTrigger*> reborn;
    std::vector<worldui::ItemAscensionScreenTrigger*> ascension;
    std::vector<worldui::ItemDescensionScreenTrigger*> descension;
    std::vector<worldui::SpheresMergeScreenTrigger*> merge;
    AddZones(level, "the sphere reborn plate", reborn, zones);
    AddZones(level, "the item ascension", ascension, zones);
    AddZones(level, "the item descension", descension, zones);
    AddZones(level, "the spheres merge", merge, zones);
    // A zone starts with its button noted as absent. A button already there is therefore told as
    // showing by the next loop in this same frame, while a zone without one stays silent.
    for (auto& [zone, name] : zones)
        _zones.push_back(
            {Ref<Object>(zone), name, false, CachedCast<worldui::SettlementBuildingTrigger>(zone)});
    for (Zone& seen : _zones) {
        // The trigger is a plain pointer, so it is read only while the reference beside it still
        // holds the zone. Once that reference is empty the button counts as absent, and a button
        // that was showing is told as gone once.
        auto* zone = seen.zone ? seen.trigger : nullptr;
        const bool button = zone && zone->ControlButton();
        if (button != seen.button) Tell(seen.name + "'s button " + (button ? "shows" : "goes"));
        seen.button = button;
    }

    for (screens::SphereRebornScreen* screen : ComponentsOf<screens::SphereRebornScreen>(screens)) {
        _plates.push_back({Ref<Object>(screen)});
        _connections.push_back(screen->ScreenClosing.Connect(
            [](screens::SphereRebornScreen&) { Tell("the sphere reborn closes"); }));
        for (screens::SphereRebornButton* button : {screen->SingleButton(), screen->MultiButton()}) {
            if (!button) continue;
            // The price is put into words when the purchase happens, not when the handler is
            // connected, so the line gives the button's price as it stands then.
            _connections.push_back(button->SuccessPurchase.Connect(
                [button] { Tell("the sphere reborn takes its price: " + PriceText(button)); }));
            _connections.push_back(button->NotEnough.Connect([](settings::ResourceType type, int missing) {
                Tell(Format(CultureInfo::Invariant(), "the sphere reborn's price is {0} {1} short", missing,
                            ser::NameOrNumber(type)));
            }));
        }
    }
    for (Plate& plate : _plates) WatchPlate(plate);

    for (screens::SphereRebornResultScreen* screen :
         ComponentsOf<screens::SphereRebornResultScreen>(screens)) {
        _results.push_back({Ref<Object>(screen)});
        _connections.push_back(screen->ScreenClosing.Connect(
            [](screens::SphereRebornResultScreen&) { Tell("the reborn result closes"); }));
    }
    for (Result& seen : _results) {
        auto* screen = CachedCast<screens::SphereRebornResultScreen>(seen.screen.Get());
        // Nothing is told until the whole grid is shown, and the flag then keeps it to one line
        // for each screen.
        if (!screen || seen.told || !screen->AllShown()) continue;
        seen.told = true;
        const std::size_t places = screen->Cells().size();
        std::string text;
        for (std::size_t i = 0; i < places; ++i) {
            const screens::SphereRebornGreedCell* cell = screen->Cells()[i].Get();
            // Empty cells are passed over but still count as places, so the number is the position
            // in the grid: a lone item in the third of six cells reads "in place 3 of 6".
            if (!cell || cell->Type() == settings::ResourceType::None) continue;
            text += Format(CultureInfo::Invariant(), "{0}{1} \"{2}\" in place {3} of {4}",
                           text.empty() ? "" : "; ", ser::NameOrNumber(cell->Type()), cell->Description(),
                           i + 1, places);
        }
        Tell("the reborn result shows " + (text.empty() ? std::string("nothing") : text));
    }

    // One generic lambda serves the three screen types. The closing handler keeps only the name
    // pointer, which stays valid because the callers pass string literals.
    const auto follow = [this](auto* screen, const char* name) {
        _hubScreens.emplace_back(screen);
        Tell(std::string(name) + " opens");
        _connections.push_back(
            screen->ScreenClosing.Connect([name](auto&) { Tell(std::string(name) + " closes"); }));
    };
    for (auto* screen : ComponentsOf<screens::ItemsAscensionScreen>(screens))
        follow(screen, "the item ascension");
    for (auto* screen : ComponentsOf<screens::ItemsDescensionScreen>(screens))
        follow(screen, "the item descension");
    for (auto* screen : ComponentsOf<screens::AscensionSpheresMergeScreen>(screens)) {
        follow(screen, "the spheres merge");
        _merges.push_back({Ref<Object>(screen), {}, {}});
    }
    for (Merge& merge : _merges) WatchMerge(merge);
}

// The cards once filled and whenever a count changes; the chosen grade with its cost and the button's
// state whenever they change.
void SphereRebornWatch::WatchMerge(Merge& merge) {
    auto* screen = CachedCast<screens::AscensionSpheresMergeScreen>(merge.screen.Get());
    // Without cards nothing is compared, and the texts remembered for this screen stay as they
    // are.
    if (!screen || !screen->Cards()) return;
    std::string cards;
    for (const Ref<screens::InventoryMaterialCard>& shown : *screen->Cards()) {
        const screens::InventoryMaterialCard* card = shown.Get();
        // Hidden cards are left out, so a card that shows or hides changes the text and is told
        // just like a changed count.
        if (!card || !card->GetGameObject().ActiveInHierarchy()) continue;
        cards += Format(CultureInfo::Invariant(), "{0}{1} {2}", cards.empty() ? "" : ", ",
                        ser::NameOrNumber(card->ResourceType()), card->Count());
        // The needed amount is added only where there is one: 3 held with 5 needed and a red
        // counter ends in "3 of 5 (red)".
        if (card->MinResourceCount() > 0)
            cards += Format(CultureInfo::Invariant(), " of {0}{1}", card->MinResourceCount(),
                            card->IsCounterRed() ? " (red)" : "");
    }
    if (!cards.empty() && cards != merge.cards) Tell("the spheres merge's cards: " + cards);
    // An empty text is not remembered, so cards that vanish for a while and return with the same
    // counts are not told again.
    if (!cards.empty()) merge.cards = cards;
    std::string choice;
    if (const auto chosen = screen->Chosen()) {
        const auto target = screen->Target();
        choice = target ? Format(CultureInfo::Invariant(), "{0} into {1} for {2}, the merge button {3}",
                                 ser::NameOrNumber(*chosen), ser::NameOrNumber(*target),
                                 screen->CurrentCost(), screen->IsEnoughSpheres() ? "active" : "inactive")
                        : ser::NameOrNumber(*chosen) + ", which merges into nothing";
    }
    if (choice != merge.choice && !choice.empty()) Tell("the spheres merge chooses " + choice);
    // Unlike the cards, an empty choice is remembered, so picking the same grade again after no
    // choice is told anew.
    merge.choice = choice;
}

// Follows a roll by its edges: plate.rolling holds the state of the previous frame, so a
// difference from the screen's present state marks the start or the end. In between, the circle's
// own state tells when the cycling stops and which colours blink.
void SphereRebornWatch::WatchPlate(Plate& plate) {
    auto* screen = CachedCast<screens::SphereRebornScreen>(plate.screen.Get());
    if (!screen) return;
    // The counters are filled when the screen has loaded, which makes it interactable.
    if (!plate.told && screen->Interactable()) {
        plate.told = true;
        Tell("the sphere reborn opens: " + PriceText(screen->SingleButton()) + "; " +
             PriceText(screen->MultiButton()) + "; \"" + Plain(screen->RareCounterText()) + "\"; \"" +
             Plain(screen->EpicCounterText()) + "\"");
    }
    screens::RunesCircleController* circle = screen->RunesCircle();
    if (screen->IsRolling() && !plate.rolling) {
        std::string bag;
        // Reads the amounts held in the save as the roll begins. Spheres with none held are left
        // out, so the list after "spheres:" may be empty.
        if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
            for (settings::ResourceType sphere :
                 {settings::ResourceType::OrbUncommon, settings::ResourceType::OrbRare,
                  settings::ResourceType::OrbEpic, settings::ResourceType::OrbLegend})
                if (const int held = storages->GetResource("PlayerStorage", sphere); held > 0)
                    bag += Format(CultureInfo::Invariant(), " {0} {1}", ser::NameOrNumber(sphere), held);
        Tell("the sphere reborn rolls " + Orbs(screen->Rolled()) + ", in the bag already (spheres:" + bag +
             "): the runes circle lights up rune by rune");
    }
    if (circle && screen->IsRolling()) {
        // The cycling was on in the last frame and is off now, which is its end. This case comes
        // before the colour test so that the colour it stops on is not also told as a blink.
        if (plate.cycling && !circle->IsCycling()) {
            Tell(Format(CultureInfo::Invariant(), "the runes circle has gone round {0} times in {1} steps",
                        circle->Colors().size(), circle->Steps()));
            // Noting the colour here means that only a later change counts as a blink.
            plate.palette = circle->PaletteIndex();
        } else if (!circle->IsCycling() && circle->PaletteIndex() != plate.palette) {
            Tell(Format(CultureInfo::Invariant(), "the runes circle blinks in colour {0}",
                        circle->PaletteIndex()));
            plate.palette = circle->PaletteIndex();
        }
        plate.cycling = circle->IsCycling();
    }
    if (!screen->IsRolling() && plate.rolling) {
        Tell(Format(
            CultureInfo::Invariant(),
            "the runes circle blinks a last time in colour {0} and fades; sphere icon {1} shows; \"{2}\"; "
            "\"{3}\"",
            circle ? circle->PaletteIndex() : -1, screen->ShownIcon(), Plain(screen->RareCounterText()),
            Plain(screen->EpicCounterText())));
        // The cycling state is otherwise updated only during a roll. Left true, it would make the
        // next roll begin with a false end of cycling.
        plate.cycling = false;
    }
    // This has to come last, since both the start and the end of a roll are found by comparing
    // with the previous frame's value.
    plate.rolling = screen->IsRolling();
}

}  // namespace wf::tools
