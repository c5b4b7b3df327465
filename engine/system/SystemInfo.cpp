#include "engine/system/SystemInfo.h"

#include <sys/utsname.h>

namespace wf {

std::string SystemInfo::EngineName() {
    return "WrenEngine";
}

std::string SystemInfo::EngineVersion() {
    return "1.0.0";
}

std::string SystemInfo::DeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string("Headless ") + name.machine;
}

std::string SystemInfo::OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

}  // namespace wf
