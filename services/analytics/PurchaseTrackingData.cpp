/*
 * Replaces a missing source, reports each missing input and settles validity once, at
 * construction.
 */
#include "services/analytics/PurchaseTrackingData.h"

#include <utility>

#include "engine/system/Log.h"

namespace wf::services {

PurchaseTrackingData::PurchaseTrackingData(std::string actionSource,
                                           services::ActionInitiator actionInitiator)
    : _actionSource(std::move(actionSource)), _actionInitiator(actionInitiator) {
    // Taken before the source is replaced, since validity depends on what was passed: an empty
    // source with User is valid, with Undefined it is not.
    const bool hasSource = !_actionSource.empty();
    if (!hasSource) {
        Debug::LogError(SourceNotSpecifiedMessage);
        _actionSource = UndefinedSource;
    }
    if (_actionInitiator == services::ActionInitiator::Undefined)
        Debug::LogError(InitiatorNotSpecifiedMessage);
    _isValid = hasSource || _actionInitiator != services::ActionInitiator::Undefined;
}

}  // namespace wf::services
