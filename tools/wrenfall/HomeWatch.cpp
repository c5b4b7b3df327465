/*
 * Tells what happens in the player's home by reading its objects once a frame and wording the
 * differences from the state kept in the members. Watch first takes in the objects that just
 * appeared, then stops unless a room set is known; past that point it runs the editor, shop and
 * princess watchers and the room doors. Room changes, cleaning and upgrades arrive as events
 * instead, and an upgrade only raises a flag that a later Watch works off. The local helpers put
 * rooms, poses, shop places and buttons into words, with numbers formatted in the invariant
 * culture so that lines read the same on any machine.
 */
#include "tools/wrenfall/HomeWatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "creatures/npcs/AINPC.h"
#include "creatures/npcs/PrincessInventory.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SiblingOrder.h"
#include "engine/serialization/Enum.h"
#include "equipment/CharacterInventoryItem.h"
#include "home/editor/HomeScreen.h"
#include "home/editor/RoomObjectSelect.h"
#include "home/editor/SwitchHomeEditorButton.h"
#include "home/rooms/HomeLevel.h"
#include "home/rooms/HomeRooms.h"
#include "home/rooms/HomeShop.h"
#include "home/rooms/HomeShopPurchaseButton.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "storage/save/HomeRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {

namespace {

using home::HomeRoom;
using home::HomeRoomSet;

std::string RoomName(const HomeRoom& room) {
    return ser::NameOrNumber(room.Type());
}

// Being open wins over being for sale, and without a save group the room reads as locked.
std::string RoomState(HomeRoom& room) {
    auto save = storage::SaveGroup<storage::SaveHomeMembers>();
    const bool open = save && save->IsRoomAvailable(room.Type());
    const bool forSale = save && save->IsRoomForPurchase(room.Type());
    return Format(CultureInfo::Invariant(), "room {0} is {1} (floor {2}, walls {3})", RoomName(room),
                  open      ? "open"
                  : forSale ? "locked, for sale at its door"
                            : "locked",
                  room.FloorId(), room.WallsId());
}

// The materials the room's floor and walls are drawn in, each named once.
std::string Looks(const HomeRoom& room) {
    // Names keep the order in which they are first met, floor before walls, so the lines told
    // before and after an upgrade can be compared by eye.
    std::vector<std::string> names;
    for (const auto* placeholders : {&room.FloorPlaceholders(), &room.WallPlaceholders()})
        for (const Ref<home::HomePlaceholder>& placeholder : *placeholders) {
            const MeshRenderer* renderer = placeholder ? placeholder->Renderer() : nullptr;
            if (!renderer) continue;
            for (const std::shared_ptr<Material>& material : renderer->SharedMaterials())
                if (material && std::find(names.begin(), names.end(), material->Name()) == names.end())
                    names.push_back(material->Name());
        }
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return "room " + RoomName(room) + " is drawn in " + (list.empty() ? std::string("nothing") : list);
}

// An object standing on another names its parent, as in "table, vase (on the table)". References
// whose object has gone are skipped, and an empty room reads "nothing".
std::string Furniture(HomeRoom& room) {
    std::string list;
    for (const Ref<home::InteriorObject>& object : room.InteriorObjects()) {
        if (!object) continue;
        if (!list.empty()) list += ", ";
        list += object->Type();
        if (home::InteriorObject* parent = object->Parent()) list += " (on the " + parent->Type() + ")";
    }
    return list.empty() ? std::string("nothing") : list;
}

std::string Pose(Vector3 position, float facing) {
    int degrees = static_cast<int>(std::lround(facing)) % 360;
    if (degrees < 0) degrees += 360;
    return Format(CultureInfo::Invariant(), "at ({0:0.##}, {1:0.##}, {2:0.##}) facing {3}°", position.x,
                  position.y, position.z, degrees);
}

// Takes only the turn about the upright axis. The editor watcher compares these words to notice a
// move, so a change of tilt alone, or one too small for two decimals, is not a move to it.
std::string PoseOf(const home::InteriorObject& object) {
    return Pose(object.GetTransform().Position(), object.GetTransform().EulerAngles().y);
}

std::string ListOf(home::RoomObjectSelectTab& page) {
    std::string list;
    for (const Ref<home::RoomObjectSelectButton>& button : page.Buttons()) {
        if (!button) continue;
        if (!list.empty()) list += ", ";
        list += button->Id() + (button->Selected() ? " (in use)" : "");
    }
    return list.empty() ? std::string("nothing") : list;
}

// What a shop place's state is read from, in the order it is worded (what is not read stays at its
// default): compared every frame, so that the state is worded only when one of them changed.
void ReadPlace(home::HomeShopPlace& place, HomeWatch::PlaceLook& look) {
    // The look passed in still holds the values of an earlier reading, perhaps of another place,
    // so the fields are all set or reset before the early returns below.
    look.purchased = place.Purchased();
    look.price.clear();
    look.countdown = look.outOfStock = look.priced = look.object = false;
    look.product.clear();
    look.cost = 0;
    if (!look.purchased) {
        if (economy::LimitedResourceReceiverBase* receiver = place.Receiver())
            for (const settings::ResourceSet& set : receiver->ResourceSets())
                look.price.emplace_back(set.Type(), receiver->GetLeftAmount(set.Type()));
        return;
    }
    look.countdown = place.Timer() && place.Timer()->IsActive();
    // Behind a running countdown the stock sign, product and label are not read, so their changes
    // do not count as a new state.
    if (look.countdown) return;
    look.outOfStock = place.OutOfStock() && place.OutOfStock()->ActiveSelf();
    look.product = place.ProductId();
    if (look.product.empty()) return;
    // A product on display overrides the stock sign, even if that sign's object is still active.
    look.outOfStock = false;
    economy::ResourceIndicator* label = place.PriceLabel();
    look.priced = label && label->GetGameObject().ActiveSelf();
    // The cost stays 0 while the label is hidden, so a new number on a hidden label does not make
    // the look differ.
    if (look.priced) look.cost = label->Count();
    look.object = place.HasInteriorObject();
}

// Asks in the same order as ReadPlace, because a field behind an early return there holds only its
// default. With product P, a shown label of 50 and its object present, the result is "shows the P
// for 50 Money".
std::string PlaceState(const HomeWatch::PlaceLook& look) {
    if (!look.purchased) {
        std::string price;
        for (const auto& [type, left] : look.price) {
            if (!price.empty()) price += ", ";
            price += Format(CultureInfo::Invariant(), "{0} {1}", left, ser::NameOrNumber(type));
        }
        return "is not bought yet" + (price.empty() ? std::string() : " (" + price + " to pay in)");
    }
    if (look.countdown) return "is empty behind its countdown";
    if (look.outOfStock) return "is out of stock";
    if (look.product.empty()) return "shows nothing";
    return "shows the " + look.product +
           (look.priced ? Format(CultureInfo::Invariant(), " for {0} Money", look.cost)
                        : std::string(" unpriced")) +
           (look.object ? "" : " (its object is still coming)");
}

// A button without a currency module has no cost to tell, so it is worded as one paid by ticket or
// video.
std::string Button(home::HomeShopPurchaseButton& button) {
    ui::CurrencyButtonModule* price = button.CurrencyModule();
    if (!price) return "a " + ser::NameOrNumber(button.Type()) + " button (a ticket or a rewarded video)";
    return Format(CultureInfo::Invariant(), "a {0} button: {1} Money (\"{2}\")",
                  ser::NameOrNumber(button.Type()), price->Cost(), price->Placement());
}

std::string RoadOf(const home::HomeUpgradeScreen& screen) {
    std::string road;
    for (const Ref<home::HomeUpgradeRoadLevel>& level : screen.Levels()) {
        if (!level) continue;
        if (!road.empty()) road += ", ";
        // Levels count from 0 in the data and from 1 in the line: level 0 is told as 1.
        road += Format(CultureInfo::Invariant(), "{0} {1}", level->Level() + 1,
                       ser::NameOrNumber(level->State()));
        if (level->InfoShown() && level->InfoText()) road += " (\"" + level->InfoText()->GetText() + "\")";
    }
    return road;
}

}  // namespace

