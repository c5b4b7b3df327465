// The islands map fixture's screen openers and the flag record's reader and writer, compiled apart from
// the fixture's set-up: each half alone costs the time of a test file to compile.
#include <string>

#include "engine/serialization/Serialization.h"
#include "storage/save/IslandRecords.h"
#include "travel/IslandInfoScreen.h"
#include "travel/IslandsMapScreen.h"
#include "travel/IslandsMapTestSupport.h"
#include "travel/VezoderuScreen.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::session::travel::testing {

// The lookup runs again on each poll, so the pointer tested is the one found last. The check after
// the wait matters because a run that times out can leave a screen that was found but is not
// interactable, and callers must get null for that.
template <class TScreen>
TScreen* IslandsMapTest::WaitInteractable() {
    TScreen* screen = nullptr;
    RunUntil([&] {
        screen = ui::UIScreenLayout::FindScreen<TScreen>();
        return screen && screen->Interactable();
    });
    return screen && screen->Interactable() ? screen : nullptr;
}

// The template's body is visible in this file alone, so other tests link against these three
// instantiations. Waiting for another screen class needs its own line here.
template IslandsMapScreen* IslandsMapTest::WaitInteractable<IslandsMapScreen>();
template IslandInfoScreen* IslandsMapTest::WaitInteractable<IslandInfoScreen>();
template VezoderuScreen* IslandsMapTest::WaitInteractable<VezoderuScreen>();

IslandsMapScreen* IslandsMapTest::OpenMap() {
    // Cleared before Show, so that the result of an earlier map in the same test is not taken for
    // this one's.
    mapResult.reset();
    IslandsMapScreen::Show(IslandsMapScreen::Input{}, [this](IslandsMapScreen::Result r) { mapResult = r; });
    return WaitInteractable<IslandsMapScreen>();
}

IslandInfoScreen* IslandsMapTest::OpenInfo(const std::string& island) {
    infoResult.reset();
    IslandInfoScreen::Show(IslandInfoScreen::Input{island},
                           [this](IslandInfoScreen::Result r) { infoResult = r; });
    return WaitInteractable<IslandInfoScreen>();
}

VezoderuScreen* IslandsMapTest::OpenEditor(const std::string& island) {
    editorClosed = false;
    VezoderuScreen::Show(VezoderuScreen::Input{island},
                         [this](VezoderuScreen::Result) { editorClosed = true; });
    return WaitInteractable<VezoderuScreen>();
}

}  // namespace wf::session::travel::testing

// These match the extern template declarations in the header; without them the tests that read or
// write a flag record would not link.
template void wf::ser::FromJsonText<wf::storage::FlagDataContainer>(std::string_view,
                                                                    wf::storage::FlagDataContainer&,
                                                                    wf::ser::ReadContext*);
template std::string wf::ser::ToJsonText<wf::storage::FlagDataContainer>(
    const wf::storage::FlagDataContainer&, int, wf::ser::WriteContext*);
