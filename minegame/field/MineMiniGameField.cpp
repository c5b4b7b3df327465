/*
 * Connects touch input, the mine state and the save: screen points become cells, the container
 * decides which cells a tool affects, and coroutines spread damage, effects and rewards over
 * several frames. Initialize has to run first, since the touch paths give up without a container.
 * The routines share the container and the count of running tool actions, which blocks further
 * tool releases but not collecting. Because the mine can change while a routine waits, cells are
 * read again after each pause. Rewards are recorded in the container as flights before their cell
 * is emptied.
 */
#include "minegame/field/MineMiniGameField.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "minegame/field/MineMiniGameCamera.h"
#include "minegame/field/MineMiniGameFieldView.h"
#include "minegame/screen/MineMiniGameNotEnoughToolsScreen.h"

#include "minegame/field/MineMiniGameVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "settings/GameSettings.h"
#include "settings/MineMiniGameSettings.h"
#include "settings/RewardChestsSettings.h"

#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::minegame {

namespace {

// The camera the rectangle's canvas is drawn and touched through; none for an overlay canvas.
const Camera* EventCamera(const Component& component) {
    Canvas* canvas = component.GetGameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
}

namespace Mine = storage::MineMiniGame;
using settings::ResourceType;
using settings::MineMiniGame::SpecialContentType;

// Seconds the drill spends per row. It sets both the wait before the first hit and the pause after
// each one: with a first selected row of 2, the damage starts after 0.15 s and the next cell
// follows 0.075 s later.
constexpr float DrillCellDelay = 0.075f;

using Feedback = scene::FeedbacksLibrary::Feedback;

// Takes a pointer to the library's getter so that callers name a sound without checking anything.
// A missing library or feedback means silence, and the game logic carries on.
void Play(const Feedback* (scene::FeedbacksLibrary::*feedback)() const) {
    if (auto* library = scene::FeedbacksLibrary::Instance())
        if (const Feedback* f = (library->*feedback)()) f->Play();
}

storage::SaveStorageMembers& Storage(storage::GameSaveData& save) {
    return storage::SaveGroup<storage::SaveStorageMembers>(save);
}

}  // namespace

// Local points are measured from the rectangle's centre with y upward, while rows count downward,
// hence the minus for y. In an 810 by 945 rectangle the centre gives 405 / 135 = 3 and 472.5 / 135
// = 3.5, so cell (3, 3).
bool MineMiniGameField::LocalPointToCell(Vector2 size, Vector2 local, int& x, int& y) {
    x = static_cast<int>((size.x / 2 + local.x) / GridSize);
    y = static_cast<int>((size.y / 2 - local.y) / GridSize);
    if (Mine::Container::IsInRange(x, y)) return true;
    x = y = 0;
    return false;
}

MineMiniGameField::ImageGrid MineMiniGameField::CreateImageGrid(
    const std::vector<Ref<MineMiniGameCellView>>& grid) {
    ImageGrid result{};
    // The smaller of the two sizes keeps a short list from being read past its end and a long one
    // from writing outside the grid. Slots left over stay empty, which is why users of the grid
    // check each view. Element 8 lands in column 2, row 1.
    const std::size_t count = std::min(grid.size(), static_cast<std::size_t>(Mine::Width * Mine::Height));
    for (std::size_t i = 0; i < count; ++i) result[i % Mine::Width][i / Mine::Width] = grid[i];
    return result;
}

// Types other than the common fossil pass through unchanged, so the second argument matters for
// that one type only.
ResourceType MineMiniGameField::CollectedType(ResourceType type, ResourceType fossilForDrop) {
    if (type != ResourceType::FossilCommon) return type;
    return fossilForDrop == ResourceType::None ? ResourceType::Money : fossilForDrop;
}

