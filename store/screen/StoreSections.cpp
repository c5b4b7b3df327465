/*
 * Fills two store sections, packs and special, with the bundle cards, offer buttons and pass
 * button that settings and save data allow, and reports each section as empty when nothing
 * qualifies. Initialize builds the cards and keeps pointers to them in vectors, which
 * GetContainerTransform later searches by product id. The special section also changes after it is
 * built: a battle pass season may arrive through a callback, and limited offers add or remove
 * outfit cards while the section is active. The pass button holds the season it was given and
 * hands clicks to the game session.
 */
#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveGroupsByName.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/manager/StoreManager.h"
#include "store/offers/ResourceOffers.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/screen/StoreBundles.h"
#include "store/screen/StoreRules.h"
#include "store/screen/StoreScreen.h"
#include "store/vip/VipScreens.h"

namespace wf::store {

namespace {

// A null container is skipped, so a section laid out without that slot still initializes.
void ShowContainer(RectTransform* container, bool active) {
    if (container) container->GetGameObject().SetActive(active);
}

// Returns the transform of the first card whose product id matches, passing over null entries.
// Null means no match, which lets callers try one list after another.
Transform* ButtonOf(const std::vector<StoreScreenBundle*>& cards, const std::string& productId) {
    for (StoreScreenBundle* card : cards)
        if (card && card->ProductId() == productId) return &card->GetTransform();
    return nullptr;
}

// Shared by both sections. The address of bundle goes to the card, so callers pass elements of the
// settings' own lists by reference; a local copy would leave that pointer dangling if the card
// kept it.
StoreScreenBundle* MakeBundleCard(const std::vector<Ref<StoreScreenBundle>>& templates,
                                  const settings::IAPStoreBundleSettings& bundle, RectTransform* parent,
                                  const std::string& source, float flareDelay, int offset) {
    StoreScreenBundle* original = BundleTemplateFor(templates, bundle.ColorType());
    // A missing template or container costs one card and a log line. Callers test the null result
    // and carry on with the next bundle.
    if (!original || !parent) {
        Debug::LogError("StoreSection: no bundle card template or container for a bundle card.");
        return nullptr;
    }
    StoreScreenBundle* card = Instantiate(original, &parent->GetTransform());
    if (!card) return nullptr;
    card->GetGameObject().SetActive(true);
    card->Initialize(&bundle, source, {}, flareDelay, StoreScreenProduct::kRewardPlacement, offset);
    return card;
}

}  // namespace

// ---- packs ----

void StorePacksSection::Initialize(StoreScreen* screen, const StoreScreenParameters& parameters,
                                   StoreManager* storeManager, const settings::GameSettings& settings,
                                   storage::GameSaveData& saveData) {
    // The base call comes first because AddOfferToShow reads _storeManager, which this method does
    // not set itself.
    StoreSectionBase::Initialize(screen, parameters, storeManager, settings, saveData);
    for (const settings::IAPStoreBundleSettings& bundle : settings.IAPStoreSettings().Bundles()) {
        if (!IsBundleAvailable(bundle.BundleType(), storeManager, settings, saveData)) continue;
        if (StoreScreenBundle* card =
                MakeBundleCard(_bundleTemplates, bundle, _bundlesContainer.Get(), parameters.Source, 0, 0))
            _bundles.push_back(card);
    }
    // The container's visibility is decided after the loop, once it is known whether any bundle
    // became a card, so an empty row is not left on screen.
    ShowContainer(_bundlesContainer.Get(), !_bundles.empty());
    // Offer ids come from the same PacksOffersOrder call that MarkStartedProductsAsNew uses. Keep
    // the two in step, or products could be marked as new without being shown here.
    for (const std::string& offerId : StoreRules::PacksOffersOrder(
             OfferMembers(saveData).SpecialOffersWereShown(), settings.IapSettings().DefaultOffer()))
        AddOfferToShow(offerId);
    ShowContainer(_offersContainer.Get(), !_offers.empty());
    // The section counts as empty only when both lists are. Two bundles and no offers, for
    // example, still make it non-empty.
    SetIsEmpty(_bundles.empty() && _offers.empty());
}

// Adds at most one button, and returns without logging when the id is blank or the offer is
// unavailable. Settings come from the global instance here, not from the reference given to
// Initialize.
void StorePacksSection::AddOfferToShow(const std::string& offerId) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings || storage::IsBlank(offerId)) return;
    const settings::IAPResourceOfferSettings* config =
        settings->IAPStoreSettings().GetOfferResourcesSettings(offerId);
    // config is dereferenced below with no other null check, so a true result here has to mean
    // that the offer was found.
    if (!IsOfferAvailable(config, _storeManager, *settings)) return;
    // Without an offers container the button hangs directly under the section, so the offer still
    // appears.
    Transform* parent = _offersContainer ? &_offersContainer->GetTransform() : &GetTransform();
    if (ResourceOfferScreenButton* card = ResourceOfferScreenButton::Create(
            config->ProductId(), config->Rewards(), ResourceOfferScreenButton::kStoreSource,
            IapServiceHelper::GetLocalIapProductName(config->ProductId()), parent,
            settings::ResourceSpecialOfferColor::Blue, config->GetSaleFormattedValue(), true))
        _offers.push_back(card);
}

