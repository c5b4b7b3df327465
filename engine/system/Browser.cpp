/*
 * Opening an address logs it and records it in a function-local static; nothing is launched, and
 * Reset empties the record.
 */
#include "engine/system/Browser.h"

#include "engine/system/Log.h"

namespace wf {

namespace {

std::string& LastUrl() {
    static std::string url;
    return url;
}

}  // namespace

void Browser::OpenURL(const std::string& url) {
    LastUrl() = url;
    Debug::Log("Browser: opens " + url);
}

std::string Browser::LastOpenedURL() {
    return LastUrl();
}

void Browser::Reset() {
    LastUrl().clear();
}

}  // namespace wf