void HomeWatch::WatchShop() {
    for (Place& seen : _places) {
        // An entry outlives its place; once the object has gone, the entry is simply passed over.
        auto* place = CachedCast<home::HomeShopPlace>(seen.place.Get());
        if (!place) continue;
        // Worded only for a line told.
        const auto name = [place] { return "the shop place " + place->Id(); };
        // Read into one shared scratch look, so a frame without changes has nothing to word.
        ReadPlace(*place, _look);
        // The read flag makes the first reading count as a change even when it equals a default
        // look.
        if (!seen.read || _look != seen.look) {
            seen.read = true;
            // Swapped rather than copied: the entry gets the new look, and the scratch takes over
            // the old one's buffers for the next reading.
            std::swap(seen.look, _look);
            std::string state = PlaceState(seen.look);
            if (state != seen.state) {
                Tell(name() + " " + state);
                // The countdown flag was read from this very place a moment ago and is true only
                // if it has a timer, so the timer is used without another check.
                if (seen.look.countdown && place->Timer()->TimerText())
                    Tell(name() + "'s countdown reads " + place->Timer()->TimerText()->GetText());
            }
            seen.state = std::move(state);
        }
        const bool handingOver = place->IsHandingOver();
        // Told on the first frame of a hand-over; the flag stored below keeps the frames that
        // follow silent.
        if (handingOver && !seen.handingOver) Tell("ten coins fly from the hero to " + name());
        seen.handingOver = handingOver;
        // Pairs each button type with the flag that remembers it, so both go through the same
        // check. The flags are reached by pointer because the loop has to write the new state back
        // into the entry.
        for (auto [type, flag] : {std::pair{home::HomeShopPurchaseButtonType::Product, &seen.product},
                                  std::pair{home::HomeShopPurchaseButtonType::SkipTimer, &seen.skip}}) {
            home::HomeShopPurchaseButton* button = place->Button(type);
            if (button && !*flag) Tell(Button(*button) + " shows at " + name());
            if (!button && *flag) Tell("the " + ser::NameOrNumber(type) + " button at " + name() + " goes");
            *flag = button != nullptr;
        }
    }
    // The iterator moves on in the branch that keeps a pack and is taken from erase in the other,
    // so no pack is skipped when one is removed.
    for (auto it = _packs.begin(); it != _packs.end();) {
        auto* pack = CachedCast<home::HomeProductPackResource>(it->pack.Get());
        // A pack counts as waiting while it exists, is active and has its product. As soon as one
        // of these fails it is told as collected and dropped from the list.
        if (pack && pack->GetGameObject().ActiveInHierarchy() && pack->Product()) {
            ++it;
            continue;
        }
        auto save = storage::SaveGroup<storage::SaveHomeMembers>();
        // The product's name comes from the entry's own copy, since the pick-up object may already
        // be gone.
        Tell(Format(CultureInfo::Invariant(), "the {0} pick-up is collected; the editor lists it as new: {1}",
                    it->product, save && save->IsNewPurchasedHomeProduct(it->product) ? "yes" : "no"));
        it = _packs.erase(it);
    }
    if (auto* controller = CachedCast<home::HomeLevelController>(_levelController.Get())) {
        // Stays at -1 unless the stage of the current upgrade level is itself active. With upgrade
        // level 1 and the second stage active it becomes 1, told as stage 2; an older stage still
        // showing does not count.
        int stage = -1;
        for (std::size_t i = 0; i < controller->Stages().size(); ++i)
            if (controller->Stages()[i] && controller->Stages()[i]->ActiveSelf() &&
                static_cast<int>(i) == controller->UpgradeLevel())
                stage = static_cast<int>(i);
        if (stage != _stage && stage >= 0)
            Tell(Format(CultureInfo::Invariant(), "the house shows stage {0} of {1}", stage + 1,
                        controller->Stages().size()));
        // The -1 is stored too, though not told, so a stage that disappears and returns gets its
        // line again.
        _stage = stage;
        if (stage >= 0) {
            const float scale =
                controller->Stages()[static_cast<std::size_t>(stage)]->GetTransform().LocalScale().x;
            // Growth is noticed by the scale falling below 1 and told when it is back at 1 or
            // more: 0.4, 0.8, 1.0 gives one line, at the last step. A stage that stands at full
            // size from the start gives none.
            if (scale < 1.0f) _stageGrowing = true;
            if (_stageGrowing && scale >= 1.0f) {
                // Counts the active stages, the grown one among them, so 1 in the line means that
                // the earlier stage has been hidden.
                int others = 0;
                for (const Ref<GameObject>& other : controller->Stages())
                    if (other && other->ActiveSelf()) ++others;
                Tell(Format(CultureInfo::Invariant(), "the house's stage {0} has grown; {1} stage shown",
                            stage + 1, others));
                _stageGrowing = false;
            }
        }
    }
    WatchUpgradeScreen();
}

