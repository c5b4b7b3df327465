/*
 * Runs the monument blueprint cards and the world zones and buttons that open them. A screen
 * builds one card per visible monument, or a single card for a requested type, and each card
 * builds fossil counters for its current level. State is read afresh from the settings' monument
 * progress and the save whenever UpdateScreen or UpdateState runs, so a change shows only after
 * one of them is called. Requests to close travel upwards from counter to card to screen, and
 * Close plays the closing animation before the base class removes the screen. MonumentTrigger also
 * records a finished monument in the save.
 */
#include "progression/monuments/MonumentBlueprintScreen.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "creatures/settlement/Settlement.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionActions.h"
#include "progression/PanelTweens.h"
#include "progression/ProgressionRules.h"
#include "progression/research/UiTweens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/camera/GameplayCamera.h"
#include "settings/Boost.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/NotEnough.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "travel/BaseGate.h"
#include "ui/screens/UIScreenLayout.h"
#include "worldui/lack/Nearest.h"

namespace wf::progression {

namespace {

// The storage name under which fossils are looked up. The counters and OnNotEnoughFossils both use
// it, so the counters that read as lacking are the ones that punch.
constexpr const char* kPlayerStorage = "PlayerStorage";
constexpr const char* kMaxBoostKey = "max_upgrade_description_key";

// Null until the game settings exist, so callers test the result before using it.
settings::IMonumentProgress* Progress() {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return gameSettings ? gameSettings->MonumentProgress() : nullptr;
}

// Crafted means that the blueprint is marked as purchased in the product save. Without a save
// group the answer is false, and the monument is then treated as locked.
bool IsCraftedId(const std::string& id) {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    return products && products->IsProductBlueprintPurchased(id);
}

// Used is a separate mark from purchased: a blueprint can be crafted and not yet used, and
// MonumentButtonsFor treats that state differently from both others.
bool IsUsedId(const std::string& id) {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    return products && products->IsProductBlueprintUsed(id);
}

// The boost type's underlay tint, its 8-bit channels divided by 255.
Color AbilityUnderlayColor(const settings::BoostTypeDescriptor& boost) {
    return boost._abilityUnderlayColor.ToColor();
}

// Formatting needs a culture even when the text service passes none; the invariant one stands in.
const CultureInfo& Culture(services::CultureRef culture) {
    return culture ? *culture : CultureInfo::Invariant();
}

// Accepts null so that a prefab may leave out optional parts without a check at each call.
void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

// Alpha is set along with the active flag because AnimatedUpdateState fades these groups. A group
// left at alpha 0 by a fade would otherwise be active but invisible when shown again.
void ShowGroup(CanvasGroup* group, bool shown) {
    if (!group) return;
    group->GetGameObject().SetActive(shown);
    group->SetAlpha(shown ? 1.0f : 0.0f);
}

// Without settings the focus time falls to 0; without a camera nothing happens.
void FocusOn(Transform& target) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->FocusTarget(&target, 0.0f, gameSettings ? gameSettings->TutorialCameraFocusTime() : 0.0f);
}

// Island zones are held as plain components, so each is cast and those that are not monument
// triggers are passed over. The first trigger of the type wins; null means that the island has
// none, or that no island is present.
MonumentTrigger* GetMonumentTrigger(settings::MonumentType type) {
    missions::IslandMissionsSet* island = missions::IslandMissionsSet::Instance();
    if (!island) return nullptr;
    for (const Ref<Component>& zone : island->Monuments())
        if (auto* trigger = dynamic_cast<MonumentTrigger*>(zone.Get()); trigger && trigger->Type() == type)
            return trigger;
    return nullptr;
}

}  // namespace

// Decides the three buttons from plain flags, without touching the save. A monument can be worked
// on when it is not crafted yet or is already in use; below the maximum level that gives Craft or
// NeedFossils, never both. Crafted but unused, or at maximum level, gives Crafted, though only
// when opened from the museum. So crafted=true, used=false, fromMuseum=false shows no button at
// all, while crafted=false, maxLevel=false, enoughFossils=false shows only NeedFossils.
MonumentButtons MonumentButtonsFor(bool crafted, bool used, bool maxLevel, bool enoughFossils,
                                   bool fromMuseum) {
    const bool workable = used || !crafted;
    MonumentButtons buttons;
    buttons.Craft = workable && !maxLevel && enoughFossils;
    buttons.Crafted = ((crafted && !used) || maxLevel) && fromMuseum;
    buttons.NeedFossils = workable && !maxLevel && !enoughFossils;
    return buttons;
}

// While short, the text shows both numbers; once covered, it shows the requirement alone. Holding
// 3 of 5 gives "3/5" and lacking; holding 7 of 5 gives "5" and not lacking. Equal amounts count as
// covered.
FossilCounterLook FossilCounterFor(int held, int required) {
    if (held < required) return {Format(CultureInfo::Invariant(), "{0}/{1}", held, required), true};
    return {Format(CultureInfo::Invariant(), "{0}", required), false};
}

// ---- counter ----

