#pragma once
// The system's browser. The headless device has none: opening logs the address and keeps the last one
// (LastOpenedURL, empty before any). Main thread.

#include <string>

namespace wf {

class Browser {
public:
    static void OpenURL(const std::string& url);
    static std::string LastOpenedURL();
    static void Reset();
};

}  // namespace wf