// Bundles are searched before offers, so a bundle wins if both carry the same product id.
Transform* StorePacksSection::GetContainerTransform(const std::string& containerId) const {
    if (Transform* bundle = ButtonOf(_bundles, containerId)) return bundle;
    for (ResourceOfferScreenButton* offer : _offers)
        if (offer && offer->ProductId() == containerId) return &offer->GetTransform();
    return nullptr;
}

// Works from its arguments alone and touches none of the section's cards. It repeats the
// availability checks of Initialize, and records bundles under the product id derived from their
// type but offers under the offer id itself.
void StorePacksSection::MarkStartedProductsAsNew(StoreManager* storeManager,
                                                 const settings::GameSettings& settings,
                                                 storage::GameSaveData& saveData) {
    for (const settings::IAPStoreBundleSettings& bundle : settings.IAPStoreSettings().Bundles())
        if (IsBundleAvailable(bundle.BundleType(), storeManager, settings, saveData))
            StoreMembers(saveData).AddStoreNewProduct(
                StoreSectionType::Packs,
                std::string(settings::IapProductIdByBundleType(bundle.BundleType())));
    for (const std::string& offerId : StoreRules::PacksOffersOrder(
             OfferMembers(saveData).SpecialOffersWereShown(), settings.IapSettings().DefaultOffer()))
        if (IsOfferAvailable(offerId, storeManager, settings))
            StoreMembers(saveData).AddStoreNewProduct(StoreSectionType::Packs, offerId);
}

// ---- special ----