void MineMiniGameField::Initialize(Mine::Container& container, std::shared_ptr<storage::GameSaveData> save) {
    _container = &container;
    // Only a raw pointer is kept here, while the buttons are handed the shared one. The field
    // therefore relies on someone else keeping the save alive as long as it is used.
    _save = save.get();
    _lineRemoved = container.LineRemoveStarted.Connect([this] { OnLineRemoveStarted(); });
    // The grid has to be rebuilt before DeselectAll, which walks the grid and not the serialized
    // list.
    _selectionGrid = CreateImageGrid(_grid);
    DeselectAll();
    // Connections from an earlier call are dropped first; otherwise a second Initialize would
    // leave two handlers on each button and one release would be handled twice.
    _buttonEvents.clear();
    for (const Ref<MineMiniGameToolButton>& button : _toolButtons) {
        if (!button) continue;
        button->Bind(save);
        _buttonEvents.push_back(
            button->Selected.Connect([this](ResourceType tool) { OnToolSelected(tool); }));
        _buttonEvents.push_back(
            button->NotEnough.Connect([this](ResourceType tool) { ShowNotEnoughScreen(tool); }));
        // A touch that starts on a tool button is passed on to the field's own handlers. They
        // convert its screen position against the field's rectangle, so a tool can be dragged from
        // its button and released over a cell.
        _buttonEvents.push_back(
            button->PointerDown.Connect([this](PointerEventData& d) { OnPointerDown(d); }));
        _buttonEvents.push_back(button->Drag.Connect([this](PointerEventData& d) { OnDrag(d); }));
        _buttonEvents.push_back(button->PointerUp.Connect([this](PointerEventData& d) { OnPointerUp(d); }));
    }
    // Comes after the loop so that the buttons are already bound when they are told which tool is
    // selected.
    OnToolSelected(Mine::Pickaxe);
}

// The handlers are disconnected before the buttons let go of the save. The line removal
// subscription is untouched here and lasts until OnDestroy.
void MineMiniGameField::Unbind() {
    _buttonEvents.clear();
    for (const Ref<MineMiniGameToolButton>& button : _toolButtons)
        if (button) button->Unbind();
}

// The connected lambdas hold a bare pointer to this field, so both kinds of connection must be
// gone before the object is.
void MineMiniGameField::OnDestroy() {
    _lineRemoved = EventConnection();
    Unbind();
    Component::OnDestroy();
}

void MineMiniGameField::OnToolSelected(ResourceType tool) {
    _selectedTool = tool;
    for (const Ref<MineMiniGameToolButton>& button : _toolButtons)
        if (button) button->OnSelected(tool);
}

MineMiniGameCellView* MineMiniGameField::CellView(int x, int y) const {
    if (!Mine::Container::IsInRange(x, y)) return nullptr;
    return _selectionGrid[x][y].Get();
}

MineMiniGameToolButton* MineMiniGameField::ToolButton(ResourceType tool) const {
    for (const Ref<MineMiniGameToolButton>& button : _toolButtons)
        if (button && button->Type() == tool) return button.Get();
    return nullptr;
}

// Goes over the whole grid, not just the last selection, because the list of selected cells may
// have been refilled by a tool routine since the highlights were shown.
void MineMiniGameField::DeselectAll() {
    for (const auto& column : _selectionGrid)
        for (const Ref<MineMiniGameCellView>& view : column)
            if (view) view->SetState(MineMiniGameCellView::State::Hiden);
}

void MineMiniGameField::SelectCell(int x, int y, bool result) {
    // CellView gives null outside the window or for an empty slot, so a selection may list such
    // cells without harm.
    if (MineMiniGameCellView* view = CellView(x, y))
        view->SetState(result ? MineMiniGameCellView::State::Active : MineMiniGameCellView::State::Wrong);
}

void MineMiniGameField::UpdateGridSelection(int x, int y) {
    if (!_container || !Mine::Container::IsInRange(x, y)) return;
    // Clearing comes before the lock test, so a drag during a running tool action removes old
    // highlights and adds none.
    DeselectAll();
    if (ToolActionsLocked()) return;
    // With none of the tool left, the pointed cell alone is marked wrong, and the container is not
    // asked for a selection.
    if (!HasSelectedTool()) {
        SelectCell(x, y, false);
        return;
    }
    // Releasing the pickaxe there collects: nothing to highlight.
    if (_selectedTool == Mine::Pickaxe && _container->HasContentToCollect(x, y)) return;
    _container->TrySelect(_selectedTool, x, y, &_selectedCells);
    for (const Mine::CellSelection& entry : _selectedCells) SelectCell(entry.x, entry.y, entry.result);
}

