/*
 * Lays out a game event's products as cards on a grid and keeps the cards in step with purchases
 * and loading rewards. The products controller finds a cell for each product and creates its card;
 * the card asks the GameEventsController for the products behind its rewards and then fills its
 * picture, reward lines and information part. While a reward is unavailable the card shows its
 * loading state and rebuilds when the controller reports that reward loaded. A press goes back to
 * the controller, whose purchase event makes the card re-read the purchase record it shares by
 * pointer. Cards must be initialized before use, and PrepareBeforeShow hides what Show then
 * animates in. Separate counters show the event currencies and follow the controller's resource
 * updates.
 */
#include "events/GameEventStoreProducts.h"

#include <algorithm>
#include <exception>

#include "app/lark/EngineClassesExtensions.h"
#include "engine/core/Format.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "equipment/CharacterInventory.h"
#include "events/GameEventsController.h"
#include "scene/helpers/Helpers.h"
#include "scene/layers/ObjectLayer.h"
#include "screens/itemops/ItemInfoScreen.h"
#include "services/localization/LocalizationService.h"
#include "session/world/CharacterToolController.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentHelper.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::events {

using settings::GameEventProductReward;
using settings::RewardType;

namespace {

void SetColor(Image* image, const Color& color) {
    if (image) image->SetColor(color);
}

// An empty name sets a null sprite, so a picture from an earlier call does not stay on the image.
void ShowSprite(Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(sprite.empty() ? nullptr : Sprite::Named(sprite));
}

// Anchors go first because size delta and anchored position are measured against them. Pivot and
// scale are not copied, so the two areas match only if those, and the parents' rectangles, already
// agree.
void CopyRect(const RectTransform& from, RectTransform& to) {
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetSizeDelta(from.SizeDelta());
    to.SetAnchoredPosition(from.AnchoredPosition());
}

// Fetching the service sits inside the try as well, so a std::exception from Instance() also ends
// in the key being returned. Other thrown types pass through to the caller.
std::string Localized(const std::string& key) {
    try {
        services::LocalizationService& texts = services::LocalizationService::Instance();
        if (texts.HasLocalizedString(key)) return texts.GetLocalizedString(key);
    } catch (const std::exception&) {
        // The key stands in for a text the service cannot give.
    }
    return key;
}

}  // namespace

// ---- the event-currency counters ----

void GameEventResourceCounter::Configure(const std::string& sprite, int amount) {
    ShowSprite(_icon.Get(), sprite);
    _shownAmount = amount;
    if (_amount) _amount->SetText(std::to_string(amount));
}

// Creates one counter per active event resource from the template, under the given root or,
// without one, under this object. Without a template no counters are made, but the update
// connection is still set up.
void GameEventStoreResourcesController::Initialize(GameEventsController& controller) {
    _gameEventsController = &controller;
    Transform* root = _resourcesRoot ? &_resourcesRoot->GetTransform() : &GetTransform();
    if (_resourceCounterTemplate)
        for (settings::ResourceType type : controller.GetAllActiveEventResources()) {
            // A repeated call, or a type listed twice, must not add a second counter for the same
            // resource.
            if (_resourceCounters.contains(type)) continue;
            GameEventResourceCounter* counter = Instantiate(_resourceCounterTemplate.Get(), root);
            counter->GetGameObject().SetActive(true);
            _resourceCounters[type] = counter;
            // The counter has to be in the map before this call, because Configure finds it there
            // by type and does nothing for a type it does not find.
            Configure(type);
        }
    // Dropping the earlier connection first keeps a repeated call from leaving this object
    // listening to the previous controller.
    _resourceUpdated.Disconnect();
    _resourceUpdated = controller.EventResourceUpdated.Connect(
        [this](GameEventsController&, settings::ResourceType type, int, int) { Configure(type); });
}

// The amounts carried by the update event are ignored; icon and amount are read afresh from the
// controller. Updates for resources without a counter end at the lookup.
void GameEventStoreResourcesController::Configure(settings::ResourceType type) {
    const auto it = _resourceCounters.find(type);
    if (it == _resourceCounters.end() || !_gameEventsController) return;
    it->second->Configure(_gameEventsController->GetEventResourceIcon(type),
                          _gameEventsController->GetEventResource(type));
}

// ---- a card's picture ----

void GameEventStoreProductContent3DScene::Awake() {
    UI3DSceneBase::Awake();
    Initialize(true);
}

// Reverses the order of Awake: this class releases its part before the base class is torn down.
void GameEventStoreProductContent3DScene::OnDestroy() {
    Release();
    UI3DSceneBase::OnDestroy();
}

