#pragma once
// What the engine reports about itself and the device it runs on.

#include <string>

namespace wf {

class SystemInfo {
public:
    // The engine's product name and version.
    static std::string EngineName();
    static std::string EngineVersion();
    // The device model; the machine's architecture for a headless run.
    static std::string DeviceModel();
    // A description of the operating system ("Linux 6.1.0 x86_64").
    static std::string OperatingSystem();
};

}  // namespace wf
