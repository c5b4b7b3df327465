/*
 * Ties the time scale and the gameplay camera to the activation of this object. Enable only
 * switches the object and the two activation callbacks do the work, so switching it by another
 * route pauses or resumes as well. Without a gameplay camera no picture is taken, but time still
 * stops.
 */
#include "screens/shell/PausedGameScreen.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Screen.h"
#include "session/camera/GameplayCamera.h"

namespace wf::screens {

void PausedGameScreen::Enable(bool value) {
    GetGameObject().SetActive(value);
}

void PausedGameScreen::OnEnable() {
    session::GameplayCamera* gameplay = session::GameplayCamera::Instance();
    Camera* camera = gameplay ? gameplay->GetCamera() : nullptr;
    if (camera) {
        RenderTextureDescriptor descriptor;
        descriptor.width = Screen::Width();
        descriptor.height = Screen::Height();
        descriptor.depthBufferBits = 24;
        auto picture = std::make_shared<RenderTexture>(descriptor);
        camera->SetTargetTexture(picture);
        camera->Render();
        // Detached before the camera is switched off, so the picture is a finished frame that the
        // image alone goes on showing.
        camera->SetTargetTexture(nullptr);
        camera->SetEnabled(false);
        if (_image) {
            _image->SetTexture(picture);
            _image->SetColor(Color::white);
        }
    }
    _paused = true;
    Time::SetTimeScale(0);
}

void PausedGameScreen::OnDisable() {
    Time::SetTimeScale(1);
    _paused = false;
    if (session::GameplayCamera* gameplay = session::GameplayCamera::Instance())
        if (Camera* camera = gameplay->GetCamera()) {
            camera->SetTargetTexture(nullptr);
            camera->SetEnabled(true);
        }
    // An image that is missing or holds no picture is left alone, its colour included.
    if (_image && _image->GetTexture()) {
        _image->SetColor(Color::clear);
        _image->SetTexture(nullptr);
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::PausedGameScreen, "PausedGameScreen");
