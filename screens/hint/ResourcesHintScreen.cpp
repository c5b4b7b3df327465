/*
 * Shows where a missing resource can be found and returns the source the player picks. Loading
 * stores the request, decides on the buy card, switches each source card on or off by the save,
 * the settings and what stands in the scene, then folds groups into one card and spreads the rest
 * over two rows. If a single source is left and buying isn't offered, that source is returned at
 * once; otherwise the screen animates in and waits for a click. The _closing flag and a shared
 * tween id keep opening and closing from overlapping.
 */
#include "screens/hint/ResourcesHintScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

#include "creatures/animals/FactoryAnimals.h"
#include "economy/resources/ResourceExtensions.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Enum.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/markers/MessageInfo.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "settings/LevelSettings.h"
#include "settings/MineMiniGameSettings.h"
#include "settings/NotEnough.h"
#include "settings/ProductsSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/StoreSettings.h"
#include "settings/TradePortSettings.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/manager/StoreManager.h"
#include "store/manager/StoreSectionRules.h"
#include "travel/TravelUi.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "worldui/controls/ControlHandlers.h"
#include "worldui/lack/Nearest.h"

namespace wf::screens {

namespace {

using economy::ResourceExtensions;
using settings::ResourceType;
using worldui::Nearest;

// These names are compared with the level names in the island settings and with the saved
// location, so they have to match those strings exactly.
constexpr const char* kMainLevel = "Level";
constexpr const char* kUndergroundLevel = "UndergroundLevel";
constexpr const char* kGemsMissions[] = {"GemsStoreBundleAfterMissionStart",
                                         "GemsStoreBundleAfterMissionStart2",
                                         "GemsStoreBundleAfterMissionStart3"};

// Asks the settings whether the resource is listed for this kind of source. Callers mostly join it
// by "or" with a built-in rule, so the settings can add resources to a source but can't take away
// the built-in ones. Without settings the answer is no.
bool Hint(HintType type, ResourceType resource) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings &&
           gameSettings->ResourceHintSettingsData().IsResourceShouldBeOnLocation(type, resource);
}

// An empty string means that no location save is available; it then equals none of the level names
// used here.
std::string Location() {
    auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
    return locations ? locations->CurrentLocation() : std::string();
}

// An island map container of the level lists the resource.
bool ListedOn(const std::string& level, ResourceType resource) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return false;
    for (const settings::IslandMapContainer& island : gameSettings->IslandMapContainers()) {
        if (island.LevelName() != level) continue;
        const auto& types = island.Resourcetypes();
        if (std::find(types.begin(), types.end(), resource) != types.end()) return true;
    }
    return false;
}

// Says only that the resource exists underground. Whether the player can get there from here is
// left to the callers, which look for a ship or a portal.
bool UnderAvailable(ResourceType resource) {
    return ListedOn(kUndergroundLevel, resource) || Hint(HintType::UnderLevelPortal, resource);
}

// Found on an island other than this one and the underground.
bool OtherAvailable(ResourceType resource) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (gameSettings) {
        const std::string here = Location();
        for (const settings::IslandMapContainer& island : gameSettings->IslandMapContainers()) {
            if (island.LevelName() == here || island.LevelName() == kUndergroundLevel) continue;
            const auto& types = island.Resourcetypes();
            if (std::find(types.begin(), types.end(), resource) != types.end()) return true;
        }
    }
    return Hint(HintType::Ship, resource);
}

bool MainAvailable(ResourceType resource) {
    return ListedOn(kMainLevel, resource) || Hint(HintType::LevelPortal, resource);
}