void StoreSpecialSection::Initialize(StoreScreen* screen, const StoreScreenParameters& parameters,
                                     StoreManager* storeManager, const settings::GameSettings& settings,
                                     storage::GameSaveData& saveData) {
    StoreSectionBase::Initialize(screen, parameters, storeManager, settings, saveData);
    // Kept because TryAddOutfitBundle runs again from the limited offer handlers, long after this
    // call has returned. Both objects therefore have to outlive the section.
    _settings = &settings;
    _saveData = &saveData;
    // A zero _vipClick means no handler is attached. The test keeps a second Initialize from
    // adding another handler, which would open the VIP store twice per click.
    if (_vipButton && !_vipClick) _vipClick = _vipButton->AddOnClick([this] { OpenVipStore(); });
    if (StoreScreenNoAdsPack* pack = _noAdsPack.Get()) {
        const bool available = IsNoAdsAvailable(settings);
        pack->GetGameObject().SetActive(available);
        if (available) {
            pack->Initialize(true, 0.5f);
            pack->SetRewardPlacement(kNoAdsPackSmallPlacement);
        }
    }
    if (StorePassButton* pass = _passButton.Get()) {
        // Hidden until ShowPassButton receives an active season, so the button stays out of sight
        // if none ever comes.
        pass->SetActive(false);
        // The season is known once the trusted time is, which may be after this screen has gone.
        Ref<StoreSpecialSection> self(this);
        storage::SaveGroup<storage::SavePassMembers>(saveData).TryGetActiveBattlePassSeason(
            [self](const settings::BattlePassSet* set, storage::BattlePassSeason* season) {
                if (self) self->ShowPassButton(set, season);
            },
            false);
    }

    using BundleType = settings::IAPStoreBundleType;
    // Each row holds a start mission, an end mission and the gems bundle offered between them.
    // Pointers avoid copying the strings, which belong to settings.
    const std::pair<std::pair<const std::string*, const std::string*>, BundleType> gems[] = {
        {{&settings.GemsStoreBundleAfterMissionStart(), &settings.GemsStoreBundleToMissionStart()},
         BundleType::GemsPack},
        {{&settings.GemsStoreBundleAfterMissionStart2(), &settings.GemsStoreBundleToMissionStart2()},
         BundleType::GemsPack2},
        {{&settings.GemsStoreBundleAfterMissionStart3(), &settings.GemsStoreBundleToMissionStart3()},
         BundleType::GemsPack3},
    };
    for (const auto& [missions, type] : gems) {
        // The bundle shows once the first mission has started and until the second one starts.
        // First started and second not gives a card; both started, or neither, gives none. The
        // rows are independent, so overlapping ranges can show several cards together.
        if (!MissionMembers(saveData).IsMissionStarted(*missions.first) ||
            MissionMembers(saveData).IsMissionStarted(*missions.second))
            continue;
        const std::vector<settings::IAPStoreBundleSettings>& bundles = settings.IAPStoreSettings().Bundles();
        auto it = std::find_if(
            bundles.begin(), bundles.end(),
            [type](const settings::IAPStoreBundleSettings& b) { return b.BundleType() == type; });
        if (it != bundles.end())
            if (StoreScreenBundle* card = CreateBundle(*it, _gemsBundlesContainer.Get(), 1))
                _gemsBundles.push_back(card);
    }
    ShowContainer(_gemsBundlesContainer.Get(), !_gemsBundles.empty());
    if (StoreSectionProductsGroup* group = _offersGroup.Get())
        InitProductsGroup(*group, settings.IAPStoreSettings().SO(), 0, false, false, &_offers);
    for (const settings::IAPStoreBundleSettings& bundle : settings.IAPStoreSettings().BundlesOutfit())
        TryAddOutfitBundle(bundle.BundleType());
    // All raid bundles share one opening mission, and each must also pass its own disabled, locked
    // and offer checks. Without a store manager the mission lock test is skipped, not treated as
    // locked.
    for (const settings::IAPStoreBundleSettings& bundle : settings.IAPStoreSettings().BundlesRaid()) {
        const BundleType type = bundle.BundleType();
        if (settings.IsStorePackDisabledInScreen(type) ||
            (storeManager && storeManager->IsBundleLockedByMission(type)) ||
            !MissionMembers(saveData).IsMissionStarted(settings.RaidStoreBundleAfterMissionStart()) ||
            !OfferMembers(saveData).IsIAPResourceOfferAvailable(type))
            continue;
        if (StoreScreenBundle* card = CreateBundle(bundle, _raidsBundlesRoot.Get(), 0))
            _raidsBundles.push_back(card);
    }
    ShowContainer(_raidsBundlesContainer.Get(), !_raidsBundles.empty());
    // Runs last because it reads the card lists and widget states set above.
    UpdateState();
}

// The last argument grows by 1000 with each outfit card already held. The first outfit card gets 0
// and the second 1000, since a card joins the list only after it is created. Raid cards are built
// after the outfits in Initialize, so with two outfit cards they all get 2000.
StoreScreenBundle* StoreSpecialSection::CreateBundle(const settings::IAPStoreBundleSettings& bundle,
                                                     RectTransform* parent, float flareDelay) {
    return MakeBundleCard(_bundleTemplates, bundle, parent, _parameters.Source, flareDelay,
                          1000 * static_cast<int>(_outfitBundles.size()));
}

// Called for each outfit bundle during Initialize and again when a limited offer arrives. It does
// not look for an existing card of the same type, so a caller that may repeat a type has to check
// first, as the LimitedOffersAdded handler does.
void StoreSpecialSection::TryAddOutfitBundle(settings::IAPStoreBundleType type) {
    if (!_settings || !_saveData || _settings->IsStorePackDisabledInScreen(type)) return;
    const storage::IAPTimeLimitedBundleData* record =
        OfferMembers(*_saveData).GetIAPTimeLimitedBundleData(type);
    // Being listed in settings is not enough: the save must hold a time-limited record for this
    // type, and that record must be active.
    if (!record || !record->isActive) return;
    const std::vector<settings::IAPStoreBundleSettings>& bundles =
        _settings->IAPStoreSettings().BundlesOutfit();
    auto it = std::find_if(bundles.begin(), bundles.end(), [type](const settings::IAPStoreBundleSettings& b) {
        return b.BundleType() == type;
    });
    if (it == bundles.end()) return;
    ShowContainer(_outfitBundlesContainer.Get(), true);
    if (StoreScreenBundle* card = CreateBundle(*it, _outfitBundlesRoot.Get(), 0))
        _outfitBundles.push_back(card);
    StoreMembers(*_saveData)
        .RemoveNewProduct(StoreSectionType::Special, std::string(settings::IapProductIdByBundleType(type)));
}