bool MineMiniGameField::ScreenPointToGridPoint(const PointerEventData& data, int& x, int& y) const {
    x = y = 0;
    auto* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position,
                                                                           EventCamera(*this), local))
        return false;
    return LocalPointToCell(rect->Size(), local, x, y);
}

void MineMiniGameField::OnPointerDown(PointerEventData& data) {
    int x = 0, y = 0;
    if (ScreenPointToGridPoint(data, x, y)) UpdateGridSelection(x, y);
}

void MineMiniGameField::OnDrag(PointerEventData& data) {
    int x = 0, y = 0;
    if (ScreenPointToGridPoint(data, x, y)) UpdateGridSelection(x, y);
}

// Compares the stored amount with zero, for the pickaxe as for the other tools. Without a save the
// tool counts as missing.
bool MineMiniGameField::HasSelectedTool() const {
    return _save && Storage(*_save).GetResource(std::string(storage::ResourceStorageContainer::Placement),
                                                _selectedTool) > 0;
}

void MineMiniGameField::OnPointerUp(PointerEventData& data) {
    int x = 0, y = 0;
    if (ScreenPointToGridPoint(data, x, y)) OnPointerUp(x, y);
}

void MineMiniGameField::OnPointerUp(int x, int y) {
    if (!_container || !Mine::Container::IsInRange(x, y)) return;
    // Read once, since it decides two things: whether the tool may be tried, and whether a release
    // that did nothing should ask for more tools. A held tool that is locked or has no effect
    // never opens that screen.
    const bool held = HasSelectedTool();
    if (!(held && !ToolActionsLocked() && TryApplyTool(_selectedTool, x, y, false))) {
        // Reached when the tool was missing, locked or without effect, so content can be collected
        // even while another tool action is running.
        if (_container->HasContentToCollect(x, y))
            TryCollect(x, y);
        else if (!held)
            ShowNotEnoughScreen(_selectedTool);
    }
    DeselectAll();
}

void MineMiniGameField::ShowNotEnoughScreen(ResourceType tool) {
    MineMiniGameNotEnoughToolsScreen::Show(tool);
}

// The button's position is the target, and the set goes to the effect with false where FlySets
// passes true, as its amount has been credited before.
bool MineMiniGameField::ShowFlightToToolButton(const Vector3& source, const settings::ResourceSet& set,
                                               const std::string& placement) {
    MineMiniGameToolButton* button = ToolButton(set.Type());
    if (!button || !_resourceFactory || !_container) return false;
    MineMiniGameResourceVfx::CreateSet(*_resourceFactory, GetTransform(), source,
                                       button->GetTransform().Position(), placement, false, {set},
                                       *_container, _counterFactory.Get());
    return true;
}

bool MineMiniGameField::TryApplyTool(ResourceType tool, int x, int y, bool dynamiteBox) {
    if (!_container) return false;
    // The routine copies the list that TrySelect fills here, so nothing that makes another
    // selection may come between the two calls. The action lock is not tested at this level:
    // chained boxes come through here while it is held.
    if (_container->TrySelect(tool, x, y, &_selectedCells)) {
        StartRoutine(TryApplyToolRoutine(tool, x, y, dynamiteBox));
        return true;
    }
    // The miss sound is kept for cells without content; on a cell with content the release may go
    // on to collect it.
    if (!_container->HasContent(x, y)) Play(&scene::FeedbacksLibrary::MinePickaxeHitFail);
    return false;
}

// The life time is what the tool routine waits before it deals damage. With no effect to show, the
// 0 makes that wait empty and the action still goes through.
float MineMiniGameField::CreateVfx(int type, int x, int y) {
    if (!_vfxFactory) return 0;
    MineMiniGameVfx* effect =
        MineMiniGameVfx::Create(*_vfxFactory, static_cast<MineMiniGameVfxType>(type), x, y);
    return effect ? effect->LifeTime() : 0;
}

