/*
 * Runs the store screen: sections of product cards, the tabs that switch them, the event styling
 * and a header that stretches to the screen's top. Awake applies the style first, so that cards
 * are later built from the templates it chose. Loading then fills the sections from settings and
 * save, lets the tabs read which sections are empty, and links the two. After that a tab click or
 * a snap request changes the active section, and the two controllers inform each other by events;
 * a tab ignores a state it already has, which ends the exchange.
 */
#include "store/screen/StoreScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/hud/GameHudManager.h"
#include "session/manager/GameManager.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "storage/save/BlankText.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveGroupsByName.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "store/manager/StoreManager.h"
#include "store/manager/StoreSectionRules.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/screen/StorePopups.h"
#include "ui/animation/RectTransformTweenExtensions.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::store {

namespace {

Transform* TransformOf(Component* component) {
    // Lets a null reference through as a null transform, which makeHeader below takes as "no place
    // for a header".
    return component ? &component->GetTransform() : nullptr;
}

}  // namespace

settings::ActiveGameEvent CurrentStoreEvent() {
    const session::GameManager* manager = session::GameManager::Instance();
    const ui::IGameEventsState* events = manager ? manager->GameEventResources() : nullptr;
    // A missing manager, a missing event state, events switched off and no running event all end
    // in the same default event, so callers need only look at IsEventActive.
    if (!events || !events->IsEventsEnabled() || !events->IsEventActive()) return {};
    return settings::ActiveGameEvent{true, events->ActiveEventId()};
}

// ---- product groups ----

StoreScreenDailyProduct* DailyTemplateFor(const storage::StoreScreenDailyProductDescriptor* descriptor,
                                          StoreScreenDailyProduct* priced, StoreScreenDailyProduct* video) {
    // A price below 1 selects the video card; without a descriptor the priced card is used.
    return descriptor && descriptor->PriceResourceAmount() < 1 ? video : priced;
}

StoreScreenDailyProduct* StoreDailySectionProductsGroup::GetTemplate(
    const storage::StoreScreenDailyProductDescriptor* descriptor) const {
    return DailyTemplateFor(descriptor, _template.Get(), _videoTemplate.Get());
}

// ---- section base ----

bool StoreSectionBase::IsNoAdsAvailable(const settings::GameSettings& settings) {
    // Brings the settings, subscription and premium state together. The bank asks here both when
    // it hides the tickets and when it marks them as new, so the two agree.
    return StoreRules::IsNoAdsAvailable(settings, IapServiceHelper::HasAnySubscription(),
                                        platform::CorvKit::IsPremium());
}

void StoreSectionBase::Initialize(StoreScreen* screen, const StoreScreenParameters& parameters,
                                  StoreManager* storeManager, const settings::GameSettings&,
                                  storage::GameSaveData&) {
    // Derived sections call this before building cards, because InitProductsGroup passes the
    // source from _parameters on to each card.
    _screen = screen;
    _parameters = parameters;
    _storeManager = storeManager;
    if (AdsBanner::IsActive())
        if (ScrollRect* scroll = _scroll.Get())
            if (RectTransform* viewport = scroll->Viewport()) {
                // The raise is added to the viewport's current offset, so running Initialize twice
                // on one section would lift it twice.
                Vector2 offset = viewport->OffsetMin();
                offset.y += kBannerViewportRaise;
                viewport->SetOffsetMin(offset);
            }
}

void StoreSectionBase::SetActive(bool active) {
    GetGameObject().SetActive(active);
}

void StoreSectionBase::SetIsEmpty(bool value) {
    // Only a real change is announced; the tabs listen for it to unlock a section that has gained
    // content.
    if (_isEmpty == value) return;
    _isEmpty = value;
    StateChanged.Invoke(*this);
}

void StoreSectionBase::KillTweens() {
    Tweening::Kill(TweenId(this));
}

void StoreSectionBase::SnapTo(const std::string& containerId, bool animated) {
    if (containerId.empty()) return;
    Transform* container = GetContainerTransform(containerId);
    // An unknown container leaves the scroll position alone and does not interrupt a scroll under
    // way.
    if (!container) return;
    ScrollTo(GetScrollPosition(*container, false), animated);
}

void StoreSectionBase::ScrollTo(float verticalPosition, bool animated) {
    // A running scroll is stopped first, or it would go on moving the content after the new
    // position was set.
    KillTweens();
    RectTransform* content = _scrollContent.Get();
    if (!content) return;
    // The content group's top padding is kept as a gap above the container that is scrolled to.
    const float padding = _scrollContentGroup ? static_cast<float>(_scrollContentGroup->Padding().top) : 0.0f;
    RectTransform* viewport = _scroll ? _scroll->Viewport() : nullptr;
    const float viewportHeight = viewport ? viewport->rect().height : 0.0f;
    const float y =
        StoreRules::ClampScroll(padding, verticalPosition, content->rect().height, viewportHeight);
    if (animated)
        ui::RectTransformTweenExtensions::DOMoveAnchoredPosition(*content, Vector2(0, y), kScrollDuration)
            .SetId(TweenId(this))
            .SetUpdate(true);
    else
        content->SetAnchoredPosition(Vector2(0, y));
}

