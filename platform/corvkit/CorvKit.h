#pragma once
// The publisher's kit, as the game calls it: a local stand-in with the kit's calls.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wf::platform {

// One parameter of a tracked event: an integer, a number or a text.
struct KitEventParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};
using KitEventParameters = std::vector<KitEventParameter>;

class CorvKit {
public:
    // True once the kit has started and finished its initialisation.
    static bool IsInitialized();
    // Tracks a named analytics event.
    static void TrackEvent(const std::string& name, const KitEventParameters& parameters = {});
    // A step of a tutorial funnel.
    static void TrackTutorialStep(const std::string& tutorialName, const std::string& stepName);
    // An extra level (a location other than the main island) started / completed.
    static void TrackLevelExtraStarted(const std::string& tag);
    static void TrackLevelExtraCompleted(const std::string& tag, int score);
    // An item gained.
    static void TrackItem(const std::string& item);
};

}  // namespace wf::platform
