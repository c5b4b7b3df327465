/*
 * Shows the resources in the player's storage as a grid, and the known resources as a guide
 * filtered by tier, with tabs choosing between them. OnLoaded builds the rows, fills both grids,
 * subscribes to storage changes and plays the opening animation; input stays off until that ends.
 * Storage changes lead to OnResourceUpdated and tier choices to OnRarityFilterChanged, and both
 * reuse, add or remove rows to fit. Close stops what is pending, unsubscribes and plays the
 * closing animation before the base class closes the screen. Callbacks that run later hold a Ref,
 * since the screen may be gone by then.
 */
#include "screens/carried/BackpackResourcesScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/core/EnumUtils.h"
#include "app/lark/EngineClassesExtensions.h"
#include "economy/resources/Resource.h"
#include "engine/core/Format.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "screens/PopupTweens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "settings/ProductsSettings.h"
#include "settings/ResourceViewSettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "worldui/lack/HubHintScreens.h"

namespace wf::screens {

namespace {

using settings::ResourceType;
// Reading, removing, subscribing and unsubscribing must all use this same name, or the grid would
// follow a different storage from the one it shows.
constexpr const char* kPlayerStorageName = "PlayerStorage";

std::shared_ptr<storage::SaveStorageMembers> Storages() {
    return storage::SaveGroup<storage::SaveStorageMembers>();
}

}  // namespace

// Gives "#RRGGBBAA" for the counter text. A channel of 0.5 becomes 127.5, rounds to 128 and prints
// as "80"; values outside 0 to 1 are clamped to 00 or FF, which also keeps the text to the two
// digits the buffer has room for.
std::string BackpackResourcesScreen::ColorToHex(Color color) {
    auto channel = [](float value) {
        const int byte = std::clamp(static_cast<int>(std::nearbyint(value * 255.0f)), 0, 255);
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        return std::string(digits);
    };
    return "#" + channel(color.r) + channel(color.g) + channel(color.b) + channel(color.a);
}

// Tries the four points at the given radius around the hero, moves those near the navigation mesh
// onto it, drops the others and returns the nearest one left. If none can be projected, the first
// candidate, at hero.z - radius, is returned as it was, so there is always an answer.
Vector3 BackpackResourcesScreen::GetSpawnPosition(Vector3 hero, float radius) {
    std::vector<Vector3> candidates = {{hero.x, hero.y, hero.z - radius},
                                       {hero.x, hero.y, hero.z + radius},
                                       {hero.x - radius, hero.y, hero.z},
                                       {hero.x + radius, hero.y, hero.z}};
    // Runs backwards because erase shifts the later entries, which have been handled by then. The
    // last remaining candidate is never erased, so front() below is valid.
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition(candidates[static_cast<std::size_t>(i)], hit, kProjectionDistance,
                                    NavMesh::AllAreas)) {
            candidates[static_cast<std::size_t>(i)] = hit.position;
        } else if (!(i == 0 && candidates.size() == 1)) {
            candidates.erase(candidates.begin() + i);
        }
    }
    Vector3 best = candidates.front();
    float bestDistance = Vector3::Distance(hero, best);
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const float distance = Vector3::Distance(hero, candidates[i]);
        // Strictly nearer, so between equal distances the earlier candidate wins.
        if (distance < bestDistance) {
            best = candidates[i];
            bestDistance = distance;
        }
    }
    return best;
}

void BackpackResourcesScreen::SetParts(InventoryElement* elementTemplate, Transform* elementContainer,
                                       Text* counters, std::vector<ui::skins::ResourcesTab*> tabs,
                                       std::vector<ui::BackpackFilter> filters) {
    _elementTemplate.Reset(elementTemplate);
    _elementContainer.Reset(elementContainer);
    _counters.Reset(counters);
    _tabs.clear();
    for (auto* tab : tabs) _tabs.emplace_back(tab);
    // Filters belong to tabs by index. The list may be shorter than the tabs, in which case
    // FilterOf derives a filter from the tab itself.
    _tabFilters = std::move(filters);
}

void BackpackResourcesScreen::SetGuideParts(InventoryResourceFinderElement* elementTemplate,
                                            Transform* elementContainer, BackPackResorceFinder* finder) {
    _resourceGuideElementTemplate.Reset(elementTemplate);
    _elementWikiContainer.Reset(elementContainer);
    _resourceFinder.Reset(finder);
}

// ---- opening ----

