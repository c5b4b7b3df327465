// The JSON member list of CloudSaveSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/CloudSaveSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(CloudSaveSettings, WF_MEMBER("_isEnabled", _isEnabled),
                       WF_MEMBER("_compressionEnabled", _compressionEnabled),
                       WF_MEMBER("_showLoginAfterFirstIAP", _showLoginAfterFirstIAP),
                       WF_MEMBER("_firstIAPLoginPopupDelay", _firstIAPLoginPopupDelay),
                       WF_MEMBER("_affectNakamaConnection", _affectNakamaConnection),
                       WF_MEMBER("_triggers", _triggers, ser::Converter<CloudSaveTriggersConverter>()),
                       WF_MEMBER("_syncDeltaSeconds", _syncDeltaSeconds),
                       WF_MEMBER("_islandLevelStep", _islandLevelStep),
                       WF_MEMBER("_userLevelStep", _userLevelStep), WF_MEMBER("_timer", _timer),
                       WF_MEMBER("_purchaseIapDelaySeconds", _purchaseIapDelaySeconds),
                       WF_MEMBER("_autoLoginAfterLevel", _autoLoginAfterLevel))

WF_DEFINE_SPECIAL_MEMBERS(CloudSaveSettings);

}  // namespace wf::settings
