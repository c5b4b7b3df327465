#pragma once
// What a player hears of the music during a play: each time the music the sound manager lets be heard
// changes to another clip, or falls silent.

#include <string>

namespace wf::tools {

class MusicWatch {
public:
    // Called once a frame.
    void Watch();
    void Clear() { _heard.clear(); }

private:
    // The clip heard when last looked at; empty for silence.
    std::string _heard;
};

}  // namespace wf::tools