float StoreSectionBase::GetScrollPosition(Transform& root, bool forceRebuildLayout) const {
    RectTransform* content = _scrollContent.Get();
    if (!content) return 0;
    // Freshly instantiated cards change the sizes only once the layout runs; without the rebuild
    // the corners read below could still be those of the old layout.
    if (forceRebuildLayout) LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const Transform& space = content->GetTransform();
    auto* rect = root.GetGameObject().GetComponent<RectTransform>();
    // An object without a rectangle has no top edge, so its own position stands in for it.
    if (!rect) return space.InverseTransformPoint(root.Position()).y;
    float top = 0;
    bool first = true;
    for (const Vector3& corner : rect->WorldCorners()) {
        const float y = space.InverseTransformPoint(corner).y;
        // The first corner replaces the initial 0. Otherwise 0 would win the maximum for a
        // container below the content's origin, where every y is negative.
        top = first ? y : std::max(top, y);
        first = false;
    }
    return top;
}

void StoreSectionBase::ShowImmediate() {
    KillTweens();
    SetActive(true);
    // The products are reported as offered on the first show only. The flag is needed besides the
    // set, because the cleared set would look like a section that had collected no ids and be
    // scanned again.
    if (_iapIdsDropped) return;
    // A section that built its cards through InitProductsGroup already has its ids; for the others
    // they are taken from the purchase buttons below it.
    if (_iapIds.empty())
        for (PurchaseProductButtonModule* button :
             GetGameObject().GetComponentsInChildren<PurchaseProductButtonModule>())
            if (!button->ProductId().empty()) _iapIds.insert(button->ProductId());
    for (const std::string& id : _iapIds) services::AnalyticsHelper::TrackPurchaseProductOffered(id);
    _iapIds.clear();
    _iapIdsDropped = true;
}

void StoreSectionBase::HideImmediate() {
    KillTweens();
    SetActive(false);
}

void StoreSectionBase::InitProductsGroup(StoreSectionProductsGroup& group,
                                         const std::vector<settings::IAPStoreCoinSettings>& iaps,
                                         float flareDelay, bool forceRebuildLayout, bool isBlocked,
                                         std::vector<StoreScreenProduct*>* resultCollection) {
    const std::size_t n = iaps.size();
    StoreScreenProduct* source = group.Template();
    for (std::size_t i = 0; i < n; ++i) {
        // Checked inside the loop, so a group with nothing to sell may lack a template without an
        // error being logged.
        if (!source) {
            Debug::LogError("StoreSectionBase: the group " + group.GetGameObject().Name() +
                            " has no card template.");
            break;
        }
        const std::vector<std::shared_ptr<Sprite>>& icons = group.Icons();
        // With fewer icons than products the last icon repeats: given three icons, the cards at
        // index 2, 3 and 4 share the third.
        std::shared_ptr<Sprite> icon = icons.empty() ? nullptr : icons[std::min(i, icons.size() - 1)];
        Transform* parent =
            group.ContentRoot() ? &group.ContentRoot()->GetTransform() : &group.GetTransform();
        StoreScreenProduct* card = Instantiate(source, parent);
        if (!card) continue;
        card->GetGameObject().SetActive(true);
        card->Initialize(&iaps[i], _parameters.Source, icon, StoreRules::CardFlareDelay(flareDelay, i),
                         StoreRules::CardFlareEnabled(n, i));
        if (resultCollection) resultCollection->push_back(card);
        if (!card->ProductId().empty()) _iapIds.insert(card->ProductId());
    }
    // A blocked group still builds its cards; only its root is switched off.
    const bool active = n >= 1 && !isBlocked;
    if (RectTransform* root = group.Root()) {
        root->GetGameObject().SetActive(active);
        // Measured after the root is switched on and all cards are in place, and left untouched
        // for a hidden group.
        if (active) group.Position = GetScrollPosition(root->GetTransform(), forceRebuildLayout);
    }
}

void StoreSectionBase::OnDestroy() {
    KillTweens();
    StateChanged.Clear();
}

// ---- bank ----

StoreBankSectionProductsGroup* StoreBankSection::Group(StoreBankSectionProductsType type) const {
    // The first group of the type is used if there are several; null entries are passed over.
    for (const Ref<StoreBankSectionProductsGroup>& group : _productsGroups)
        if (group && group->Type() == type) return group.Get();
    return nullptr;
}

void StoreBankSection::Initialize(StoreScreen* screen, const StoreScreenParameters& parameters,
                                  StoreManager* storeManager, const settings::GameSettings& settings,
                                  storage::GameSaveData& saveData) {
    StoreSectionBase::Initialize(screen, parameters, storeManager, settings, saveData);
    _productsGroups.clear();
    if (RectTransform* content = _scrollContent.Get())
        for (StoreBankSectionProductsGroup* group :
             content->GetGameObject().GetComponentsInChildren<StoreBankSectionProductsGroup>())
            _productsGroups.emplace_back(group);
    const bool dungeon = WorldMembers(saveData).IsDungeonStoreResourceAvailable();
    // One extra second makes room for the scrolls. With the dungeon resource the groups start at
    // 0, 0.5, 1.5 and 2 seconds; without it the coins start at 0.5 and the scrolls and gems are
    // hidden.
    const float d = dungeon ? 1.0f : 0.0f;
    const settings::IAPStoreSettings& store = settings.IAPStoreSettings();
    auto hide = [](StoreBankSectionProductsGroup* group) {
        if (group && group->Root()) group->Root()->GetGameObject().SetActive(false);
    };
    using Type = StoreBankSectionProductsType;
    if (StoreBankSectionProductsGroup* tickets = Group(Type::Tickets))
        InitProductsGroup(*tickets, store.Tickets(), 0, false,
                          StoreRules::IsTicketsBlocked(settings, IsNoAdsAvailable(settings)), &_cards);
    if (StoreBankSectionProductsGroup* scrolls = Group(Type::Scrolls)) {
        if (dungeon)
            InitProductsGroup(*scrolls, store.Scrolls(), 0.5f, true, false, &_cards);
        else
            hide(scrolls);
    }
    if (StoreBankSectionProductsGroup* coins = Group(Type::Coins))
        InitProductsGroup(*coins, store.Coins(), d + 0.5f, true, false, &_cards);
    if (StoreBankSectionProductsGroup* gems = Group(Type::Gems)) {
        if (dungeon)
            InitProductsGroup(*gems, store.Golds(), d + 1.0f, false, false, &_cards);
        else
            hide(gems);
    }
    bool any = false;
    for (const Ref<StoreBankSectionProductsGroup>& group : _productsGroups)
        if (group && group->Root() && group->Root()->GetGameObject().ActiveSelf()) any = true;
    SetIsEmpty(!any);
}

