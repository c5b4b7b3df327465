/*
 * Describes the host machine from Linux sources such as uname, sysconf, /proc/cpuinfo and sysfs,
 * and gives fixed answers for the engine and graphics. Nothing is cached, so each host query asks
 * the system again. A source that fails yields a fallback such as "unknown", "localhost" or 0.
 */
#include "engine/system/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string_view>
#include <thread>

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

namespace {

// The value after the first "key ... :" line of /proc/cpuinfo; empty when there is none.
std::string CpuInfoValue(std::string_view key) {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        // This is a prefix match, so a key like "model" would also accept a "model name" line.
        // With several processors listed, the first one answers.
        if (line.compare(0, key.size(), key) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

}  // namespace

std::string SystemInfo::DeviceName() {
    char name[256] = {};
    // One byte less than the buffer is offered, so a name cut to fit still ends in a zero.
    if (gethostname(name, sizeof(name) - 1) != 0 || name[0] == 0) return "localhost";
    return name;
}

std::string SystemInfo::DeviceType() {
    return "Desktop";
}

int SystemInfo::SystemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // The product is formed in 64 bits because it can exceed a 32-bit long: 2097152 pages of 4096
    // bytes give 8192 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string SystemInfo::ProcessorType() {
    std::string model = CpuInfoValue("model name");
    // Some ARM kernels print no "model name" but do have a "Hardware" line.
    if (model.empty()) model = CpuInfoValue("Hardware");
    if (!model.empty()) return model;
    utsname name{};
    return uname(&name) == 0 ? std::string(name.machine) : std::string("unknown");
}

int SystemInfo::ProcessorCount() {
    // hardware_concurrency may return 0 when the count is unknown; callers get at least 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int SystemInfo::ProcessorFrequency() {
    // The nominal (highest) frequency, in kHz: the current one changes from moment to moment.
    std::ifstream file("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long kilohertz = 0;
    if (!(file >> kilohertz) || kilohertz <= 0) return 0;
    // Converts to MHz, so 3600000 becomes 3600. An absent file makes the read above fail and gives
    // 0.
    return static_cast<int>(kilohertz / 1000);
}

std::string SystemInfo::GraphicsDeviceVendor() {
    return "WrenEngine";
}

std::string SystemInfo::GraphicsDeviceVersion() {
    return "Null Device";
}

int SystemInfo::GraphicsMemorySize() {
    return 0;
}

bool SystemInfo::GraphicsMultiThreaded() {
    return false;
}

int SystemInfo::GraphicsShaderLevel() {
    return 50;
}

}  // namespace wf