// Prepares the model for display: the listed inventory items are hidden, the tool is removed and
// the strokes are taken off the renderers. Each step is skipped when its object or component is
// missing.
void GameEventStoreProductCharacter::Awake() {
    if (!_inventoryItemsForHide.empty() && _character)
        if (auto* inventory = _character->GetComponentInChildren<equipment::CharacterInventory>(true))
            inventory->HideInventoryItems(_inventoryItemsForHide);
    if (_character)
        if (auto* tools = _character->GetComponentInChildren<session::CharacterToolController>(true))
            tools->RemoveTool();
    if (_animator) {
        // Plain and skinned mesh renderers are found by separate searches and gathered as base
        // pointers, so one call can handle the whole model.
        std::vector<Renderer*> renderers;
        for (MeshRenderer* renderer : _animator->GetGameObject().GetComponentsInChildren<MeshRenderer>(true))
            renderers.push_back(renderer);
        for (SkinnedMeshRenderer* renderer :
             _animator->GetGameObject().GetComponentsInChildren<SkinnedMeshRenderer>(true))
            renderers.push_back(renderer);
        scene::Helpers::RemoveRendererStrokes(renderers);
    }
}

// The name is remembered even without an animator. An empty pose sets no trigger and leaves the
// animator in its current state.
void GameEventStoreProductCharacter::SetPose(const std::string& pose) {
    _pose = pose;
    if (!_animator || pose.empty()) return;
    _animator->SetTrigger(pose);
    // A zero-time update lets the trigger act at once instead of at the next animation tick.
    // Place3D asks for a frame soon after setting the pose, and that frame should not show the
    // previous one.
    _animator->Update(0);
}

void GameEventStoreProductCharacter::UpdateOutfit(const std::vector<std::string>& outfitItems) {
    if (_characterOutfit) _characterOutfit->ForceUpdateCharacterOutfit(outfitItems);
}

void GameEventStoreProductCharacter::RunPreviewAnimation(const std::string& animationTrigger) {
    if (!_animator) return;
    // The controller is swapped before the trigger is set, since the trigger has to be meant for
    // the controller that will play it. Without a preview controller the current one is used.
    if (_previewAnimatorController) _animator->SetController(*_previewAnimatorController);
    _animator->SetTrigger(animationTrigger);
}

// Picks the layout made for the product's grid size, then chooses a flat icon or a 3D character by
// counting the outfit rewards. The card calls it only once all reward products are available.
void GameEventStoreProductContent::Initialize(const settings::GameEventProduct& product,
                                              const ProductList& rewardProducts,
                                              RectTransform* objects3DContainer,
                                              const std::string& firstIcon) {
    _layout = nullptr;
    _place = ProductPicturePlace::None;
    _outfitItems.clear();
    // The first layout with an equal size wins. The layout is activated only after it is found, so
    // the search has to reach inactive ones too.
    for (GameEventStoreProductContentLayout* layout :
         GetGameObject().GetComponentsInChildren<GameEventStoreProductContentLayout>(true))
        if (layout->ContentSize() == product.StoreItemSize()) {
            _layout = layout;
            break;
        }
    // With no layout for this size the place stays None and no picture is set up; the card's other
    // parts are still filled by BuildContent.
    if (!_layout) return;
    _layout->GetGameObject().SetActive(true);
    const auto outfits =
        std::count_if(product.Rewards().begin(), product.Rewards().end(),
                      [](const GameEventProductReward& r) { return r.RewardType() == RewardType::Outfit; });
    if (outfits == 0) {
        _place = ProductPicturePlace::Shared;
        // The reward products matter here only by being present or not: an empty list turns the
        // image off.
        Place2D(_layout->SharedTransform(), firstIcon, !rewardProducts.empty());
        return;
    }
    // Every reward's id goes to the outfit; the ones that are no outfit item change nothing.
    _outfitItems.clear();
    for (const GameEventProductReward& reward : product.Rewards()) _outfitItems.push_back(reward.ID());
    // One outfit reward uses the part frame, two or more the full one: rewards of Outfit, Outfit
    // and Item count 2 and give FullOutfit. If the layout lacks that frame, the recorded place and
    // the rectangle used both fall back to the shared one.
    RectTransform* target = outfits == 1 ? _layout->PartOutfitTransform() : _layout->FullOutfitTransform();
    _place = target ? (outfits == 1 ? ProductPicturePlace::PartOutfit : ProductPicturePlace::FullOutfit)
                    : ProductPicturePlace::Shared;
    Place3D(target ? target : _layout->SharedTransform(), product, objects3DContainer);
}

void GameEventStoreProductContent::Place2D(RectTransform* target, const std::string& icon, bool hasProduct) {
    if (!_content2DObject) return;
    _content2DObject->GetGameObject().SetActive(true);
    if (target)
        if (auto* rect = _content2DObject->GetGameObject().GetComponent<RectTransform>())
            CopyRect(*target, *rect);
    // Only the image component is switched off when there is no product; its object stays active
    // and its sprite is left alone.
    _content2DObject->SetEnabled(hasProduct);
    if (hasProduct) ShowSprite(_content2DObject.Get(), icon);
}

