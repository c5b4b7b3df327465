/*
 * Follows the mine game from its opening to its close and tells both what its data does and what
 * its view shows. Follow tells the opening state, stores it as the basis for comparison and
 * subscribes to the mine's and the save's events; Watch then polls what it compares with the last
 * told values. Changed cells go through a queue, since the view draws them later than the data
 * changes. The popups are followed apart from the mine screen, whether or not a mine is open.
 * Unfollow gives back the save subscription and ends the polling, and Clear also forgets the
 * screens and connections.
 */
#include "tools/wrenfall/MineWatch.h"

#include <cmath>
#include "app/lark/AnimationEventInvokers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialization/Enum.h"

#include "minegame/field/MineMiniGameCell.h"
#include "minegame/field/MineMiniGameCollectResourceCounter.h"
#include "minegame/field/MineMiniGameFieldView.h"
#include "minegame/field/MineMiniGameResourceVfx.h"
#include "minegame/field/MineMiniGameVfx.h"
#include "minegame/screen/MineMiniGameDistanceRewardChestScreen.h"
#include "minegame/screen/MineMiniGameInfoScreen.h"
#include "minegame/screen/MineMiniGameLockedChestScreen.h"
#include "minegame/screen/MineMiniGameNotEnoughToolsScreen.h"
#include "minegame/screen/MineMiniGameScreen.h"
#include "storage/save/MineMiniGameContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

namespace Mine = storage::MineMiniGame;
using settings::MineMiniGame::CellType;

// Reading, subscribing and unsubscribing all use this one key; the handler is given back under the
// same key it was registered with.
const std::string kPlayerStorage = "PlayerStorage";

std::string ToolName(settings::ResourceType tool) {
    if (tool == Mine::Drill) return "drill";
    if (tool == Mine::Pickaxe) return "pickaxe";
    if (tool == Mine::Dynamite) return "dynamite";
    return ser::NameOrNumber(tool);
}