void BackpackResourcesScreen::Awake() {
    UIScreen::Awake();
    if (_infoPopup) _infoPopup->Close(true);
    if (_wikiIcon)
        _connections.push_back(_wikiIcon->onClick.Connect([this] {
            if (_infoPopup) _infoPopup->Open();
        }));
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
    if (_dropButton) _connections.push_back(_dropButton->onClick.Connect([this] { OnDropButtonClicked(); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] {
            // Switched off at the first press, so the blocker takes no further ones while the
            // closing animation plays.
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Close();
        }));
}

// The order matters: the first tab's filter is set before InitTabRelatedOptions reads it, that
// call sets _rows before the carried rows are added, and both grids are filled before the
// animation shows them.
void BackpackResourcesScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    // Stays off until the opening sequence reaches its callback, so nothing can be pressed on a
    // half-open panel.
    SetInteractable(false);
    if (_resourceFinder) {
        _resourceFinder->OnRarityFilterChange = [this](int tier) { OnRarityFilterChanged(tier); };
        _resourceFinder->Initialize();
    }
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        if (!_tabs[i]) continue;
        // The initial selection is made before this tab's handler is connected, so it does not run
        // OnTabSelected while the rows are not built yet.
        _tabs[i]->SetIsSelected(i == 0);
        _connections.push_back(_tabs[i]->Selected.Connect([this, i](ui::TabButton&) { OnTabSelected(i); }));
    }
    if (!_tabs.empty()) _activeFilter = FilterOf(0);
    InitTabRelatedOptions();
    for (int line = 0; line < _rows; ++line) AddLine();
    for (int line = 0; line < _rowswiki; ++line) AddWikiLine();
    OnRarityFilterChanged(BackPackResorceFinder::All);
    OnResourceUpdated();
    if (auto storages = Storages()) {
        // What changed is ignored: any update redraws the whole carried grid from the storage.
        _resourcesSubscription = storages->SubscribeResourceUpdatedEvent(
            kPlayerStorageName, [this](ResourceType, int, int, const std::string&) { OnResourceUpdated(); });
        _subscribed = true;
    }

    Transform& panel = _panel ? _panel->GetTransform() : GetTransform();
    auto sequence = PopIn(this, panel, _panel.Get(), kAnimationTime);
    if (_shade) {
        Image* shade = _shade.Get();
        {
            // The shade starts fully transparent and fades to kShadeAlpha alongside the pop-in.
            Color c = shade->GetColor();
            c.a = 0;
            shade->SetColor(c);
        }
        sequence.Join(Tweening::ToAlpha([shade] { return shade->GetColor(); },
                                        [shade](Color c) { shade->SetColor(c); }, kShadeAlpha,
                                        kAnimationTime));
    }
    Ref<BackpackResourcesScreen> self(this);
    const auto focus = parameters.SwitchToTab;
    sequence.AppendCallback([self, focus] {
        // The screen may have been destroyed or begun closing during the animation; turning input
        // back on then would undo what Close did.
        if (!self || self->_closing) return;
        self->SetInteractable(true);
        if (!focus) return;
        // Focus only: the first tab's content stays shown until the player presses another.
        // The first tab of that type: the guide's tab may share a type with a carried one.
        for (const auto& tab : self->_tabs) {
            if (!tab || tab->Filter() != *focus) continue;
            if (EventSystem* events = EventSystem::Current())
                events->SetSelectedGameObject(tab->gameObject());
            break;
        }
    });
}

// Takes the configured filter if there is one for the index, otherwise one built from the tab's
// type. An index without a tab gives a default filter.
ui::BackpackFilter BackpackResourcesScreen::FilterOf(std::size_t index) const {
    if (index < _tabFilters.size()) return _tabFilters[index];
    ui::BackpackFilter filter;
    if (index < _tabs.size() && _tabs[index]) filter.SetFilterType(_tabs[index]->Filter());
    return filter;
}

// Deselects the other tabs, then refreshes the grid this tab shows. Entering a tab with the tier
// filter starts again at All, so a tier chosen earlier does not carry over into the list.
void BackpackResourcesScreen::OnTabSelected(std::size_t index) {
    for (std::size_t i = 0; i < _tabs.size(); ++i)
        if (i != index && _tabs[i] && _tabs[i]->IsSelected()) _tabs[i]->SetIsSelected(false);
    _activeFilter = FilterOf(index);
    if (_activeFilter->IsRarityFilterVisible())
        OnRarityFilterChanged(BackPackResorceFinder::All);
    else
        OnResourceUpdated();
    InitTabRelatedOptions();
}