// Sets up the 3D view in the target rectangle, moves its holder to the shared container and puts
// the matching character into it. It reads _outfitItems, so Initialize has to fill that list
// before calling.
void GameEventStoreProductContent::Place3D(RectTransform* target, const settings::GameEventProduct& product,
                                           RectTransform* container) {
    if (!_content3DObject) return;
    _content3DObject->GetGameObject().SetActive(true);
    if (target)
        if (auto* rect = _content3DObject->GetGameObject().GetComponent<RectTransform>())
            CopyRect(*target, *rect);
    _content3DObject->SetIsOutlineEnabled(false);
    Transform* holder = _content3DObject->Holder();
    if (holder && container) {
        // From here on the holder is no longer a child of the card and would outlive it, so
        // _movedHolder keeps hold of it for OnDestroy.
        holder->SetParent(&container->GetTransform(), false);
        _movedHolder.Reset(&holder->GetGameObject());
    }
    // Null entries in the character list are skipped, and the first character of the wanted type
    // is used.
    const auto found = std::find_if(_characters.begin(), _characters.end(),
                                    [&](const Ref<GameEventStoreProductCharacter>& c) {
                                        return c && c->CharacterType() == product.ContentCharacter();
                                    });
    // Without a matching character or a holder the method ends here: the 3D view is active and
    // placed, but no character is added.
    if (found == _characters.end() || !holder) return;
    _characterObject = Instantiate(found->Get(), holder);
    GameObject& character = _characterObject->GetGameObject();
    character.SetActive(true);
    // The character stays at zero scale through layer, pose, outfit and the frame request, and
    // gets its full size in the last statement. An early return added in between would leave it
    // invisible.
    character.GetTransform().SetLocalScale(Vector3(0, 0, 0));
    lark::EngineClassesExtensions::SetLayerRecursively(&character, scene::ObjectLayer::Render3Dto2D());
    _characterObject->SetPose(product.ContentCharacterPose());
    _characterObject->UpdateOutfit(_outfitItems);
    _content3DObject->RenderOneFrame();
    character.GetTransform().SetLocalScale(Vector3(1, 1, 1));
}

// Called on the updates of the card's show animation. It does nothing while the 3D view or one of
// its parents is inactive, so cards without a visible 3D view cost only this check.
void GameEventStoreProductContent::UpdateContentIfNeeded() {
    if (_content3DObject && _content3DObject->GetGameObject().ActiveInHierarchy())
        _content3DObject->RenderOneFrame();
}

void GameEventStoreProductContent::OnDestroy() {
    // The holder lives under the shared container, not under the card.
    if (_movedHolder) GameObject::Destroy(_movedHolder.Get());
}

// ---- information ----

void GameEventStoreProductInfo::Awake() {
    if (_infoButton) _infoButton->AddOnClick([this] { ShowInfo(); });
}

// The product is copied, while the purchase record and the controller are kept as pointers and
// must stay alive as long as this component can be pressed.
void GameEventStoreProductInfo::Initialize(const settings::GameEventProduct& product,
                                           storage::GameEventProductData* productData,
                                           const ProductList& rewardProducts,
                                           GameEventsController& controller) {
    _product = product;
    _productData = productData;
    _rewardProducts = rewardProducts;
    _gameEventsController = &controller;
    // Named by its product, so that a play can press the information of one card.
    if (_infoButton) _infoButton->GetGameObject().SetName("EventProductInfo_" + product.ID());
    const auto& rewards = product.Rewards();
    // Only the first reward decides. Rewards of Item then Outfit show this part, Outfit then Item
    // hide it, and an empty list hides it too.
    GetGameObject().SetActive(!rewards.empty() && (rewards[0].RewardType() == RewardType::Item ||
                                                   rewards[0].RewardType() == RewardType::Chest));
}

