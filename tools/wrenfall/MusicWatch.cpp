/*
 * Logs a line when the name of the audible music clip differs from the one kept from the last
 * look.
 */
#include "tools/wrenfall/MusicWatch.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "services/audio/SoundManager.h"

namespace wf::tools {

void MusicWatch::Watch() {
    const services::SoundManager* sound = services::SoundManager::Instance();
    const AudioSource* source = sound ? sound->AudibleMusicSource() : nullptr;
    const bool playing = source && source->Clip() && source->IsPlaying();
    const std::string heard = playing ? source->Clip()->Name() : std::string();
    // Names are compared, not clips, so a change between two clips of one name goes untold, as
    // does silence right after Clear.
    if (heard == _heard) return;
    _heard = heard;
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: ", Time::RealtimeSinceStartup()) +
               (heard.empty() ? std::string("the music falls silent") : "the music plays " + heard));
}

}  // namespace wf::tools