void HomeWatch::WatchUpgradeScreen() {
    home::HomeUpgradeScreen* screen = FindScreen<home::HomeUpgradeScreen>();
    if (!screen) {
        // The reference may read null because the screen was destroyed, so the view's text serves
        // as a second sign that one had been open. Both are emptied, which makes the closing a
        // single line.
        if (_upgradeScreen.Get() || !_upgradeView.empty()) Tell("the home upgrade screen closes");
        _upgradeScreen.Reset(nullptr);
        _upgradeView.clear();
        return;
    }
    // Until the screen takes input its texts are not read, so the opening line does not show a
    // half-filled screen. The stored view is left as it was.
    if (!screen->Interactable()) return;
    _upgradeScreen.Reset(screen);
    ui::ResourceButtonModule* upgrade = screen->UpgradeButton();
    const bool upgradeShown = upgrade && upgrade->GetGameObject().ActiveSelf();
    const bool okShown = screen->OkButton() && screen->OkButton()->GetGameObject().ActiveSelf();
    // The whole screen is worded into one string each frame, so a change in its level, texts, road
    // or buttons is found by a single comparison. The upgrade button is asked before the OK button
    // and wins if both show.
    const std::string view =
        Format(CultureInfo::Invariant(), "level {0}, \"{1}\", \"{2}\"; the road: {3}; {4}",
               screen->LevelText() ? screen->LevelText()->GetText() : std::string(),
               screen->LevelNameText() ? screen->LevelNameText()->GetText() : std::string(),
               screen->NextLevelText() ? screen->NextLevelText()->GetText() : std::string(), RoadOf(*screen),
               upgradeShown ? Format(CultureInfo::Invariant(), "the upgrade button asks {0} {1} (\"{2}\")",
                                     upgrade->Amount(), ser::NameOrNumber(upgrade->ResourceType()),
                                     upgrade->Placement())
               : okShown    ? std::string("the OK button shows: the road is complete")
                            : std::string("no button"));
    // The view has fixed words in it and so is not empty once told; an empty one therefore marks
    // the first look at this screen.
    if (view != _upgradeView)
        Tell((_upgradeView.empty() ? "the home upgrade screen opens: " : "the home upgrade screen shows ") +
             view);
    _upgradeView = view;
}