void MonumentBlueprintItemResource::Initialize(settings::ResourceType resourceType,
                                               int requiredResourceCount) {
    // A counter may be set up more than once, so the old click handler is dropped before a new one
    // is connected. Otherwise one tap could ask for the missing fossils several times, with
    // outdated amounts.
    _resourceType = resourceType;
    _search = {};
    if (_searchButton) _searchButton->onClick.Clear();
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (_resourceIcon && gameSettings)
        if (const std::string* icon = gameSettings->GetResourceIcon(resourceType))
            _resourceIcon->SetSprite(Sprite::Named(*icon));
    SetShown(_searchIcon.Get(), false);
    // A negative count means that nothing is required: UpdateState passes -1 at the maximum level.
    // The icon then stands without number, tint or search button, and the stored amount is not
    // read.
    if (requiredResourceCount < 0) {
        if (_resourceIcon) _resourceIcon->SetOverlayIntensity(0);
        if (_counterText) {
            _counterText->SetText("");
            _counterText->SetColor(_defaultColor);
        }
        if (_searchButton) _searchButton->SetInteractable(false);
        return;
    }
    // With no progress available the player counts as holding 0, so any positive requirement shows
    // as lacking.
    settings::IMonumentProgress* progress = Progress();
    const int held = progress ? progress->GetResource(kPlayerStorage, resourceType) : 0;
    const FossilCounterLook look = FossilCounterFor(held, requiredResourceCount);
    if (_resourceIcon) _resourceIcon->SetOverlayIntensity(look.Lacking ? 1.0f : 0.0f);
    if (_counterText) {
        _counterText->SetText(look.Text);
        _counterText->SetColor(look.Lacking ? _notEnoughColor : _defaultColor);
    }
    SetShown(_searchIcon.Get(), look.Lacking);
    // The button reacts only while fossils are lacking, and only then gets a handler.
    if (_searchButton) {
        _searchButton->SetInteractable(look.Lacking);
        if (look.Lacking) {
            // The shortfall is fixed when the handler is made: 3 held of 5 asks for 2. It does not
            // follow later changes in the storage; the card gets new numbers by building new
            // counters in UpdateState.
            const int missing = requiredResourceCount - held;
            Ref<MonumentBlueprintItemResource> self(this);
            _search = _searchButton->onClick.Connect([self, resourceType, missing] {
                // The hint may answer after the card has rebuilt its counters, so the callback
                // checks that this one still exists before passing the answer on.
                settings::NotEnough::Something(resourceType, missing, kPlacement, [self](bool needToClose) {
                    if (self) self->OnHintInvoked(needToClose);
                });
            });
        }
    }
}

void MonumentBlueprintItemResource::OnHintInvoked(bool needToClose) {
    // The counter closes nothing itself. It raises CloseScreen, which the card has connected to
    // its own Close.
    if (needToClose) CloseScreen.Invoke();
}

// ---- card ----

settings::MonumentType MonumentBlueprintItem::MonumentType() const {
    return _descriptor ? _descriptor->Type() : settings::MonumentType::None;
}

const std::string& MonumentBlueprintItem::Id() const {
    // The function returns a reference, so the empty result must outlive the call; a static string
    // provides that.
    static const std::string none;
    return _descriptor ? _descriptor->Id() : none;
}

bool MonumentBlueprintItem::IsCrafted() const {
    return _descriptor && IsCraftedId(_descriptor->Id());
}

int MonumentBlueprintItem::Level() const {
    // Level 0 stands both for a monument without upgrades and for a missing descriptor or
    // progress.
    settings::IMonumentProgress* progress = Progress();
    return progress && _descriptor ? progress->GetUpgradeLevel(_descriptor->Id()) : 0;
}

bool MonumentBlueprintItem::IsMaxLevel() const {
    settings::IMonumentProgress* progress = Progress();
    return progress && _descriptor && _descriptor->IsMaxLevel(*progress);
}

void MonumentBlueprintItem::Initialize(const settings::MonumentDescriptor& descriptor) {
    // The descriptor is set first because the level, the maximum check and both text formatters
    // read it. UpdateState comes last, when the icons and formatters are in place, since it asks
    // the texts to refresh.
    _descriptor = descriptor;
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    const settings::StatType boostType = descriptor.BoostType();
    // The shade belongs to monuments that boost ability charge and is switched off for every other
    // boost, so a reused card does not keep it.
    if (_shadeIcon) _shadeIcon->SetActive(boostType == settings::StatType::AbilityChargeBonus);
    if (_name) _name->SetKey(descriptor.NameKey(), true);
    if (gameSettings) {
        if (const settings::ProductBoostMonumentVisual* visual =
                gameSettings->GetProductBoostMonumentVisual(descriptor.Type()))
            for (Image* image : {_icon.Get(), _lockedIcon.Get()})
                if (image) {
                    // The open and the locked picture share one sprite. The size is adjusted after
                    // the sprite is set, as the native size depends on the sprite.
                    image->SetSprite(Sprite::Named(visual->Icon()));
                    AdjustIconSize(*image);
                }
        if (const settings::BoostTypeDescriptor* boost = gameSettings->GetBoostTypeDescriptor(boostType)) {
            if (_abilityUnderlay) _abilityUnderlay->SetColor(AbilityUnderlayColor(*boost));
            if (_smallIcon && !boost->_icon.empty()) _smallIcon->SetSprite(Sprite::Named(boost->_icon));
        }
    }
    if (_description) _description->SetKey(descriptor.DescriptionKey(), true);
    // The formatters are kept by the text modules and may be called later than this method, so
    // they hold a checked reference and give back the raw text when the card is gone.
    Ref<MonumentBlueprintItem> self(this);
    if (_bonusDescription)
        _bonusDescription->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            return self ? self->OnBonusDescriptionUpdate(culture, text) : text;
        });
    if (_monumentLevelText)
        _monumentLevelText->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            return self ? self->OnLevelTextUpdate(culture, text) : text;
        });
    // The template only serves to be copied; UpdateState activates each copy.
    if (_resourceTemplate) _resourceTemplate->GetGameObject().SetActive(false);
    UpdateState();
}

std::string MonumentBlueprintItem::OnLevelTextUpdate(services::CultureRef culture,
                                                     const std::string& text) const {
    // The level is formatted as an invariant number first and then inserted into the localized
    // pattern, so the culture shapes the pattern and not the digits.
    return FormatOrRaw(Culture(culture), text, "Monument level",
                       {Format(CultureInfo::Invariant(), "{0}", Level())});
}

std::string MonumentBlueprintItem::OnBonusDescriptionUpdate(services::CultureRef culture,
                                                            const std::string& text) const {
    if (!_descriptor) return text;
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // The boost index comes from the inventory save, not from Level(). Without that save the first
    // boost, index 0, is described.
    const int index = inventory ? inventory->GetBoostProductLevelIndex(_descriptor->Id()) : 0;
    storage::ISaveServices* texts = storage::SaveServices();
    const std::string now = _descriptor->GetBoost(index).ToString(texts);
    // At the maximum level there is no following boost to show, so another localized pattern with
    // a single argument replaces the one passed in. This return also keeps index + 1 below from
    // being asked for past the last level.
    if (IsMaxLevel())
        return FormatOrRaw(Culture(culture), screens::itemops::Localized(kMaxBoostKey), "Monument boost",
                           {now});
    // Below the maximum the pattern receives two values, the present boost in red and the next one
    // in green. With index 2 these are GetBoost(2) and GetBoost(3).
    const std::string next = _descriptor->GetBoost(index + 1).ToString(texts);
    return FormatOrRaw(Culture(culture), text, "Monument boost",
                       {"<color=#f84a58>" + now + "</color>", "<color=#07ba25>" + next + "</color>"});
}