// Serves the information button and also the card's own press when the first reward is a chest.
// Chests open through the controller, equipment through the item screen, and other reward types do
// nothing.
void GameEventStoreProductInfo::ShowInfo() {
    if (_product.Rewards().empty() || !_gameEventsController) return;
    const GameEventProductReward& first = _product.Rewards()[0];
    if (first.RewardType() == RewardType::Chest) {
        // A chest the running content has no view of cannot be shown (the controller logs why): the press
        // still buys it, as a card without an information screen does.
        if (!_gameEventsController->OpenChestInfoScreen(_product, _rewardProducts))
            _gameEventsController->TryPurchaseProduct(_product, _rewardProducts);
        return;
    }
    if (first.RewardType() != RewardType::Item) return;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::InventoryItemEconomyDescriptor* descriptor =
        settings ? settings->GetEquipmentDescriptor(first.ID()) : nullptr;
    if (!descriptor) {
        Debug::LogError("Event store: no equipment '" + first.ID() + "' to show.");
        return;
    }
    screens::ItemInfoScreenParameters parameters;
    // Builds an item just for display, at the lowest rarity its descriptor allows. With the new
    // mark, the upgrade cost and the buttons all off, the screen only describes the item.
    parameters.EquipmentItem =
        std::make_shared<storage::EquipmentItem>(first.ID(), descriptor->MinRarity(), 1);
    parameters.EquipmentItem->SetIsNew(false);
    parameters.UpgradeCostInfoEnabled = false;
    parameters.ButtonsEnabled = false;
    screens::ItemInfoScreen::Show(std::move(parameters));
}

// Keeps the part before the first colon: "Speed: faster work" gives "Speed". Without a colon find
// returns npos, and substr then returns the whole text.
std::string BoostTypeShortText(const std::string& description) {
    return description.substr(0, description.find(':'));
}

// The plus sign stands outside the colour markup, so it keeps the text's own colour while the
// number is white. A bonus of 20 reads as +20; the plus is fixed and does not depend on the sign
// of the number.
std::string BackpackBonusText(int capacityBonus) {
    return Format("+<color=#ffffff>{0}</color>", capacityBonus);
}

void GameEventStoreProductEquipmentInfo::Initialize(
    const settings::InventoryItemEconomyDescriptor& equipmentDescriptor,
    const settings::Boost& equipmentBoost) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::BoostTypeDescriptor* type =
        settings ? settings->GetBoostTypeDescriptor(equipmentBoost.Stat()) : nullptr;
    // Icon and type name need the boost's type descriptor. If that is missing they keep what the
    // template had, while the value below is still set.
    if (_boostIcon && type) {
        ShowSprite(_boostIcon.Get(), type->_iconSmall);
        _boostIcon->SetPreserveAspect(true);
    }
    if (_boostType && type)
        _boostType->SetCustomText(BoostTypeShortText(Localized(type->_descriptionKey)), true);
    // Uses the same lowest rarity and the same 1 as the item ShowInfo builds, so the card and the
    // item screen describe the same item.
    if (_boostValue)
        _boostValue->SetText(equipmentBoost.ToString(
            equipmentDescriptor.MinRarity(), 1,
            storage::EquipmentHelper::IsEquipmentLegacy(equipmentDescriptor.Id()), nullptr));
}

void GameEventStoreProductBackpackInfo::Initialize(const settings::BackpackDescriptor& backpackDescriptor) {
    _shown = BackpackBonusText(backpackDescriptor.CapacityBonus());
    if (_value) _value->SetText(_shown);
}

// Builds the reward lines anew, in the order of the product's rewards. A reward whose descriptor
// or template is missing, or whose type has no case below, simply gets no line.
void GameEventStoreProductRewardsInfo::Initialize(
    const settings::GameEventProduct& product, const ProductList& rewardProducts,
    const settings::GameEventProductColorSchemeData* colorScheme, GameEventsController& controller) {
    // Lines of an earlier call are destroyed before the lists are emptied; otherwise they would
    // remain under the root next to the new ones.
    for (Ref<GameObject>& made : _made)
        if (made) GameObject::Destroy(made.Get());
    _made.clear();
    _lines.clear();
    Transform* root = _rewardsRoot ? &_rewardsRoot->GetTransform() : &GetTransform();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Activates a finished line and records it. Both lists grow together, so an entry of _lines
    // names the kind of the object at the same index in _made.
    auto keep = [&](Component* line, const char* kind) {
        line->GetGameObject().SetActive(true);
        _made.emplace_back(&line->GetGameObject());
        _lines.emplace_back(kind);
    };
    (void)rewardProducts;
    for (const GameEventProductReward& reward : product.Rewards()) {
        switch (reward.RewardType()) {
            case RewardType::Item: {
                const settings::InventoryItemEconomyDescriptor* descriptor =
                    settings ? settings->GetEquipmentDescriptor(reward.ID()) : nullptr;
                // The checks come before Instantiate, so leaving here creates no stray object. The
                // break leaves only the switch, and the loop goes on with the next reward.
                if (!descriptor || !_equipmentInfoTemplate) break;
                const std::vector<settings::RarityBoost> boosts =
                    descriptor->GetBoosts(descriptor->MinRarity());
                // Calling front() on an empty vector is undefined, so an item without boosts gets
                // no line. Of several boosts only the first is shown.
                if (boosts.empty()) break;
                auto* line = Instantiate(_equipmentInfoTemplate.Get(), root);
                line->Initialize(*descriptor, boosts.front().Boost());
                keep(line, "Equipment");
                break;
            }
            case RewardType::Bag: {
                const settings::BackpackDescriptor* descriptor =
                    settings ? settings->Backpacks().GetDescriptor(reward.ID()) : nullptr;
                if (!descriptor || !_backpackInfoTemplate) break;
                auto* line = Instantiate(_backpackInfoTemplate.Get(), root);
                line->Initialize(*descriptor);
                keep(line, "Backpack");
                break;
            }
            case RewardType::Outfit: {
                if (!_itemTemplate) break;
                auto* line = Instantiate(_itemTemplate.Get(), root);
                store::StoreScreenBundleItem::Config config;
                config.ViewElements = store::BundleItemElements::Default |
                                      store::BundleItemElements::Outline |
                                      store::BundleItemElements::IconOutline;
                const std::string icon = controller.GetRewardIcon(reward);
                // Without an icon name or a colour scheme the config keeps its own defaults for
                // those fields.
                if (!icon.empty()) config.Icon = Sprite::Named(icon);
                if (colorScheme) {
                    config.Color1 = colorScheme->RewardOutline();
                    config.Color2 = colorScheme->RewardContent();
                }
                line->Initialize(config);
                keep(line, "Outfit");
                break;
            }
            case RewardType::BuildingSkin:
                if (!_buildingSkinInfoTemplate) break;
                // This line takes nothing from the reward: the template is shown as it is.
                keep(Instantiate(_buildingSkinInfoTemplate.Get(), root), "BuildingSkin");
                break;
            default:
                break;
        }
    }
}