void HomeWatch::WatchEditor() {
    if (auto* editorSwitch = CachedCast<home::SwitchHomeEditorButton>(_switch.Get())) {
        ui::NimboButton* button = editorSwitch->Button();
        const bool shown = button && button->GetGameObject().ActiveInHierarchy();
        if (shown != _switchShown) Tell(shown ? "the editor button shows" : "the editor button hides");
        _switchShown = shown;
    }
    // The gameplay view comes back once the screen's scene has gone.
    if (_afterClose > 0 && --_afterClose == 0) {
        // Reached once, when the frames counted down since the closing run out. The hero and the
        // camera are read now, not at the closing, so the line tells the state they settled in.
        session::Location* location = session::Location::Instance();
        session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
        session::GameplayCamera* camera = session::GameplayCamera::Instance();
        Tell(Format(CultureInfo::Invariant(), "the HUD shows again, the hero {0}, the camera {1}",
                    hero && hero->GetGameObject().ActiveSelf() ? "is back" : "is still hidden",
                    camera && camera->HasTarget() ? "follows the hero" : "follows nothing"));
    }
    home::HomeScreen* screen = FindScreen<home::HomeScreen>();
    auto* known = CachedCast<home::HomeScreen>(_screen.Get());
    // The screen is no longer found but its object still exists: nothing is told until that object
    // has gone.
    if (!screen && known) return;
    if (!screen) {
        // A count above 0 means that an editor screen was being watched. Setting it to 0 makes
        // this branch run once per closing, not on each frame without an editor.
        if (_screenFrames > 0) {
            _screenFrames = 0;
            // The countdown was already checked earlier in this call, so its first step falls on
            // the next frame and the line comes on the tenth frame after this one.
            _afterClose = 10;
            Tell("the home editor closes");
            auto* set = CachedCast<HomeRoomSet>(_set.Get());
            auto save = storage::SaveGroup<storage::SaveHomeMembers>();
            // Reads back the layout the save holds once the editor has closed, for comparison with
            // the poses told during editing. Rooms that are not open are left out.
            if (set && save)
                for (const Ref<HomeRoom>& room : set->Rooms()) {
                    if (!room || !save->IsRoomAvailable(room->Type())) continue;
                    std::string layout;
                    for (const auto& [id, pose] : save->GetRoom(room->Type()).InteriorObjects()) {
                        if (!layout.empty()) layout += ", ";
                        Vector3 euler = pose.Rotation().EulerAngles();
                        layout += id + " " + Pose(pose.Position(), euler.y);
                    }
                    Tell("the save keeps room " + RoomName(*room) + ": " +
                         (layout.empty() ? "nothing" : layout));
                }
        }
        return;
    }
    // A new screen object starts its own count of frames and its own one-time lines; without this
    // reset a second visit would not be told as an opening.
    if (!known) {
        _screen.Reset(screen);
        _screenFrames = 0;
        _toldOpen = false;
        _atlas = false;
    }
    ++_screenFrames;
    home::InteriorDragController* controller = screen->DragController();
    // The type reads None until the screen has its tab, so the opening line waits for it and the
    // frame count goes on meanwhile.
    if (!_toldOpen && screen->GetHomeScreenType() != settings::HomeScreenType::None) {
        _toldOpen = true;
        auto* gameplay = session::GameplayCamera::Instance();
        session::Location* location = session::Location::Instance();
        session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
        Tell(Format(CultureInfo::Invariant(),
                    "the home editor opens on the {0} tab; the HUD hides, the hero {1}, "
                    "the camera {2}",
                    ser::NameOrNumber(screen->GetHomeScreenType()),
                    hero && !hero->GetGameObject().ActiveSelf() ? "is hidden" : "stays",
                    gameplay && !gameplay->HasTarget() ? "is free to pan" : "follows the hero"));
    }
    // The lists fill a few buttons a frame; told once they are done.
    if (_screenFrames == 10)
        for (const Ref<home::RoomObjectSelectTab>& page : screen->Pages())
            if (page) Tell("the " + ser::NameOrNumber(page->Type()) + " tab lists " + ListOf(*page));
    // The status has three forms: absent, false and true. Only a present true counts as arrived,
    // hence the comparison with a filled optional.
    const bool atlas = screen->AtlasStatus() == std::optional<bool>(true);
    if (atlas && !_atlas) Tell("the editor's full icon atlas has arrived");
    _atlas = atlas;
    if (!controller) return;
    home::InteriorObject* selected = controller->Selected();
    auto* picked = CachedCast<home::InteriorObject>(_picked.Get());
    // Going straight from one object to another tells both, the old one's final pose first. If the
    // old object was destroyed, its cast gives null and only the new pick is told.
    if (selected != picked) {
        if (picked) Tell("the " + picked->Type() + " is put down " + PoseOf(*picked));
        if (selected) Tell("the player picks the " + selected->Type());
        _picked.Reset(selected);
        // Taking the pose at the moment of the pick means that an object picked but not moved is
        // not told as standing somewhere new.
        _pose = selected ? PoseOf(*selected) : std::string();
        _dragging = false;
    }
    if (!selected) return;
    const bool dragging = controller->CurrentlyDraggedInteriorObject() != nullptr;
    if (dragging && !_dragging) Tell("the player drags the " + selected->Type());
    _dragging = dragging;
    // No pose is compared during a drag, so the object gets one line where it is let go instead of
    // one per frame. The pose from before the drag is still stored then, and a drag that ends at
    // the same spot tells nothing.
    if (dragging) return;
    const std::string pose = PoseOf(*selected);
    // The facing is part of the pose, so turning the object on the spot is told as well.
    if (pose != _pose) Tell("the " + selected->Type() + " stands " + pose);
    _pose = pose;
}

