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
    // The device's name ("localhost" when it has none) and kind ("Desktop" for a headless run).
    static std::string DeviceName();
    static std::string DeviceType();
    // Megabytes of system memory.
    static int SystemMemorySize();
    // The processor's model name, its logical core count and its nominal frequency in MHz (0 unknown).
    static std::string ProcessorType();
    static int ProcessorCount();
    static int ProcessorFrequency();
    // The graphics device: a headless run has the null device, no memory and no render thread.
    static std::string GraphicsDeviceVendor();
    static std::string GraphicsDeviceVersion();
    static int GraphicsMemorySize();
    static bool GraphicsMultiThreaded();
    // The shader model times ten (45: model 4.5).
    static int GraphicsShaderLevel();
};

}  // namespace wf