Transform* StoreBankSection::GetContainerTransform(const std::string& containerId) const {
    using Type = StoreBankSectionProductsType;
    Type type = Type::None;
    if (containerId == kCoinsContainerId)
        type = Type::Coins;
    else if (containerId == kTicketsContainerId)
        type = Type::Tickets;
    else if (containerId == kGemsContainerId)
        type = Type::Gems;
    else if (containerId == kScrollsContainerId)
        type = Type::Scrolls;
    // An id that matches no group gives null, which SnapTo ignores; a group without a root is
    // located by its own transform.
    StoreBankSectionProductsGroup* group = type == Type::None ? nullptr : Group(type);
    return group ? (group->Root() ? &group->Root()->GetTransform() : &group->GetTransform()) : nullptr;
}

void StoreBankSection::TryAddNewBankProduct(const std::string& containerId, storage::GameSaveData& saveData) {
    StoreMembers(saveData).AddStoreNewProduct(StoreSectionType::Bank, containerId);
}

void StoreBankSection::MarkStartedProductsAsNew(const settings::GameSettings& settings,
                                                storage::GameSaveData& saveData) {
    // The conditions repeat those of Initialize, tickets unless blocked and scrolls and gems with
    // the dungeon resource, so that no group is marked as new while it is hidden. Being static,
    // this works without an open store.
    if (!StoreRules::IsTicketsBlocked(settings, IsNoAdsAvailable(settings)))
        TryAddNewBankProduct(kTicketsContainerId, saveData);
    TryAddNewBankProduct(kCoinsContainerId, saveData);
    if (WorldMembers(saveData).IsDungeonStoreResourceAvailable()) {
        TryAddNewBankProduct(kScrollsContainerId, saveData);
        TryAddNewBankProduct(kGemsContainerId, saveData);
    }
}

// ---- daily ----

void StoreDailySection::Initialize(StoreScreen* screen, const StoreScreenParameters& parameters,
                                   StoreManager* storeManager, const settings::GameSettings& settings,
                                   storage::GameSaveData& saveData) {
    StoreSectionBase::Initialize(screen, parameters, storeManager, settings, saveData);
    StoreDailySectionProductsGroup* group = _dailyProductsGroup.Get();
    RectTransform* root = group ? group->Root() : nullptr;
    bool shown = false;
    if (group && settings.LevelDailyMissionSetEnabled()) {
        using Descriptor = storage::StoreScreenDailyProductDescriptor;
        // The rewarded product takes index 0 and the listed ones start at 1, so their flare delays
        // follow on from it. Without a rewarded product MakeCard returns at once.
        MakeCard(const_cast<Descriptor*>(StoreMembers(saveData).PreviousStoreScreenRewardedDailyProduct()),
                 StoreMembers(saveData).StoreScreenRewardedDailyProduct(), 0, saveData);
        std::vector<Descriptor>& list = StoreMembers(saveData).StoreScreenDailyProducts();
        std::vector<Descriptor>& previous =
            const_cast<std::vector<Descriptor>&>(StoreMembers(saveData).PreviousStoreScreenDailyProducts());
        if (!list.empty()) {
            // The slot count can cut the list or exceed it: three products fill two slots, while
            // four fill four of five and leave one for a placeholder.
            const std::size_t slots = StoreRules::DailySlotCount(list.size());
            for (std::size_t i = 0; i < slots; ++i) {
                Descriptor* current = nullptr;
                if (i < list.size()) {
                    current = &list[i];
                } else {
                    // Each placeholder is allocated on its own, so the pointer passed to its card
                    // stays valid when the vector grows.
                    _placeholders.push_back(std::make_unique<Descriptor>(Descriptor::CreatePurchased()));
                    current = _placeholders.back().get();
                }
                // The earlier list may be shorter than the slots; a card beyond its end gets no
                // previous product.
                MakeCard(i < previous.size() ? &previous[i] : nullptr, current, i + 1, saveData);
            }
            shown = true;
        }
    }
    if (root) {
        // Only a non-empty list shows the group; a rewarded card alone stays under a hidden root.
        root->GetGameObject().SetActive(shown);
        if (shown) group->Position = GetScrollPosition(root->GetTransform(), true);
    }
    SetIsEmpty(!shown);
}