// Goes from the cheapest test to the most involved: currencies that are always on sale, gems once
// a listed mission has started, offers, bundles, and last the settings. A gem with no such mission
// started isn't refused; it goes on to the later tests.
bool IsResourceAvailableInStore(ResourceType resource) {
    if (resource == ResourceType::Money || resource == ResourceType::Gold ||
        resource == ResourceType::Ticket || resource == ResourceType::Scroll)
        return true;
    if (ResourceExtensions::IsGem(resource)) {
        auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
        for (const char* mission : kGemsMissions)
            if (missions && missions->IsMissionStarted(mission)) return true;
    }
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (gameSettings && save) {
        const settings::IAPStoreSettings& iap = gameSettings->IAPStoreSettings();
        const store::StoreManager* manager = store::StoreManager::Instance();
        auto sells = [resource](const std::vector<settings::StoreScreenRewardSettings>& rewards) {
            return std::any_of(rewards.begin(), rewards.end(),
                               [resource](const auto& reward) { return reward.ResourceType == resource; });
        };
        // An offer counts only if it is configured, currently available by the store's section
        // rules, and has the resource among its rewards.
        auto offerSells = [&](const std::string& offerId) {
            const settings::IAPResourceOfferSettings* offer = iap.GetOfferResourcesSettings(offerId);
            return offer &&
                   store::StorePacksSectionRules::IsOfferAvailable(offerId, manager, *gameSettings) &&
                   sells(offer->Rewards());
        };
        const std::vector<std::string>& shown =
            storage::SaveGroup<storage::SaveOfferMembers>(*save).SpecialOffersWereShown();
        for (const std::string& offerId : shown)
            if (offerSells(offerId)) return true;
        // The default offer is considered only after at least one special offer has been shown to
        // the player.
        if (!shown.empty() && offerSells(gameSettings->DefaultOffer())) return true;
        for (const settings::IAPStoreBundleSettings& bundle : iap.Bundles())
            if (store::StorePacksSectionRules::IsBundleAvailable(bundle.BundleType(), manager, *gameSettings,
                                                                 *save) &&
                sells(bundle.Rewards()))
                return true;
    }
    return Hint(HintType::Store, resource);
}

bool IsGemOtherThanCrystal(ResourceType resource) {
    return ResourceExtensions::IsGem(resource) && resource != ResourceType::Crystal;
}

// Gives the option name sent to analytics, so TradeShip becomes "tradeship". The lambda takes an
// unsigned char because tolower is undefined for negative char values.
std::string LowerName(HintType type) {
    std::string name(ser::NameOrNumber(type));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// What the hint rules read of the player's progress, from the save.
class SaveHintProgress final : public settings::IResourceHintProgress {
public:
    // With no mission save the mission counts as not completed, and likewise a purchase below
    // counts as not made.
    bool IsMissionCompleted(std::string_view missionId) const override {
        auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
        return missions && missions->IsMissionCompleted(std::string(missionId));
    }
    bool HasSuccessfulIAP(std::string_view productId) const override {
        auto core = storage::SaveGroup<storage::SaveCoreMembers>();
        return core && core->HasSuccessfulIAP(std::string(productId));
    }
};

// Null when there are no settings or no icon is set for the resource.
std::shared_ptr<Sprite> ResourceSprite(ResourceType resource) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(resource) : nullptr;
    return icon ? Sprite::Named(*icon) : nullptr;
}

}  // namespace