void BackpackResourcesScreen::SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Without an active filter the button is shown.
bool BackpackResourcesScreen::DropButtonShown() const {
    return !_activeFilter || _activeFilter->ShowTrashButton();
}

void BackpackResourcesScreen::InitTabRelatedOptions() {
    // Also the minimum the carried grid keeps: OnResourceUpdated does not shrink it below _rows
    // full rows.
    _rows = RowsFull;
    if (GridLayoutGroup* grid = _grid.Get()) grid->SetCellSize({grid->CellSize().x, float(_fullCellHeight)});
    const bool guide = !_activeFilter || _activeFilter->IsRarityFilterVisible();
    if (_dropButton) SetShown(_dropButton->gameObject(), DropButtonShown());
    if (_resourceFinder) SetShown(_resourceFinder->gameObject(), guide);
    SetShown(_wikiTitle.Get(), guide);
    if (_wikiIcon) SetShown(_wikiIcon->gameObject(), guide);
    SetShown(_backPackTitle.Get(), !guide);
    if (_counters) SetShown(_counters->gameObject(), !_activeFilter || _activeFilter->IsCounterVisible());
    // Differs from guide when there is no active filter: guide is then true, but this is false, so
    // the carried root stays visible and the finder root hidden.
    const bool tierFilter = _activeFilter && _activeFilter->IsRarityFilterVisible();
    SetShown(_backPackRoot.Get(), !tierFilter);
    SetShown(_resourceFinderRoot.Get(), tierFilter);
}

// ---- the carried grid ----

void BackpackResourcesScreen::AddLine() {
    Transform* parent = _elementContainer ? _elementContainer.Get() : &GetTransform();
    for (int i = 0; i < ElementInRow; ++i) {
        InventoryElement* element =
            _elementTemplate ? Instantiate(_elementTemplate.Get(), parent)
                             : GameObject::Create("element", parent)->AddComponent<InventoryElement>();
        // A copy of a template that is switched off would be off as well.
        element->gameObject()->SetActive(true);
        _connections.push_back(element->HintRequested.Connect(
            [this](ResourceHintResult result) { OnElementHintRequested(result); }));
        _elements.emplace_back(element);
    }
}

void BackpackResourcesScreen::OnElementHintRequested(ResourceHintResult result) {
    // Without a hint result or a screen handle there is nothing to answer, and the screen stays
    // open.
    if (result == ResourceHintResult::None || !ScreenHandle()) return;
    // The place the hint named becomes the answer; the session flies the camera there.
    Close(Ref<Transform>(worldui::HubResourceHintScreen::GetTargetHintObject(result)));
}

// Takes whole rows off the end, so the elements in use at the front keep their places. It stops
// early if the list runs out.
void BackpackResourcesScreen::RemoveLines(int lines) {
    for (int i = 0; i < lines * ElementInRow && !_elements.empty(); ++i) {
        if (_elements.back()) Object::Destroy(_elements.back()->gameObject());
        _elements.pop_back();
    }
}