Routine MineMiniGameField::TryApplyToolRoutine(ResourceType tool, int x, int y, bool dynamiteBox) {
    // This use's own cells, before another selection refills the field's list.
    const Selection selection = _selectedCells;
    // A count and not a flag, because chained boxes run alongside the routine that set them off
    // and the first to finish must not unlock the field for the rest. Any early exit added below
    // has to lower it too, or tools stay locked.
    ++_applyToolActions;
    float cellDelay = 0;
    // An exploding box damages its own cell at once and its other selected cells after the opening
    // effect. It skips the branch below, so a chain reaction spends no tool and leaves the
    // player's selection alone.
    if (dynamiteBox) {
        _container->ApplyDamage(Mine::Dynamite, x, y, true);
        const float life = CreateVfx(static_cast<int>(MineMiniGameVfxType::ExplodeDynamiteBox), x, y);
        co_await WaitForSecondsRealtime{life};
        CreateVfx(static_cast<int>(MineMiniGameVfxType::DynamiteExplosion), x, y);
        ExplosionShake();
    } else {
        if (tool == Mine::Drill) {
            // The ends of the drill's path come from the first and last selected cells. An empty
            // selection stands for the full column, from row 0 to row 7, one past the last row.
            const Mine::CellSelection first =
                selection.empty() ? Mine::CellSelection(x, 0, false) : selection.front();
            const Mine::CellSelection last =
                selection.empty() ? Mine::CellSelection(x, 7, false) : selection.back();
            // A last cell with a true result moves the end point one row further: row 4 gives 5
            // when true and stays 4 when false.
            if (_vfxFactory)
                MineMiniGameDrillVfx::Create(
                    *_vfxFactory, x,
                    Mine::CellSelection(last.x, last.result ? last.y + 1 : last.y, last.result));
            cellDelay = DrillCellDelay;
            DrillShake();
            co_await WaitForSeconds{static_cast<float>(first.y) * DrillCellDelay};
        } else if (tool == Mine::Dynamite) {
            const float life = CreateVfx(static_cast<int>(MineMiniGameVfxType::UseDynamite), x, y);
            co_await WaitForSecondsRealtime{life};
            CreateVfx(static_cast<int>(MineMiniGameVfxType::DynamiteExplosion), x, y);
            Play(&scene::FeedbacksLibrary::MineExplosion);
            ExplosionShake();
        } else if (tool == Mine::Pickaxe) {
            const float life = CreateVfx(static_cast<int>(MineMiniGameVfxType::UsePickaxe), x, y);
            co_await WaitForSecondsRealtime{life};
        }
        // Spent after the opening effect; until then the raised action count keeps another release
        // from using the same tool. The two Placement names differ: the first is the resource
        // storage's, the last this class's own.
        if (_save)
            Storage(*_save).RemoveResource(std::string(storage::ResourceStorageContainer::Placement), tool, 1,
                                           Placement);
        // A drill or dynamite is good for one use, then the selection falls back to the pickaxe.
        // The rest of the routine works with its tool parameter, so this switch does not affect
        // the hits below.
        if (tool != Mine::Pickaxe) OnToolSelected(Mine::Pickaxe);
    }

    // The hits sound as the tool that made them, whatever the player selects meanwhile.
    Selection boxes;
    for (const Mine::CellSelection& entry : selection) {
        // Copied before the damage, because the hit effects depend on what the cell was and
        // ApplyDamage may change it.
        const Mine::Cell before = _container->GetCell(entry.x, entry.y);
        // Boxes are left undamaged here and set off after the loop, once the tool's other cells
        // have been hit. A box whose result is false is skipped altogether.
        if (before.Type == settings::MineMiniGame::CellType::DynamiteBox) {
            if (entry.result) boxes.push_back(entry);
            continue;
        }
        _container->ApplyDamage(tool, entry.x, entry.y, entry.result);
        PlayToolUseFeedback(tool, entry.x, entry.y, before, entry.result);
        if (tool == Mine::Drill)
            Play(&scene::FeedbacksLibrary::MineDrillUse);
        else
            Play(&scene::FeedbacksLibrary::MinePickaxeHit);
        if (cellDelay > 0) co_await WaitForSecondsRealtime{cellDelay};
    }
    // Walks a local list because each TryApplyTool call refills the field's shared selection.
    for (const Mine::CellSelection& box : boxes) TryApplyTool(Mine::Dynamite, box.x, box.y, true);
    --_applyToolActions;
}

