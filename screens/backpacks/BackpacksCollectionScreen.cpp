/*
 * Fills a grid with a card for each backpack in the settings and turns a press into a popup, a
 * change of the worn backpack or nothing. A card derives its state from the save and designer data
 * in ComputeState, and RefreshView draws by it; limited-offer events for its bundle run
 * RefreshView again. The screen routes presses by that state and keeps to one popup at a time
 * through _lockChildPopupOpening, which the popup's answer releases. Answers arrive in
 * OnPopupResult, which refreshes and equips a purchased backpack, and Close hands the opener two
 * flags telling what changed.
 */
#include "screens/backpacks/BackpacksCollectionScreen.h"

#include <algorithm>
#include <exception>

#include "app/core/AANotationNumberFormatter.h"
#include "app/lark/StringExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "screens/backpacks/BackpackPopups.h"
#include "screens/backpacks/CharacterBackpackOffer.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "ui/palette/Palette.h"

namespace wf::screens {

namespace {

using State = CollectionBackpackCard::State;

const settings::BackpackSettings* Section() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? &gameSettings->Backpacks() : nullptr;
}

std::shared_ptr<storage::SaveBackpackMembers> Bags() {
    return storage::SaveGroup<storage::SaveBackpackMembers>();
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

constexpr float kOwnedShadeAlpha = 0.75f;

}  // namespace

// ---- the card ----

void CollectionBackpackCard::SetStore(std::shared_ptr<IBackpackStore> store) {
    // The handles belong to the old store, so they are given back before _store is replaced. A
    // card without a bundle subscribes to nothing here; ComputeState does it once it finds one.
    UnsubscribeStore();
    _store = std::move(store);
    if (_bundle) SubscribeStore();
}

void CollectionBackpackCard::SubscribeStore() {
    // ComputeState comes here on each refresh of a bundle card, so the earlier subscriptions are
    // dropped first; otherwise they would pile up and one event would refresh the card several
    // times.
    UnsubscribeStore();
    if (!_store) return;
    _offersAdded =
        _store->LimitedOffersAdded.Subscribe([this](const std::vector<settings::IAPStoreBundleType>& types) {
            if (_bundle && std::find(types.begin(), types.end(), _bundle->BundleType()) != types.end())
                RefreshView();
        });
    _offerRemoved = _store->LimitedOfferRemoved.Subscribe([this](settings::IAPStoreBundleType type) {
        if (_bundle && type == _bundle->BundleType()) RefreshView();
    });
}

// Zero stands for "not subscribed", which makes a second call harmless. Returning early without a
// store loses no handle, because SubscribeStore takes none without one.
void CollectionBackpackCard::UnsubscribeStore() {
    if (!_store) return;
    if (_offersAdded) _store->LimitedOffersAdded.Unsubscribe(_offersAdded);
    if (_offerRemoved) _store->LimitedOfferRemoved.Unsubscribe(_offerRemoved);
    _offersAdded = _offerRemoved = 0;
}

void CollectionBackpackCard::OnDestroy() {
    // The subscribed callbacks hold a bare pointer to this card, and the shared store can outlive
    // it, so they must go before the card does.
    UnsubscribeStore();
    InventoryBackpackCard::OnDestroy();
}

// The order of the checks is the priority: owned, mission lock, not yet seen, ads rotation,
// bundle, pass, plain purchase. A backpack both in the ads rotation and in a bundle is thus
// ADsRotation, and its bundle is not looked up. Besides returning the state it fills _bundle,
// _passID and _passName, which the screen reads when the card is pressed.
CollectionBackpackCard::State CollectionBackpackCard::ComputeState() {
    const settings::BackpackSettings* section = Section();
    auto bags = Bags();
    if (!_descriptor || !section || !bags) return State::NotDefined;
    const std::string& id = _descriptor->Id();
    if (bags->IsBackpackOwned(id)) return State::Owned;
    // Without a mission save no mission counts as completed, so a backpack locked by one stays
    // Unknown.
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    if (_descriptor->IsMissionLocked([&missions](const std::string& mission) {
            return missions && missions->IsMissionCompleted(mission);
        }))
        return State::Unknown;
    // Having been seen is enough to reveal a backpack; an unseen one is shown only if the settings
    // let it be bought from the start.
    if (!bags->IsBackpackSeen(id) && !_descriptor->PurchasableFromStart(*section)) return State::Unknown;
    if (_descriptor->FromADsRotation(*section)) return State::ADsRotation;
    _bundle = backpacks::GetBundleContainingBackpack(id);
    if (_bundle) {
        // Subscribes even when the offer is not running: that card is Locked now and turns into
        // BundlePart when LimitedOffersAdded names its bundle type.
        SubscribeStore();
        return backpacks::IsLimitedBundleActive(_bundle->BundleType()) ? State::BundlePart : State::Locked;
    }
    const BackpackPass pass = backpacks::FindPassContainingBackpack(id);
    _passID = pass.id;
    _passName = pass.name;
    return _passID.empty() ? State::AvailableForPurchase : State::Locked;
}

void CollectionBackpackCard::RefreshView() {
    // Set before the base class refreshes, because the overrides UseRarityColors, ShouldLoadIcon
    // and ApplyRarityColors all read _state.
    _state = ComputeState();
    InventoryBackpackCard::RefreshView();
    SetShown(_isOwnedMark.Get(), _state == State::Owned);
    SetShown(_availabilityMask.Get(), _state == State::Locked);

    const bool offered =
        _state == State::AvailableForPurchase || _state == State::BundlePart || _state == State::ADsRotation;
    // Owned, Locked, Unknown and NotDefined cards show no capacity, price, video icon or stars.
    // Unknown also gets the placeholder sprite, set after the base refresh since ShouldLoadIcon
    // refuses the real icon in that state.
    if (!_descriptor || !offered) {
        if (_capacityValue) SetShown(&_capacityValue->GetGameObject(), false);
        if (_price) SetShown(&_price->GetGameObject(), false);
        SetShown(_videoIcon.Get(), false);
        SetStars(false);
        if (_state == State::Unknown && _icon) {
            _icon->GetGameObject().SetActive(true);
            _icon->SetSprite(_placeholderIcon.empty() ? nullptr : Sprite::Named(_placeholderIcon));
        }
        return;
    }
    SetStars(true);
    const Color light =
        ui::RarityPalette::Light(itemops::PaletteOrDefault().GetRarityColors(_descriptor->Rarity()));
    if (_capacityLabel) _capacityLabel->SetColor(light);
    for (const Ref<GameObject>& star : _stars)
        if (star)
            if (auto* graphic = star->GetComponent<Graphic>()) graphic->SetColor(light);
    // The corner shows one thing only, and the capacity bonus wins over price and video. A bonus
    // of 6 reads "+6", the plus in the light rarity colour, and hides the price even of a backpack
    // that has one.
    if (_descriptor->CapacityBonus() >= 1) {
        if (_price) SetShown(&_price->GetGameObject(), false);
        SetShown(_videoIcon.Get(), false);
        if (_capacityValue) {
            SetShown(&_capacityValue->GetGameObject(), true);
            _capacityValue->SetText(lark::ColorizeRich("+", light) +
                                    app::AANotationNumberFormatter::Default().FormatNumber(
                                        static_cast<double>(_descriptor->CapacityBonus())));
        }
        return;
    }
    if (_capacityValue) SetShown(&_capacityValue->GetGameObject(), false);
    // Reached only with a bonus below 1. A price beats the video icon, which appears just for an
    // unpriced backpack that the settings offer for a video.
    const bool priced = !_descriptor->Price().IsEmpty();
    if (_price) {
        SetShown(&_price->GetGameObject(), priced);
        if (priced) _price->Init(_descriptor->Price());
    }
    const settings::BackpackSettings* section = Section();
    SetShown(_videoIcon.Get(), !priced && section && _descriptor->AvailableForVideo(*section));
}

bool CollectionBackpackCard::IconShown() const {
    return _icon && _icon->GetGameObject().ActiveSelf();
}

std::string CollectionBackpackCard::IconName() const {
    return _icon && _icon->GetSprite() ? _icon->GetSprite()->Name() : std::string();
}

// Bundle and ads rotation cards are coloured whatever the base class says. If the base says yes,
// all but Unknown are coloured; if it says no, only AvailableForPurchase is.
bool CollectionBackpackCard::UseRarityColors() const {
    if (_state == State::BundlePart || _state == State::ADsRotation) return true;
    if (BackpackCard::UseRarityColors()) return _state != State::Unknown;
    return _state == State::AvailableForPurchase;
}

bool CollectionBackpackCard::ShouldLoadIcon() const {
    return _descriptor && _state != State::Unknown;
}

void CollectionBackpackCard::ApplyRarityColors() {
    if (_state != State::Owned || !_descriptor) {
        InventoryBackpackCard::ApplyRarityColors();
        return;
    }
    const lark::ColorScheme& scheme = itemops::PaletteOrDefault().GetRarityColors(_descriptor->Rarity());
    if (_itemOutline) _itemOutline->SetColor(ui::RarityPalette::Base(scheme));
    if (_itemBack) _itemBack->SetColor(ui::RarityPalette::Base(scheme));
    if (_backShade) {
        // Only the alpha is replaced; the colour stays the scheme's dark one.
        Color shade = ui::RarityPalette::Dark(scheme);
        shade.a = kOwnedShadeAlpha;
        _backShade->SetColor(shade);
    }
}

bool CollectionBackpackCard::GetIsNewState() const {
    auto bags = Bags();
    return _descriptor && bags && bags->IsBackpackNewInCollection(_descriptor->Id());
}

void CollectionBackpackCard::SetStars(bool enabled) {
    // Skips the walk over the stars when nothing changes, so _starsEnabled must match what is
    // shown: switch the stars through this method only.
    if (_starsEnabled == enabled) return;
    _starsEnabled = enabled;
    SetShown(_starsMask.Get(), enabled);
    for (const Ref<GameObject>& star : _stars) SetShown(star.Get(), enabled);
}

// ---- the screen ----

void BackpacksCollectionScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
}

