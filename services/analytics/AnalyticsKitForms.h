#pragma once
// The kit's event forms shared by the analytics helper's sources: one function per form, named by its
// parameters (T a text, I an integer), each sending one event under the kit's parameter names, and the
// few values of the save that many events carry. Internal to services/analytics.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/corvkit/CorvKit.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::services::analytics_detail {

using Json = nlohmann::json;

// Compact JSON; text that is not valid UTF-8 is replaced rather than failing the event.
inline std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The current mission's tracking id; empty without a save.
inline std::string MissionTrackId() {
    const auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    return save ? save->CurrentMissionTrackId() : std::string();
}

inline void SendN(const std::string& name) {
    platform::CorvKit::TrackEvent(name);
}

inline void SendT(const std::string& name, const std::string& text) {
    platform::CorvKit::TrackEvent(name, {{"eventParam", text}});
}

inline void SendTT(const std::string& name, const std::string& text, const std::string& text2) {
    platform::CorvKit::TrackEvent(name, {{"eventParam", text}, {"eventParam2", text2}});
}

inline void SendIT(const std::string& name, std::int64_t value1, const std::string& text2) {
    platform::CorvKit::TrackEvent(name, {{"eventParam1", value1}, {"eventParam2", text2}});
}

inline void SendITT(const std::string& name, std::int64_t value1, const std::string& text2,
                    const std::string& text3) {
    platform::CorvKit::TrackEvent(name,
                                  {{"eventParam1", value1}, {"eventParam2", text2}, {"eventParam3", text3}});
}

inline void SendII(const std::string& name, std::int64_t value1, std::int64_t value2) {
    platform::CorvKit::TrackEvent(name, {{"eventParam1", value1}, {"eventParam2", value2}});
}

inline void SendIIT(const std::string& name, std::int64_t value1, std::int64_t value2,
                    const std::string& text) {
    platform::CorvKit::TrackEvent(name,
                                  {{"eventParam1", value1}, {"eventParam2", value2}, {"eventParam", text}});
}

inline void SendIITT(const std::string& name, std::int64_t value1, std::int64_t value2,
                     const std::string& text3, const std::string& text4) {
    platform::CorvKit::TrackEvent(
        name,
        {{"eventParam1", value1}, {"eventParam2", value2}, {"eventParam3", text3}, {"eventParam4", text4}});
}

inline void SendIIIT(const std::string& name, std::int64_t value1, std::int64_t value2, std::int64_t value3,
                     const std::string& text) {
    platform::CorvKit::TrackEvent(
        name,
        {{"eventParam1", value1}, {"eventParam2", value2}, {"eventParam3", value3}, {"eventParam", text}});
}

}  // namespace wf::services::analytics_detail
