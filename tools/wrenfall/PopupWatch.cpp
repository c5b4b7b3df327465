/*
 * Logs each damage number among the newly appeared objects, with the play's time, the text it
 * reads and its place in the world.
 */
#include "tools/wrenfall/PopupWatch.h"

#include <string>

#include "economy/popups/ResourcePopups.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayWatch.h"

namespace wf::tools {

// A counter without a text is logged as "?", and one whose Type() is set gets the arena suffix.
// The invariant culture keeps the decimal point independent of the machine's locale.
void PopupWatch::Watch(const FrameObjects& appeared) {
    for (economy::SimpleCounter* counter : ComponentsOf<economy::SimpleCounter>(appeared)) {
        const Text* text = counter->GetText();
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: a damage number \"{1}\" rises over {2}{3}",
                          Time::RealtimeSinceStartup(), text ? text->GetText() : std::string("?"),
                          Place(counter->WorldPosition()), counter->Type() ? " (the arena's kind)" : ""));
    }
}

}  // namespace wf::tools
