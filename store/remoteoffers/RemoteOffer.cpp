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
        if (_data && model.Data->contains("Compact")) {
            const nlohmann::json& compact = (*model.Data)["Compact"];
            if (!compact.is_boolean()) throw std::invalid_argument("\"Compact\" is not true or false");
            _compact = compact.get<bool>();
        }
    } catch (const std::invalid_argument& e) {
        _data.reset();
        Debug::LogError("Remote offer '" + model.Id + "': its display data is left out: " + e.what());
    }
}

mailoffers::OfferPtr CreateRemoteOffer(const mailoffers::CorvGamesOfferModelPtr& model) {
    return std::make_shared<RemoteOffer>(*model);
}

}  // namespace wf::store
