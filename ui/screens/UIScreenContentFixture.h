#pragma once
// Shared by the screen content tests (UIScreenContent*_test.cpp): screen scenes as remote content,
// served over the loopback content server, and a host that runs the game's content module with the
// screen services. Starting the host pulls in the content module and the service container's templates,
// so the fixture's code is compiled once, in UIScreenContentFixture_test.cpp. That file holds no tests:
// it is a unit of the ui test executable rather than a *TestSupport.cc because the fixture derives from
// the loopback server's, whose HTTP library is built with options only the test executables get.

#include <cstdint>
#include <string>
#include <vector>

#include "content/utilities/LoopbackContentFixture.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::ui::screentesting {

class UIScreenContentTest : public content::testing::LoopbackContentTest {
protected:
    UIScreenContentTest();
    ~UIScreenContentTest() override;
    void SetUp() override;
    void TearDown() override;

    // A remote bundle holding the screen scenes.
    void AddRemoteScreenBundle(const std::string& bundle, const std::vector<std::string>& screens);

    // Bytes the content system still has to download for the key; -1 when it cannot tell.
    static std::int64_t MissingBytes(const std::string& key);

    // Runs a host with the content module and the screen services; the layout loads through the
    // manager the content module registered.
    void RunHost();

    static bool SceneLoaded(const std::string& name);

    ScreenServices screenServices;
};

}  // namespace wf::ui::screentesting