// Handles the reply to the season request made in Initialize. A null set or season, or a season no
// longer active for the set's number of days, leaves the button hidden.
void StoreSpecialSection::ShowPassButton(const settings::BattlePassSet* set,
                                         storage::BattlePassSeason* season) {
    StorePassButton* button = _passButton.Get();
    if (!button || !set || !season || !season->IsActive(set->Days())) return;
    // Activation and Initialize both precede the last two calls: StartPassTimer needs the button
    // active, and UpdateState counts it only when it is active and has a set.
    button->SetActive(true);
    button->Initialize(*set, *season);
    StartPassTimer();
    UpdateState();
}

// Called both when the season arrives and when the section is activated, because either can happen
// first. If the season arrives while the section is hidden, the check fails here and the timer
// starts on the next SetActive(true).
void StoreSpecialSection::StartPassTimer() {
    StorePassButton* button = _passButton.Get();
    if (button && GetGameObject().ActiveInHierarchy() && button->GetGameObject().ActiveSelf())
        button->StartTimerUpdate();
}

bool StoreSpecialSection::VipShown() const {
    return _vipButton && _vipButton->GetGameObject().ActiveSelf();
}

// An active object alone is not enough; the button must also have received its set through
// Initialize.
const StorePassButton* StoreSpecialSection::PassButtonShown() const {
    const StorePassButton* button = _passButton.Get();
    return button && button->GetGameObject().ActiveSelf() && button->BattlePassSet() ? button : nullptr;
}

bool StoreSpecialSection::NoAdsPackShown() const {
    return _noAdsPack && _noAdsPack->GetGameObject().ActiveSelf();
}

// Recomputes every flag from the current widgets and lists, so it can be called again at any time.
// The widget checks read ActiveSelf, so hiding the whole section does not make its content count
// as gone.
void StoreSpecialSection::UpdateState() {
    StoreRules::SpecialSectionContent content;
    content.noAdsPack = NoAdsPackShown();
    content.passButton = PassButtonShown() != nullptr;
    content.vipButton = VipShown();
    content.gemsCards = !_gemsBundles.empty();
    content.offersGroup =
        _offersGroup && _offersGroup->Root() && _offersGroup->Root()->GetGameObject().ActiveSelf();
    content.raidCards = !_raidsBundles.empty();
    SetIsEmpty(StoreRules::IsSpecialSectionEmpty(content));
}

// The base call goes first so that StartPassTimer sees the new active state. Limited offer
// handlers are connected only while the section is active and a store manager exists.
void StoreSpecialSection::SetActive(bool active) {
    StoreSectionBase::SetActive(active);
    // Old connections are dropped before any new ones are made, so two SetActive(true) calls in a
    // row do not leave doubled handlers.
    _limited.clear();
    if (active) StartPassTimer();
    StoreManager* manager = _storeManager;
    if (!active || !manager) return;
    _limited.push_back(manager->LimitedOffersAdded.Connect(
        [this](StoreManager&, const std::vector<settings::IAPStoreBundleType>& types) {
            if (!_settings) return;
            for (settings::IAPStoreBundleType type : types) {
                // Of the reported types, only those listed as outfit bundles and without a card
                // yet go on. Given one already shown, one that is not an outfit and one new
                // outfit, just the last reaches TryAddOutfitBundle.
                const bool shown = std::any_of(
                    _outfitBundles.begin(), _outfitBundles.end(),
                    [type](StoreScreenBundle* card) { return card && card->BundleType() == type; });
                const auto& outfits = _settings->IAPStoreSettings().BundlesOutfit();
                const bool listed = std::any_of(outfits.begin(), outfits.end(),
                                                [type](const auto& b) { return b.BundleType() == type; });
                if (listed && !shown) TryAddOutfitBundle(type);
            }
        }));
    _limited.push_back(
        manager->LimitedOfferRemoved.Connect([this](StoreManager&, settings::IAPStoreBundleType type) {
            // A bundle that was bought keeps its card even though its offer has been removed.
            if (_saveData && StoreMembers(*_saveData).IsStoreBundleTypeWasPurchased(type)) return;
            auto it =
                std::find_if(_outfitBundles.begin(), _outfitBundles.end(),
                             [type](StoreScreenBundle* card) { return card && card->BundleType() == type; });
            if (it == _outfitBundles.end()) return;
            StoreScreenBundle* card = *it;
            // The pointer leaves the list before the object is destroyed, so later searches of
            // _outfitBundles cannot reach a dead card.
            _outfitBundles.erase(it);
            Destroy(&card->GetGameObject());
        }));
}