void MonumentBlueprintItem::AdjustIconSize(Image& image) {
    // Restoring the native size first makes the result independent of earlier adjustments; without
    // it, an icon already shrunk for another sprite would keep that sprite's proportions. Only the
    // height is limited, and the width follows by the same factor. With a limit of 200, a 300 by
    // 400 sprite is scaled by 0.5 to 150 by 200, and one 150 high stays as it is.
    image.SetNativeSize();
    RectTransform& rect = image.GetRectTransform();
    const Vector2 size = rect.SizeDelta();
    if (size.y > _maxIconSize && size.y > 0) rect.SetSizeDelta(size * (_maxIconSize / size.y));
}

void MonumentBlueprintItem::DestroyResourceItems() {
    // Counters and their CloseScreen connections are built together in UpdateState, so they are
    // dropped together. Keeping the connections would let the list grow with every refresh.
    for (const Ref<MonumentBlueprintItemResource>& item : _resourceItems)
        if (item) Destroy(&item->GetGameObject());
    _resourceItems.clear();
    _connections.clear();
}

// Brings the card in line with the save without animation. It can be called any number of times,
// and does nothing before Initialize has set a descriptor.
void MonumentBlueprintItem::UpdateState() {
    if (!_descriptor) return;
    const bool maxLevel = IsMaxLevel();
    const settings::MonumentUpgradeDescriptor* entry = _descriptor->GetMonumentUpgradeDescriptor(Level());
    // Counters are rebuilt from scratch only if the current level has an entry with a fossil
    // price. Otherwise the ones already built stay as they are.
    if (entry && !entry->RequiredFossils().Price().empty() && _resourceTemplate) {
        DestroyResourceItems();
        // Without a separate root the copies go beside the template, under its own parent.
        Transform* root =
            _resourcesRoot ? &_resourcesRoot->GetTransform() : _resourceTemplate->GetTransform().Parent();
        for (const settings::ResourceSet& fossil : entry->RequiredFossils().Price()) {
            MonumentBlueprintItemResource* counter = Instantiate(_resourceTemplate.Get(), root);
            counter->GetGameObject().SetActive(true);
            // At the maximum level the fossils are still listed, but -1 makes each counter show
            // its icon without an amount.
            counter->Initialize(fossil.Type(), maxLevel ? -1 : fossil.Count());
            _connections.push_back(counter->CloseScreen.Connect([this] { Close(); }));
            _resourceItems.emplace_back(counter);
        }
    }
    _isPurchased = IsCrafted();
    // A monument that is not crafted shows its locked picture and locked description, without a
    // level indicator. A crafted one shows the indicator and the real description instead.
    SetShown(_monumentLevelIndicator.Get(), _isPurchased);
    if (_monumentLevelText) _monumentLevelText->UpdateView(true);
    SetShown(_maxLevelText.Get(), maxLevel);
    if (_description) _description->UpdateView(true);
    if (_bonusDescription) _bonusDescription->UpdateView(true);
    SetShown(_lockedIcon.Get(), !_isPurchased);
    ShowGroup(_descriptionGroup.Get(), _isPurchased);
    ShowGroup(_lockedDescriptionGroup.Get(), !_isPurchased);
}

