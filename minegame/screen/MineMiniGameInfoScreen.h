#pragma once
// The mine's paged help: one page shows at a time; the next button turns to the following page (the old
// one fades out, the new one in after it) and closes the screen after the last.

#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::minegame {

class MineMiniGameInfoScreen : public ui::UIScreen<MineMiniGameInfoScreen> {
public:
    static constexpr std::string_view kTypeName = "MineMiniGame.MineMiniGameInfoScreen";

    int Step() const { return _step; }
    void SetStep(int step);
    // Turns the page; after the last it closes the screen.
    void Next();
    int PageCount() const { return static_cast<int>(_pages.size()); }
    bool IsClosing() const { return _closing; }
    // Scene content set up in code.
    void SetPages(std::vector<CanvasGroup*> pages);

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void RefreshPages(bool animate);
    Routine FadePage(CanvasGroup* page, float delay, float to);
    Routine CloseRoutine();

    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _nextButton;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    std::vector<Ref<CanvasGroup>> _pages;
    int _step = 0;
    bool _closing = false;
    std::vector<RoutineHandle> _fades;

public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameInfoScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_nextButton), WF_FIELD(_canvasGroup), WF_FIELD(_shade), WF_FIELD(_pages))
};

}  // namespace wf::minegame