// Decides whether one source is worth offering. Nearly every case joins two questions: can this
// source give the resource, and does the scene hold such a place to lead the player to. Dropping
// the second would offer a card with no destination. Types without a case are hidden.
bool ResourcesHintScreen::IsCardShown(HintType type, const ResourcesHintInput& input) {
    const ResourceType resource = input.Resource;
    switch (type) {
        case HintType::Store:
            return IsResourceAvailableInStore(resource) && settings::CorvKitApp::purchasesEnabled &&
                   input.ShowStore;
        case HintType::Factory:
            return Nearest::Factory(resource, true) != nullptr;
        case HintType::Ship: {
            // An underground resource is a reason to travel only while the player is elsewhere.
            // For one listed solely for the underground, a player on "Level" gets the card if a
            // ship is found, while a player already below doesn't, unless the settings list it for
            // Ship.
            const bool under = UnderAvailable(resource) && Location() != kUndergroundLevel;
            // The raid ship is accepted as transport only in the "Hub" location; elsewhere an
            // ordinary ship has to be found.
            const bool raid = Nearest::RaidShip() != nullptr && Location() == "Hub";
            return (under || OtherAvailable(resource)) && (raid || Nearest::Ship() != nullptr);
        }
        case HintType::TradeShip: {
            // Either source is enough: the hint settings, or any trade port reward item of this
            // type.
            bool offered = Hint(HintType::TradeShip, resource);
            if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
                for (const auto& item : gameSettings->TradePortRewardItems())
                    offered = offered || item.ResourceType() == resource;
            return offered && Nearest::TradeShipFocusPoint() != nullptr;
        }
        case HintType::Dungeons:
            return (resource == ResourceType::Gold || resource == ResourceType::Scroll ||
                    Hint(HintType::Dungeons, resource)) &&
                   Nearest::Cave() != nullptr;
        case HintType::Lighthouse:
            return (resource == ResourceType::Map || Hint(HintType::Lighthouse, resource)) &&
                   Nearest::Lighthouse() != nullptr;
        case HintType::HuntPlace:
            return (resource == ResourceType::Meat || resource == ResourceType::ChickenThigh ||
                    Hint(HintType::HuntPlace, resource)) &&
                   Nearest::HuntPlace(resource) != nullptr;
        case HintType::Market:
            return (resource == ResourceType::Money || Hint(HintType::Market, resource)) &&
                   Nearest::Market() != nullptr;
        case HintType::UnderLevelPortal:
            return UnderAvailable(resource) && Nearest::LevelPortal(kUndergroundLevel) != nullptr;
        case HintType::FishingPlace:
            // The resource is converted to its fish type before the search, as fishing places are
            // looked up by that type.
            return (ResourceExtensions::IsFish(resource) || Hint(HintType::FishingPlace, resource)) &&
                   Nearest::FishingPlace(ResourceExtensions::ToFishResourceType(resource)) != nullptr;
        case HintType::Emitter:
            return Nearest::ResourceEmitter(resource, true) != nullptr;
        case HintType::Mine:
            return Nearest::Mine(resource) != nullptr;
        case HintType::ResourceExchanger:
            return Hint(HintType::ResourceExchanger, resource) && Nearest::ResourceExchanger() != nullptr;
        case HintType::LevelPortal:
            // The portal searched for leads to the main level, yet resources of other islands
            // qualify too. SetupCards tells the two cases apart by picture and title.
            return (MainAvailable(resource) || OtherAvailable(resource)) &&
                   Nearest::LevelPortal(kMainLevel) != nullptr;
        case HintType::Hole:
            return ResourceExtensions::IsFossil(resource) && Nearest::Hole() != nullptr;
        case HintType::MiniGame: {
            const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
            // Unlike the other sources, the mini game needs no place in the scene, just its switch
            // in the settings and a fossil.
            return gameSettings && gameSettings->GetMineMiniGameSettings().MineMiniGameEnabled() &&
                   ResourceExtensions::IsFossil(resource);
        }
        case HintType::GemsExchanger:
            return IsGemOtherThanCrystal(resource);
        default:
            return false;
    }
}