void StoreDailySection::MakeCard(storage::StoreScreenDailyProductDescriptor* previous,
                                 storage::StoreScreenDailyProductDescriptor* current, std::size_t index,
                                 storage::GameSaveData& saveData) {
    StoreDailySectionProductsGroup* group = _dailyProductsGroup.Get();
    if (!group || !current) return;
    const std::string name = ser::NameOrNumber(current->ResourceType());
    // Must be asked while the section initializes: the controller clears the section's new marks
    // right after opening it.
    const bool isNew = StoreMembers(saveData).IsNewStoreProduct(StoreSectionType::DailyWeekly, name);
    // Each resource name leads to the same group root, so a snap to any daily product scrolls to
    // the whole group.
    if (group->Root()) _containerTransformsById[name].Reset(group->Root());
    StoreScreenDailyProduct* source = group->GetTemplate(current);
    if (!source) {
        Debug::LogError("StoreDailySection: the daily group has no card template.");
        return;
    }
    Transform* parent = group->ContentRoot() ? &group->ContentRoot()->GetTransform() : &group->GetTransform();
    StoreScreenDailyProduct* card = Instantiate(source, parent);
    if (!card) return;
    card->GetGameObject().SetActive(true);
    // The same spacing as CardFlareDelay without a group delay: indices 0, 1 and 2 give 0, 1 and 2
    // seconds, and index 3 gives 1.5.
    const float delay = static_cast<float>(index + index % 3) * 0.5f;
    // A new product passes the earlier descriptor first and its own second, so the card can go
    // from one to the other. One already seen is passed as the first descriptor, with nothing to
    // follow.
    if (isNew)
        card->Initialize(previous, current, delay);
    else
        card->Initialize(current, nullptr, delay);
    _cards.push_back(card);
}

Transform* StoreDailySection::GetContainerTransform(const std::string& containerId) const {
    auto it = _containerTransformsById.find(containerId);
    return it == _containerTransformsById.end() || !it->second ? nullptr : &it->second->GetTransform();
}

void StoreDailySection::TryAddNewDailyProduct(const std::string& containerId, storage::GameSaveData& saveData,
                                              const settings::GameSettings& settings) {
    // An empty list hides the section, so a mark made then would have no card to point to.
    if (settings.LevelDailyMissionSetEnabled() && !StoreMembers(saveData).StoreScreenDailyProducts().empty())
        StoreMembers(saveData).AddStoreNewProduct(StoreSectionType::DailyWeekly, containerId);
}

// ---- sections controller ----

StoreSectionBase* StoreSectionsController::Section(StoreSectionType type) const {
    // Filled by Initialize; a type without a section gives null, which the tabs treat like an
    // empty section and lock.
    auto it = _sectionsByType.find(type);
    return it == _sectionsByType.end() ? nullptr : it->second;
}

void StoreSectionsController::Initialize(StoreScreen* screen, const StoreScreenParameters& parameters,
                                         StoreManager* storeManager, const settings::GameSettings& settings,
                                         storage::GameSaveData& saveData) {
    _saveData = &saveData;
    // Inactive objects are included, so sections switched off in the scene are found and
    // initialized too.
    _sections = GetGameObject().GetComponentsInChildren<StoreSectionBase>(true);
    const StoreSnapData snap = parameters.SnapTo.value_or(StoreSnapData{StoreSectionType::Bank, {}});
    for (StoreSectionBase* section : _sections) {
        section->Initialize(screen, parameters, storeManager, settings, saveData);
        // Connected after the section's Initialize, so the emptiness it sets there raises nothing
        // from this controller; the tabs read it directly when they start.
        _connections.push_back(
            section->StateChanged.Connect([this](StoreSectionBase& s) { SectionStateChanged.Invoke(s); }));
        if (section->SectionType() == snap.Section) {
            // Has to be set before the snap, which acts on the active section.
            _activeSection = section;
            section->ShowImmediate();
            TrySnapToSectionContainer(snap.ContainerId, false);
            // Cleared after the snap, because a snap without a container id looks for the first
            // new product. The tabs start later and so find no new mark for the section that is
            // open.
            StoreMembers(saveData).RemoveAllNewProducts(section->SectionType());
        } else {
            section->KillTweens();
            section->SetActive(false);
        }
        _sectionsByType.emplace(section->SectionType(), section);
    }
}

void StoreSectionsController::TrySnapToSectionContainer(std::string containerId, bool animated) {
    if (!_activeSection) return;
    const StoreSectionType type = _activeSection->SectionType();
    // Without a container id the first new product becomes the target, so opening a section leads
    // to what its badge announced. The parameter is taken by value because it is overwritten here.
    if (containerId.empty() && _saveData && StoreMembers(*_saveData).IsStoreSectionHasAnyNewProduct(type))
        containerId = StoreMembers(*_saveData).GetStoreSectionNewProductsIds(type).front();
    if (!containerId.empty()) _activeSection->SnapTo(containerId, animated);
}

void StoreSectionsController::SnapTo(const StoreSnapData& snapData, bool animated) {
    SwitchSectionTo(snapData.Section, snapData.ContainerId, animated);
}

void StoreSectionsController::SwitchSectionTo(StoreSectionType activeSection, const std::string& containerId,
                                              bool animated) {
    StoreSectionBase* next = nullptr;
    for (StoreSectionBase* section : _sections)
        if (section->SectionType() == activeSection) {
            next = section;
            break;
        }
    // A type without a section leaves the current one open.
    if (!next) return;
    if (_activeSection) {
        // The old section's scroll is stopped before it is switched off. If it is also the new
        // one, it is switched off and on again.
        _activeSection->KillTweens();
        _activeSection->SetActive(false);
    }
    _activeSection = next;
    next->ShowImmediate();
    // This can call back into the same method: selecting the tab makes the tabs controller request
    // the section once more, without a container. That inner call finishes first, so the snap
    // below has the last word on where the content goes.
    ActiveSectionChanged.Invoke(activeSection);
    TrySnapToSectionContainer(containerId, animated);
    // Last for the same reason as in Initialize: the marks are the fallback target of the snap
    // above.
    if (_saveData) StoreMembers(*_saveData).RemoveAllNewProducts(activeSection);
}

