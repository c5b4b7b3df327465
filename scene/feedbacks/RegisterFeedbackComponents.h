#pragma once
// Registers the audio point and its factory by their type names ("AudioPoint", "AudioPointFactory").
// Idempotent.

namespace wf::scene {

void RegisterFeedbackComponents();

}  // namespace wf::scene