// The order matters. The setup methods read _parameters, so it is stored first; SetupCards
// switches cards on, ApplyGroups switches surplus ones off, and only then does SetCardsParent
// share out the rows, so a card hidden by its group takes up no slot.
void ResourcesHintScreen::OnLoaded(Parameters parameters) {
    _parameters = std::move(parameters);
    if (_resourceIcon) _resourceIcon->SetSprite(ResourceSprite(_parameters.Resource));
    SetupBuyResourceCard();
    SetupCards();
    ApplyGroups();
    SetCardsParent();
    auto closeEmpty = [this] { CloseWithoutChoice(); };
    // Each handler is kept with its button so that OnDestroy can remove exactly these.
    if (_closeButton) _clicks.emplace_back(_closeButton, _closeButton->AddOnClick(closeEmpty));
    if (_touchBlocker) _clicks.emplace_back(_touchBlocker, _touchBlocker->AddOnClick(closeEmpty));
    UIScreen::OnLoaded(_parameters);
    // Input stays off and the window starts transparent at zero scale; AnimateIn brings it to full
    // size and turns input on at the end.
    SetInteractable(false);
    if (_shade) _shade->SetAlpha(0);
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0);
        _canvasGroup->SetInteractable(false);
        _canvasGroup->GetTransform().SetLocalScale(Vector3::zero);
    }
    // Counted after grouping, so a group of several available sources counts as one here.
    const std::vector<HintType> shown = ShownCards();
    const bool buyShown = _buyCardView && _buyCardView->GetGameObject().ActiveSelf();
    if (!buyShown && shown.size() == 1) {
        // One source only: nothing to choose.
        _closing = true;
        // The base close is called directly because nothing has been shown yet that would need a
        // hide animation. With _closing already set, a later call to this class's Close returns at
        // once. The opening event below isn't sent on this path.
        UIScreen::Close(ResourcesHintResult{shown.front()});
        return;
    }
    AnimateIn();
    services::AnalyticsHelper::TrackResourceHintScreenOpening(_parameters.ReceiverId, _parameters.Resource,
                                                              0);
}

// Offers the whole missing amount for gold. The card is hidden and the price cleared first, so
// every early return leaves the offer off.
void ResourcesHintScreen::SetupBuyResourceCard() {
    _buyResourcePrice = 0;
    if (_buyCardView) _buyCardView->GetGameObject().SetActive(false);
    const ResourceType resource = _parameters.Resource;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    ui::ResourceButtonModule* module = _buyResourceCardPriceButtonModule.Get();
    if (!gameSettings || !storages || !module || !_buyCardView) return;
    const settings::ResourceHintSettings& hints = gameSettings->ResourceHintSettingsData();
    const SaveHintProgress progress;
    const settings::ResourceSettingDescriptor* descriptor =
        gameSettings->GetResourceSettingDescriptor(resource);
    const auto& notForGold = hints.NotBoughtForGoldResources();
    const std::vector<ResourceType> known = storages->GetKnownResources();
    // Gold itself is excluded since it is what the player pays with. The resource also needs a
    // positive price, must not be on the settings' exclusion list, must be requested in a positive
    // amount and must already be known to the player.
    if (!hints.IsBuyResourcesForGemsAvailable(progress) || resource == ResourceType::Gold || !descriptor ||
        descriptor->PriceInGold() <= 0 ||
        std::find(notForGold.begin(), notForGold.end(), resource) != notForGold.end() ||
        _parameters.RequiredCount <= 0 || std::find(known.begin(), known.end(), resource) == known.end())
        return;
    // The total is rounded up, not the price of one piece: at 0.25 gold each, 5 pieces come to
    // 1.25 and cost 2. Rounding each piece first would charge 5.
    const int price = static_cast<int>(
        std::ceil(descriptor->PriceInGold() * static_cast<float>(_parameters.RequiredCount)));
    // A price equal to the limit still passes: with a limit of 50, a price of 50 is offered and 51
    // isn't.
    if (hints.IsGemsLimitForBuyResourcesRequired(progress) && price > hints.GemsPriceLimit()) return;
    _buyResourcePrice = price;
    _buyCardView->GetGameObject().SetActive(true);
    module->Initialize(ResourceType::Gold, price, PLACEMENT);
    if (_buyResourceCardCountText)
        _buyResourceCardCountText->SetText("x" + std::to_string(_parameters.RequiredCount));
    if (_buyCardResourceIcon) _buyCardResourceIcon->SetSprite(ResourceSprite(resource));
    // The stored subscription is checked first, so running this setup again doesn't make one
    // purchase call OnBought twice.
    if (!_bought) _bought = module->SuccessPurchase.Subscribe([this] { OnBought(); });
    if (!_goldShort)
        _goldShort = module->NotEnough.Subscribe([this](ResourceType type, int missing) {
            // The answer may arrive after this screen is gone, so the callback holds a Ref and
            // tests it instead of using a bare this.
            settings::NotEnough::Something(type, missing, _parameters.ReceiverId,
                                           [self = Ref<ResourcesHintScreen>(this)](bool needToClose) {
                                               if (self) self->OnHintInvoked(needToClose);
                                           });
        });
}