// Redraws the carried grid from the storage: allowed resources with a positive amount fill
// elements from the front, and the rest are blanked. It can add or remove elements, so it must not
// run while something else is iterating over _elements.
void BackpackResourcesScreen::OnResourceUpdated() {
    auto storages = Storages();
    if (!storages) return;
    const bool showCounters = !_activeFilter || _activeFilter->ShowCounters();
    // A click selects for dropping just where the tab has the trash button and the resource takes
    // up a place; otherwise it shows the hint.
    auto actionOf = [this](ResourceType type) {
        if (!_activeFilter || !_activeFilter->ShowTrashButton())
            return InventoryElement::ClickAction::ShowHint;
        return storage::ResourceStorageContainer::IsZeroPlaceResource(type)
                   ? InventoryElement::ClickAction::ShowHint
                   : InventoryElement::ClickAction::Select;
    };
    std::size_t used = 0;
    for (ResourceType type : app::EnumUtils::GetValues<ResourceType>()) {
        if (type == ResourceType::None || storage::ResourceStorageContainer::IsCurrency(type)) continue;
        if (_activeFilter && !_activeFilter->IsAllowed(type)) continue;
        const int amount = storages->GetResource(kPlayerStorageName, type);
        if (amount <= 0) continue;
        // One row is always enough here, because used grows by one at a time.
        if (used >= _elements.size()) AddLine();
        if (InventoryElement* element = _elements[used].Get())
            element->UpdateElement(false, actionOf(type), type, showCounters ? amount : -1, nullptr);
        ++used;
    }
    // Rows beyond both the used elements and the _rows minimum are surplus. If a row held 4 and
    // _rows were 3, then 20 elements with 13 used leave 20 - 13 = 7 spare, so 7 / 4 = 1 row goes
    // and 16 elements stay, the last row partly blank.
    const int spare =
        static_cast<int>(_elements.size()) - std::max(static_cast<int>(used), _rows * ElementInRow);
    if (spare >= ElementInRow) RemoveLines(spare / ElementInRow);
    for (std::size_t i = used; i < _elements.size(); ++i) {
        InventoryElement* element = _elements[i].Get();
        if (!element) continue;
        // A blanked element must lose its choice too, or the mark would still be there when the
        // element is next given a resource.
        element->SetIsChosen(false);
        element->UpdateElement(true, InventoryElement::ClickAction::None, ResourceType::None, 0, nullptr);
    }
    // The arguments go in pairs, colour then number: the total carried, then the limit.
    // _totalTextFormat has to expect them in this order.
    if (_counters)
        _counters->SetText(Format(_totalTextFormat, ColorToHex(_currentBackPackColor),
                                  storages->GetResourcesTotal(kPlayerStorageName),
                                  ColorToHex(_maxBackPackColor),
                                  storages->GetResourcesLimit(kPlayerStorageName)));
    RectTransform* content =
        _elementContainer ? _elementContainer->gameObject()->GetComponent<RectTransform>() : nullptr;
    // Laid out at once because rows may have been added or hidden in this very call; the size
    // fitter follows a frame later.
    if (content) LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    RefitNextFrame(_contentSizeFitter.Get(), content);
}

// Switches the fitter off and on after one frame so that it measures again, and sets the content's
// horizontal position back to 0 while keeping the vertical one, so the list does not jump while
// scrolled. Either pointer may be null; the Refs cover objects destroyed in the meantime.
void BackpackResourcesScreen::RefitNextFrame(ContentSizeFitter* fitter, RectTransform* content) {
    Ref<ContentSizeFitter> refit(fitter);
    Ref<RectTransform> moved(content);
    lark::EngineClassesExtensions::DelayedFrames(
        *this,
        [refit, moved] {
            if (refit) {
                refit->SetEnabled(false);
                refit->SetEnabled(true);
            }
            if (moved) moved->SetAnchoredPosition({0, moved->AnchoredPosition().y});
        },
        1);
}

// ---- the resource guide ----

void BackpackResourcesScreen::AddWikiLine() {
    Transform* parent = _elementWikiContainer ? _elementWikiContainer.Get() : &GetTransform();
    for (int i = 0; i < ElementInWikiRow; ++i) {
        InventoryResourceFinderElement* element =
            _resourceGuideElementTemplate
                ? Instantiate(_resourceGuideElementTemplate.Get(), parent)
                : GameObject::Create("guide element", parent)->AddComponent<InventoryResourceFinderElement>();
        element->gameObject()->SetActive(true);
        _wikiElements.emplace_back(element);
    }
}

void BackpackResourcesScreen::RemoveWikiLines(int lines) {
    for (int i = 0; i < lines * ElementInWikiRow && !_wikiElements.empty(); ++i) {
        if (_wikiElements.back()) Object::Destroy(_wikiElements.back()->gameObject());
        _wikiElements.pop_back();
    }
}

