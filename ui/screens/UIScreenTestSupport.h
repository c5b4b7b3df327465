#pragma once
// Shared by the screen tests (UIScreen*_test.cpp): the screen fixture with the built-in manager over a
// scene source the test fills and that records what was asked of it. Its set-up is compiled once
// (UIScreenTestSupport.cc) rather than in every screen test.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/screens/ScreenTestFixture.h"

namespace wf::ui::screentesting {

class UIScreenTest : public ScreenFixture {
protected:
    UIScreenTest();
    ~UIScreenTest() override;
    void SetUp() override;

    // Opens a test screen with the parameter and waits for it to load.
    TestScreen* Open(int parameter, std::function<void(int)> callback = {});

    static std::size_t ScreenScenes();

    std::map<std::string, nlohmann::json> scenes;
    std::vector<std::string> requested;
};

}  // namespace wf::ui::screentesting
