#pragma once
// The screen over the switch from the scripted intro to the first level: its background fades in, and once
// the level named by the game manager has loaded it fades out and closes.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "ui/screens/UIScreen.h"

namespace wf {
class Image;
class Scene;
enum class LoadSceneMode;
}  // namespace wf

namespace wf::creatures {

class StartLogoScreen : public ui::UIScreen<StartLogoScreen> {
public:
    static constexpr std::string_view kTypeName = "Shell.StartLogoScreen";
    static constexpr float kFadeInTime = 0.5f;
    static constexpr float kCloseDelay = 0.3f;
    static constexpr float kFadeOutTime = 0.5f;

    bool IsClosing() const { return _closing; }

protected:
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnSceneLoaded(Scene& scene);
    void CloseOnLevel();

    Ref<Image> _background;
    Ref<Image> _logo;
    EventConnection _sceneLoaded;
    bool _closing = false;

public:
    WF_SERIALIZABLE(StartLogoScreen, WF_FIELD(_background), WF_FIELD(_logo))
};

}  // namespace wf::creatures