// The result callback captures a Ref to the screen and not this section, so it can tell whether
// the screen still exists. The store closes only after a purchase and only if it is not closing
// already.
void StoreSpecialSection::OpenVipStore() {
    Ref<StoreScreen> screen(_screen);
    VipStoreParameters parameters{kVipSource, services::ActionInitiator::Undefined};
    try {
        VipStoreScreen::Show(parameters, [screen](VipStoreResult result) {
            if (result.Purchased && screen && !screen->IsClosing()) screen->Close(true);
        });
    } catch (const std::exception& e) {
        // A failure to open is logged and goes no further, leaving the player in the regular
        // store.
        Debug::LogError(std::string("The VIP store cannot open: ") + e.what());
    }
}

// The three fixed ids are answered first and never fall through to the cards: if their widget is
// missing the result is null. Other ids are looked up as product ids among raid, gems and then
// outfit cards.
Transform* StoreSpecialSection::GetContainerTransform(const std::string& containerId) const {
    if (containerId == kNoAdsContainerId) return _noAdsPack ? &_noAdsPack->GetTransform() : nullptr;
    if (containerId == kPassContainerId)
        return _passButton ? &_passButton->GetGameObject().GetTransform() : nullptr;
    if (containerId == kVipContainerId) return _vipContainer ? &_vipContainer->GetTransform() : nullptr;
    if (Transform* raid = ButtonOf(_raidsBundles, containerId)) return raid;
    if (Transform* gems = ButtonOf(_gemsBundles, containerId)) return gems;
    return ButtonOf(_outfitBundles, containerId);
}

void StoreSpecialSection::MarkStartedProductsAsNew(const settings::GameSettings& settings,
                                                   storage::GameSaveData& saveData) {
    if (IsNoAdsAvailable(settings))
        StoreMembers(saveData).AddStoreNewProduct(StoreSectionType::Special, kNoAdsContainerId);
}

void StoreSpecialSection::OnDestroy() {
    // The handlers capture this, so they are released before the section goes away.
    _limited.clear();
    if (_vipButton && _vipClick) _vipButton->RemoveOnClick(_vipClick);
    _vipClick = 0;
    StoreSectionBase::OnDestroy();
}

// ---- pass button ----

void StorePassButton::Awake() {
    // The zero test on _click keeps a repeated Awake from attaching a second handler; OnDestroy
    // resets it to zero after removal.
    if (_button && !_click) _click = _button->AddOnClick([this] { OpenPassScreen(); });
}

void StorePassButton::OnDestroy() {
    if (_button && _click) _button->RemoveOnClick(_click);
    _click = 0;
}

// Keeps the addresses of both arguments, so the set and the season must live as long as the button
// uses them.
void StorePassButton::Initialize(const settings::BattlePassSet& set,
                                 const storage::BattlePassSeason& season) {
    _battlePassSet = &set;
    _battlePassSeason = &season;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const int number = settings ? settings->GetBattlePassNumber(set.PassID()) : 0;
    // The number is captured by value, so the formatter can run again for another text or culture
    // without looking up settings. With pass number 7, each run calls Format(text, 7); without
    // settings the number is 0.
    if (_seasonNumber)
        _seasonNumber->SetFormatter(
            [number](services::CultureRef, const std::string& text) { return Format(text, number); });
    if (_seasonName) _seasonName->SetKey(set.PassNameKey(), true);
    // Only sets the start and length. Ticking begins with StartTimerUpdate, which the section
    // calls once the button is visible.
    if (_timer) _timer->InitializeTimer(season.StartTime(), set.Days());
}

void StorePassButton::SetActive(bool value) {
    GetGameObject().SetActive(value);
}

void StorePassButton::StartTimerUpdate() {
    if (_timer) _timer->StartTimerUpdate();
}

// Without a running game session the click does nothing.
void StorePassButton::OpenPassScreen() {
    if (session::GameSession* session = session::GameSession::Instance()) session->OnSeasonPassButtonClick();
}

}  // namespace wf::store

WF_COMPONENT(wf::store::StorePacksSection, "StorePacksSection");
WF_COMPONENT(wf::store::StoreSpecialSection, "StoreSpecialSection");
WF_COMPONENT(wf::store::StorePassButton, "StorePassButton");
