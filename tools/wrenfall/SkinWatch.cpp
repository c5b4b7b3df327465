/*
 * Each frame this code reports changes in the buildings' skins as lines of the play's log. Watch
 * first lets Follow connect to the skins controller, then reads the look of each newly appeared
 * building view and listens for its later changes. It also remembers the latest switch screen and
 * has TellCells describe it once its list is filled. Clear drops the connections and the flags
 * together, so the next Watch connects afresh.
 */
#include "tools/wrenfall/SkinWatch.h"

#include <string>

#include "home/skins/BuildingSkinCarousel.h"
#include "home/skins/BuildingViewSwitchScreen.h"
#include "home/skins/BuildingsViewController.h"
#include "home/skins/BuildingsViewWiring.h"
#include "home/skins/ObjectView.h"
#include "session/manager/GameManager.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// Looked up anew on each call. The result is null while there is no game manager, which Follow
// takes as a reason to try again on the next frame.
home::BuildingsViewController* Controller() {
    session::GameManager* manager = session::GameManager::Instance();
    return manager ? home::FindBuildingsViewController(*manager) : nullptr;
}

const char* CellState(home::BuildingViewSkinItem::State state) {
    switch (state) {
        case home::BuildingViewSkinItem::State::Selected:
            return " (highlighted)";
        case home::BuildingViewSkinItem::State::Empty:
            return "";
        default:
            return "";
    }
}

}  // namespace

void SkinWatch::Clear() {
    _connections.clear();
    _views.clear();
    _screen.Reset(nullptr);
    _followed = false;
    _toldScreen = false;
}

// The flag is set only after a controller was found, so the search repeats every frame until then
// and the three handlers are connected once. Without the flag each frame would add another set and
// every event would be told many times over.
void SkinWatch::Follow() {
    if (_followed) return;
    home::BuildingsViewController* controller = Controller();
    if (!controller) return;
    _followed = true;
    _connections.push_back(controller->ContentLoaded.Connect([](home::BuildingsViewController& c) {
        Tell(c.IsAvailable() ? "Building skins: the content is here, the skins button shows"
                             : "Building skins: the content came empty");
    }));
    _connections.push_back(controller->BuildingViewSkinSelected.Connect(
        [](home::BuildingsViewController&, const std::string& building, const std::string& skin) {
            Tell("Building skins: the " + building + " wears " + skin + " from now on");
        }));
    _connections.push_back(controller->BuildingViewSkinPreviewed.Connect(
        [](home::BuildingsViewController& c, const std::string& building, const std::string& skin) {
            // A preview of the skin the building already has selected is left untold, since it
            // shows no other look than the kept one.
            if (c.GetBuildingViewSelectedSkin(building) != skin)
                Tell("Building skins: a preview of " + skin + " on the " + building + ", nothing is kept");
        }));
}

void SkinWatch::TellCells() {
    auto* screen = CachedCast<home::BuildingViewSwitchScreen>(_screen.Get());
    home::BuildingViewSkinSelectionController* list = screen ? screen->SkinList() : nullptr;
    // Leaving here keeps _toldScreen false, so Watch calls again on later frames until the list
    // has items.
    if (!list || list->Items().empty()) return;
    std::string cells;
    int empty = 0;
    for (home::BuildingViewSkinItem* cell : list->Items()) {
        // Inactive cells are neither named nor counted among the empty ones.
        if (!cell->GetGameObject().ActiveSelf()) continue;
        if (cell->ActiveState() == home::BuildingViewSkinItem::State::Empty) {
            ++empty;
            continue;
        }
        if (!cells.empty()) cells += ", ";
        cells += cell->SkinId() + CellState(cell->ActiveState()) + (cell->IsLocked() ? " (locked)" : "");
    }
    std::string models;
    if (home::BuildingViewSelectionController* carousel = screen->Carousel())
        for (home::BuildingView3DItem* item : carousel->Items()) {
            if (!models.empty()) models += ", ";
            models += item->BuildingId() + (item->IsVisible() ? " shown" : " hidden");
        }
    Tell("Building skins screen: the " + list->BuildingId() + "'s skins " + cells + " and " +
         std::to_string(empty) + " empty cells; the carousel holds " + models);
    _toldScreen = true;
}

void SkinWatch::Watch(const FrameObjects& level, const FrameObjects& screens) {
    Follow();
    for (home::ObjectView* view : ComponentsOf<home::ObjectView>(level)) {
        Tell("Building skins: the " + view->Id() + " shows " + view->SelectedSkinId());
        _views.push_back(view->MainViewSkinUpdated.Connect([](home::ObjectView& v, home::ObjectViewSkin*) {
            Tell("Building skins: the " + v.Id() + " now shows " + v.SelectedSkinId());
        }));
    }
    for (home::BuildingViewSwitchScreen* screen : ComponentsOf<home::BuildingViewSwitchScreen>(screens)) {
        _screen.Reset(screen);
        // A newly appeared screen replaces the remembered one and is owed its own description.
        _toldScreen = false;
    }
    if (_screen && !_toldScreen) TellCells();
}

}  // namespace wf::tools