// The princess at home: where she walks (a new spot in the hero's room), and her hiding with the hero
// while the editor is open.
void HomeWatch::WatchPrincess(HomeRoomSet& set) {
    session::Location* location = session::Location::Instance();
    GameObject* princess = location ? location->Princess() : nullptr;
    if (!princess) return;
    const bool shown = princess->ActiveSelf();
    // Clear leaves the flag true, so a princess already in view when the watch starts is not told
    // as coming back.
    if (shown != _princessShown)
        Tell(shown ? "the princess is back beside the hero" : "the princess hides with the hero");
    _princessShown = shown;
    // The dress and hair her inventory shows. Which items her inventories hold, shown or not, changes only
    // with the hierarchy or the order of siblings: they are searched for again only then.
    if (_princessItemsOf.Get() != princess || _princessItemsAt != GameObject::HierarchyVersion() ||
        _princessItemsOrder != SiblingOrderVersion()) {
        // The three keys are stored together with the search they stand for; a stale one would
        // either repeat the search each frame or keep a list that no longer matches her children.
        _princessItemsOf.Reset(princess);
        _princessItemsAt = GameObject::HierarchyVersion();
        _princessItemsOrder = SiblingOrderVersion();
        _princessItems.clear();
        // Hidden inventories and items are collected too, because showing or hiding an item later
        // is then seen from its own active flag without a new search.
        for (auto* inventory : princess->GetComponentsInChildren<creatures::PrincessInventory>(true))
            for (auto* item :
                 inventory->gameObject()->GetComponentsInChildren<equipment::CharacterInventoryItem>(true))
                _princessItems.emplace_back(item);
    }
    // Worded only while she is shown and her shown items are not those the words were made of.
    if (shown) {
        // Counts the shown items and serves as the position in the ids last worded, so an
        // unchanged outfit is recognised without building a string.
        std::size_t same = 0;
        bool changed = false;
        for (const Ref<equipment::CharacterInventoryItem>& each : _princessItems)
            if (const equipment::CharacterInventoryItem* item = each.Get();
                item && item->gameObject()->ActiveSelf()) {
                changed =
                    changed || same >= _princessWearsIds.size() || _princessWearsIds[same] != item->Id();
                ++same;
            }
        // The count catches what the walk cannot: with ids A and B remembered and only A shown, no
        // position differs, but 1 is not 2. With A and C shown, position 1 already differs.
        if (changed || same != _princessWearsIds.size()) {
            std::string wears;
            _princessWearsIds.clear();
            for (const Ref<equipment::CharacterInventoryItem>& each : _princessItems)
                if (const equipment::CharacterInventoryItem* item = each.Get();
                    item && item->gameObject()->ActiveSelf()) {
                    wears += (wears.empty() ? "" : ", ") + item->Id();
                    _princessWearsIds.push_back(item->Id());
                }
            // Wearing nothing gives no line but is remembered, so putting the same items on again
            // is told.
            if (wears != _princessWears && !wears.empty()) Tell("the princess wears " + wears);
            _princessWears = std::move(wears);
        }
    }
    auto* npc = princess->GetComponent<creatures::AINPC>();
    NavMeshAgent* agent = npc ? npc->Agent() : nullptr;
    // The destination means something only while the agent has a path, and while she is hidden her
    // walks are not told.
    if (!agent || !shown || !agent->hasPath()) return;
    const Vector3 to = agent->destination();
    // The same destination words the same spot as last time: worded again only when it moved.
    const std::pair<float, float> from{to.x, to.z};
    if (_princessSpotFrom == from) return;
    _princessSpotFrom = from;
    const std::string spot = Format(CultureInfo::Invariant(), "({0:0.#}, {1:0.#})", to.x, to.z);
    // A second, coarser check after the exact one: a destination moving from 3.11 to 3.13 differs
    // as a number, yet both word as 3.1 and no line is told.
    if (spot == _princessSpot) return;
    _princessSpot = spot;
    // The room named is the set's current room at this moment; it is not worked out from the
    // destination.
    HomeRoom* room = set.CurrentRoom();
    Tell("the princess walks to " + spot + (room ? " in room " + RoomName(*room) : std::string()));
}