// ---- a card ----

void GameEventStoreProduct::Awake() {
    // The handler checks lock and loading at the moment of the press, so the button needs no
    // rewiring when the card's state changes.
    if (_productButton) _click = _productButton->AddOnClick([this] { TryPurchase(); });
}

// The rewards listener captures this card and tweens may still be driving its canvas group, so
// both are stopped before the card goes away.
void GameEventStoreProduct::OnDestroy() {
    _rewardsLoaded.Disconnect();
    if (_canvasGroup) Tweening::Kill(TweenId(_canvasGroup.Get()));
}

// Call it once per card: price modules are added without removing earlier ones. The purchase
// record is kept as a pointer so that later state updates see the new count, and it may be null,
// which leaves the card locked.
void GameEventStoreProduct::Initialize(const settings::GameEventProduct& product,
                                       storage::GameEventProductData* productData,
                                       GameEventsController& controller, RectTransform* objects3DContainer) {
    _product = product;
    _productData = productData;
    _gameEventsController = &controller;
    _objects3DContainer = objects3DContainer;
    // Fetched before BuildContent, which hands the scheme on to the reward lines. It may be null;
    // the users of the scheme check for that.
    _colors = controller.GetEventProductColorSchemeData(product.ColorScheme());
    if (_productName) _productName->SetKey(product.NameKey());
    // A product that can be bought just once shows no counter.
    if (_productCounter) _productCounter->GetGameObject().SetActive(product.Count() > 1);
    // The extra top background belongs to cards taller than one cell: a size of 1 by 2 shows it, 2
    // by 1 does not.
    if (_topBack) _topBack->GetGameObject().SetActive(product.StoreItemSize().y > 1);
    if (_priceItemTemplate) {
        Transform* root = _pricesRoot ? &_pricesRoot->GetTransform() : &GetTransform();
        for (const settings::ResourcePrice& price : product.Prices()) {
            ui::ResourcePriceModule* module = Instantiate(_priceItemTemplate.Get(), root);
            module->GetGameObject().SetActive(true);
            module->Initialize(price.Type(), price.Amount());
            // The counter is optional on the price template; where present, it shows the price
            // with the event resource's icon.
            if (auto* counter = module->GetGameObject().GetComponent<GameEventResourceCounter>())
                counter->Configure(controller.GetEventResourceIcon(price.Type()), price.Amount());
        }
    }
    // The order matters: UpdateProductState ends in ReplaceChestProducts, which reads the loading
    // flag and the product lists that BuildContent fills.
    BuildContent();
    ApplyColors();
    UpdateProductState();
}

void GameEventStoreProduct::ApplyColors() {
    const settings::GameEventProductColorSchemeData* colors = _colors;
    // Without a scheme the card keeps the colours of its template.
    if (!colors) return;
    SetColor(_side.Get(), colors->SideColor());
    SetColor(_back.Get(), colors->BackColor());
    SetColor(_bottomBack.Get(), colors->BottomColor());
    SetColor(_topBack.Get(), colors->TopColor());
    SetColor(_shine.Get(), colors->ShineColor());
    if (_productName)
        if (auto* text = _productName->GetGameObject().GetComponent<Text>())
            text->SetColor(colors->NameColor());
}

