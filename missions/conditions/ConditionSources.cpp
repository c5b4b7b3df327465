#include "missions/conditions/ConditionSources.h"

namespace wf::missions {

namespace {
ConditionSources& Installed() {
    static ConditionSources sources;
    return sources;
}
}  // namespace

const ConditionSources& ConditionSources::Current() {
    return Installed();
}

void ConditionSources::Install(ConditionSources sources) {
    Installed() = std::move(sources);
}

}  // namespace wf::missions
