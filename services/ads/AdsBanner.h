#pragma once
// Whether the game shows a banner ad at the bottom of the screen: banners are enabled in the designer
// settings, the player is not premium in the publisher kit and has no subscription. Screens move their
// bottom content up by an amount of their own while it is true.

namespace wf::services {

struct AdsBanner {
    static bool IsActive();
};

}  // namespace wf::services
