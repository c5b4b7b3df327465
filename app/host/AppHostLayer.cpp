#include "app/host/AppHostLayer.h"

namespace wf::app {

std::string AppHostLayerName(AppHostLayer layer) {
    if (auto name = WfEnumTable(static_cast<AppHostLayer*>(nullptr)).NameOf(layer)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(layer));
}

}  // namespace wf::app
