#include "settings/FreePaidOfferSettings.h"

#include <algorithm>

namespace wf::settings {

const FreePaidOfferEntry* FreePaidOfferSettingsData::FindOfferSettings(std::string_view id) const {
    auto it = std::find_if(_offers.begin(), _offers.end(),
                           [&](const FreePaidOfferEntry& entry) { return entry.OfferId() == id; });
    return it == _offers.end() ? nullptr : &*it;
}

}  // namespace wf::settings