void StoreSectionsController::LinkWith(StoreTabsController& tabsController) {
    // A tab click names no container, so it scrolls to the section's first new product if there is
    // one. Call this once, as each call adds another connection and with it another switch per
    // click.
    _connections.push_back(tabsController.ActiveSectionChanged.Connect(
        [this](StoreSectionType type) { SwitchSectionTo(type, std::string(), true); }));
}

void StoreSectionsController::MarkStartedProductsAsNew(StoreManager* storeManager,
                                                       const settings::GameSettings& settings,
                                                       storage::GameSaveData& saveData) {
    StoreBankSection::MarkStartedProductsAsNew(settings, saveData);
    StorePacksSection::MarkStartedProductsAsNew(storeManager, settings, saveData);
    StoreDailySection::MarkStartedProductsAsNew(settings, saveData);
    StoreSpecialSection::MarkStartedProductsAsNew(settings, saveData);
}

void StoreSectionsController::OnDestroy() {
    // The handlers capture this controller, so they have to be cut before it goes away.
    for (EventConnection& connection : _connections) connection.Disconnect();
    _connections.clear();
    ActiveSectionChanged.Clear();
    SectionStateChanged.Clear();
}

// ---- tabs ----

void StoreTabItem::Awake() {
    if (_button) _click = _button->AddOnClick([this] { OnClick(); });
    if (_title) {
        // Taken before any tab can be locked: ChangeState returns to these colours when it
        // unlocks.
        _titleColor = _title->GetColor();
        _titleOutlines.clear();
        for (ui::Outline* outline : _title->GetGameObject().GetComponents<ui::Outline>())
            _titleOutlines.emplace_back(outline);
        // Only the first outline's colour is remembered, and unlocking gives it to all the title's
        // outlines.
        if (!_titleOutlines.empty()) _titleOutlineColor = _titleOutlines.front()->EffectColor();
    }
}

void StoreTabItem::SetTitleOutlinesColor(Color color) {
    for (const Ref<ui::Outline>& outline : _titleOutlines)
        if (outline) outline->SetEffectColor(color);
}

Color StoreTabItem::TitleOutlineColor() const {
    return !_titleOutlines.empty() && _titleOutlines.front() ? _titleOutlines.front()->EffectColor()
                                                             : _titleOutlineColor;
}

void StoreTabItem::OnClick() {
    // A click on the selected tab does nothing, and leaving Normal by a click leads only to
    // Selected.
    if (_activeState == State::Normal) SetState(State::Selected);
}

void StoreTabItem::SetActiveState(State state) {
    if (_activeState == state) return;
    _activeState = state;
    StateChanged.Invoke(*this);
}

void StoreTabItem::SetState(State state) {
    ChangeState(state, true);
}

void StoreTabItem::SetStateImmediate(State state) {
    // Raises no event, so the first states can be set without starting a section switch.
    ChangeState(state, false);
}

void StoreTabItem::ChangeState(State state, bool raise) {
    // This ends the exchange between tabs and sections: when the switched section reports back,
    // its tab is already selected and stops here.
    if (_activeState == state) return;
    Tweening::Kill(TweenId(this));
    // The old state's look is undone before the new one is applied, so each state needs to know
    // only its own visuals.
    if (_activeState == State::Selected && _selectedBack) _selectedBack->SetAlpha(0);
    if (_activeState == State::Locked) {
        if (_button) _button->SetInteractable(true);
        if (GameObject* lock = _lockIcon.Get()) lock->SetActive(false);
        if (_title) _title->SetColor(_titleColor);
        SetTitleOutlinesColor(_titleOutlineColor);
    }
    _activeState = state;
    // Listeners already see the new state but not yet its look, which is applied after they
    // return.
    if (raise) StateChanged.Invoke(*this);
    if (state == State::Selected && _selectedBack) _selectedBack->SetAlpha(1);
    if (state == State::Locked) {
        if (_button) _button->SetInteractable(false);
        if (GameObject* lock = _lockIcon.Get()) lock->SetActive(true);
        if (_title) _title->SetColor(_lockTitleColor);
        SetTitleOutlinesColor(_lockTitleOutlineColor);
    }
}

void StoreTabItem::ShowNewProductsBadgeImmediate() {
    // A locked tab keeps its badge as it is, so the state must be set before the badge is updated.
    if (_activeState == State::Locked) return;
    Tweening::Kill(TweenId(this));
    if (GameObject* badge = _notificationIcon.Get()) badge->SetActive(true);
}

void StoreTabItem::HideNewProductsBadgeImmediate() {
    if (_activeState == State::Locked) return;
    Tweening::Kill(TweenId(this));
    if (GameObject* badge = _notificationIcon.Get()) badge->SetActive(false);
}

bool StoreTabItem::IsBadgeShown() const {
    const GameObject* badge = _notificationIcon.Get();
    return badge && badge->ActiveSelf();
}

void StoreTabItem::OnDestroy() {
    Tweening::Kill(TweenId(this));
    // The click handler captures this tab and must not outlive it on the button.
    if (_button && _click) _button->RemoveOnClick(_click);
    StateChanged.Clear();
}

StoreTabItem* StoreTabsController::Tab(StoreSectionType type) const {
    for (StoreTabItem* item : _items)
        if (item->LinkedSection() == type) return item;
    return nullptr;
}