// Builds the unlock animation and hands it to the caller, who may add a completion step. True
// comes with a filled tween; false means that the monument is not crafted, the card was refreshed
// at once and tween is empty, so the caller must not use it. With all parts set, the sequence
// lasts about 2.6 s: 0.3 s of waiting, 0.3 s of change and 2 s for the effect.
bool MonumentBlueprintItem::AnimatedUpdateState(std::optional<Sequence>& tween) {
    _isPurchased = IsCrafted();
    tween.reset();
    if (!_isPurchased) {
        UpdateState();
        return false;
    }
    // Stops what already runs under this card's id, including punches from OnNotEnoughFossils, so
    // that two animations do not drive the same scales.
    Tweening::Kill(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(this);
    // Each callback below runs later, when the card may already be destroyed, hence the checked
    // reference in all of them.
    Ref<MonumentBlueprintItem> self(this);
    sequence.AppendCallback([self] {
        if (!self) return;
        if (self->_unlockVFX) self->_unlockVFX->SetActive(true);
        // The pictures draw over their neighbours while they unlock: on the icon's own canvas, or on one
        // added for the animation.
        Canvas* own = self->_icon ? self->_icon->GetGameObject().GetComponent<Canvas>() : nullptr;
        if (own) {
            self->_iconDynamicCanvas.Reset(own);
        } else if (self->_iconsContainer) {
            Canvas* added = self->_iconsContainer->GetGameObject().AddComponent<Canvas>();
            // Without its own sorting the added canvas would keep the order of its parent, and the
            // pictures could not rise above the neighbouring cards.
            added->SetOverrideSorting(true);
            added->SetSortingOrder(4);
            self->_iconDynamicCanvas.Reset(added);
        }
    });
    sequence.AppendInterval(0.3f);
    Sequence picture = Tweening::CreateSequence();
    if (_lockedIcon) {
        picture.Append(ColorGraphicTo(*_lockedIcon, Color(1, 1, 1, 1), 0.15f));
        picture.AppendCallback([self] {
            // The open icon jumps to 1.2 at the moment the locked picture has grown to that size,
            // so the two match while one fades into the other. The scale sequence then brings both
            // back to 1.
            if (self && self->_icon) self->_icon->GetTransform().SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
        });
        picture.Append(FadeGraphicTo(*_lockedIcon, 0, 0.15f));
        picture.AppendCallback([self] {
            if (self) SetShown(self->_lockedIcon.Get(), true);
        });
    } else {
        // As long as the two 0.15 s steps above, so the timing stays the same when there is no
        // locked picture.
        picture.AppendInterval(0.3f);
    }
    sequence.Append(picture);
    Sequence texts = Tweening::CreateSequence();
    if (_lockedDescriptionGroup) texts.Append(FadeGroupTo(*_lockedDescriptionGroup, 0, 0.15f));
    // The groups are swapped between the two fades: the locked text is invisible by then, and the
    // description has to be active before its own fade can be seen.
    texts.AppendCallback([self] {
        if (!self) return;
        SetShown(self->_lockedDescriptionGroup.Get(), false);
        SetShown(self->_descriptionGroup.Get(), true);
    });
    if (_descriptionGroup) texts.Append(FadeGroupTo(*_descriptionGroup, 1, 0.15f));
    sequence.Join(texts);
    Sequence scales = Tweening::CreateSequence();
    if (_lockedIcon) {
        scales.Append(DOScale(_lockedIcon->GetTransform(), 1.2f, 0.15f).SetEase(Ease::OutBack));
        scales.Append(DOScale(_lockedIcon->GetTransform(), 1.0f, 0.15f).SetEase(Ease::InBack));
    }
    // Joined to the last appended step, so the open icon shrinks during the second 0.15 s,
    // together with the locked one.
    if (_icon) scales.Join(DOScale(_icon->GetTransform(), 1.0f, 0.15f).SetEase(Ease::InBack));
    sequence.Join(scales);
    // The effect plays 1.5 s, then fades out for 0.5 s before it is put away.
    sequence.AppendInterval(1.5f);
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback([self] {
        if (!self) return;
        if (self->_unlockVFX) self->_unlockVFX->SetActive(false);
        if (self->_iconDynamicCanvas) Destroy(self->_iconDynamicCanvas.Get());
        self->_iconDynamicCanvas.Reset(nullptr);
    });
    tween = sequence;
    return true;
}

// Draws attention to the fossils that are short by punching their counters. Fossils held in
// sufficient number are skipped: with needs of 5 and 2 and holdings of 3 and 2, only the first
// counter moves.
void MonumentBlueprintItem::OnNotEnoughFossils() {
    settings::IMonumentProgress* progress = Progress();
    if (!_descriptor || !progress) return;
    const settings::MonumentUpgradeDescriptor* entry = _descriptor->GetMonumentUpgradeDescriptor(Level());
    if (!entry) return;
    for (const settings::ResourceSet& fossil : entry->RequiredFossils().Price()) {
        if (progress->GetResource(kPlayerStorage, fossil.Type()) >= fossil.Count()) continue;
        for (const Ref<MonumentBlueprintItemResource>& counter : _resourceItems)
            if (counter && counter->ResourceType() == fossil.Type()) {
                // A punch without vibrato: out by 0.2 and back within 0.3 s.
                Transform& target = counter->GetTransform();
                const Vector3 scale = target.LocalScale();
                Sequence punch = Tweening::CreateSequence();
                // The punch carries the card's id, so OnDestroy and the unlock animation can stop
                // it.
                punch.SetId(this).SetUpdate(true);
                punch.Append(DOScale(target, scale + Vector3(0.2f, 0.2f, 0.2f), 0.15f));
                punch.Append(DOScale(target, scale, 0.15f));
            }
    }
}

void MonumentBlueprintItem::OnDestroy() {
    // The connections capture a bare this, so they must not outlive the card; the tweens are
    // stopped because they work on its parts.
    _connections.clear();
    Tweening::Kill(this);
}

// ---- screen ----

void MonumentBlueprintScreen::Awake() {
    // Reads the card width and the spacing from the layout components, since GetScrollPosition
    // computes offsets from them. The template is hidden afterwards and used only as a source of
    // copies.
    UIScreen::Awake();
    if (_itemTemplate) {
        if (auto* element = _itemTemplate->GetGameObject().GetComponent<LayoutElement>())
            _itemWidth = element->PreferredWidth();
        _itemTemplate->GetGameObject().SetActive(false);
    }
    if (_itemsRoot)
        if (auto* group = _itemsRoot->GetGameObject().GetComponent<HorizontalLayoutGroup>())
            _itemSpacing = group->Spacing();
    // A missing button is skipped. The connections are kept in the screen's list because their
    // actions capture this, and OnDestroy clears them.
    auto bind = [this](ui::NimboButton* button, std::function<void()> action) {
        if (button) _connections.push_back(button->onClick.Connect(std::move(action)));
    };
    bind(_closeButton.Get(), [this] { Close(); });
    bind(_touchBlocker.Get(), [this] {
        // The blocker is disabled before closing, so further taps outside the panel do not reach
        // it during the closing animation.
        if (_touchBlocker) _touchBlocker->SetInteractable(false);
        Close();
    });
    bind(_itemsLeftButton.Get(), [this] { MoveItemsToLeft(); });
    bind(_itemsRightButton.Get(), [this] { MoveItemsToRight(); });
    bind(_craftButton.Get(), [this] { TryCraftBlueprint(); });
    bind(_craftedButton.Get(), [this] { OnTryShowMonumentButtonClicked(); });
    bind(_needFossilsButton.Get(), [this] { OnNeedFossils(); });
}

const std::vector<settings::MonumentDescriptor>& MonumentBlueprintScreen::MonumentDescriptors() {
    // The list is built on first use and then kept for the life of the screen, leaving out
    // monuments hidden in the museum. If the settings are missing at that moment, the empty list
    // is kept as well.
    if (!_monumentDescriptors) {
        _monumentDescriptors.emplace();
        if (const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance())
            for (const settings::MonumentDescriptor& descriptor : gameSettings->MonumentDescriptors())
                if (!descriptor.HideInMuseum()) _monumentDescriptors->push_back(descriptor);
    }
    return *_monumentDescriptors;
}

// Finds the descriptor through the selected card's type and not by using the index on the list.
// The two can differ: a screen opened for the third monument has one card at index 0, while its
// descriptor sits at index 2. Null means no valid selection, and callers rely on that check for
// the index too.
const settings::MonumentDescriptor* MonumentBlueprintScreen::SelectedMonumentDescriptor() const {
    if (_activeItemIdx < 0 || _activeItemIdx >= static_cast<int>(_items.size()) || !_items[_activeItemIdx] ||
        !_monumentDescriptors)
        return nullptr;
    const settings::MonumentType type = _items[_activeItemIdx]->MonumentType();
    for (const settings::MonumentDescriptor& descriptor : *_monumentDescriptors)
        if (descriptor.Type() == type) return &descriptor;
    return nullptr;
}

int MonumentBlueprintScreen::SelectedMonumentUpgradeLevel() const {
    const settings::MonumentDescriptor* descriptor = SelectedMonumentDescriptor();
    settings::IMonumentProgress* progress = Progress();
    // Falls back to level 0 when nothing is selected or the progress is missing.
    return descriptor && progress ? progress->GetUpgradeLevel(descriptor->Id()) : 0;
}

// Returns null without a template. The copy is activated before it is initialized because the
// template itself is inactive.
MonumentBlueprintItem* MonumentBlueprintScreen::CreateItem(const settings::MonumentDescriptor& descriptor) {
    if (!_itemTemplate) return nullptr;
    Transform* root = _itemsRoot ? &_itemsRoot->GetTransform() : _itemTemplate->GetTransform().Parent();
    MonumentBlueprintItem* item = Instantiate(_itemTemplate.Get(), root);
    item->GetGameObject().SetActive(true);
    item->Initialize(descriptor);
    _connections.push_back(item->CloseScreen.Connect([this] { Close(); }));
    return item;
}

// Builds the cards, chooses the first selection and opens the panel. The order matters: the cards
// must exist before the layout is forced, and the layout must be current before the scroll
// position is computed.
void MonumentBlueprintScreen::OnLoaded(MonumentBlueprintScreenParameters parameters) {
    _parameters = parameters;
    UIScreen::OnLoaded(parameters);
    const std::vector<settings::MonumentDescriptor>& descriptors = MonumentDescriptors();
    _items.reserve(descriptors.size());
    const bool targeted = _parameters.TragetMonumentType != settings::MonumentType::None;
    // A targeted screen holds at most one card, so its selection is index 0 from the start and the
    // search in the loop is skipped. If the type is hidden in the museum no card is made, and
    // UpdateScreen then hides the three action buttons.
    if (targeted) _activeItemIdx = 0;
    settings::IMonumentProgress* progress = Progress();
    int firstLacking = -1;
    for (int i = 0; i < static_cast<int>(descriptors.size()); ++i) {
        const settings::MonumentDescriptor& descriptor = descriptors[i];
        if (targeted && descriptor.Type() != _parameters.TragetMonumentType) continue;
        if (MonumentBlueprintItem* item = CreateItem(descriptor)) _items.emplace_back(item);
        // Without a target, the first monument with enough parts is selected. If monuments 0 and 1
        // lack parts and 2 has enough, the screen opens at 2; if none has enough, it opens at the
        // first one.
        if (_activeItemIdx < 0) {
            if (progress && descriptor.IsEnoughParts(*progress))
                _activeItemIdx = i;
            else if (firstLacking < 0)
                firstLacking = i;
        }
    }
    if (_activeItemIdx < 0) _activeItemIdx = firstLacking >= 0 ? firstLacking : 0;
    // The new cards change the size of the row, which GetScrollPosition reads just below. Without
    // this the limit could still come from the row before the cards were added.
    Canvas::ForceUpdateCanvases();
    ScrollToItem(_activeItemIdx, false);
    UpdateMoveButtons();
    // Input is held back until the opening animation ends. The callback tests _closing, because a
    // Close during the opening has already switched input off for good.
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    Ref<MonumentBlueprintScreen> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), kShadeAlpha, kOpenTime, [self] {
        if (self && !self->_closing && self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
    });
}