// Collects a product for every reward and, if all are there, fills the card's parts. Otherwise it
// shows the loading mark and waits for the controller. Each run starts with empty lists, so a
// retry cannot add a reward twice.
void GameEventStoreProduct::BuildContent() {
    _rewardProducts.clear();
    _rewardProductsList.clear();
    _isLoading = false;
    const bool bought = _productData && _productData->PurchasesCount > 0;
    const std::vector<GameEventProductReward>& rewards = _product.Rewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        std::shared_ptr<screens::IProduct> made =
            _gameEventsController->TryGetProductFromReward(rewards[i], bought);
        // One missing product is enough to stop. With rewards A, B and C and only B missing, the
        // lists hold A alone, and the next run asks for all three again.
        if (!made) {
            _isLoading = true;
            break;
        }
        // The index ties the product to its reward for ReplaceChestProducts. The plain list takes
        // the same products in the same order for the calls that need no index.
        _rewardProducts.emplace_back(i, made);
        _rewardProductsList.push_back(std::move(made));
    }
    if (_loading) _loading->SetActive(_isLoading);
    // Removes the listener of an earlier attempt, whether this run finishes or has to wait again.
    _rewardsLoaded.Disconnect();
    if (!_isLoading) {
        if (_rewardsInfo)
            _rewardsInfo->Initialize(_product, _rewardProductsList, _colors, *_gameEventsController);
        if (_content)
            _content->Initialize(
                _product, _rewardProductsList, _objects3DContainer,
                rewards.empty() ? std::string() : _gameEventsController->GetRewardIcon(rewards[0]));
        if (_productInfo)
            _productInfo->Initialize(_product, _productData, _rewardProductsList, *_gameEventsController);
        // A product without rewards also gets here, because the loop never marks it as loading;
        // its picture then gets an empty icon name and an empty product list.
        return;
    }
    _rewardsLoaded = _gameEventsController->EventRewardsLoaded.Connect(
        [this](GameEventsController&, const std::vector<GameEventProductReward>& loaded) {
            for (const GameEventProductReward& entry : loaded)
                for (const GameEventProductReward& own : _product.Rewards())
                    if (entry == own) {
                        // One rebuild covers all rewards, so the search ends with the first match.
                        // BuildContent also drops the connection this handler was called through,
                        // which is one more reason to return at once.
                        BuildContent();
                        return;
                    }
        });
}

bool GameEventStoreProduct::IsLocked() const {
    return Left() <= 0;
}

// A count of 3 with 1 purchase leaves 2. Without a purchase record the result is 0, so IsLocked
// treats the product as sold out.
int GameEventStoreProduct::Left() const {
    return _productData ? _product.Count() - _productData->PurchasesCount : 0;
}

// Tells the counter's own active flag, which Initialize set from the product's count, and not
// whether the counter is visible on screen.
bool GameEventStoreProduct::IsCounterShown() const {
    return _productCounter && _productCounter->GetGameObject().ActiveSelf();
}

// Brings the card in line with the purchase record. Runs once at setup and again after each
// purchase event for this product.
void GameEventStoreProduct::UpdateProductState() {
    const bool locked = IsLocked();
    if (_lockState) _lockState->SetActive(locked);
    if (_bottomBack) _bottomBack->GetGameObject().SetActive(!locked);
    if (_productCounter) {
        const int left = Left();
        // The formatter holds a copy of the number left, so it has to be set again whenever the
        // count changes. It puts that number into the localized text's placeholder.
        _productCounter->SetFormatter(
            [left](services::CultureRef, const std::string& text) { return Format(text, left); });
    }
    ReplaceChestProducts();
}

void GameEventStoreProduct::ReplaceChestProducts() {
    // While loading the lists may be incomplete, and BuildContent will request the chest products
    // again anyway.
    if (_isLoading) return;
    const bool bought = _productData && _productData->PurchasesCount > 0;
    const std::vector<GameEventProductReward>& rewards = _product.Rewards();
    for (std::size_t i = 0; i < _rewardProducts.size(); ++i) {
        const GameEventProductReward& reward = rewards[_rewardProducts[i].first];
        if (reward.RewardType() != RewardType::Chest) continue;
        // Its set content until first bought, then a new draw of the chest at every update.
        if (auto made = _gameEventsController->TryGetProductFromReward(reward, bought)) {
            // The pointer is copied here before it is moved into the second list; the other way
            // round this entry would become null.
            _rewardProducts[i].second = made;
            _rewardProductsList[i] = std::move(made);
        }
    }
}

