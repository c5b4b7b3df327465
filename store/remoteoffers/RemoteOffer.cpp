#include "store/remoteoffers/RemoteOffer.h"

#include <stdexcept>

#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::store {

RemoteOffer::RemoteOffer(const mailoffers::CorvGamesOfferModel& model)
    : mailoffers::CorvGamesOffer(model),
      _productId(model.ProductId.value_or(std::string())),
      _trackingPayload(model.TrackingPayload.value_or(std::string())) {
    if (model.Reward) {
        RemoteOfferLoot loot;
        if (RemoteOfferLoot::FromJson(model.Reward->dump(), loot, settings::GameSettings::NullableInstance()))
            _loot = std::move(loot);
    }
    try {
        _data = mailoffers::RemoteOfferData::FromJson(model.Data);
    } catch (const std::invalid_argument& e) {
        Debug::LogError("Remote offer '" + model.Id + "': its display data is left out: " + e.what());
    }
}

mailoffers::OfferPtr CreateRemoteOffer(const mailoffers::CorvGamesOfferModelPtr& model) {
    return std::make_shared<RemoteOffer>(*model);
}

}  // namespace wf::store