float MonumentBlueprintScreen::GetScrollPosition(int index) const {
    // Moving the row left brings later cards into view, so offsets are zero or negative and stop
    // at the row's width. With cards 300 wide, spacing 20 and a row of 900, index 2 gives -640,
    // and index 3 gives -960, which is cut to -900. A negative width is raised to 0 to keep the
    // lower limit from passing the upper one, which std::clamp requires.
    const float position = -static_cast<float>(index) * (_itemWidth + _itemSpacing);
    const float width = _itemsRoot ? _itemsRoot->SizeDelta().x : 0.0f;
    return std::clamp(position, -std::max(width, 0.0f), 0.0f);
}

// Moves the row to a card and then calls UpdateScreen, so the buttons change when the card has
// arrived. Without a row there is nothing to move and only the refresh takes place.
void MonumentBlueprintScreen::ScrollToItem(int index, bool animated) {
    if (!_itemsRoot) {
        UpdateScreen();
        return;
    }
    Vector2 target = _itemsRoot->AnchoredPosition();
    target.x = GetScrollPosition(index);
    if (!animated) {
        _itemsRoot->SetAnchoredPosition(target);
        UpdateScreen();
        return;
    }
    // The craft buttons are blocked during the movement because the selection has already changed
    // while they still show the previous card's state.
    SetCraftButtonsInteractable(false);
    // A second move replaces the first. The row's own id is used here, so killing a scroll leaves
    // animations under the screen's id alone; the new sequence enables the buttons again at its
    // end.
    Tweening::Kill(_itemsRoot.Get());
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(_itemsRoot.Get());
    sequence.Append(AnchorPosTo(*_itemsRoot, target, kScrollTime));
    Ref<MonumentBlueprintScreen> self(this);
    sequence.AppendCallback([self] {
        if (!self) return;
        self->SetCraftButtonsInteractable(true);
        self->UpdateScreen();
    });
}

void MonumentBlueprintScreen::MoveToItem(int index) {
    // An index outside the cards is ignored, so stepping past either end changes nothing.
    if (_items.empty() || index < 0 || index >= static_cast<int>(_items.size())) return;
    // Set before the scroll starts, since UpdateScreen reads the selection when the scroll ends.
    _activeItemIdx = index;
    ScrollToItem(index, true);
    UpdateMoveButtons();
}

void MonumentBlueprintScreen::UpdateMoveButtons() {
    SetShown(_itemsLeftButton.Get(), _activeItemIdx > 0);
    // The size is converted to int before 1 is subtracted: with no cards the limit is -1 and the
    // button hides, whereas the unsigned size would wrap around to a huge number.
    SetShown(_itemsRightButton.Get(), _activeItemIdx < static_cast<int>(_items.size()) - 1);
}

