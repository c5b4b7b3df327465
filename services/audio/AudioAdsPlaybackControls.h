#pragma once
// What an ad pauses, over the audio service: music is on while the service's music is not muted. The
// input half is handed in by whoever owns the player's input; without it the input switch is only
// remembered.
//
//   app::CreateService<AudioAdsPlaybackControls>(container,
//   std::make_shared<AudioAdsPlaybackControls>(audio))
//       .BindTo<IAdsPlaybackControls>().AsSingleton();

#include <functional>
#include <memory>

#include "services/ads/AdsPlaybackControls.h"
#include "services/audio/IAudioService.h"

namespace wf::services {

class AudioAdsPlaybackControls final : public IAdsPlaybackControls {
public:
    struct InputSwitch {
        std::function<bool()> isEnabled;
        std::function<void(bool)> setEnabled;
    };

    explicit AudioAdsPlaybackControls(std::shared_ptr<IAudioService> audio, InputSwitch input = {})
        : _audio(std::move(audio)), _input(std::move(input)) {}

    bool IsInputEnabled() override { return _input.isEnabled ? _input.isEnabled() : _inputEnabled; }
    void SetInputEnabled(bool enabled) override {
        _inputEnabled = enabled;
        if (_input.setEnabled) _input.setEnabled(enabled);
    }
    bool IsMusicOn() override { return _audio && !_audio->MuteMusic(); }
    void SetMusicOn(bool on) override {
        if (_audio) _audio->SetMuteMusic(!on);
    }

private:
    std::shared_ptr<IAudioService> _audio;
    InputSwitch _input;
    bool _inputEnabled = true;
};

}  // namespace wf::services