// "a Chest", "an AncientChest".
std::string Article(const std::string& name) {
    // Looks for capitals only, so a name that starts with a small vowel, or an empty one, gets
    // "a".
    const bool vowel = !name.empty() && std::string("AEIOU").find(name[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + name;
}

std::string At(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// One cell as the window shows it: its material, and what it holds.
std::string Glyph(const Mine::Cell& cell) {
    // Two characters for each known or unknown cell, material then content, so the columns of a
    // row line up: stone with a chest is "sC", ground with a resource "g$", and an empty cell ".
    // ". The content shows whether or not the cell is broken open.
    std::string text;
    switch (cell.Type) {
        case CellType::Empty:
            text = ".";
            break;
        case CellType::Ground:
            text = "g";
            break;
        case CellType::Stone:
            text = "s";
            break;
        case CellType::Rock:
            text = "R";
            break;
        case CellType::DynamiteBox:
            text = "D";
            break;
        case CellType::Room:
            text = "o";
            break;
        default:
            text = "?";
            break;
    }
    // Special content of kind Empty counts as nothing and ends in the space below.
    if (cell.ContentType == Mine::CellContentType::Special &&
        cell.SpecialContentType != settings::MineMiniGame::SpecialContentType::Empty)
        text += "C";
    else if (cell.ContentType == Mine::CellContentType::Resource)
        text += "$";
    else
        text += " ";
    return text;
}

void TellWindow(Mine::Container& mine) {
    for (int y = 0; y < Mine::Height; ++y) {
        std::string row;
        for (int x = 0; x < Mine::Width; ++x) row += (x ? " " : "") + Glyph(mine.GetCell(x, y));
        Tell("the mine's row " + std::to_string(y) + ": " + row);
    }
}

// A cell as the view draws it: "a broken Ground centre and no sides", "the Hall room piece, no sides and
// Money lying outside".
std::string Look(const minegame::MineMiniGameCell& cell) {
    // A centre takes precedence over a room piece; only a cell with neither reads "no centre".
    std::string text;
    if (const auto* centre = cell.Center())
        text =
            std::string(centre->Type().State == minegame::CellStateType::Broken ? "a broken " : "a solid ") +
            ser::NameOrNumber(centre->Type().Type) + " centre";
    else if (const auto* room = cell.Room())
        text = "the " + ser::NameOrNumber(room->Type()) + " room piece";
    else
        text = "no centre";
    // A side part joined in no direction and a missing side part are different views: the first
    // reads "sides joined nowhere", the second "and no sides". Up and left joined read "sides
    // joined up, left".
    if (const auto* side = cell.Side()) {
        const minegame::MineMiniGameCellSidePartType key = side->Type();
        std::string joined;
        for (const auto& [on, name] : {std::pair{key.Side.up, "up"},
                                       {key.Side.down, "down"},
                                       {key.Side.right, "right"},
                                       {key.Side.left, "left"}})
            if (on) joined += (joined.empty() ? "" : ", ") + std::string(name);
        text += ", sides joined " + (joined.empty() ? std::string("nowhere") : joined);
    } else {
        text += " and no sides";
    }
    if (const auto* resource = cell.Resource())
        text += "; " + ser::NameOrNumber(resource->Type().ResourceType) + " lies " +
                (resource->Type().SideType == minegame::CellContentSideType::Outside ? "outside" : "inside");
    if (const auto* chest = cell.SpecialContent())
        text += "; " + Article(ser::NameOrNumber(chest->Type().ContentType)) + " lies " +
                (chest->Type().SideType == minegame::CellContentSideType::Outside ? "outside" : "inside");
    return text;
}

int Held(storage::GameSaveData& save, settings::ResourceType type) {
    return storage::SaveGroup<storage::SaveStorageMembers>(save).GetResource(kPlayerStorage, type);
}

}  // namespace

// The stored depth, progress text, tool, hint and shake state are the basis for Watch, which tells
// only departures from them. That is why the opening tool gets no line of its own.
void MineWatch::Follow(minegame::MineMiniGameScreen& screen) {
    Mine::Container* mine = screen.MineContainer();
    _save = storage::RegisteredSave();
    // Without a mine or a registered save nothing is told or subscribed, as the lines below
    // dereference both.
    if (!mine || !_save) return;
    _open = true;
    _hint = false;
    _shaking = false;
    _depth = mine->Distance();
    _progress = screen.ProgressText();
    _tool = screen.Field() ? screen.Field()->SelectedTool() : settings::ResourceType::None;
    Tell("the mine opens at " + std::to_string(_depth) + " m with " +
         std::to_string(Held(*_save, Mine::Pickaxe)) + " pickaxes, " +
         std::to_string(Held(*_save, Mine::Drill)) + " drills and " +
         std::to_string(Held(*_save, Mine::Dynamite)) + " dynamite; the depth reward reads " + _progress);
    TellWindow(*mine);
    // Redraws left from an earlier mine would otherwise be looked up in this one's view.
    _redraws.clear();
    // Cell changes have two handlers: this one queues the cell so that its drawn look is told
    // later, the next one tells the change of the data at once.
    _connections.push_back(mine->CellChanged.Connect(
        [this, view = Ref<minegame::MineMiniGameFieldView>(screen.FieldView())](int x, int y, Mine::Cell) {
            if (!view) return;
            // Several changes to a cell between two Watch calls need only one look. An entry
            // already counted once, or made before a scroll, doesn't stop a new one, since it
            // stands for an earlier picture.
            for (const Redraw& redraw : _redraws)
                if (redraw.x == x && redraw.y == y && redraw.frames == 0 && redraw.scrolls == view->Scrolls())
                    return;
            _redraws.push_back({x, y, 0, view->Scrolls()});
        }));
    _connections.push_back(mine->CellChanged.Connect([](int x, int y, Mine::Cell cell) {
        // An empty type means the cell has just broken, and its content now lies open. Any other
        // type except rock and room is taken as damaged and told with the health left: 1 reads "1
        // hit left", 2 reads "2 hits left". Rock and room changes show up only through the redraw
        // queue.
        if (cell.Type == CellType::Empty)
            Tell("the mine's cell " + At(x, y) + " breaks" +
                 (cell.ContentType == Mine::CellContentType::Resource
                      ? ": " + std::to_string(cell.Count) + " " + ser::NameOrNumber(cell.ResourceType) +
                            " lie open"
                  : cell.ContentType == Mine::CellContentType::Special &&
                          cell.SpecialContentType != settings::MineMiniGame::SpecialContentType::Empty
                      ? ": " + Article(ser::NameOrNumber(cell.SpecialContentType)) + " lies open"
                      : ""));
        else if (cell.Type != CellType::Rock && cell.Type != CellType::Room)
            Tell("the mine's cell " + At(x, y) + " cracks: " + std::to_string(cell.Health) + " hit" +
                 (cell.Health == 1 ? "" : "s") + " left");
    }));
    // Held as a Ref and tested in the handler, so that a row removal reported after the screen has
    // gone tells nothing.
    Ref<minegame::MineMiniGameScreen> followed(&screen);
    _connections.push_back(mine->LineRemoveStarted.Connect([followed] {
        if (followed && followed->MineContainer()) Tell("the shaft moves down a row");
    }));
    _connections.push_back(mine->DistanceRewardAchieved.Connect([mine] {
        Tell("the depth reward of " + std::to_string(mine->Reward().Distance()) + " m is reached");
    }));
    _connections.push_back(screen.ScreenClosed.Connect([this](ui::NoValue) {
        Tell("the mine closes");
        Unfollow();
    }));
    _storageSubscription =
        storage::SaveGroup<storage::SaveStorageMembers>(*_save).SubscribeResourceUpdatedEvent(
            kPlayerStorage,
            [](settings::ResourceType type, int now, int before, const std::string& placement) {
                // Searching backwards from position 0 can match only at the start, so this keeps
                // placements that begin with the prefix. Resource changes from elsewhere in the
                // game, and updates that change nothing, are left out.
                if (placement.rfind("MineMiniGame", 0) != 0 || now == before) return;
                // A fall is told as a tool spent, with the count left; a rise is told as its
                // difference, so going from 10 to 15 reads "pays 5" with 15 held.
                if (now < before)
                    Tell("the mine spends a " + ToolName(type) + " (" + std::to_string(now) + " left)");
                else
                    Tell("the mine pays " + std::to_string(now - before) + " " + ser::NameOrNumber(type) +
                         " (\"" + placement + "\"; " + std::to_string(now) + " held)");
            });
}

// May be called twice, as happens when Clear follows a close: the second call finds no save and no
// subscription. Unsubscribing needs the save, so it comes before the reset.
void MineWatch::Unfollow() {
    if (_save && _storageSubscription)
        storage::SaveGroup<storage::SaveStorageMembers>(*_save).UnsubscribeResourceUpdatedEvent(
            kPlayerStorage, _storageSubscription);
    _storageSubscription = 0;
    _save.reset();
    _open = false;
}

namespace {

// How many times the reward chest's sparkles have played.
int ChestSparkles(const minegame::MineMiniGameDistanceRewardChestScreen& screen) {
    // A screen without the invoker or its particle system counts as zero plays, so it never yields
    // a sparkle line.
    const auto* invoker =
        screen.GetGameObject().GetComponentInChildren<lark::AnimationEventParticleSystemInvoker>(true);
    const ParticleSystem* sparkles = invoker ? invoker->GetParticleSystem() : nullptr;
    return sparkles ? sparkles->PlayCount() : 0;
}

}  // namespace

// Each popup goes the same way: remember the screens that appeared, take up one that has newly
// loaded, tell its opening and connect to its closing. Reward chest and help are also polled, for
// sparkles and page turns.
void MineWatch::WatchModals(const FrameObjects& appeared) {
    using Way = minegame::MineMiniGameLockedChestScreen::UnlockWay;
    Remember(_chestScreens, appeared);
    if (auto* screen = NewLoadedScreen(_chestScreen, _chestScreens)) {
        _chestScreen.Reset(screen);
        // Plays already counted when the chest is taken up are the starting point; only later ones
        // are told.
        _chestSparkles = ChestSparkles(*screen);
        Tell("the mine's reward chest flies in and opens");
        _connections.push_back(
            screen->ScreenClosed.Connect([](ui::NoValue) { Tell("the mine's reward chest is gone"); }));
    }
    // The chest's opening throws its sparkles from an event of its animation.
    if (auto* screen = _chestScreen.Get(); screen && ChestSparkles(*screen) > _chestSparkles) {
        _chestSparkles = ChestSparkles(*screen);
        Tell("the mine's reward chest throws its sparkles as its lid opens");
    }
    Remember(_lockedScreens, appeared);
    if (auto* screen = NewLoadedScreen(_lockedScreen, _lockedScreens)) {
        _lockedScreen.Reset(screen);
        const Way way = screen->Way();
        Tell(std::string("the mine's locked chest opens: ") + (way == Way::Price   ? "it opens for a price"
                                                               : way == Way::Video ? "it opens for a video"
                                                               : way == Way::Free  ? "it opens for free"
                                                                                   : "it cannot be opened"));
        // The close event carries the winnings, so the result is told from its argument and not
        // read from the screen.
        _connections.push_back(screen->ScreenClosed.Connect([](std::vector<settings::ResourceSet> won) {
            std::string what;
            for (const settings::ResourceSet& set : won)
                what += (what.empty() ? "" : ", ") + std::to_string(set.Count()) + " " +
                        ser::NameOrNumber(set.Type());
            Tell("the mine's locked chest closes: " + (what.empty() ? std::string("nothing won") : what));
        }));
    }
    Remember(_shortScreens, appeared);
    if (auto* screen = NewLoadedScreen(_shortScreen, _shortScreens)) {
        _shortScreen.Reset(screen);
        // Missing rows are skipped. A row that shows no price, or has no price module, is told as
        // offered for a video.
        std::string rows;
        for (const Ref<minegame::MineMiniGameToolExhcangeView>& row : screen->Rows())
            if (row)
                rows += (rows.empty() ? "" : ", ") + row->CountText() +
                        (row->ShowsPrice() && row->PriceModule()
                             ? " for " + std::to_string(row->PriceModule()->Amount()) + " " +
                                   ser::NameOrNumber(row->PriceModule()->ResourceType())
                             : std::string(" for a video"));
        std::string pack;
        for (const settings::ResourceSet& set : screen->PackRewards())
            pack += (pack.empty() ? "" : ", ") + std::to_string(set.Count()) + " " +
                    ser::NameOrNumber(set.Type());
        Tell("the mine's tool shortage screen opens: " + (rows.empty() ? std::string("no exchange") : rows) +
             "; the pack gives " + (pack.empty() ? std::string("nothing") : pack));
        _connections.push_back(screen->ScreenClosed.Connect(
            [](ui::NoValue) { Tell("the mine's tool shortage screen closes"); }));
    }
    Remember(_infoScreens, appeared);
    if (auto* screen = NewLoadedScreen(_infoScreen, _infoScreens)) {
        _infoScreen.Reset(screen);
        // Steps count from zero: step 0 of 3 pages reads "page 1 of 3". Storing it here keeps the
        // check below from telling the opening page as a turn.
        _infoStep = screen->Step();
        Tell("the mine's help opens on page " + std::to_string(_infoStep + 1) + " of " +
             std::to_string(screen->PageCount()));
        _connections.push_back(
            screen->ScreenClosed.Connect([](ui::NoValue) { Tell("the mine's help closes"); }));
    }
    if (auto* screen = _infoScreen.Get(); screen && screen->Step() != _infoStep) {
        _infoStep = screen->Step();
        // A step at or past the page count is remembered but has no page to tell.
        if (_infoStep < screen->PageCount())
            Tell("the mine's help turns to page " + std::to_string(_infoStep + 1));
    }
}

void MineWatch::WatchEffects(const FrameObjects& appeared) {
    // The effects' space: column x at local x, row y at local depth -y.
    for (minegame::MineMiniGameVfx* effect : ComponentsOf<minegame::MineMiniGameVfx>(appeared)) {
        const Vector3 at = effect->GetTransform().LocalPosition();
        // Rounded to the nearest column, because a plain cast would turn a position of 2.999 into
        // 2.
        const int x = static_cast<int>(std::lround(at.x));
        if (effect->Type() == minegame::MineMiniGameVfxType::UseDrill)
            Tell("the mine's drill bores down column " + std::to_string(x));
        else
            Tell("the mine's " + ser::NameOrNumber(effect->Type()) + " effect plays at " +
                 At(x, static_cast<int>(std::lround(-at.z))));
    }
    // Icons that appear together share one line with their count, and none at all gives no line.
    const std::size_t icons = ComponentsOf<minegame::MineMiniGameResourceVfx>(appeared).size();
    if (icons)
        Tell("the mine's " + std::to_string(icons) + " resource icon" + (icons == 1 ? "" : "s") + " fly off");
    for (minegame::MineMiniGameCollectResourceCounter* counter :
         ComponentsOf<minegame::MineMiniGameCollectResourceCounter>(appeared))
        Tell("the mine's counter rises over the cell: +" + std::to_string(counter->Value()));
}

// The order matters: effects are told only for a mine already open before this call, and polling
// comes last, so a mine taken up here is polled at once against the state Follow has just stored.
void MineWatch::Watch(const FrameObjects& appeared) {
    WatchModals(appeared);
    if (_open) WatchEffects(appeared);
    Remember(_screens, appeared);
    if (minegame::MineMiniGameScreen* screen = NewLoadedScreen(_screen, _screens);
        screen && screen->IsLoaded()) {
        _screen.Reset(screen);
        Follow(*screen);
    }
    minegame::MineMiniGameScreen* screen = _screen.Get();
    // Closing drops _open, which stops the polling even while the screen object still exists.
    if (!_open || !screen || !screen->MineContainer()) return;
    if (minegame::MineMiniGameField* field = screen->Field(); field && field->SelectedTool() != _tool) {
        _tool = field->SelectedTool();
        Tell("the mine's " + ToolName(_tool) + " is selected");
    }
    if (minegame::MineMiniGameField* field = screen->Field(); field && field->Camera()) {
        // Both changes are stored but only the start is told; without storing the end, a second
        // shake would go unnoticed.
        if (field->Camera()->IsShaking() != _shaking) {
            _shaking = field->Camera()->IsShaking();
            if (_shaking) Tell("the mine's view shakes");
        }
    }
    if (screen->IsTreasuresHintShown() != _hint) {
        _hint = screen->IsTreasuresHintShown();
        Tell(_hint ? "the mine's treasures hint pops up" : "the mine's treasures hint goes");
    }
    // Has to run in each call while the mine is open, since the queue measures its wait in calls.
    TellRedraws(*screen);
    if (screen->MineContainer()->Distance() != _depth) {
        _depth = screen->MineContainer()->Distance();
        Tell("the mine is " + std::to_string(_depth) + " m deep");
    }
    if (screen->ProgressText() != _progress) {
        _progress = screen->ProgressText();
        Tell("the depth reward reads " + _progress);
    }
}

// Goes through the queue once and keeps only the entries still waiting. A change queued before a
// Watch is passed over in that call, with its count at 1, and told in the next, at 2. Entries
// whose view is gone or has scrolled are dropped untold.
void MineWatch::TellRedraws(minegame::MineMiniGameScreen& screen) {
    minegame::MineMiniGameFieldView* view = screen.FieldView();
    std::vector<Redraw> waiting;
    for (Redraw& redraw : _redraws) {
        // A row that moved on carries the cell away: the window now shows another there.
        if (!view || view->Scrolls() != redraw.scrolls) continue;
        // The view redraws on the frame after a change.
        if (++redraw.frames < 2) {
            waiting.push_back(redraw);
            continue;
        }
        // A cell broken open and empty says nothing more than its breaking did.
        const minegame::MineMiniGameCell* cell = view->CellAt(redraw.x, redraw.y);
        // A position without a cell, or a cell with no part drawn, gives no line, but its entry
        // still leaves the queue.
        if (cell &&
            (cell->Center() || cell->Side() || cell->Room() || cell->Resource() || cell->SpecialContent()))
            Tell("the mine's cell " + At(redraw.x, redraw.y) + " shows " + Look(*cell));
    }
    _redraws = std::move(waiting);
}

// The depth, tool and other compared values may stay as they are, because Follow and WatchModals
// set them anew before they are next compared.
void MineWatch::Clear() {
    _redraws.clear();
    _connections.clear();
    Unfollow();
    _screens.clear();
    _screen.Reset();
    _chestScreens.clear();
    _chestScreen.Reset();
    _lockedScreens.clear();
    _lockedScreen.Reset();
    _infoScreens.clear();
    _infoScreen.Reset();
    _shortScreens.clear();
    _shortScreen.Reset();
}

}  // namespace wf::tools
