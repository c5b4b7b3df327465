// Play files: the reader refuses what it cannot play with a PlayFileError naming the step or member, and
// every step it accepts holds finite values.

#include <cmath>
#include <exception>
#include <string>

#include "engine/input/PlayFile.h"
#include "fuzz/Harness.h"

namespace wf::fuzz {

void PlayFileText(Input input) {
    PlayFile play;
    try {
        play = PlayFile::Parse(Text(input));
    } catch (const PlayFileError&) {
        return;
    } catch (const std::exception& e) {
        Broken(std::string("the play-file reader let an error other than PlayFileError escape: ") + e.what());
    }
    if (!std::isfinite(play.stickRadius) || !(play.stickRadius > 0))
        Broken("a play file's stick radius was taken as " + std::to_string(play.stickRadius));
    for (const PlayStep& step : play.steps) {
        if (!std::isfinite(step.vector.x) || !std::isfinite(step.vector.y) || !std::isfinite(step.at) ||
            !std::isfinite(step.hold))
            Broken("a play file's " + step.Describe() + " holds a value that is not finite");
    }
}

}  // namespace wf::fuzz