void MonumentBlueprintScreen::SetCraftButtonsInteractable(bool value) {
    if (_craftButton) _craftButton->SetInteractable(value);
    if (_craftedButton) _craftedButton->SetInteractable(value);
}

MonumentButtons MonumentBlueprintScreen::ShownButtons() const {
    return {Shown(_craftButton.Get()), Shown(_craftedButton.Get()), Shown(_needFossilsButton.Get())};
}

// Refreshes every card and then the buttons and the price for the selected one. This is the step
// that makes a craft, an upgrade or a new selection visible.
void MonumentBlueprintScreen::UpdateScreen() {
    for (const Ref<MonumentBlueprintItem>& item : _items)
        if (item) item->UpdateState();
    const settings::MonumentDescriptor* descriptor = SelectedMonumentDescriptor();
    settings::IMonumentProgress* progress = Progress();
    // With nothing selected or no progress, all three action buttons are hidden, so no tap can act
    // on a missing monument.
    if (!descriptor || !progress) {
        SetShown(_craftButton.Get(), false);
        SetShown(_craftedButton.Get(), false);
        SetShown(_needFossilsButton.Get(), false);
        return;
    }
    const MonumentButtons buttons = MonumentButtonsFor(
        IsCraftedId(descriptor->Id()), IsUsedId(descriptor->Id()), descriptor->IsMaxLevel(*progress),
        descriptor->IsEnoughFossilsForUpgrade(*progress), _parameters.IsOpenedFromMuseum);
    SetShown(_craftButton.Get(), buttons.Craft);
    SetShown(_craftedButton.Get(), buttons.Crafted);
    SetShown(_needFossilsButton.Get(), buttons.NeedFossils);
    // The price belongs to the entry for the current level, so it changes after each upgrade. If
    // the level has no entry, icon and number keep their last values.
    if (const settings::MonumentUpgradeDescriptor* entry =
            descriptor->GetMonumentUpgradeDescriptor(SelectedMonumentUpgradeLevel())) {
        const settings::ResourceSet& price = entry->UpgradePrice();
        const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
        if (_craftPriceIcon && gameSettings)
            if (const std::string* icon = gameSettings->GetResourceIcon(price.Type()))
                _craftPriceIcon->SetSprite(Sprite::Named(*icon));
        if (_craftPriceValue)
            _craftPriceValue->SetText(Format(CultureInfo::Invariant(), "{0}", price.Count()));
    }
}

void MonumentBlueprintScreen::OnGemsHintInvoked(bool needToClose) {
    if (needToClose) Close();
}

// Serves two cases with one button. A crafted monument is upgraded and the screen stays open; one
// not yet crafted is crafted, announced through BlueprintCrafted, animated and then shown in the
// world, which closes the screen. If either attempt returns false the screen is not refreshed, and
// the hint callback decides whether it closes.
void MonumentBlueprintScreen::TryCraftBlueprint() {
    const settings::MonumentDescriptor* descriptor = SelectedMonumentDescriptor();
    settings::IMonumentProgress* progress = Progress();
    if (!descriptor || !progress) return;
    Ref<MonumentBlueprintScreen> self(this);
    auto hint = [self](bool needToClose) {
        if (self) self->OnGemsHintInvoked(needToClose);
    };
    storage::ISaveServices* services = storage::SaveServices();
    if (IsCraftedId(descriptor->Id())) {
        if (descriptor->TryUpgrade(*progress, hint, GetSource(), services)) UpdateScreen();
        return;
    }
    const std::string id = descriptor->Id();
    if (!descriptor->TryCraftBlueprint(*progress, hint, services)) return;
    BlueprintCrafted.Invoke(id);
    // The index is known to be valid here, because SelectedMonumentDescriptor returned a
    // descriptor only after checking it.
    MonumentBlueprintItem* card = _items[_activeItemIdx].Get();
    std::optional<Sequence> unlock;
    if (card && card->AnimatedUpdateState(unlock)) {
        // Blocks a second craft or show while the unlock animation runs; the closing that follows
        // makes enabling the buttons again unnecessary.
        SetCraftButtonsInteractable(false);
        // The sequence came with the card's id. Under the screen's id it is reached by the
        // Kill(this) calls in Close and OnDestroy.
        unlock->SetId(this);
        unlock->OnComplete([self] {
            if (!self) return;
            self->UpdateScreen();
            self->TryShowMonument();
        });
        return;
    }
    // Reached when the card could not be animated; the same two steps then run at once.
    UpdateScreen();
    TryShowMonument();
}

void MonumentBlueprintScreen::OnTryShowMonumentButtonClicked() {
    // The search is tracked only for this button. The automatic showing after a craft calls
    // TryShowMonument directly and is not counted.
    if (const settings::MonumentDescriptor* descriptor = SelectedMonumentDescriptor())
        services::AnalyticsHelper::TrackMonumentSearch(descriptor->Id());
    TryShowMonument();
}

namespace {

// The island's gate to the monument's special location; none when it has none or no such gate.
Transform* SpecialLocationGate(const settings::MonumentDescriptor& descriptor) {
    missions::IslandMissionsSet* island = missions::IslandMissionsSet::Instance();
    // An empty location is ruled out first, so it cannot match a gate whose target level is empty
    // too.
    if (descriptor.SpecialLocation().empty() || !island) return nullptr;
    for (const Ref<session::travel::BaseGate>& gate : island->Gates())
        if (gate && gate->TargetLevel() == descriptor.SpecialLocation()) return &gate->GetTransform();
    return nullptr;
}

}  // namespace

// Tries the monument's own zone, then the gate to its special location, then the nearest ship, in
// the same order as TryShowMonument. The result can still be null, which FindShip also allows for
// when it asks for the ship.
Transform* MonumentBlueprintScreen::MonumentFocusTarget(const settings::MonumentDescriptor& descriptor) {
    if (MonumentTrigger* trigger = GetMonumentTrigger(descriptor.Type())) return &trigger->GetTransform();
    if (Transform* gate = SpecialLocationGate(descriptor)) return gate;
    return worldui::Nearest::Ship();
}