// Reaches the cards already made; those made later get _store in OnLoaded, so the store may be set
// before or after loading.
void BackpacksCollectionScreen::SetStore(std::shared_ptr<IBackpackStore> store) {
    _store = std::move(store);
    for (const Ref<CollectionBackpackCard>& card : _cards)
        if (card) card->SetStore(_store);
}

void BackpacksCollectionScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    const settings::BackpackSettings* section = Section();
    auto bags = Bags();
    if (!section || !bags || !_backpackCardTemplate) {
        Debug::LogError("BackpacksCollectionScreen: no backpack settings, save or card template to show.");
        return;
    }
    // The template is only a pattern to clone and must not appear in the grid itself; each clone
    // is switched on separately below.
    if (_backpackCardTemplate->GetGameObject().ActiveSelf())
        _backpackCardTemplate->GetGameObject().SetActive(false);
    const std::string worn = bags->GetActivePlayerBackpack();
    Transform* parent = _gridRoot ? _gridRoot.Get() : &GetTransform();
    std::vector<std::string> passes;
    for (const settings::BackpackDescriptor* descriptor : section->Descriptors()) {
        CollectionBackpackCard* card = Instantiate(_backpackCardTemplate.Get(), parent);
        // Named after its backpack, so that a player's play can press the one it means.
        card->GetGameObject().SetName("CollectionBackpackCard_" + descriptor->Id());
        card->GetGameObject().SetActive(true);
        // Given before Initialize, so that a subscription made in ComputeState finds the store.
        card->SetStore(_store);
        card->Initialize(descriptor);
        if (descriptor->Id() == worn) {
            card->SetIsEquipped(true);
            _equippedCard.Reset(card);
        }
        _connections.push_back(
            card->Pressed.Connect([this](BackpackCard& pressed) { OnBackpackCardPressed(pressed); }));
        // The pass id is filled in by ComputeState, so it is read after Initialize. Two backpacks
        // of one pass put its id in the list twice, which the answer, a map by id, does not mind.
        if (!card->ConnectedPassID().empty()) passes.push_back(card->ConnectedPassID());
        _cards.emplace_back(card);
    }
    // Without a store _connectedPasses stays unset, and a press on a card locked by a pass opens
    // nothing. The same holds until the states arrive; the Ref drops an answer that comes after
    // the screen is gone.
    if (!_store) return;
    Ref<BackpacksCollectionScreen> self(this);
    _store->GetPassStates(passes, [self](const PassStates& states) {
        if (self) self->_connectedPasses = states;
    });
}