// Hands over the same RequiredCount that the price was worked out from, then closes with no source
// chosen, since the player no longer has to go anywhere.
void ResourcesHintScreen::OnBought() {
    services::AnalyticsHelper::TrackResourceHintOptionSelected(_parameters.ReceiverId, _parameters.Resource,
                                                               "buy", _buyResourcePrice);
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        storages->AddResource(std::string(economy::ResourceStorage::PlayerStorageName), _parameters.Resource,
                              _parameters.RequiredCount, PLACEMENT, true);
    CloseWithoutChoice();
}

// The not-enough flow decides through needToClose; on false this screen stays open for another
// choice.
void ResourcesHintScreen::OnHintInvoked(bool needToClose) {
    if (needToClose) CloseWithoutChoice();
}

// Keeps the order of _cardsData and reads the cards' current state, so the result depends on
// whether ApplyGroups has already run.
std::vector<HintType> ResourcesHintScreen::ShownCards() const {
    std::vector<HintType> shown;
    for (const CardData& card : _cardsData)
        if (card.IsCardActive()) shown.push_back(card._cardType);
    return shown;
}

void ResourcesHintScreen::SetupCards() {
    const ResourceType resource = _parameters.Resource;
    for (CardData& card : _cardsData) {
        const HintType type = card._cardType;
        if (card._button) {
            // The type is captured by value because card is a loop reference that the click
            // handler would outlive.
            _clicks.emplace_back(card._button, card._button->AddOnClick([this, type] {
                services::AnalyticsHelper::TrackResourceHintOptionSelected(
                    _parameters.ReceiverId, _parameters.Resource, LowerName(type), 0);
                Close(ResourcesHintResult{type});
            }));
        }
        const int value = static_cast<int>(type);
        // A card outside this range or without a view keeps its click handler, but its visibility
        // and icon are left as they are.
        if (value < 1 || value > 17 || !card._cardView) continue;
        const bool shown = IsCardShown(type, _parameters);
        card._cardView->GetGameObject().SetActive(shown);
        if (!shown) continue;
        // Gold and scrolls use their own store pictures if these are set; any other resource, or a
        // missing picture, falls back to the resource icon.
        if (type == HintType::Store && card._resourceIcon) {
            if (resource == ResourceType::Gold && _gemsSprite)
                card._resourceIcon->SetSprite(_gemsSprite);
            else if (resource == ResourceType::Scroll && _scrollsSprite)
                card._resourceIcon->SetSprite(_scrollsSprite);
            else
                card._resourceIcon->SetSprite(ResourceSprite(resource));
        }
        if (type == HintType::LevelPortal) {
            // The main island wins when both apply. A resource found only on another island gets
            // the ship picture and title, though the card's type stays LevelPortal.
            const bool main = MainAvailable(resource);
            if (card._resourceIcon) {
                const std::shared_ptr<Sprite>& picture = main ? _portalSprite : _shipSprite;
                if (picture) card._resourceIcon->SetSprite(picture);
            }
            if (_levelCardTitle) _levelCardTitle->SetKey(main ? kMainIslandKey : kShipKey, true);
        }
        // The searches repeat those in IsCardShown with the same arguments, so the icon is taken
        // from the kind of place that made the card appear.
        if (type == HintType::Factory || type == HintType::Emitter || type == HintType::Mine) {
            Transform* source = nullptr;
            if (type == HintType::Factory) {
                if (economy::BaseProcessingFactory* factory = Nearest::Factory(resource, true))
                    source = &factory->GetTransform();
            } else if (type == HintType::Emitter) {
                if (economy::ResourceEmitter* emitter = Nearest::ResourceEmitter(resource, true))
                    source = &emitter->GetTransform();
            } else {
                source = Nearest::Mine(resource);
            }
            if (source) TrySetUpgradeControlHandlerIcon(*source, card);
        }
        // Runs after the upgrade icon has been tried, so for a gem the special mine's icon
        // replaces it. If that icon is empty, the earlier one stays.
        if (type == HintType::Mine && card._resourceIcon && ResourceExtensions::IsGem(resource)) {
            const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
            const settings::SpecialMineContent* content =
                gameSettings ? gameSettings->GetSpecialMineContent(resource) : nullptr;
            if (content && !content->MineUpgradeIcon().empty())
                card._resourceIcon->SetSprite(Sprite::Named(content->MineUpgradeIcon()));
        }
    }
}