// Besides dropping references, this puts the remembered states back to values from which the next
// home is told afresh: no stage is -1, and the princess counts as shown.
void HomeWatch::Clear() {
    _connections.clear();
    _doors.clear();
    _set.Reset(nullptr);
    _toldLayout = false;
    _upgraded = false;
    _frames = 0;
    _switch.Reset(nullptr);
    _switchShown = false;
    _screen.Reset(nullptr);
    _screenFrames = 0;
    _picked.Reset(nullptr);
    _dragging = false;
    _pose.clear();
    _toldOpen = false;
    // Also cancels the line about the returning view if the watch is cleared while its countdown
    // runs.
    _afterClose = 0;
    _places.clear();
    _packs.clear();
    _levelController.Reset(nullptr);
    _stage = -1;
    _stageGrowing = false;
    _upgradeScreen.Reset(nullptr);
    _upgradeView.clear();
    _princessShown = true;
    _princessSpot.clear();
    // Emptied rather than set to zeros, since (0, 0) could be a real destination and would then be
    // taken as already told.
    _princessSpotFrom.reset();
    _princessWears.clear();
    _princessWearsIds.clear();
    _princessItemsOf.Reset(nullptr);
    _princessItems.clear();
}

void HomeWatch::Watch(const FrameObjects& appeared) {
    for (home::HomeDoor* door : ComponentsOf<home::HomeDoor>(appeared))
        Tell("a home door (" + ser::NameOrNumber(door->DoorType()) + ") stands at " +
             Format(CultureInfo::Invariant(), "({0:0.#}, {1:0.#})", door->GetTransform().Position().x,
                    door->GetTransform().Position().z));
    for (home::SwitchHomeEditorButton* editorSwitch : ComponentsOf<home::SwitchHomeEditorButton>(appeared))
        _switch.Reset(editorSwitch);
    // A place that appears again keeps its entry, and with it the state already told; a second
    // entry would tell its changes twice.
    for (home::HomeShopPlace* place : ComponentsOf<home::HomeShopPlace>(appeared))
        if (std::none_of(_places.begin(), _places.end(),
                         [&](const Place& p) { return p.place.Get() == place; }))
            _places.emplace_back().place.Reset(place);
    for (home::HomeProductPackResource* pack : ComponentsOf<home::HomeProductPackResource>(appeared))
        if (home::HomeProduct* product = pack->Product()) {
            // The product is read while the pack still has it, and its type is copied into the
            // entry for the line told at collection.
            Tell("a puff: the " + product->Type() + " is handed over as a pick-up");
            _packs.push_back({Ref<Object>(pack), product->Type()});
        }
    for (home::HomeLevelController* controller : ComponentsOf<home::HomeLevelController>(appeared))
        _levelController.Reset(controller);
    for (home::Home* house : ComponentsOf<home::Home>(appeared))
        if (Text* label = house->LevelLabel()) Tell("the house's label reads \"" + label->GetText() + "\"");
    for (HomeRoomSet* set : ComponentsOf<HomeRoomSet>(appeared)) {
        _set.Reset(set);
        Tell(Format(CultureInfo::Invariant(), "the home opens at home level {0} with {1} rooms",
                    storage::SaveGroup<storage::SaveHomeMembers>()->HomeLevel(), set->Rooms().size()));
        for (const Ref<HomeRoom>& room : set->Rooms()) {
            if (!room) continue;
            Tell(RoomState(*room));
            if (!room->IsRoomCleaned())
                Tell(Format(CultureInfo::Invariant(), "room {0} has {1} trash heap{2} to clear",
                            RoomName(*room), room->TrashEmitters().size(),
                            room->TrashEmitters().size() == 1 ? "" : "s"));
            // Starts as having no button, so one already standing at the door is told on this same
            // call, in the door loop at the end.
            for (const Ref<home::HomeRoomDoor>& door : room->Doors())
                if (door) _doors.push_back({Ref<Object>(door.Get()), false});
        }
        // The event can carry no room; leaving the rooms is then passed over in silence.
        _connections.push_back(set->CurrentRoomChanged.Connect([](HomeRoom* room) {
            if (room) Tell("the hero walks into room " + RoomName(*room));
        }));
        if (auto save = storage::SaveGroup<storage::SaveHomeMembers>())
            _connections.push_back(save->RoomCleaned.Connect([](settings::HomeRoomType type) {
                Tell("room " + ser::NameOrNumber(type) + " is cleaned: its last trash heap is gone");
            }));
        if (auto save = storage::SaveGroup<storage::SaveHomeMembers>())
            _connections.push_back(save->HomeWasUpgraded.Connect([this](std::int32_t level) {
                Tell(Format(CultureInfo::Invariant(), "the home level rises to {0}", level));
                // Only a flag here: the rooms are described by Watch, as this runs inside the
                // save's own event, before they have taken on the new level.
                _upgraded = true;
            }));
    }
    auto* set = CachedCast<HomeRoomSet>(_set.Get());
    // Without a room set there is no home to watch, so the editor, shop, princess and door checks
    // below rest.
    if (!set) return;
    // The rooms apply the new level right after the save raised it: told on the next frame.
    if (_upgraded) {
        _upgraded = false;
        for (const Ref<HomeRoom>& room : set->Rooms())
            if (room) Tell(RoomState(*room));
        // The countdown below takes its first step in this same call, 30 to 29, so the new looks
        // are told 29 frames later.
        _looksAfterUpgrade = 30;
    }
    if (_looksAfterUpgrade > 0 && --_looksAfterUpgrade == 0)
        for (const Ref<HomeRoom>& room : set->Rooms())
            if (room) Tell(Looks(*room));
    // The restore waits a physics step and the templates load on later frames.
    if (!_toldLayout && ++_frames > 30) {
        // Comes on the 31st frame with a home: counts 1 to 30 do not pass the test, and 31 does.
        // From then on the flag stops both the telling and the counting.
        _toldLayout = true;
        for (const Ref<HomeRoom>& room : set->Rooms())
            if (room) {
                Tell(Looks(*room));
                Tell("room " + RoomName(*room) + " holds " + Furniture(*room));
                for (const Ref<home::InteriorObject>& object : room->InteriorObjects())
                    if (object) Tell("  the " + object->Type() + " stands " + PoseOf(*object));
            }
    }
    WatchEditor();
    WatchShop();
    WatchPrincess(*set);
    for (Door& seen : _doors) {
        auto* door = CachedCast<home::HomeRoomDoor>(seen.door.Get());
        if (!door) continue;
        home::HomeShopPurchaseButton* button = door->Button();
        // Compares with the state of the last frame, so a button is told when it comes and when it
        // goes but not while it stays. A button without a currency module reads 0 Money with empty
        // quotes.
        if (button && !seen.button) {
            ui::CurrencyButtonModule* price = button->CurrencyModule();
            Tell(Format(CultureInfo::Invariant(), "a {0} button shows at the room door: {1} Money (\"{2}\")",
                        ser::NameOrNumber(button->Type()), price ? price->Cost() : 0,
                        price ? price->Placement() : std::string()));
        } else if (!button && seen.button) {
            Tell("the room door's button goes");
        }
        // Stored after both tests, which need the previous frame's value.
        seen.button = button != nullptr;
    }
}

}  // namespace wf::tools
