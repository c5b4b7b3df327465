#pragma once
// What the player sees of the game events during a play: an event starting (its name, the time it has
// left and its pass level), the event resources it drops arriving in the bag, its daily reset, the event
// screen's product cards (and, page by page, the products grid, the bundle cards and the pass slots, with
// what a press changes on them), the counters of the event resources held, a purchase refused for want of
// the price, the reveal of what was bought (its preview, the flash and its cards), a chest's information
// screen and its chest flying out, the props' sounds, the purchase committed, its ending with the reward
// for what is left,
// and its removal,
// and the store button's look following the running event. It only listens to the game-events
// controller the game manager keeps and looks at the open screens and the store button.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::events {
class GameEventsController;
class GameEventScreenBase;
class GameEventInfoScreen;
class GameEventEndedScreen;
class GameEventStorePreviewScreen;
class FreePaidOfferPrizeScreen;
class GameEventProductPreview;
class GameEventChestInfoScreen;
}  // namespace wf::events
namespace wf::ui {
class StoreButton;
}  // namespace wf::ui

namespace wf::tools {

class EventWatch {
public:
    // Called once a frame.
    // Called once a frame with the objects that appeared since the last (every active one the first time).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchScreens();
    void LogSkinStage(const events::GameEventProductPreview& preview);
    // The chest information screen: what it shows, the chest flying out, its closing.
    void WatchChestInfo();
    // The running props' sounds, as the sound manager's effects source plays them.
    void WatchPropSounds();
    // The pages' cards and slots as the screen opens, then what a press changes on them.
    void LogPages(const events::GameEventScreenBase& screen);
    void LogColours(const events::GameEventScreenBase& screen);
    void WatchPages(const events::GameEventScreenBase& screen);

    events::GameEventsController* _controller = nullptr;
    // The event whose look the store button showed last frame.
    std::string _storeLook;
    // The HUD's store button, kept while it shows: a search of every object each frame cost the plays a
    // twelfth of their frames. storeSearchedAt: see FindObjectOfTypeCached.
    Ref<ui::StoreButton> _store;
    // Every store button that appeared: a search for one finds the first of them standing active.
    std::vector<Ref<ui::StoreButton>> _stores;
    Ref<events::GameEventScreenBase> _screen;
    Ref<events::GameEventInfoScreen> _info;
    Ref<events::GameEventEndedScreen> _ended;
    bool _infoShown = false;
    bool _endedShown = false;
    std::string _selectedTab;
    std::string _progressShown;
    bool _patternsTold = false;
    // One reveal screen as it was seen last frame.
    template <class Screen>
    struct RevealSeen {
        Ref<Screen> screen;
        bool shown = false;
        bool flash = false;
        bool cards = false;
        void Clear() { *this = {}; }
    };
    // The event store's reveal ("Event reveal") and the free-or-paid offer's prize ("Free-or-paid prize").
    template <class Screen>
    void WatchReveal(RevealSeen<Screen>& seen, const std::string& label);
    RevealSeen<events::GameEventStorePreviewScreen> _reveal;
    RevealSeen<events::FreePaidOfferPrizeScreen> _prize;
    bool _screenShown = false;
    Ref<events::GameEventChestInfoScreen> _chestInfo;
    bool _chestInfoShown = false;
    bool _chestFlewOut = false;
    std::size_t _sfxSeen = 0;
    std::vector<EventConnection> _connections;
    // Per bundle card what it showed last frame; per pass button how many messages it had shown.
    std::map<std::string, std::string> _bundleShown;
    std::map<std::string, int> _passMessages;
};

}  // namespace wf::tools
