/*
 * Logs what the followed story screen posts. Watch adds newly appeared screens to a list, picks
 * the first active one and, when that differs from the one followed, swaps the event connections
 * over to it; from then on the lines come from the screen's own events, not from polling.
 */
#include "tools/wrenfall/StoryWatch.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "missions/tutorial/StartWrenScreen.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/RichText.h"

namespace wf::tools {

void StoryWatch::Clear() {
    _connections.clear();
    _story.Reset(nullptr);
    _screens.clear();
}

void StoryWatch::Watch(const FrameObjects& appeared) {
    for (missions::StartWrenScreen* screen : ComponentsOf<missions::StartWrenScreen>(appeared))
        if (std::none_of(_screens.begin(), _screens.end(),
                         [&](const auto& known) { return known.Get() == screen; }))
            _screens.emplace_back(screen);
    auto* story = FirstActive(_screens);
    // With no screen active the last one stays followed and connected, so a closing event it
    // raises after going inactive can still be logged; the same screen active again is not
    // connected twice.
    if (!story || story == _story.Get()) return;
    _connections.clear();
    _story.Reset(story);
    _connections.push_back(
        story->MessagePosted.Connect([](const missions::StartWrenScreen::Message& message) {
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: story bubble {1} ({2}): \"{3}\"",
                              Time::RealtimeSinceStartup(), ser::NameOrNumber(message.NPCType()),
                              ser::NameOrNumber(message.Orientation()), StripRichText(message.Text())));
        }));
    _connections.push_back(story->ScreenClosing.Connect([](missions::StartWrenScreen&) {
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: story screen closes",
                          Time::RealtimeSinceStartup()));
    }));
}

}  // namespace wf::tools