void StoreTabsController::Initialize(const StoreScreenParameters& parameters,
                                     StoreSectionsController& sectionsController,
                                     storage::GameSaveData& saveData) {
    // Unlike the sections, only active tabs are collected; a tab switched off in the scene takes
    // no part.
    _items = GetGameObject().GetComponentsInChildren<StoreTabItem>(false);
    _sections = &sectionsController;
    const StoreSectionType snap = parameters.SnapTo ? parameters.SnapTo->Section : StoreSectionType::Bank;
    for (StoreTabItem* tab : _items) {
        // Relies on the sections controller having been initialized: before that each lookup gives
        // null and every tab would be locked.
        StoreSectionBase* section = sectionsController.Section(tab->LinkedSection());
        const StoreTabState state =
            StoreRules::InitialTabState(!section || section->IsEmpty(), tab->LinkedSection() == snap);
        tab->SetStateImmediate(state);
        if (StoreMembers(saveData).IsStoreSectionHasAnyNewProduct(tab->LinkedSection()))
            tab->ShowNewProductsBadgeImmediate();
        else
            tab->HideNewProductsBadgeImmediate();
        // Connected after the first state is set, so the handler sees later changes only.
        _connections.push_back(tab->StateChanged.Connect([this](StoreTabItem& t) { OnTabStateChanged(t); }));
        // Remembered so that the next selection can put this tab back to Normal. It remains unset
        // if the section to open is empty.
        if (state == StoreTabState::Selected) _selectedItem = tab;
    }
    _connections.push_back(sectionsController.ActiveSectionChanged.Connect([this](StoreSectionType type) {
        // Follows a switch that did not start with a click, such as a snap; after a click the tab
        // is selected already and nothing happens.
        if (StoreTabItem* tab = Tab(type)) tab->SetState(StoreTabState::Selected);
    }));
    _connections.push_back(sectionsController.SectionStateChanged.Connect([this](StoreSectionBase& section) {
        StoreTabItem* tab = Tab(section.SectionType());
        // Works in one direction: a section that gains content unlocks its tab, while one that
        // becomes empty later does not lock it.
        if (tab && tab->ActiveState() == StoreTabState::Locked && !section.IsEmpty())
            tab->SetState(StoreTabState::Normal);
    }));
    // The handler keeps a plain pointer, so the save has to live until OnDestroy cuts the
    // connection.
    storage::GameSaveData* save = &saveData;
    _connections.push_back(
        StoreMembers(saveData).StoreNewProductsStateChanged.Connect([this, save](StoreSectionType type) {
            // Fires for any change of the new marks but only ever takes the badge away, once the
            // section has none left.
            if (StoreMembers(*save).IsStoreSectionHasAnyNewProduct(type)) return;
            if (StoreTabItem* tab = Tab(type)) tab->HideNewProductsBadgeImmediate();
        }));
}

void StoreTabsController::OnTabStateChanged(StoreTabItem& tab) {
    // The tab being deselected below comes through here as well, with the state Normal, and is
    // dropped.
    if (tab.ActiveState() != StoreTabState::Selected) return;
    StoreTabItem* previous = _selectedItem;
    // Replaced before the old tab is reset, so a listener reacting to that reset already finds the
    // new selection in place.
    _selectedItem = &tab;
    if (previous && previous != &tab) previous->SetState(StoreTabState::Normal);
    // Raised last, when just one of the two tabs is still selected.
    ActiveSectionChanged.Invoke(tab.LinkedSection());
}

void StoreTabsController::OnDestroy() {
    for (EventConnection& connection : _connections) connection.Disconnect();
    _connections.clear();
    ActiveSectionChanged.Clear();
}

// ---- header and style ----

void StoreHeaderView::Initialize(const std::string& localizationKey) {
    // Without a text module the header simply keeps what its template shows.
    if (_localizedTextModule) _localizedTextModule->SetKey(localizationKey, false);
}

const StoreStyleData::StoreBankSectionProductsData* StoreStyleData::GetStoreBankSectionProductsData(
    StoreBankSectionProductsType type) const {
    for (const StoreBankSectionProductsData& group : _bankSectionProductsData)
        if (group.BankSectionProductsType() == type) return &group;
    return nullptr;
}

const StoreStyleData& StoreStyleHandler::StyleFor(const std::string& eventId) const {
    if (!storage::IsBlank(eventId))
        for (const Style& style : _eventStyles)
            if (style._eventId == eventId) {
                if (style._styleData) return *style._styleData;
                // An event entry without style data ends the search and falls to the default
                // style, as does an event with no entry or a blank id.
                break;
            }
    return _defaultStyle;
}

void StoreStyleHandler::SetStyle(const std::string& eventId) {
    _currentEventId = eventId;
    SetupStyleData(&StyleFor(eventId));
}

