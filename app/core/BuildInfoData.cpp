#include "app/core/BuildInfoData.h"

#include <charconv>
#include <vector>

#include "engine/serialization/JsonText.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::app {
namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal 32-bit integer with optional white space around it and an optional sign; nullopt for a
// negative value or anything that is not such a number.
std::optional<std::int32_t> ParseComponent(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < 0 || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<VersionNumber> VersionNumber::TryParse(std::string_view text) {
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        std::optional<std::int32_t> value = ParseComponent(part);
        if (!value) return std::nullopt;
        parts.push_back(*value);
        if (parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    VersionNumber version;
    version.Major = parts[0];
    version.Minor = parts[1];
    if (parts.size() > 2) version.Build = parts[2];
    if (parts.size() > 3) version.Revision = parts[3];
    return version;
}

std::string VersionNumber::ToString() const {
    std::string text = std::to_string(Major) + "." + std::to_string(Minor);
    if (Build >= 0) {
        text += "." + std::to_string(Build);
        if (Revision >= 0) text += "." + std::to_string(Revision);
    }
    return text;
}

std::shared_ptr<BuildInfoData> BuildInfoData::LoadOrCreate() {
    if (std::optional<TextAsset> asset = Resources::Load(AssetName)) {
        auto data = std::make_shared<BuildInfoData>();
        try {
            ser::FromJsonText(asset->text, *data);
            data->OnAssetLoaded();
            return data;
        } catch (const ser::SerializationError& e) {
            Debug::LogError(std::string("The build information asset '") + AssetName +
                            "' cannot be read: " + e.what());
        }
    }
    return std::make_shared<BuildInfoData>();
}

void BuildInfoData::SetRevision(std::int32_t revision) {
    _revision = revision;
    _version.reset();
}

std::optional<VersionNumber> BuildInfoData::Version() {
    if (!_version) _version = Compute(true);
    return _version;
}

void BuildInfoData::OnAssetLoaded() {
    _version = Compute(false);
}

std::optional<VersionNumber> BuildInfoData::Compute(bool replaceNegative) const {
    std::optional<VersionNumber> application = VersionNumber::TryParse(Application::Version());
    if (application) {
        VersionNumber version{application->Major, application->Minor, application->Build, _revision};
        if (replaceNegative) {
            if (version.Build < 0) version.Build = 0;
            if (version.Revision < 0) version.Revision = 0;
        }
        // Every part of a four-part version must be defined and non-negative.
        if (version.Build >= 0 && version.Revision >= 0) return version;
    }
    Debug::LogWarning(ParseFailedWarning);
    return std::nullopt;
}

}  // namespace wf::app