void GameEventStoreProduct::TryPurchase() {
    // A locked card ignores the press silently, which includes a card without a purchase record.
    if (!_gameEventsController || IsLocked()) return;
    // A card still loading would sell its product without the rewards it waits for.
    if (_isLoading) {
        Debug::LogWarning("Event store: '" + _product.ID() + "' is still loading.");
        return;
    }
    // A product led by a chest goes to its information part instead of straight to purchase. On a
    // card without that part the press falls through to the direct purchase below.
    if (!_product.Rewards().empty() && _product.Rewards()[0].RewardType() == RewardType::Chest &&
        _productInfo) {
        _productInfo->ShowInfo();
        return;
    }
    _gameEventsController->TryPurchaseProduct(_product, _rewardProductsList);
}

// Hides the card by alpha and by zero width and height. Show has to follow, or the card stays
// invisible.
void GameEventStoreProduct::PrepareBeforeShow() {
    if (!_canvasGroup) return;
    _canvasGroup->SetAlpha(0);
    _canvasGroup->GetTransform().SetLocalScale(Vector3(0, 0, 1));
}

void GameEventStoreProduct::Show(float& delay, float step) {
    if (_canvasGroup) {
        // The animation captures a reference to the content and not the card, and tests it on each
        // update, because the content may be destroyed while the animation runs. The interval
        // added after the fade keeps those updates, and so the 3D redraws, going for another 0.2
        // seconds.
        Ref<GameEventStoreProductContent> content = _content;
        ui::UIAnimationExtensions::ShowCanvasGroup(*_canvasGroup, delay, 0.2f, true)
            .AppendInterval(0.2f)
            .OnUpdate([content] {
                if (content) content->UpdateContentIfNeeded();
            });
    }
    // The delay moves on even without a canvas group. Starting at 0.1 with a step of 0.05, three
    // cards begin at 0.1, 0.15 and 0.2, and the caller gets back 0.25.
    delay += step;
}

// ---- the grid ----

std::vector<std::optional<std::pair<int, int>>> PlaceProducts(
    const std::vector<settings::GameEventIntPair>& sizes, int columns, int rows) {
    // Greedy first fit: each size takes the first free spot, scanning rows from the top and
    // columns from the left. With 3 columns and 2 rows, sizes 2x1, 1x2, 2x1 and 1x1 land at (0,0),
    // (2,0) and (0,1), and the last finds no room. Cells are indexed by column, then row; the max
    // calls keep a negative count from turning into a huge vector size.
    std::vector<std::vector<bool>> taken(std::max(columns, 0), std::vector<bool>(std::max(rows, 0), false));
    auto fits = [&](int x, int y, const settings::GameEventIntPair& size) {
        // The bounds are tested before any cell is read, so the loops below stay inside the table.
        if (x + size.x > columns || y + size.y > rows) return false;
        for (int cx = x; cx < x + size.x; ++cx)
            for (int cy = y; cy < y + size.y; ++cy)
                if (taken[cx][cy]) return false;
        return true;
    };
    std::vector<std::optional<std::pair<int, int>>> places;
    for (const settings::GameEventIntPair& size : sizes) {
        std::optional<std::pair<int, int>> place;
        // A size below 1 would cover no cells and therefore fit anywhere, even on a taken spot, so
        // it is refused here.
        if (size.x >= 1 && size.y >= 1)
            for (int y = 0; y < rows && !place; ++y)
                for (int x = 0; x < columns && !place; ++x)
                    if (fits(x, y, size)) place = std::make_pair(x, y);
        if (place)
            for (int cx = place->first; cx < place->first + size.x; ++cx)
                for (int cy = place->second; cy < place->second + size.y; ++cy) taken[cx][cy] = true;
        // An entry is added even when no place was found, so that results and sizes share their
        // indexes; CreateProducts relies on that.
        places.push_back(place);
    }
    return places;
}

void GameEventStoreProductsController::Initialize(GameEventsController& controller) {
    _gameEventsController = &controller;
    _purchased.Disconnect();
    _purchased =
        controller.EventProductPurchased.Connect([this](GameEventsController&, const std::string& id) {
            // The card reads the count from the shared purchase record, so the controller has to
            // raise it before sending this event. The loop does not stop at a match, so several
            // cards of one product would all be refreshed.
            for (auto& [productId, card] : _products)
                if (productId == id) card->UpdateProductState();
        });
    CreateProducts(controller.GetActiveEventProducts());
}

