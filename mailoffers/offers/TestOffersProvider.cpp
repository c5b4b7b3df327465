/*
 * Serves offers built in code through the same steps as a fetched set. Each request takes models
 * from GetOfferModels, fills in their missing fields and, on a sync, merges them by id and hash
 * with the offers held so far. RunAsync builds the first set directly, so syncs compare against
 * that. The concrete provider at the end returns the same four offers for each request.
 */
#include "mailoffers/offers/TestOffersProvider.h"

#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/system/DeviceClock.h"

namespace wf::mailoffers {

namespace {

// The id comes first because the server id is derived from it: offer-id-50 gives offer-id-50_srv.
// The hash comes last, once both ids are in the model. A source that leaves the id empty gets a
// new one per request, so its offer cannot match the one from the request before.
void PrepareOfferModel(CorvGamesOfferModel& model) {
    if (model.Id.empty()) model.Id = Guid::NewGuid().ToString();
    if (model.ServerOfferId.empty()) model.ServerOfferId = model.Id + "_srv";
    if (!model.HasHash()) model.Hash = OffersServiceUtils::GenerateHash(model);
}
}  // namespace

// An empty string or a null JSON value means "not given" and leaves the model's field at its
// default. The type is Simple for all models made here.
CorvGamesOfferModelPtr CorvGamesTestOffersProvider::CreateOfferModel(
    std::string id, std::string storeId, std::string productId, int priority, std::optional<DateTime> endTime,
    std::string discountValue, nlohmann::json reward, nlohmann::json data) {
    auto model = std::make_shared<CorvGamesOfferModel>();
    model->Id = std::move(id);
    model->Type = OfferType::Simple;
    model->Priority = priority;
    model->EndTime = endTime;
    if (!storeId.empty()) model->StoreId = std::move(storeId);
    if (!productId.empty()) model->ProductId = std::move(productId);
    if (!discountValue.empty()) model->DiscountValue = std::move(discountValue);
    if (!reward.is_null()) model->Reward = std::move(reward);
    if (!data.is_null()) model->Data = std::move(data);
    return model;
}

std::vector<CorvGamesOfferModelPtr> CorvGamesTestOffersProvider::GetOfferModelsInternal() {
    // The counter is passed before it is raised, so the first request gets number 0 and the count
    // afterwards equals the requests made, including the one from RunAsync.
    std::vector<CorvGamesOfferModelPtr> models = GetOfferModels(_syncCount++);
    for (auto& model : models) PrepareOfferModel(*model);
    return models;
}

Task<void> CorvGamesTestOffersProvider::RunAsync(CancellationToken token) {
    co_await CorvGamesBaseOffersProvider::RunAsync(token);
    // Replaces models and offers as a whole. A model that fails Validate stays in the model list
    // but gets no offer, and two valid models with one id would make Add throw.
    _models = GetOfferModelsInternal();
    _offers = std::make_shared<OffersView>();
    for (auto& model : _models)
        if (model->Validate(_logger.get())) _offers->Add(CreateOffer(model));
}

CorvGamesOfferModelPtr CorvGamesTestOffersProvider::FindOfferModel(const std::string& id) const {
    for (auto& model : _models)
        if (model->Id == id) return model;
    return nullptr;
}

Task<SyncResultPtr> CorvGamesTestOffersProvider::DoSyncOffersAsync(CancellationToken token) {
    // Its own generator: the game's shared stream (drops, spawns) stays as it would be without offers.
    co_await Delay(_random.Range(100, 500), token);
    std::vector<CorvGamesOfferModelPtr> models = GetOfferModelsInternal();
    // Before RunAsync there is no view yet; an empty old set then makes the merge treat the models
    // as new.
    std::map<std::string, OfferPtr> oldOffers =
        OffersServiceUtils::CreateOffersDictionary(_offers ? _offers->Items() : std::vector<OfferPtr>{});
    auto offers = std::make_shared<OffersView>();
    auto result = std::make_shared<SyncOffersResult>();
    OffersServiceUtils::MergeOffers<CorvGamesOfferModel>(
        models, oldOffers, *offers,
        [this](const CorvGamesOfferModelPtr& model) { return CreateOffer(model); }, *result, _logger.get());
    // Offers and models are swapped together so that FindOfferModel matches the offers on show.
    // Without a change the old view and its objects stay in place, and the result is still
    // returned.
    if (result->HasChanges()) {
        _offers = offers;
        _models = models;
    }
    co_return result;
}

void CorvGamesTestOffersProvider::ResetLocalState(IOffersServiceData& serviceData) {
    CorvGamesBaseOffersProvider::ResetLocalState(serviceData);
    // With models and offers both emptied, the next sync has nothing old to compare with and
    // reports its offers as added.
    _models.clear();
    if (_offers) _offers->Clear();
}

// ---- the game's four offers ----

TestOffersProvider::TestOffersProvider(const CorvGamesOffersProviderConfig& config)
    : CorvGamesTestOffersProvider(config), _defaultEndTime(DeviceClock::UtcNow().AddHours(2)) {}

namespace {
// Builds a JSON array with one object per type, each with Amount 10; a single Gold gives one
// object with ResourceType Gold.
nlohmann::json Resources(std::initializer_list<const char*> types) {
    nlohmann::json list = nlohmann::json::array();
    for (const char* type : types) list.push_back({{"ResourceType", type}, {"Amount", 10}});
    return list;
}
nlohmann::json Display(int color, std::optional<std::pair<int, std::vector<int>>> icon) {
    nlohmann::json data = {{"OpenOnReceive", true}, {"Color", color}};
    // Without an icon the IconData key is absent rather than null.
    if (icon) data["IconData"] = {{"Index", icon->first}, {"Options", icon->second}};
    return data;
}
}  // namespace

std::vector<CorvGamesOfferModelPtr> TestOffersProvider::GetOfferModels(int) {
    const char* runes[] = {"RuneArmor",  "RuneArtifact",  "RuneCape",        "RuneHelmet",
                           "RuneShield", "RuneWeaponAxe", "RuneWeaponArrow", "RuneWeaponSword"};
    nlohmann::json runeList = nlohmann::json::array();
    for (const char* rune : runes) runeList.push_back({{"ResourceType", rune}, {"Amount", 10}});
    nlohmann::json orbs = Resources({"OrbsShards", "GlyphSpecial"});
    // Starts at 1 to leave out the first rune, RuneArmor: two entries from the line above plus
    // seven runes make nine, against eight in the plain rune list.
    for (std::size_t i = 1; i < runeList.size(); ++i) orbs.push_back(runeList[i]);

    // The end time was fixed when the provider was created. Reading the clock here would change
    // the hash on each request, and each sync would report changed offers.
    return {
        CreateOfferModel("offer-id-50", "", "offer50", 20, _defaultEndTime, "-100%",
                         {{"Resources", Resources({"Gold"})},
                          {"GuaranteedEquipment", {{{"EquipmentId", "sword_06"}, {"Rarity", "Common"}}}},
                          {"VariousEquipment", {{{"EquipmentId", "katana_03"}, {"Rarity", "Legendary"}}}}},
                         Display(0, std::pair<int, std::vector<int>>{1, {2}})),
        CreateOfferModel("offer-id-51", "", "offer51", 20, _defaultEndTime, "-100%",
                         {{"Resources", Resources({"GlyphCommon", "GlyphSpecial"})}, {"NoAds", true}},
                         Display(1, std::pair<int, std::vector<int>>{2, {3, 1}})),
        CreateOfferModel("offer-id-52", "", "offer52", 10, _defaultEndTime, "-100%",
                         {{"Resources", runeList}}, Display(2, std::nullopt)),
        CreateOfferModel("offer-id-53", "", "offer53", 10, _defaultEndTime, "-100%", {{"Resources", orbs}},
                         Display(2, std::nullopt)),
    };
}

}  // namespace wf::mailoffers
