#pragma once
// Build information for the game: the version with its build revision ("v1.2.3.45") and the commit id,
// read from the asset "BuildInfoData" on first use and kept for the process.

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/BuildInfoData.h"

namespace wf::app {

// Build scripts fill the revision and the commit id through this.
class BuildInfoEditor {
public:
    explicit BuildInfoEditor(BuildInfoData& data) : _data(&data) {}
    void SetRevision(std::int32_t revision) { _data->SetRevision(revision); }
    void SetCommitId(std::string commitId) { _data->SetCommitId(std::move(commitId)); }
    void Save() { _data->Save(); }

private:
    BuildInfoData* _data;
};

class BuildInfo {
public:
    static std::optional<VersionNumber> Version() { return Data().Version(); }
    // "v" and the four-part version ("v1.2.3.45"); just "v" when the version is unknown.
    static std::string FormatedVersion();
    static const std::string& CommitId() { return Data().CommitId(); }
    static BuildInfoEditor Edit() { return BuildInfoEditor(Data()); }

    // Tests only: forgets the cached asset; the next use loads it again.
    static void ResetForTests();

private:
    static BuildInfoData& Data();
};

}  // namespace wf::app