void MineMiniGameField::PlayToolUseFeedback(ResourceType tool, int x, int y, const Mine::Cell& cell,
                                            bool result) {
    using settings::MineMiniGame::CellType;
    // The one effect for a failed hit: a pickaxe on rock. Other failed hits show nothing, and
    // successful ones have an effect for stone and ground only.
    if (tool == Mine::Pickaxe && !result && cell.Type == CellType::Rock)
        CreateVfx(static_cast<int>(MineMiniGameVfxType::NoDestroyHit), x, y);
    if (!result) return;
    if (cell.Type == CellType::Stone) CreateVfx(static_cast<int>(MineMiniGameVfxType::StoneHit), x, y);
    if (cell.Type == CellType::Ground) CreateVfx(static_cast<int>(MineMiniGameVfxType::GroundHit), x, y);
}

bool MineMiniGameField::TryCollect(int x, int y) {
    if (!_container || !Mine::Container::IsInRange(x, y) || !_container->HasContentToCollect(x, y))
        return false;
    StartRoutine(TryCollectRoutine(x, y));
    return true;
}

Routine MineMiniGameField::TryCollectRoutine(int x, int y) {
    co_await NextFrame{};
    // Read after the frame's wait, so the reward follows the cell as it is now and not as it was
    // at the release.
    const Mine::Cell cell = _container->GetCell(x, y);
    if (cell.ContentType == Mine::CellContentType::Special &&
        cell.SpecialContentType != SpecialContentType::Empty) {
        std::vector<settings::ResourceSet> content;
        const settings::SpecialContentChest* special = ChestContent(cell.SpecialContentType, content);
        if (!special) co_return;
        // The answer callback may run after this routine is gone, so it writes to shared storage
        // and not to the routine's locals. A separate flag is needed because an empty list is also
        // an answer; the sets are stored before the flag is raised.
        if (cell.SpecialContentType == SpecialContentType::AncientChest) {
            // The chest must be unlocked first; a closed screen loses it.
            auto answered = std::make_shared<bool>(false);
            auto won = std::make_shared<std::vector<settings::ResourceSet>>();
            ChestScreens().ShowLockedChest(*special,
                                           [answered, won](std::vector<settings::ResourceSet> sets) {
                                               *won = std::move(sets);
                                               *answered = true;
                                           });
            while (!*answered) co_await NextFrame{};
            if (!won->empty()) {
                CreateVfx(static_cast<int>(MineMiniGameVfxType::CollectAncientChest), x, y);
                FlySets(x, y, MineMiniGameResourceVfx::CellPlacement, *won);
            }
        } else {
            ShowChestLoot(x, y, content);
        }
    } else if (cell.ContentType == Mine::CellContentType::Resource) {
        CollectResource(cell, x, y);
    }
    // Emptying comes last, after the reward has been recorded. The early exit above skips it,
    // which is how a chest without content stays in place.
    _container->CollectCell(x, y);
}

MineMiniGameChestScreens& MineMiniGameField::ChestScreens() const {
    return _chestScreens ? *_chestScreens : MineMiniGameChestScreens::Game();
}

const settings::SpecialContentChest* MineMiniGameField::ChestContent(
    SpecialContentType kind, std::vector<settings::ResourceSet>& sets) {
    sets.clear();
    const settings::GameSettings* game = settings::GameSettings::Instance();
    // Two lookups in a row: the chest kind gives the designer's record, and that record's id gives
    // the reward chest. A miss at either step, or no settings at all, ends in the same error
    // below.
    const settings::SpecialContentChest* special =
        game ? game->GetMineMiniGameSettings().GetSpecialContentChest(kind) : nullptr;
    const settings::RewardChest* chest =
        special && game ? game->RewardChests().GetChest(special->ChestId()) : nullptr;
    if (!chest) {
        // The chest stays in its cell rather than vanishing without a reward.
        Debug::LogError("The mine has no reward chest for its " + std::string(ser::NameOrNumber(kind)) +
                        " chest; the chest stays");
        return nullptr;
    }
    // The chest picks its content with the resources the save already knows; without a save that
    // list is empty.
    for (const auto& [type, amount] :
         chest->GetContent(_save ? Storage(*_save).GetKnownResources() : std::vector<ResourceType>{}))
        sets.emplace_back(type, amount);
    if (sets.empty()) {
        Debug::LogError("The mine's reward chest \"" + special->ChestId() +
                        "\" gives nothing; the chest stays");
        return nullptr;
    }
    return special;
}