void MonumentBlueprintScreen::FindShip() {
    if (Transform* ship = worldui::Nearest::Ship()) FocusOn(*ship);
}

// Points the camera at the best place on this island and closes the screen. Close also runs when
// nothing is selected, so the player is not left on an empty screen.
void MonumentBlueprintScreen::TryShowMonument() {
    if (const settings::MonumentDescriptor* descriptor = SelectedMonumentDescriptor()) {
        // The monument's own trigger knows how it is best shown (it may carry a designed camera move).
        if (MonumentTrigger* trigger = GetMonumentTrigger(descriptor->Type()))
            trigger->TryShowMonument();
        else if (Transform* gate = SpecialLocationGate(*descriptor))
            FocusOn(*gate);
        else
            FindShip();
    }
    Close();
}

void MonumentBlueprintScreen::OnNeedFossils() {
    Ref<MonumentBlueprintScreen> self(this);
    // Any answer to this hint closes the screen, unlike the hints of the counters, which close it
    // only on request. The amount asked for is a fixed 1 of the common fossil; the exact shortfall
    // is shown by the counters, which punch below.
    settings::NotEnough::Something(settings::ResourceType::FossilCommon, 1, GetSource(), [self](bool) {
        if (self) self->Close();
    });
    if (_activeItemIdx >= 0 && _activeItemIdx < static_cast<int>(_items.size()) && _items[_activeItemIdx])
        _items[_activeItemIdx]->OnNotEnoughFossils();
}

void MonumentBlueprintScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // The group is interactable only between the end of the opening and the start of the closing,
    // so CloseOrHold is told which phase the panel is in.
    screens::itemops::CloseOrHold(args, _canvasGroup && _canvasGroup->Interactable(), [this] { Close(); });
}

// Starts the closing animation once; repeated calls from buttons, hints or triggers stop at
// _closing. The base Close runs only when the animation has ended, and only if the screen still
// exists and has its handle.
void MonumentBlueprintScreen::Close(ui::NoValue result) {
    if (_closing) return;
    _closing = true;
    // Stops the opening and the unlock animation before ClosePanel starts its own for the same
    // owner. Killing later could stop the closing as well, and the screen would then stay.
    Tweening::Kill(this);
    if (_closeButton) Tweening::Kill(_closeButton.Get());
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    ClosingStarted();
    Ref<MonumentBlueprintScreen> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kOpenTime, [self, result] {
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void MonumentBlueprintScreen::OnDestroy() {
    // Connections go first, since their actions capture this. The row is killed separately because
    // scrolling runs under its own id and not the screen's.
    _connections.clear();
    Tweening::Kill(this);
    if (_closeButton) Tweening::Kill(_closeButton.Get());
    if (_itemsRoot) Tweening::Kill(_itemsRoot.Get());
    UIScreen::OnDestroy();
}

// ---- zones ----

// ---- the monument button ----

MonumentButton* MonumentButton::Create(Transform* anchor, MonumentTrigger* monumentTrigger) {
    // The factory may give no button, in which case null is returned and the caller has nothing to
    // hide later.
    MonumentButton* button = economy::TakeProduct<MonumentButtonFactory>("MonumentButton.Create");
    if (button) button->Initialize(monumentTrigger, anchor);
    return button;
}

void MonumentButton::Initialize(MonumentTrigger* monumentTrigger, Transform* anchor) {
    _monumentTrigger.Reset(monumentTrigger);
    // The anchor is set before Show so that the button appears at its place.
    SetAnchor(anchor);
    Show();
}

void MonumentButton::ShowMonumetsScreen() {
    // A second tap while the screen's scene is still loading opens no second screen.
    if (_opening || ui::UIScreenLayout::FindScreen<MonumentBlueprintScreen>()) return;
    // FindScreen cannot find a screen whose scene is still loading, so this flag covers that gap.
    // It is cleared when the screen has loaded, from which point FindScreen takes over, and also
    // when the result arrives.
    _opening = true;
    Ref<MonumentButton> self(this);
    MonumentBlueprintScreen::Show(
        MonumentBlueprintScreenParameters{},
        [self](ui::NoValue) {
            if (self) self->_opening = false;
        },
        false, {},
        [self](MonumentBlueprintScreen&) {
            if (self) self->_opening = false;
        });
}

void MonumentBlueprintScreenTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    _screen.Open<MonumentBlueprintScreen>({});
    // Only one button exists per zone, even if the interaction begins again before it ended. Its
    // anchor falls back to the zone itself, and it gets no monument trigger.
    if (!_button) _button.Reset(MonumentButton::Create(_anchor ? _anchor.Get() : &GetTransform(), nullptr));
}

void MonumentBlueprintScreenTrigger::OnEndInteraction(economy::ResourceCollector&) {
    _screen.Close<MonumentBlueprintScreen>();
    if (_button) _button->HideAndDestroy();
    // Cleared so that the next walk in creates a new button in place of the one being destroyed.
    _button.Reset(nullptr);
}

bool MonumentTrigger::IsActive() const {
    // The zone works only once its receiver is full, that is, when the monument has been built.
    // Without a receiver it stays inactive.
    return _limitedResourceReceiver && _limitedResourceReceiver->IsFull();
}

void MonumentTrigger::OnEnable() {
    // Connected on enable and disconnected on disable, so a disabled zone does not record a build.
    // The handler captures this and relies on that pairing.
    if (_limitedResourceReceiver)
        _full = _limitedResourceReceiver->Full.Connect([this] { OnMonumentBuilded(); });
    ResourceCollectorTrigger::OnEnable();
}

void MonumentTrigger::OnDisable() {
    Tweening::Kill(this);
    _full.Disconnect();
    ResourceCollectorTrigger::OnDisable();
}

namespace {

// Every monument screen on the stack, asked to close: one opened before (from the museum, or by an earlier
// walk in) must not stay behind a new one or outlive the walk out.
void CloseMonumentScreens() {
    // The screens are collected first and closed afterwards, so Close does not run while the
    // layout's own list is being walked. Each is checked again, as closing one may have removed
    // another.
    std::vector<Ref<MonumentBlueprintScreen>> open;
    for (ui::IUIScreen* screen : ui::UIScreenLayout::Screens())
        if (auto* monument = dynamic_cast<MonumentBlueprintScreen*>(screen)) open.emplace_back(monument);
    for (const Ref<MonumentBlueprintScreen>& screen : open)
        if (screen) screen->Close();
}

}  // namespace

// The zone shows its monument's card on every walk in, in place of one already open; while its own copy
// still loads, that copy is the one shown.
void MonumentTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    if (!IsActive()) return;
    if (!_screen.Loading()) CloseMonumentScreens();
    // The type is passed along, so OnLoaded builds the card of this monument alone.
    _screen.Open<MonumentBlueprintScreen>(MonumentBlueprintScreenParameters{_monumentType, false}, true);
}