void StoreStyleHandler::SetupStyleData(const StoreStyleData* style) {
    if (!style) return;
    // Only the address is kept, so the applied style has to outlive its use here.
    _applied = style;
    const StoreStyleData& fallback = _defaultStyle;
    if (_headerBack)
        _headerBack->SetSprite(style->BankHeaderBackSprite() ? style->BankHeaderBackSprite()
                                                             : fallback.BankHeaderBackSprite());
    if (_separateLine) {
        const Color line = style->BankSeparateLineColor();
        // A colour with all four parts near zero counts as not set. Opaque black has an alpha of 1
        // and is therefore used as given.
        const bool empty = line.r * line.r + line.g * line.g + line.b * line.b + line.a * line.a < 1e-10f;
        _separateLine->SetColor(empty ? fallback.BankSeparateLineColor() : line);
    }
    // Adds a header and removes none, so applying a style a second time would put another one
    // beside the first. A blank key leaves the template's own text.
    auto makeHeader = [](StoreHeaderView* source, Transform* parent, const std::string& key) {
        if (!source || !parent) return;
        if (StoreHeaderView* view = Instantiate(source, parent)) {
            view->GetGameObject().SetActive(true);
            if (!storage::IsBlank(key)) view->Initialize(key);
        }
    };
    makeHeader(style->BankHeaderView() ? style->BankHeaderView() : fallback.BankHeaderView(),
               TransformOf(_headerViewParent.Get()),
               !storage::IsBlank(style->BankHeaderLocalizationKey()) ? style->BankHeaderLocalizationKey()
                                                                     : fallback.BankHeaderLocalizationKey());
    // Only active groups below this object are collected, and only they can receive a styled
    // template.
    std::vector<StoreBankSectionProductsGroup*> groups =
        GetGameObject().GetComponentsInChildren<StoreBankSectionProductsGroup>(false);
    for (const BankSection& entry : _bankSections) {
        const StoreStyleData::StoreBankSectionProductsData* base =
            fallback.GetStoreBankSectionProductsData(entry.SectionProductsType());
        const StoreStyleData::StoreBankSectionProductsData* data =
            style->GetStoreBankSectionProductsData(entry.SectionProductsType());
        // The default steps in twice: here for a missing entry, and below for each missing part.
        // An event entry with just a header view still takes the default's key and product
        // template.
        if (!data) data = base;
        if (!data) continue;
        StoreHeaderView* header =
            data->HeaderView() ? data->HeaderView() : (base ? base->HeaderView() : nullptr);
        const std::string& key = !storage::IsBlank(data->HeaderKey())
                                     ? data->HeaderKey()
                                     : (base ? base->HeaderKey() : data->HeaderKey());
        makeHeader(header, TransformOf(entry.HeaderParent()), key);
        StoreScreenProduct* product =
            data->ProductTemplate() ? data->ProductTemplate() : (base ? base->ProductTemplate() : nullptr);
        if (product)
            for (StoreBankSectionProductsGroup* group : groups)
                if (group->Type() == entry.SectionProductsType()) group->SetTemplate(product);
    }
}

// ---- the screen ----

bool StoreScreen::CanBeShown() {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    // Without a save the store cannot be shown.
    return store && store->CanStoreBeShown();
}

void StoreScreen::MarkStartedProductsAsNew() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (settings && save)
        StoreSectionsController::MarkStartedProductsAsNew(StoreManager::Instance(), *settings, *save);
}

void StoreScreen::Awake() {
    // Goes straight to Close; the closing flag there makes repeated clicks harmless.
    if (_backButton) _backClick = _backButton->AddOnClick([this] { Close(Result{}); });
    if (StoreStyleHandler* style = _styleHandler.Get()) {
        const settings::ActiveGameEvent event = CurrentStoreEvent();
        // Outside an event the style is looked up by an id chosen here, not by whatever id the
        // event state may still carry.
        style->SetStyle(event.IsEventActive ? event.ActiveEventId : std::string());
    }
    if (AdsBanner::IsActive())
        if (RectTransform* tabs = _tabsRoot.Get()) {
            Vector2 position = tabs->AnchoredPosition();
            // Added to the current position, so it belongs in Awake, which runs once.
            position.y += kBannerTabsRaise;
            tabs->SetAnchoredPosition(position);
        }
}

void StoreScreen::OnLoaded(Parameters parameters) {
    _screenParameters = parameters;
    // True only if this screen set the tracking data itself. It is later reset only in that case,
    // so data set by whoever opened the store is kept.
    _ownTrackingData =
        services::AnalyticsHelper::TrySetPurchaseTrackingData(parameters.Source, parameters.ActionInitiator);
    services::AnalyticsHelper::TrackOpenStore();
    services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapStoreOpen, "",
                                                  parameters.Source);
    RaiseHeader(true);
    // Written back into the stored parameters, so the sections, the tabs and the base screen start
    // from the same section.
    if (!_screenParameters.SnapTo) _screenParameters.SnapTo = StoreSnapData{StoreSectionType::Bank, {}};
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (settings && save && _sectionsController) {
        // The order matters: the tabs ask the sections whether they are empty, and linking comes
        // last, when both sides have their starting state.
        _sectionsController->Initialize(this, _screenParameters, StoreManager::Instance(), *settings, *save);
        if (_tabsController) {
            _tabsController->Initialize(_screenParameters, *_sectionsController, *save);
            _sectionsController->LinkWith(*_tabsController);
        }
    } else {
        Debug::LogError("StoreScreen: no settings, save or sections; the store opens empty.");
    }
    UIScreen::OnLoaded(_screenParameters);
    ShowStoreScreen();
}

void StoreScreen::ShowStoreScreen() {
    // A fade still waiting for its frame is dropped, so two never run side by side.
    StopRoutine(_fade);
    _fade = StartRoutine(FadeIn());
}

Routine StoreScreen::FadeIn() {
    CanvasGroup* content = _rootContent.Get();
    if (!content) co_return;
    // Stays off until the fade ends, which also holds back the back button, as its handler asks
    // for the same flag.
    content->SetInteractable(false);
    content->SetAlpha(0);
    co_await NextFrame{};
    // The tween can outlast the screen, so its callback holds a reference that it tests before
    // use.
    Ref<StoreScreen> self(this);
    ui::TweenPresetExtensions::DOFade(*content, 1.0f, kFadeIn)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self] {
            // Close stops the routine but not a tween it has already started; without the _closing
            // test such a fade would make a closing screen usable again.
            if (self && !self->_closing && self->_rootContent) self->_rootContent->SetInteractable(true);
        });
}

void StoreScreen::SnapTo(const StoreSnapData& snapData, bool animate) {
    if (_sectionsController) _sectionsController->SnapTo(snapData, animate);
}

void StoreScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (_rootContent && _rootContent->Interactable() && !_closing)
        Close(Result{});
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void StoreScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    // Released before the handle is checked, so it happens even without one. Clearing the flag
    // keeps OnDestroy from resetting data that another flow may have set since.
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    _ownTrackingData = false;
    StopRoutine(_fade);
    if (!ScreenHandle()) return;
    ClosingStarted();
    if (_rootContent) _rootContent->SetInteractable(false);
    // Lowered as soon as closing starts, without waiting for the object's destruction.
    RaiseHeader(false);
    UIScreen::Close(result);
}

// The HUD's header (the counters) stays above the store while it is open; a store destroyed without
// closing withdraws its request too, or the header would stay raised over every later screen.
void StoreScreen::RaiseHeader(bool raise) {
    // Only changes reach the HUD, so the call from OnDestroy after a normal Close does nothing.
    if (_headerRaised == raise) return;
    _headerRaised = raise;
    if (session::GameHudManager* hud = session::GameHudManager::Instance()) hud->SetHeaderOnTop(raise);
}

void StoreScreen::OnDestroy() {
    // Each step here also covers a store destroyed without Close; after a normal close the header
    // and tracking steps find their flags already cleared.
    RaiseHeader(false);
    StopRoutine(_fade);
    Tweening::Kill(TweenId(this));
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    if (_backButton && _backClick) _backButton->RemoveOnClick(_backClick);
    UIScreen::OnDestroy();
}

// ---- header scaler ----

Vector2 FullScreenHeaderScaler::CoveringSize(const RectTransform& own, const RectTransform& target) {
    const Rect ownRect = own.GetRect();
    const Rect targetRect = target.GetRect();
    // An empty rectangle has no proportions to keep, and the divisions below would fail on it.
    if (ownRect.width <= 0 || ownRect.height <= 0) return Vector2(0, 0);
    float top = -std::numeric_limits<float>::infinity();
    for (const Vector3& corner : own.WorldCorners())
        top = std::max(top, target.GetTransform().InverseTransformPoint(corner).y);
    const float width = targetRect.width;
    // The missing distance to the top is added to the height. If the header already stands above
    // the top, the distance is negative and the height shrinks.
    const float height = ownRect.height + (targetRect.yMax() - top);
    // The larger growth wins, so both demands are met with the proportions kept. A header of 800
    // by 100, 50 short of the top of a screen 1000 wide, needs 1.25 in width and 1.5 in height and
    // becomes 1200 by 150.
    if (width / ownRect.width > height / ownRect.height)
        return Vector2(width, ownRect.height * width / ownRect.width);
    return Vector2(ownRect.width * height / ownRect.height, height);
}

void FullScreenHeaderScaler::Awake() {
    _targetScreenRectTransform = _screenRectTransform;
}

void FullScreenHeaderScaler::SetScreenRectTransform(RectTransform* screenRectTransform) {
    _targetScreenRectTransform.Reset(screenRectTransform);
    Handle();
}

void FullScreenHeaderScaler::OnEnable() {
    // Catches up on a size worked out while the object was inactive, when Handle stores it but
    // starts no routine. Zero in both parts means that nothing has been worked out yet.
    if (_size.x != 0 || _size.y != 0)
        if (auto* own = GetGameObject().GetComponent<RectTransform>()) own->SetSizeDelta(_size);
}

void FullScreenHeaderScaler::OnRectTransformDimensionsChange() {
    Handle();
}

void FullScreenHeaderScaler::Handle() {
    RectTransform* target = _targetScreenRectTransform.Get();
    auto* own = GetGameObject().GetComponent<RectTransform>();
    if (!target || !own) return;
    const Vector2 size = CoveringSize(*own, *target);
    // A size already applied changes nothing: the resize it would start would only report itself again.
    if (std::abs(size.x - _size.x) < 0.01f && std::abs(size.y - _size.y) < 0.01f) return;
    // Stored before the activity check, because OnEnable relies on it.
    _size = size;
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Only the latest size matters, so an update still waiting is replaced.
    StopRoutine(_updateRectTransform);
    _updateRectTransform = StartRoutine(ApplyNextFrame());
}

Routine FullScreenHeaderScaler::ApplyNextFrame() {
    // Handle may be running inside a dimension change; waiting a frame keeps the new size from
    // being set in the middle of it.
    co_await NextFrame{};
    // The new size is reported through OnRectTransformDimensionsChange and measured again. A
    // header that grows around its centre closes half the distance each time, and the rounds end
    // when the size moves by less than 0.01.
    if (auto* own = GetGameObject().GetComponent<RectTransform>()) own->SetSizeDelta(_size);
}

}  // namespace wf::store

// Each component is registered under a string, here its class name without the namespace. The
// string is separate from the type, so renaming the class does not change it.
WF_COMPONENT(wf::store::StoreSectionProductsGroup, "StoreSectionProductsGroup");
WF_COMPONENT(wf::store::StoreBankSectionProductsGroup, "StoreBankSectionProductsGroup");
WF_COMPONENT(wf::store::StoreDailySectionProductsGroup, "StoreDailySectionProductsGroup");
WF_COMPONENT(wf::store::FullScreenHeaderScaler, "FullScreenHeaderScaler");
WF_COMPONENT(wf::store::StoreBankSection, "StoreBankSection");
WF_COMPONENT(wf::store::StoreDailySection, "StoreDailySection");
WF_COMPONENT(wf::store::StoreSectionsController, "StoreSectionsController");
WF_COMPONENT(wf::store::StoreTabItem, "StoreTabItem");
WF_COMPONENT(wf::store::StoreTabsController, "StoreTabsController");
WF_COMPONENT(wf::store::StoreHeaderView, "StoreHeaderView");
WF_COMPONENT(wf::store::StoreStyleHandler, "StoreStyleHandler");
WF_COMPONENT(wf::store::StoreScreen, "StoreScreen");
