#pragma once
// The alert of the default template: a panel that fades and slides up into place over a shade, with the
// message and an optional loading indicator; it slides down and fades out when closed and is destroyed
// at the end of that fade. Every animation runs on real time.

#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/alerts/Alert.h"

namespace wf::ui {

class CommonAlert : public Alert {
public:
    static constexpr float ShadeFadeDuration = 0.2f;
    static constexpr float ContentShowDuration = 0.3f;
    static constexpr float ContentMoveOutDuration = 0.3f;
    static constexpr float ContentFadeOutDuration = 0.35f;
    // How far below its place the panel starts and ends.
    static constexpr float SlideDistance = 200.0f;

    RectTransform* Content() const { return _content.Get(); }
    CanvasGroup* ContentCanvasGroup() const { return _contentCanvasGroup.Get(); }
    Image* Shade() const { return _shade.Get(); }
    Text* TextView() const { return _textView.Get(); }
    services::LocalizedTextModule* LocalizedText() const { return _localizedText.Get(); }
    GameObject* LoadingIndicator() const { return _loadingIndicator.Get(); }
    Vector3 VisiblePosition() const { return _visiblePosition; }
    Vector3 InvisiblePosition() const { return _invisiblePosition; }

protected:
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void KillTweens();

    Ref<RectTransform> _content;
    Ref<CanvasGroup> _contentCanvasGroup;
    Ref<Image> _shade;
    Ref<Text> _textView;
    Ref<services::LocalizedTextModule> _localizedText;
    Ref<GameObject> _loadingIndicator;
    Vector3 _visiblePosition;
    Vector3 _invisiblePosition;
    Color _shadeColor;

    WF_SERIALIZABLE(CommonAlert, WF_FIELD(_content), WF_FIELD(_contentCanvasGroup), WF_FIELD(_shade),
                    WF_FIELD(_textView), WF_FIELD(_localizedText), WF_FIELD(_loadingIndicator))
};

}  // namespace wf::ui