CollectionBackpackCard* BackpacksCollectionScreen::CardOf(const std::string& id) const {
    for (const Ref<CollectionBackpackCard>& card : _cards)
        if (card && card->ID() == id) return card.Get();
    return nullptr;
}

template <class TPopup>
void BackpacksCollectionScreen::OpenPopup(typename TPopup::Parameters input, CollectionBackpackCard& card,
                                          bool fromAds) {
    // Set before Show, because a popup may answer straight away, as BuyBackpackScreen does for a
    // backpack not for sale. Set afterwards, the lock would override that release and block
    // further presses.
    _lockChildPopupOpening = true;
    Ref<BackpacksCollectionScreen> self(this);
    Ref<CollectionBackpackCard> cardRef(&card);
    try {
        TPopup::Show(std::move(input), [self, cardRef, fromAds](PurchaseScreenResult result) {
            if (!self) return;
            if (fromAds)
                self->OnAdsPopupResult(cardRef, result);
            else
                self->OnPopupResult(cardRef, result);
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("BackpacksCollectionScreen: ") + e.what() + "; the popup does not open.");
        // No answer will come from a popup that threw, so the lock is released here; otherwise the
        // cards would stop responding.
        _lockChildPopupOpening = false;
    }
}

// Presses are ignored while a popup is open. Otherwise each case ends in a break rather than a
// return, so the "new" mark is cleared below even when nothing opened, such as for an Unknown card
// or a pass whose state is not known yet.
void BackpacksCollectionScreen::OnBackpackCardPressed(BackpackCard& pressed) {
    if (_lockChildPopupOpening) return;
    auto* card = dynamic_cast<CollectionBackpackCard*>(&pressed);
    if (!card || !card->Descriptor()) return;
    const settings::BackpackDescriptor* descriptor = card->Descriptor();
    const std::string id = descriptor->Id();
    auto bags = Bags();
    switch (card->CurrentState()) {
        case State::Locked:
            if (!card->ConnectedPassID().empty()) {
                if (!_connectedPasses) break;
                auto it = _connectedPasses->find(card->ConnectedPassID());
                if (it == _connectedPasses->end() || it->second == GameEventState::NotExisted) break;
                OpenPopup<BackpackInfoScreen>(
                    BackpackInfoScreenInput::ForPass(descriptor, card->ConnectedPassID(),
                                                     card->ConnectedPassName(), it->second),
                    *card);
            } else if (card->ConnectedBundle()) {
                OpenPopup<BackpackInfoScreen>(BackpackInfoScreenInput::WithDescription(descriptor, kOfferKey),
                                              *card);
            }
            break;
        case State::AvailableForPurchase:
            OpenPopup<BuyBackpackScreen>(BuyBackpackScreenInput{descriptor}, *card);
            break;
        case State::BundlePart:
            if (const settings::IAPStoreBundleSettings* bundle = card->ConnectedBundle()) {
                // This popup does not go through OpenPopup, so the lock is taken by hand. With no
                // session store ShowBundleScreen answers None at once, and OnPopupResult releases
                // it again.
                _lockChildPopupOpening = true;
                Ref<BackpacksCollectionScreen> self(this);
                Ref<CollectionBackpackCard> cardRef(card);
                backpacks::ShowBundleScreen(*bundle, id, kBundleSource,
                                            [self, cardRef](PurchaseScreenResult result) {
                                                if (self) self->OnPopupResult(cardRef, result);
                                            });
            }
            break;
        case State::ADsRotation: {
            // Only the rotation's current offer can be had for a video. Another backpack of the
            // rotation goes to the purchase popup, which answers None if it is not for sale.
            const std::optional<std::string> current = bags ? bags->CurrentAdsOfferBackpack() : std::nullopt;
            if (current && *current == id) {
                const settings::BackpackSettings* section = Section();
                const int places =
                    section ? section->GetExtendedCapacityStep(bags->PlayerBackpackCapacityBonusAdsCount())
                            : 0;
                OpenPopup<BackpackScreen>(BackpackScreenInput{id, places, false}, *card, true);
            } else {
                OpenPopup<BuyBackpackScreen>(BuyBackpackScreenInput{descriptor}, *card);
            }
            break;
        }
        case State::Owned:
            // Pressing the worn backpack changes nothing, so it does not count as a manual change.
            if (card != _equippedCard.Get()) EquipSelected(*card, false);
            break;
        case State::Unknown:
        case State::NotDefined:
            break;
    }
    if (bags) bags->ClearNewInCollectionBackpackMark(id);
    card->HideNewBadge();
}

void BackpacksCollectionScreen::OnPopupResult(const Ref<CollectionBackpackCard>& card,
                                              PurchaseScreenResult result) {
    // Released before the card is checked, so that a card destroyed meanwhile cannot leave the
    // screen locked.
    _lockChildPopupOpening = false;
    if (!card) return;
    switch (result) {
        case PurchaseScreenResult::SearchRequested: {
            if (!_store) break;
            Ref<BackpacksCollectionScreen> self(this);
            _store->TryOpenPassScreen(card->ConnectedPassID(), [self, card](bool opened) {
                if (opened && self && card) self->Synchronize(*card);
            });
            break;
        }
        case PurchaseScreenResult::Purchased:
            // The refresh comes first and moves the card to its new state; equipping then passes
            // true, so a purchase does not set _wasBackpackChangeManual.
            Synchronize(*card);
            EquipSelected(*card, true);
            break;
        case PurchaseScreenResult::None:
            break;
    }
}

void BackpacksCollectionScreen::OnAdsPopupResult(const Ref<CollectionBackpackCard>& card,
                                                 PurchaseScreenResult result) {
    // The offer is consumed before OnPopupResult refreshes the card, so the refresh reads the save
    // as it is afterwards. It is consumed even if the card is gone, through the scene's offer
    // object or, when there is none, the static call.
    if (result == PurchaseScreenResult::Purchased) {
        if (CharacterBackpackOffer* offer = FindObjectOfType<CharacterBackpackOffer>())
            offer->ConsumeOffer();
        else
            CharacterBackpackOffer::ConsumeCurrentOffer();
    }
    OnPopupResult(card, result);
}

void BackpacksCollectionScreen::Synchronize(CollectionBackpackCard& card) {
    _shouldUpdateBackpacks = true;
    card.RefreshView();
}

// Saves the choice and moves the mark from the old card to the new one. Unmarking comes first: if
// both are the same card, the reverse order would leave it unmarked.
void BackpacksCollectionScreen::EquipSelected(CollectionBackpackCard& card, bool isAuto) {
    if (auto bags = Bags()) bags->SetActivePlayerBackpack(card.ID());
    if (!isAuto) _wasBackpackChangeManual = true;
    if (_equippedCard) _equippedCard->SetIsEquipped(false);
    card.SetIsEquipped(true);
    _equippedCard.Reset(&card);
}

void BackpacksCollectionScreen::Close() {
    // A repeated call, say the close button followed by the back button, is dropped, so the result
    // is handed over once.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    UIScreen::Close(BackpackCollectionResult{_shouldUpdateBackpacks, _wasBackpackChangeManual});
}

void BackpacksCollectionScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

void BackpacksCollectionScreen::OnDestroy() {
    // The button and card handlers hold this screen's bare pointer, so they are disconnected
    // before the base class tears it down.
    _connections.clear();
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::CollectionBackpackCard, "CollectionBackpackCard");
WF_COMPONENT(wf::screens::BackpacksCollectionScreen, "BackpacksCollectionScreen");
