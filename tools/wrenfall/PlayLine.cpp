#include "tools/wrenfall/PlayLine.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "services/localization/LocalizationService.h"

namespace wf::tools {

void Tell(const std::string& what) {
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}", Time::RealtimeSinceStartup(), what));
}

std::string Localized(const std::string& key) {
    services::LocalizationService& texts = services::LocalizationService::Instance();
    return texts.HasLocalizedString(key) ? texts.GetLocalizedString(key) : key;
}

}  // namespace wf::tools