// Tries two pictures in order: the icon of the upgrade found under the source, then the icon of
// the animal that the source spawns. If neither is found, the card keeps the sprite it has.
void ResourcesHintScreen::TrySetUpgradeControlHandlerIcon(Transform& source, CardData& card) {
    if (!card._resourceIcon) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (auto* handler = source.GetGameObject().GetComponentInChildren<worldui::UpgradeControlHandler>(true)) {
        const settings::UpgradeContentDescriptor* content =
            gameSettings ? gameSettings->GetUpgradeContentDescriptor(handler->UpgradeType()) : nullptr;
        if (content && !content->Icon().empty()) {
            card._resourceIcon->SetSprite(Sprite::Named(content->Icon()));
            return;
        }
    }
    if (auto* spawn =
            source.GetGameObject().GetComponentInChildren<creatures::OnFactoryProcessedAnimalSpawn>(true))
        if (session::MessageInfoFactory* tips = session::MessageInfoFactory::Instance())
            if (std::shared_ptr<Sprite> icon = tips->GetIcon(spawn->AnimalToSpawn()))
                card._resourceIcon->SetSprite(icon);
}

// Leaves one card visible per group: the first active one in the group's own order, not in that of
// _cardsData. If a group lists Ship before LevelPortal and both are active, Ship stays; if only
// LevelPortal is active, it stays. A group with no active card is skipped.
void ResourcesHintScreen::ApplyGroups() {
    std::map<HintType, CardData*> cards;
    for (CardData& card : _cardsData) cards[card._cardType] = &card;
    for (const CardsGroup& group : _cardGroups) {
        std::vector<CardData*> found;
        for (HintType type : group._cardTypes) {
            auto at = cards.find(type);
            if (at != cards.end() && at->second->IsCardActive()) found.push_back(at->second);
        }
        if (found.empty()) continue;
        // All views go off before the first is switched on again. Two cards may use the same view,
        // and hiding the others last could then hide the chosen one too.
        for (CardData* card : found) card->_cardView->GetGameObject().SetActive(false);
        found.front()->_cardView->GetGameObject().SetActive(true);
    }
}

// Places each active view once, even if several cards share it, because a duplicate would use up a
// slot and shift the split between the rows.
void ResourcesHintScreen::SetCardsParent() {
    std::vector<RectTransform*> views;
    for (const CardData& card : _cardsData) {
        RectTransform* view = card._cardView.Get();
        if (!card.IsCardActive() || std::find(views.begin(), views.end(), view) != views.end()) continue;
        views.push_back(view);
    }
    // With 5 views and a first row of 3, indexes 0 to 2 go to the first line and 3 and 4 to the
    // second. The second line is hidden when nothing is left for it.
    const std::size_t firstRow = FirstRowCardCount(views.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        RectTransform* parent = i < firstRow ? _firstLineCardsParent.Get() : _secondLineCardsParent.Get();
        if (parent) views[i]->GetTransform().SetParent(&parent->GetTransform(), false);
    }
    if (_secondLineCardsParent) _secondLineCardsParent->GetGameObject().SetActive(views.size() > firstRow);
}

