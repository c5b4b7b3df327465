#pragma once
// Remote content downloaded in the background once a mission is completed (section
// "_contentDownloadSettings" of GameSettings).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"

namespace wf::settings {

// One download: the content key to fetch once the mission is completed.
class ContentDownloadTrigger {
public:
    ContentDownloadTrigger() = default;
    ContentDownloadTrigger(std::string key, std::string mission)
        : _key(std::move(key)), _mission(std::move(mission)) {}

    const std::string& Key() const { return _key; }
    const std::string& Mission() const { return _mission; }

private:
    std::string _key;
    std::string _mission;

    WF_SERIALIZABLE(ContentDownloadTrigger, WF_FIELD(_key), WF_FIELD(_mission))
};

class ContentDownloadSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ContentDownloadSettings);

    const std::vector<ContentDownloadTrigger>& GetContentDownloadTriggers() const {
        return _contentDownloadTriggers;
    }

    // The content keys due for a background download after a level has loaded: the key of every trigger,
    // in list order, whose mission the player has completed.
    std::vector<std::string> GetDueContentKeys(
        const std::function<bool(const std::string&)>& isMissionCompleted) const;

private:
    std::vector<ContentDownloadTrigger> _contentDownloadTriggers;

    WF_SERIALIZABLE_OUT_OF_LINE(ContentDownloadSettings)
};

inline std::vector<std::string> ContentDownloadSettings::GetDueContentKeys(
    const std::function<bool(const std::string&)>& isMissionCompleted) const {
    std::vector<std::string> keys;
    for (const ContentDownloadTrigger& trigger : _contentDownloadTriggers)
        if (isMissionCompleted(trigger.Mission())) keys.push_back(trigger.Key());
    return keys;
}

}  // namespace wf::settings
