#pragma once
// The dropdown control, headless: a list of options shown by reference (changes to the list show the
// next time it opens), the current option's index, a caption text showing the current option, and a list
// made from the list template each time it opens. The index is kept within the options (with none, 0).
// The user's pick of another option than the current one raises onValueChanged with its index; picking
// the current one reports nothing. A scene may write the options' texts; they are the list when the control
// wakes without one.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"

namespace wf {

class GameObject;

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    using OptionList = std::vector<std::shared_ptr<OptionData>>;

    // The list shown; none shows no options.
    const std::shared_ptr<OptionList>& Options() const { return _options; }
    void SetOptions(std::shared_ptr<OptionList> options);
    int OptionCount() const { return _options ? int(_options->size()) : 0; }

    int Value() const { return _value; }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    // Writes the current option's text into the caption.
    void RefreshShownValue();

    wf::Text* CaptionText() const { return _captionText.Get(); }
    void SetCaptionText(wf::Text* text) { _captionText.Reset(text); }
    RectTransform* Template() const { return _template.Get(); }
    void SetTemplate(RectTransform* rect) { _template.Reset(rect); }

    // Opens the list: a copy of the list template under the control, active. Nothing while the control
    // cannot be used; an open list is closed first.
    void Show();
    void Hide();
    GameObject* List() const { return _list.Get(); }
    // The user's pick in the open list; closes it.
    void Pick(int index);

    Event<int> onValueChanged;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Set(int index, bool sendCallback);

    Ref<wf::Text> _captionText;
    Ref<RectTransform> _template;
    std::shared_ptr<OptionList> _options;
    std::vector<std::string> _optionTexts;
    int _value = 0;
    Ref<GameObject> _list;

public:
    WF_SERIALIZABLE_DERIVED(Dropdown, Selectable, WF_MEMBER("m_CaptionText", _captionText),
                            WF_MEMBER("m_Template", _template), WF_MEMBER("m_Value", _value),
                            WF_MEMBER("m_Options", _optionTexts))
};

}  // namespace wf
