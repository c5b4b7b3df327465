#pragma once
// The full-screen pictures that cover the start-up: the configuration the splash controller works from,
// the abstract splash component, the default splash (a picture that swallows pointer input) and the
// temporary splash (the product's name). Both fade out over 0.6 s of real time when hidden, then destroy
// their scene object.

#include <memory>
#include <string>

#include "app/host/StartupCover.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"

namespace wf {
class Camera;
}

namespace wf::app {

class NimboAppSplash;

class NimboAppSplashConfig final {
public:
    static constexpr float DefaultMinDuration = 1.2f;

    NimboAppSplash* ReferenceToSplash() const;
    void SetReferenceToSplash(NimboAppSplash* splash);
    const std::string& PathToSplashResource() const { return _pathToSplashResource; }
    void SetPathToSplashResource(std::string path) { _pathToSplashResource = std::move(path); }
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    // The shortest time (real seconds) the splash stays up.
    float MinDuration() const { return _minDuration; }
    void SetMinDuration(float seconds) { _minDuration = seconds; }
    bool CanUseDefaultSplash() const { return _sprite != nullptr; }

private:
    Ref<NimboAppSplash> _referenceToSplash;
    std::string _pathToSplashResource;
    std::shared_ptr<Sprite> _sprite;
    float _minDuration = DefaultMinDuration;
};

// A cover of the start-up: the gameplay camera waits until it is gone.
class NimboAppSplash : public StartupCover {
public:
    // The seconds of real time the fade-out of a hidden splash lasts.
    static constexpr float FadeOutDuration = 0.6f;

    virtual void Show(const NimboAppSplashConfig& config) = 0;
    virtual void HideAndDestroy(const NimboAppSplashConfig& config) = 0;

    // The UI camera this splash took over (null when there was none).
    wf::Camera* KeptCamera() const;

protected:
    // Keeps the scene's UI camera while the splash covers the screen.
    void ApplyCameraSettings();
    void RestoreCameraSettings();
    // Fades the group (when there is one) to 0 in real time, then destroys this splash's object.
    void FadeOutAndDestroy(CanvasGroup* canvasGroup);
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<wf::Camera> _camera;
};

class DefaultAppSplash : public NimboAppSplash {
public:
    void Show(const NimboAppSplashConfig& config) override;
    void HideAndDestroy(const NimboAppSplashConfig& config) override;
    // Puts the sprite on the picture and sets up the fitter (also what the editor runs on a change).
    void RefreshView();

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }
    Image* GetImage() const { return _image.Get(); }
    AspectRatioFitter* Fitter() const { return _fitter.Get(); }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _image;
    Ref<AspectRatioFitter> _fitter;
    std::shared_ptr<Sprite> _sprite;

public:
    WF_SERIALIZABLE(DefaultAppSplash, WF_FIELD(_canvasGroup), WF_FIELD(_image), WF_FIELD(_fitter),
                    WF_FIELD(_sprite))
};

class TemporaryAppSplash : public NimboAppSplash {
public:
    // The name shown by the temporary splash. The engine stand-in has no product setting, so the
    // application sets it at start (the game's own name until then).
    static const std::string& ProductName();
    static void SetProductName(std::string name);

    void Show(const NimboAppSplashConfig& config) override;
    void HideAndDestroy(const NimboAppSplashConfig& config) override;

    CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }
    Text* ProjectName() const { return _projectName.Get(); }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Text> _projectName;

public:
    WF_SERIALIZABLE(TemporaryAppSplash, WF_FIELD(_canvasGroup), WF_FIELD(_projectName))
};

}  // namespace wf::app
