#include "app/core/BuildInfo.h"

#include <memory>

namespace wf::app {
namespace {

std::shared_ptr<BuildInfoData>& Cached() {
    static std::shared_ptr<BuildInfoData> data;
    return data;
}

}  // namespace

BuildInfoData& BuildInfo::Data() {
    auto& data = Cached();
    if (!data) data = BuildInfoData::LoadOrCreate();
    return *data;
}

std::string BuildInfo::FormatedVersion() {
    std::optional<VersionNumber> version = Version();
    return "v" + (version ? version->ToString() : std::string());
}

void BuildInfo::ResetForTests() {
    Cached().reset();
}

}  // namespace wf::app
