#pragma once
// Shared by the stage action tests: the multi-stage fixture with a fresh analytics log, the actions on
// their own objects, and the kit's analytics log read back. Compiled once (MultyStageActionTestSupport.cc)
// rather than in every stage action test.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/receivers/MultyStageTestSupport.h"

namespace wf::economy::testing {

// The parameters of every event tracked under the name so far, in order, as the kit's analytics log
// holds them: the log's reader, compiled here once, since its JSON parser costs a test seconds to compile.
std::vector<nlohmann::json> TrackedEvents(const std::string& name);

// The stage actions, with a fresh analytics log.
class StageActionTest : public MultyStageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An action of type T on its own object (made for the stage actions the tests use).
    template <class T>
    T* MakeAction();
};

}  // namespace wf::economy::testing
