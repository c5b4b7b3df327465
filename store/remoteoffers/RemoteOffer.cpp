/*
 * Turns a publisher's offer model into the game's offer object. The two Read functions convert the
 * raw loot and display data, giving nothing for what cannot be read. The constructor then takes
 * "Compact" from the raw data and can still withdraw display data that was read.
 */
#include "store/remoteoffers/RemoteOffer.h"

#include <stdexcept>

#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::mailoffers {

std::optional<store::RemoteOfferLoot> CorvGamesOfferJson<store::RemoteOfferLoot>::Read(
    const std::optional<nlohmann::json>& json, const CorvGamesOfferModel&) {
    if (!json) return std::nullopt;
    store::RemoteOfferLoot loot;
    // A null settings instance is accepted here, but equipment entries are then dropped, since no
    // id can be looked up.
    if (!store::RemoteOfferLoot::FromJson(json->dump(), loot, settings::GameSettings::NullableInstance()))
        return std::nullopt;
    return loot;
}

std::optional<RemoteOfferData> CorvGamesOfferJson<RemoteOfferData>::Read(
    const std::optional<nlohmann::json>& json, const CorvGamesOfferModel& model) {
    try {
        return RemoteOfferData::FromJson(json);
    } catch (const std::invalid_argument& e) {
        Debug::LogError("Remote offer '" + model.Id + "': its display data is left out: " + e.what());
        return std::nullopt;
    }
}

}  // namespace wf::mailoffers

namespace wf::store {

RemoteOffer::RemoteOffer(const mailoffers::CorvGamesOfferModel& model)
    : CorvGamesTypedOffer(model),
      _productId(model.ProductId.value_or(std::string())),
      _trackingPayload(model.TrackingPayload.value_or(std::string())) {
    // Without the key, _compact stays false and the display data is kept.
    if (!TypedData() || !model.Data->contains("Compact")) return;
    const nlohmann::json& compact = (*model.Data)["Compact"];
    if (compact.is_boolean()) {
        _compact = compact.get<bool>();
        return;
    }
    // A value such as 1 or "true" drops the whole display data, so TakeOfferPopup makes no popup
    // for the offer.
    MutableData().reset();
    Debug::LogError("Remote offer '" + model.Id +
                    "': its display data is left out: \"Compact\" is not true or false");
}

mailoffers::OfferPtr CreateRemoteOffer(const mailoffers::CorvGamesOfferModelPtr& model) {
    return std::make_shared<RemoteOffer>(*model);
}

}  // namespace wf::store