void GameEventStoreProductsController::CreateProducts(
    const std::vector<settings::GameEventProduct>& products) {
    _products.clear();
    if (!_productTemplate || !_productsRoot || !_gameEventsController) {
        Debug::LogError(
            "GameEventStoreProductsController: no card template or grid; the products page stays empty.");
        return;
    }
    // Cell sizes come from the grid's rectangle as it is now; a later change of that rectangle
    // does not resize the cards. A width of 640 with 3 columns and a gap of 20 gives cells of (640
    // - 40) / 3 = 200.
    const Rect area = _productsRoot->GetRect();
    const float gapX = _productsSpace.x;
    const float gapY = _productsSpace.y;
    const float cellW =
        _productColumns > 0 ? (area.width - gapX * (_productColumns - 1)) / _productColumns : 0;
    const float cellH = _productRows > 0 ? (area.height - gapY * (_productRows - 1)) / _productRows : 0;
    std::vector<settings::GameEventIntPair> sizes;
    for (const settings::GameEventProduct& product : products) sizes.push_back(product.StoreItemSize());
    const auto places = PlaceProducts(sizes, _productColumns, _productRows);
    for (std::size_t i = 0; i < products.size(); ++i) {
        // A product that found no room gets no card, and the ones after it are still created.
        if (!places[i]) continue;
        const settings::GameEventProduct& product = products[i];
        const auto [px, py] = *places[i];
        GameEventStoreProduct* card = Instantiate(_productTemplate.Get(), &_productsRoot->GetTransform());
        card->GetGameObject().SetName("EventProductCard_" + product.ID());
        card->GetGameObject().SetActive(true);
        if (auto* rect = card->GetGameObject().GetComponent<RectTransform>()) {
            // A wide card also covers the gaps between its cells: two cells of 200 with a gap of
            // 20 make 420.
            const float w = cellW * sizes[i].x + gapX * (sizes[i].x - 1);
            const float h = cellH * sizes[i].y + gapY * (sizes[i].y - 1);
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta({w, h});
            // The anchor is the grid's top left corner and the pivot the card's centre, so half
            // the size is added, and y is negative because it grows upwards. With 200 wide cells,
            // a gap of 20 and px 1, a card 420 wide is centred at 210 + 220 = 430, and its left
            // edge is at 220.
            rect->SetAnchoredPosition({w / 2 + (cellW + gapX) * px, -(cellH + gapY) * py - h / 2});
        }
        card->Initialize(product, _gameEventsController->GetActiveEventProductData(product.ID()),
                         *_gameEventsController, _objects3DContainer.Get());
        _products.emplace_back(product.ID(), card);
    }
}

// Has to run before ShowElements, so that cards waiting for their delay are not already visible.
void GameEventStoreProductsController::PrepareElementsBeforeShow() {
    for (auto& [id, card] : _products) card->PrepareBeforeShow();
}

// Cards appear in the order they were created, and the advanced delay lets the caller continue
// with further elements after them.
void GameEventStoreProductsController::ShowElements(float& delay, float step) {
    for (auto& [id, card] : _products) card->Show(delay, step);
}

// The page only passes calls on. Without a products controller it does nothing, and ShowElements
// then leaves the delay unchanged.
void GameEventScreenProductsPage::Initialize(GameEventsController& controller) {
    if (_productsController) _productsController->Initialize(controller);
}

void GameEventScreenProductsPage::PrepareElementsBeforeShow() {
    if (_productsController) _productsController->PrepareElementsBeforeShow();
}

void GameEventScreenProductsPage::ShowElements(float& delay, float step) {
    if (_productsController) _productsController->ShowElements(delay, step);
}

}  // namespace wf::events

// Registers the component types under strings equal to their class names. The lines stand outside
// the namespace and so need the full type names; renaming a class means checking its string here
// as well.
WF_COMPONENT(wf::events::GameEventResourceCounter, "GameEventResourceCounter");
WF_COMPONENT(wf::events::GameEventStoreResourcesController, "GameEventStoreResourcesController");
WF_COMPONENT(wf::events::GameEventStoreProductContentLayout, "GameEventStoreProductContentLayout");
WF_COMPONENT(wf::events::GameEventStoreProductContent3DScene, "GameEventStoreProductContent3DScene");
WF_COMPONENT(wf::events::GameEventStoreProductCharacter, "GameEventStoreProductCharacter");
WF_COMPONENT(wf::events::GameEventStoreProductContent, "GameEventStoreProductContent");
WF_COMPONENT(wf::events::GameEventStoreProductInfo, "GameEventStoreProductInfo");
WF_COMPONENT(wf::events::GameEventStoreProductEquipmentInfo, "GameEventStoreProductEquipmentInfo");
WF_COMPONENT(wf::events::GameEventStoreProductBackpackInfo, "GameEventStoreProductBackpackInfo");
WF_COMPONENT(wf::events::GameEventStoreProductBuildingSkinInfo, "GameEventStoreProductBuildingSkinInfo");
WF_COMPONENT(wf::events::GameEventStoreProductRewardsInfo, "GameEventStoreProductRewardsInfo");
WF_COMPONENT(wf::events::GameEventStoreProduct, "GameEventStoreProduct");
WF_COMPONENT(wf::events::GameEventStoreProductsController, "GameEventStoreProductsController");
WF_COMPONENT(wf::events::GameEventScreenProductsPage, "GameEventScreenProductsPage");