namespace {

// Whole seconds from the time to now; -1 when it is not recorded.
int WholeSecondsSince(const std::optional<DateTime>& time, DateTime now) {
    if (!time) return -1;
    // Limited to the int range before the conversion, because converting a double outside it is
    // undefined. Fractions are cut towards zero: 59.9 s gives 59. A time in the future gives a
    // negative number.
    return static_cast<int>(
        std::clamp((now - time->ToUniversalTime()).TotalSeconds(), -2147483648.0, 2147483647.0));
}

}  // namespace

// Reports the finished monument to analytics and then marks it as built in the save. Without a
// descriptor nothing happens; without a save an error is logged and nothing is reported either.
void MonumentTrigger::OnMonumentBuilded() {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    const settings::MonumentDescriptor* descriptor =
        gameSettings ? gameSettings->GetMonumentDescriptor(_monumentType) : nullptr;
    if (!descriptor) return;
    auto patrol = storage::SaveGroup<storage::SavePatrolMembers>();
    if (!patrol) {
        Debug::LogError("MonumentTrigger: no save; the built monument " + descriptor->Id() +
                        " is not recorded.");
        return;
    }
    storage::MonumentsData& monuments = patrol->Monuments();
    // One reading of the game clock serves all spans, so they can be compared with each other.
    const DateTime now = storage::ResourceMineContainer::GameClockNow();
    const int sinceAvailable =
        WholeSecondsSince(monuments.GetMonumentUpgradeStartAvailableTime(descriptor->Id()), now);
    // The shortest span to any monument's last upgrade; none, or a span of exactly zero, is not known.
    std::optional<int> sinceAny;
    // Goes through all monuments, not just this one. With last upgrades 500 s and 120 s ago the
    // reported span is 120; with no entries it is -1.
    for (const auto& [id, time] : monuments.MonumentsLastUpgradeTime()) {
        const int seconds = WholeSecondsSince(time, now);
        if (!sinceAny || seconds < *sinceAny) sinceAny = seconds;
    }
    services::AnalyticsHelper::TrackMonumentBuildOrUpgrade(descriptor->Id(), 1, "monument", true, 0,
                                                           sinceAvailable,
                                                           sinceAny && *sinceAny != 0 ? *sinceAny : -1);
    // Comes after the spans were read, so the report describes the time before this build was
    // recorded.
    monuments.MonumentWasBuilt(descriptor->Id());
}

void MonumentTrigger::OnEndInteraction(economy::ResourceCollector&) {
    // The first call reaches every monument screen on the stack, whoever opened it. The second
    // goes through the zone's own opener, whose copy may still be loading and so not be on the
    // stack yet.
    CloseMonumentScreens();
    _screen.Close<MonumentBlueprintScreen>();
}

bool MonumentTrigger::ShowsMonument() const {
    return _focusCameraInfoAction && _focusCameraInfoAction->IsActive();
}

void MonumentTrigger::TryShowMonument() {
    // A configured focus action is preferred over the plain camera move. Its target is given as a
    // function that looks up the zone when asked and yields null once the zone is gone.
    if (missions::FocusCameraInfoAction* focus = _focusCameraInfoAction.Get()) {
        Ref<MonumentTrigger> self(this);
        focus->SetTarget([self]() -> Transform* { return self ? &self->GetTransform() : nullptr; });
        focus->Execute();
        return;
    }
    FocusOn(GetTransform());
}

// ---- wiring ----

namespace {

// Lets the settlement's museum open this screen through an interface, without depending on the
// screen class. If a monument screen is already present, the request is ignored.
class MonumentScreenOpener final : public creatures::IMonumentBlueprintScreen {
public:
    void ShowMonumentBlueprintScreen() override {
        if (!ui::UIScreenLayout::FindScreen<MonumentBlueprintScreen>()) MonumentBlueprintScreen::Show();
    }
};

}  // namespace

// Gives the opener to every museum handler in each scene as it loads. It has to be called before
// the scenes with museums load, since the handing over happens on the load event. One opener is
// shared by all museums and kept alive by the connected handler as well as by them.
EventConnection HandMonumentScreenToMuseums() {
    auto opener = std::make_shared<MonumentScreenOpener>();
    return SceneManager::SceneLoaded().Connect([opener](Scene& scene, LoadSceneMode) {
        for (const auto& root : scene.Roots())
            for (creatures::SettlementMuseumPurchasingHandler* museum :
                 root->GetComponentsInChildren<creatures::SettlementMuseumPurchasingHandler>(true))
                museum->SetMonumentScreen(opener);
    });
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::MonumentBlueprintItemResource, "MonumentBlueprintItemResource");
WF_COMPONENT(wf::progression::MonumentBlueprintItem, "MonumentBlueprintItem");
WF_COMPONENT(wf::progression::MonumentBlueprintScreen, "MonumentBlueprintScreen");
WF_COMPONENT(wf::progression::MonumentBlueprintScreenTrigger, "MonumentBlueprintScreenTrigger");
WF_COMPONENT(wf::progression::MonumentTrigger, "MonumentTrigger");
WF_COMPONENT(wf::progression::MonumentButton, "MonumentButton");
WF_COMPONENT(wf::progression::MonumentButtonFactory, "MonumentButtonFactory");

// Explicitly instantiates the factory base for this product, so its member definitions are emitted
// in this translation unit for others to link against.
template class wf::scene::FactoryBase<wf::progression::MonumentButtonFactory,
                                      wf::progression::MonumentButtonFactory::Product>;
