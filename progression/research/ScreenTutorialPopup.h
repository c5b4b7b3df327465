#pragma once
// A one-time explanation inside a screen's scene: a panel with a title and a bold description, an
// optional shade and one button. It shows itself when the screen's scene is created while its tutorial is
// still active; the button records the dismissal in the save, so the popup never shows again for that
// save. Each screen's popup only says where its flag lives. Main thread only.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/SmartNimboButton.h"

namespace wf::progression {

// The popup's whole text: the title and the description in bold, a line break between them only when
// both are given.
std::string TutorialPopupText(const std::string& title, const std::string& description);

class ScreenTutorialPopupBase : public Component {
public:
    static constexpr float ShowTime = 0.15f;

    virtual bool IsTutorialActive() const = 0;
    virtual void SetTutorialActive(bool active) = 0;

    void Show();
    void Hide(std::function<void()> callback);
    void ButtonClick();

    std::string ShownText() const { return _description ? _description->GetText() : std::string(); }
    CanvasGroup* Panel() const { return _canvasGroup.Get(); }
    ui::SmartNimboButton* GetButton() const { return _button.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<wf::Text> _description;
    std::string _titleKey;
    std::string _descriptionKey;
    Ref<ui::SmartNimboButton> _button;
    Ref<Image> _shade;
    Color _shadeColor = Color::black;
    EventConnection _click;

public:
    WF_SERIALIZABLE(ScreenTutorialPopupBase, WF_FIELD(_canvasGroup), WF_FIELD(_description),
                    WF_FIELD(_titleKey), WF_FIELD(_descriptionKey), WF_FIELD(_button), WF_FIELD(_shade))
};

// The library screen's popup, over the save's library flag.
class LibraryScreenTutorialPopup : public ScreenTutorialPopupBase {
public:
    bool IsTutorialActive() const override;
    void SetTutorialActive(bool active) override;

    WF_SERIALIZABLE_DERIVED(LibraryScreenTutorialPopup, ScreenTutorialPopupBase)
};

// The monument blueprint screen's popup, over the save's museum flag.
class MonumentBlueprintScreenTutorialPopup : public ScreenTutorialPopupBase {
public:
    bool IsTutorialActive() const override;
    void SetTutorialActive(bool active) override;

    WF_SERIALIZABLE_DERIVED(MonumentBlueprintScreenTutorialPopup, ScreenTutorialPopupBase)
};

}  // namespace wf::progression