void MineMiniGameField::ShowChestLoot(int x, int y, const std::vector<settings::ResourceSet>& sets) {
    CreateVfx(static_cast<int>(MineMiniGameVfxType::CollectChest), x, y);
    // Written down now and credited when the loot screen closes, so a mine closed before still pays.
    auto flights = std::make_shared<std::vector<int>>();
    std::map<ResourceType, int> amounts;
    // A set with a count of zero still appears on the loot screen but opens no flight, as there is
    // nothing to credit.
    for (const settings::ResourceSet& set : sets) {
        amounts[set.Type()] = set.Count();
        if (set.Count() > 0)
            flights->push_back(_container->BeginFlight(MineMiniGameResourceVfx::DistanceRewardPlacement,
                                                       set.Type(), set.Count()));
    }
    // The callback keeps a reference to this object, so whoever supplies the screens must keep
    // them alive until the reveal has finished.
    MineMiniGameChestScreens& screens = ChestScreens();
    // The screens close long after this method returns, so the callbacks hold a Ref and test it
    // before touching the container. If the field is gone by then, the flights simply remain
    // recorded.
    Ref<MineMiniGameField> self(this);
    MineMiniGameCellView* view = CellView(x, y);
    screens.ShowRewardChest(view ? view->gameObject() : nullptr,
                            [self, &screens, amounts, flights] {
                                screens.ShowLoot(amounts, [self, flights] {
                                    if (!self || !self->_container) return;
                                    for (int id : *flights) self->_container->LandFlight(id);
                                });
                            },
                            {});
}

void MineMiniGameField::CollectResource(const Mine::Cell& cell, int x, int y) {
    // A resource cell with a count of 0 still pays 1.
    const int amount = std::max(1, cell.Count);
    ResourceType type = cell.ResourceType;
    if (type == ResourceType::FossilCommon) {
        const settings::GameSettings* game = settings::GameSettings::Instance();
        type = CollectedType(type, game ? game->GetAvailableFossilForDrop() : ResourceType::None);
    }
    FlySets(x, y, Placement, {settings::ResourceSet(type, amount)});
    Play(&scene::FeedbacksLibrary::MineCollectResource);
}

void MineMiniGameField::FlySets(int x, int y, const char* placement,
                                const std::vector<settings::ResourceSet>& sets) {
    if (_resourceFactory) {
        Transform& space = GetTransform();
        // A cell is one world unit wide and rows run toward negative z, so cell (2, 3) starts its
        // flight at the field's position plus (2, 0, -3).
        const Vector3 source = space.Position() + Vector3(static_cast<float>(x), 0, -static_cast<float>(y));
        const Vector3 target = _resourceTarget ? _resourceTarget->Position() : space.Position();
        MineMiniGameResourceVfx::CreateSet(*_resourceFactory, space, source, target, placement, true, sets,
                                           *_container, _counterFactory.Get());
        return;
    }
    // Without the effects the amounts are still written down and credited at once.
    for (const settings::ResourceSet& set : sets)
        _container->LandFlight(_container->BeginFlight(placement, set.Type(), set.Count()));
}

// Row 0 is about to leave, so its resources are collected for the player at once, without the
// frame's wait of TryCollectRoutine. Cells with special content are passed over. The container is
// not tested because the event is connected only in Initialize, which sets it.
void MineMiniGameField::OnLineRemoveStarted() {
    for (int x = 0; x < Mine::Width; ++x) {
        if (!_container->HasContentToCollect(x, 0)) continue;
        const Mine::Cell cell = _container->GetCell(x, 0);
        if (cell.ContentType != Mine::CellContentType::Resource) continue;
        CollectResource(cell, x, 0);
        _container->CollectCell(x, 0);
        // The cell is fetched again because the local copy still holds the resource just
        // collected.
        if (_view) _view->SetCellData(x, 0, _container->GetCell(x, 0), true);
    }
}

void MineMiniGameField::ExplosionShake() {
    if (_camera) _camera->StartShake(0.5f, 0.1f);
}

void MineMiniGameField::DrillShake() {
    if (_camera) _camera->StartShake(0.5f, 0.025f);
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameField, "MineMiniGameField");
