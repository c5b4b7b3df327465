#pragma once
// The build information asset "BuildInfoData": the build revision and commit id that build scripts fill
// in, and the four-part version made from the application version and the revision.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/Describe.h"

namespace wf::app {

// A version number of two to four parts, as "1.2", "1.2.3" or "1.2.3.4"; an absent build or revision is
// -1 and is not written by ToString().
struct VersionNumber {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Build = -1;
    std::int32_t Revision = -1;

    // Two to four dot-separated non-negative decimal numbers (white space around each allowed); nullopt
    // for anything else.
    static std::optional<VersionNumber> TryParse(std::string_view text);
    std::string ToString() const;

    friend bool operator==(const VersionNumber&, const VersionNumber&) = default;
};

class BuildInfoData {
public:
    static constexpr const char* AssetName = "BuildInfoData";
    static constexpr const char* ParseFailedWarning = "Failed to parse the application version.";

    // The asset from the built-in resources (its load hook run), or a new empty one (revision 0, no
    // commit id) when it is missing; an unreadable asset is logged and treated as missing.
    static std::shared_ptr<BuildInfoData> LoadOrCreate();

    std::int32_t Revision() const { return _revision; }
    // Stores the revision and forgets the computed version.
    void SetRevision(std::int32_t revision);
    const std::string& CommitId() const { return _commitId; }
    void SetCommitId(std::string commitId) { _commitId = std::move(commitId); }

    // (major, minor, build) of the application version with the revision, negative parts as 0; computed
    // on first use and kept until the revision changes. nullopt, with the warning on the console, when
    // the application version cannot be parsed.
    std::optional<VersionNumber> Version();

    // Run when the asset has been loaded: the same computation with negative parts left as they are, which
    // fails (with the warning) for a two-part application version or a negative revision; the getter then
    // computes the value itself.
    void OnAssetLoaded();

    // Writing the asset back is the authoring tool's business; nothing in the game.
    void Save() {}

private:
    std::optional<VersionNumber> Compute(bool replaceNegative) const;

    std::int32_t _revision = 0;
    std::string _commitId;
    std::optional<VersionNumber> _version;

    WF_SERIALIZABLE(BuildInfoData, WF_FIELD(_revision), WF_MEMBER("CommitId", _commitId))
};

}  // namespace wf::app
