#pragma once
// Shared by the save's migration tests: a designer save whose settings name two levels (for the old
// tracking keys) and an ads order of backpacks, and a stored save read back as the providers read one.
// Compiled once (GameSaveDataMigrationsTestSupport.cc), so that none of those tests compiles the save's
// reader itself.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::storage {
class GameSaveData;
}

namespace wf::storage::testing {

class GameSaveDataMigrationsTest : public DesignerSaveTest {
protected:
    ~GameSaveDataMigrationsTest() override;
    std::string SettingsJson() const override;

    // A stored save read back as the providers read one: its members, then the after-load hook.
    std::shared_ptr<GameSaveData> Loaded(const nlohmann::json& document);
};

}  // namespace wf::storage::testing
