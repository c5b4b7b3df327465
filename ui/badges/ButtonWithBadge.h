#pragma once
// Buttons with a news badge.
// - ButtonWithBadge: a base whose badge is a bare canvas group that only fades and scales in (after
//   0.2 s) and out; it starts hidden.
// - ButtonWithBadgeExtended: a button holder whose badge is a NotificationBadge; SetBadgeActive shows or
//   hides it (the badge's own active flag is left alone).

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {
class CanvasGroup;
}

namespace wf::ui {

class NimboButton;
class NotificationBadge;

class ButtonWithBadge : public Component {
public:
    static constexpr float kShowDelay = 0.2f;
    static constexpr float kFadeTime = 0.2f;

    virtual bool ShowBadge() const { return _showBadge; }
    virtual void SetShowBadge(bool show);
    wf::CanvasGroup* CanvasBadge() const;
    void SetCanvasBadge(wf::CanvasGroup* group);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<wf::CanvasGroup> _canvasBadge;
    bool _showBadge = false;

public:
    WF_SERIALIZABLE(ButtonWithBadge, WF_FIELD(_canvasBadge), WF_FIELD(_showBadge))
};

class ButtonWithBadgeExtended : public Component {
public:
    NimboButton* Button() const;
    NotificationBadge* Badge() const;
    void SetBadge(NotificationBadge* badge);
    // Animated: shown after 0.2 s and pulsing, or hidden over 0.2 s; otherwise at once.
    void SetBadgeActive(bool active, bool animated);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<NimboButton> _button;
    Ref<NotificationBadge> _badge;

public:
    WF_SERIALIZABLE(ButtonWithBadgeExtended, WF_FIELD(_button), WF_FIELD(_badge))
};

}  // namespace wf::ui