// Fills the guide with the known resources of the tier, cheapest first. The resource must be known
// to the storage, missing from the ignore list, described in the settings and not a currency.
// Without a storage the known list is empty and every element is blanked.
void BackpackResourcesScreen::OnRarityFilterChanged(int tier) {
    _guideTier = tier;
    auto storages = Storages();
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    std::vector<ResourceType> known = storages ? storages->GetKnownResources() : std::vector<ResourceType>{};
    if (gameSettings) {
        const auto& ignored = gameSettings->ResourceHintSettingsData().SearchResourceIgnoreList();
        std::erase_if(known, [&](ResourceType type) {
            return std::find(ignored.begin(), ignored.end(), type) != ignored.end();
        });
    }
    std::vector<const settings::ResourceSettingDescriptor*> byPrice;
    if (gameSettings)
        for (const settings::ResourceSettingDescriptor& descriptor :
             gameSettings->ResourceSettingDescriptors())
            byPrice.push_back(&descriptor);
    // Pointers are sorted, so the settings keep their own order. The sort is stable, so resources
    // of equal price stay in settings order and do not swap places between refreshes.
    std::stable_sort(byPrice.begin(), byPrice.end(),
                     [](const auto* a, const auto* b) { return a->PriceInGold() < b->PriceInGold(); });
    Ref<BackpackResourcesScreen> self(this);
    // Handed to the elements, which may call it later to hide the panel and bring it back; the Ref
    // makes such a call harmless once the screen is gone.
    auto stepAside = [self](bool on) {
        if (self) self->SetBlockerInteraction(on);
    };
    std::size_t used = 0;
    for (const settings::ResourceSettingDescriptor* descriptor : byPrice) {
        const ResourceType type = descriptor->Type();
        if (std::find(known.begin(), known.end(), type) == known.end()) continue;
        // Tiers below 1 do not filter: All is -1, so it lets every tier through, while 2 keeps
        // just the descriptors of tier 2.
        if (tier >= 1 && descriptor->Tier() != tier) continue;
        if (storage::ResourceStorageContainer::IsCurrency(type)) continue;
        if (used >= _wikiElements.size()) AddWikiLine();
        if (InventoryResourceFinderElement* element = _wikiElements[used].Get())
            element->UpdateElement(type, 0, nullptr, stepAside);
        ++used;
    }
    // Same rule as the carried grid: whole rows beyond the used elements and the _rowswiki minimum
    // are removed.
    const int spare = static_cast<int>(_wikiElements.size()) -
                      std::max(static_cast<int>(used), _rowswiki * ElementInWikiRow);
    if (spare >= ElementInWikiRow) RemoveWikiLines(spare / ElementInWikiRow);
    for (std::size_t i = used; i < _wikiElements.size(); ++i)
        if (InventoryResourceFinderElement* element = _wikiElements[i].Get())
            element->UpdateElement(ResourceType::None, 0, nullptr, stepAside);
    RectTransform* content =
        _elementWikiContainer ? _elementWikiContainer->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (content) LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // No content is passed, so the guide is measured again without its horizontal position being
    // touched.
    RefitNextFrame(_contentSizeFitterWiki.Get(), nullptr);
}

// The blocker and the panel change together: false hides the panel and stops the blocker from
// closing the screen, true restores both.
void BackpackResourcesScreen::SetBlockerInteraction(bool on) {
    if (_touchBlocker) _touchBlocker->SetInteractable(on);
    GameObject* panel = _panel ? _panel->gameObject() : nullptr;
    if (panel) panel->SetActive(on);
}

bool BackpackResourcesScreen::PanelShown() const {
    return !_panel || _panel->gameObject()->ActiveSelf();
}

// ---- dropping ----

void BackpackResourcesScreen::OnDropButtonClicked() {
    auto storages = Storages();
    if (!storages) return;
    session::Location* location = session::Location::Instance();
    // Found once and shared by everything dropped in this press. Without a location the screen's
    // own position stands in for the hero's.
    const Vector3 spot = GetSpawnPosition(
        location ? location->RealPlayerCurrentPosition() : GetTransform().Position(), kSpawnRadius);
    std::vector<std::pair<ResourceType, int>> dropped;
    for (const Ref<InventoryElement>& element : _elements) {
        if (!element || !element->IsChosen() || element->ResourceType() == ResourceType::None) continue;
        // The mark is cleared whether or not anything reaches the ground, so a kind that cannot be
        // dropped does not stay chosen.
        element->SetIsChosen(false);
        const ResourceType type = element->ResourceType();
        const int amount = storages->GetResource(kPlayerStorageName, type);
        // Only what lies on the ground leaves the bag: a kind without a pick-up to drop as (logged by the
        // factory) stays in it.
        int onGround = 0;
        for (const economy::Resource* drop : economy::Resource::CreateSet(
                 type, spot, amount, scene::ResourceBehaviourType::DontDestroy, DroppedPlacement))
            onGround += drop->StoredAmount();
        // Capped at what the bag held. With 7 carried and 5 on the ground, 5 are removed and 2
        // stay; with more on the ground than carried, just the carried amount is removed.
        if (onGround > 0) dropped.emplace_back(type, std::min(onGround, amount));
    }
    // Removal waits until the loop over _elements is done. This screen listens to storage updates,
    // and OnResourceUpdated may add or remove elements, which would break the iteration.
    for (const auto& [type, amount] : dropped)
        storages->RemoveResource(kPlayerStorageName, type, amount, DropPlacement);
    if (auto* feedbacks = scene::FeedbacksLibrary::Instance()) feedbacks->ChestOpened()->Play();
    OnResourceUpdated();
    if (!dropped.empty()) {
        // An emptied bag closes the screen after kEmptyBagCloseDelay, not at once.
        if (storages->GetResourcesTotal(kPlayerStorageName) == 0) {
            Ref<BackpackResourcesScreen> self(this);
            // The delay is tied to the close button, or to the screen if there is none. Close
            // picks its tag the same way, and the two must agree for the pending close to be
            // cancelled.
            Component& tag = _closeButton ? static_cast<Component&>(*_closeButton) : *this;
            _pendingClose = lark::EngineClassesExtensions::Delayed(
                tag,
                [self] {
                    if (self) self->Close();
                },
                kEmptyBagCloseDelay);
        }
        return;
    }
    // Reached when nothing left the bag: either nothing was chosen, or none of the chosen kinds
    // put anything on the ground.
    ShowToast(_alerts, SelectToDropKey, kMessageDuration);
}

