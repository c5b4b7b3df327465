// The JSON member list of CloudSaveSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/CloudSaveSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(CloudSaveSettings, WF_FIELD(_isEnabled), WF_FIELD(_compressionEnabled),
                       WF_FIELD(_showLoginAfterFirstIAP), WF_FIELD(_firstIAPLoginPopupDelay),
                       WF_FIELD(_affectNakamaConnection),
                       WF_FIELD(_triggers, ser::Converter<CloudSaveTriggersConverter>()),
                       WF_FIELD(_syncDeltaSeconds), WF_FIELD(_islandLevelStep), WF_FIELD(_userLevelStep),
                       WF_FIELD(_timer), WF_FIELD(_purchaseIapDelaySeconds), WF_FIELD(_autoLoginAfterLevel))

WF_DEFINE_SPECIAL_MEMBERS(CloudSaveSettings);

}  // namespace wf::settings
