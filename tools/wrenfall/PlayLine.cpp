#include "tools/wrenfall/PlayLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "services/localization/LocalizationService.h"

namespace wf::tools {

void Tell(const std::string& what) {
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}", Time::RealtimeSinceStartup(), what));
}

std::string Hex(Color color) {
    auto channel = [](float value) {
        const int byte = static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        const char* digits = "0123456789ABCDEF";
        return std::string{digits[byte / 16], digits[byte % 16]};
    };
    return "#" + channel(color.r) + channel(color.g) + channel(color.b);
}

std::string Localized(const std::string& key) {
    services::LocalizationService& texts = services::LocalizationService::Instance();
    return texts.HasLocalizedString(key) ? texts.GetLocalizedString(key) : key;
}

}  // namespace wf::tools