// ---- closing ----

void BackpackResourcesScreen::Unsubscribe() {
    // Close and OnDestroy both call this; the flag makes the second call do nothing and covers a
    // screen that never subscribed.
    if (!_subscribed) return;
    _subscribed = false;
    if (auto storages = Storages())
        storages->UnsubscribeResourceUpdatedEvent(kPlayerStorageName, _resourcesSubscription);
}

// Stops everything that could still act on the screen, then animates it out. The target travels
// through to the base class as the screen's answer. Repeated calls return at once, so the first
// target is the one that counts.
void BackpackResourcesScreen::Close(Ref<Transform> target) {
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    Ref<Component> tag(_closeButton ? static_cast<Component*>(_closeButton.Get()) : this);
    // If the player closes the screen before the empty-bag delay ends, the delayed close is no
    // longer needed.
    lark::EngineClassesExtensions::TryKillRoutine(tag, _pendingClose);
    // Ends the opening animation if it is still running, so it does not work against the closing
    // one. It has to come before PopOut, whose sequence is started for the same object.
    Tweening::Kill(this);
    if (_resourceFinder) _resourceFinder->OnRarityFilterChange = nullptr;
    Unsubscribe();
    Transform& panel = _panel ? _panel->GetTransform() : GetTransform();
    auto sequence = PopOut(this, panel, _panel.Get(), kAnimationTime);
    if (_shade) {
        Image* shade = _shade.Get();
        sequence.Join(Tweening::ToAlpha([shade] { return shade->GetColor(); },
                                        [shade](Color c) { shade->SetColor(c); }, 0.0f, kAnimationTime));
    }
    Ref<BackpackResourcesScreen> self(this);
    sequence.AppendCallback([self, target] {
        // Names the base class on purpose: this class's own Close would return at the _closing
        // check, and the screen would never finish closing.
        if (self) self->UIScreen::Close(target);
    });
}

void BackpackResourcesScreen::OnDestroy() {
    _connections.clear();
    // Needed for a screen destroyed without Close, whose storage callback would otherwise still
    // hold this pointer.
    Unsubscribe();
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

void BackpackResourcesScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

void BackpackResourcesScreenOpener::Show(std::function<void(Transform*)> closed) {
    // Shared because two places need the callback: the lambda given to Show, and the catch block
    // below, which must still be able to call it after Show has thrown.
    auto shared = std::make_shared<std::function<void(Transform*)>>(std::move(closed));
    try {
        BackpackResourcesScreen::Show(BackpackResourcesScreenParameters{}, [shared](Ref<Transform> target) {
            if (*shared) (*shared)(target.Get());
        });
    } catch (const std::exception& e) {
        // A screen that cannot even be asked for (no screen manager) must not leave the button's binding off.
        Debug::LogError(std::string("BackpackResourcesScreen: ") + e.what() + "; the screen does not open.");
        // Null tells the caller that no place was chosen, so it can carry on as after an ordinary
        // close.
        if (*shared) (*shared)(nullptr);
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::BackpackResourcesScreen, "BackpackResourcesScreen");