void ResourcesHintScreen::AnimateIn() {
    using session::travel::FadeCanvasGroup;
    Ref<ResourcesHintScreen> self(this);
    if (_shade) {
        // The tween's callbacks hold a Ref to the image, so a step that runs after the image is
        // destroyed does nothing.
        Ref<Image> shade(_shade.Get());
        Tweening::To([shade] { return shade ? shade->GetAlpha() : 0.0f; },
                     [shade](float alpha) {
                         if (shade) shade->SetAlpha(alpha);
                     },
                     kShadeAlpha, kShowTime)
            .SetId(TweenId(this))
            .SetUpdate(true);
    }
    if (CanvasGroup* group = _canvasGroup.Get()) {
        FadeCanvasGroup(*group, 1.0f, kShowTime).SetId(TweenId(this)).SetUpdate(true);
        DOScale(group->GetTransform(), 1.0f, kShowTime)
            .SetEase(Ease::OutBack)
            .SetId(TweenId(this))
            .SetUpdate(true)
            .OnComplete([self] {
                // A screen that began closing in the meantime must not get its input back.
                if (!self || self->_closing) return;
                if (self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
                self->SetInteractable(true);
            });
    } else {
        // Without a canvas group there is no scale tween whose end could turn input on, so it is
        // turned on right away.
        SetInteractable(true);
    }
}

// Back closes the screen only once it accepts input. During the opening and closing animations the
// press is suppressed instead. The canvas group's own flag decides if there is one, as Close
// switches that flag off.
void ResourcesHintScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (_canvasGroup ? _canvasGroup->Interactable() : Interactable())
        CloseWithoutChoice();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// Plays the hide animation and hands over the result at its end. A second call, or one without a
// screen handle, is ignored, so two quick clicks can't deliver two results.
void ResourcesHintScreen::Close(std::optional<ResourcesHintResult> result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    // Has to come before the hide tweens start: they use the same id and would be killed as well.
    // It also stops an opening still under way from pulling against the hide.
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    using session::travel::FadeCanvasGroup;
    Ref<ResourcesHintScreen> self(this);
    // The result is copied into the callback because it is needed after this method has returned.
    // The base close is named explicitly; a plain Close would stop at the _closing check.
    auto finish = [self, result] {
        if (self) self->UIScreen::Close(result);
    };
    if (_shade) {
        Ref<Image> shade(_shade.Get());
        Tweening::To([shade] { return shade ? shade->GetAlpha() : 0.0f; },
                     [shade](float alpha) {
                         if (shade) shade->SetAlpha(alpha);
                     },
                     0.0f, kHideTime)
            .SetId(TweenId(this))
            .SetUpdate(true);
    }
    if (CanvasGroup* group = _canvasGroup.Get()) {
        FadeCanvasGroup(*group, 0.0f, kHideTime).SetEase(Ease::OutExpo).SetId(TweenId(this)).SetUpdate(true);
        DOScale(group->GetTransform(), 0.0f, kHideTime)
            .SetId(TweenId(this))
            .SetUpdate(true)
            .OnComplete(finish);
    } else {
        // With nothing to scale, the result is delivered immediately and the shade's fade isn't
        // waited for.
        finish();
    }
}

// Undoes what loading set up while the members are still there: tweens first, then the price
// button's subscriptions, then the clicks, with the base class last. The module and the buttons
// may already be gone, so each is tested before use.
void ResourcesHintScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (ui::ResourceButtonModule* module = _buyResourceCardPriceButtonModule.Get()) {
        if (_bought) module->SuccessPurchase.Unsubscribe(_bought);
        if (_goldShort) module->NotEnough.Unsubscribe(_goldShort);
    }
    for (auto& [button, id] : _clicks)
        if (button) button->RemoveOnClick(id);
    _clicks.clear();
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ResourcesHintScreen, "ResourcesHintScreen");
