/*
 * Looks up the publisher's privacy page address in a built-in JSON resource, keeping no state of
 * its own between calls. Each way to fail that it tests for ends in one logged error and an empty
 * string.
 */
#include "platform/corvkit/CorvKitPrivacy.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::platform {

std::string CorvKitPrivacyPolicyUrl() {
    std::optional<TextAsset> asset = Resources::Load(kCorvKitPrivacyResource);
    if (!asset) {
        Debug::LogError(std::string("CorvKit: there is no privacy resource \"") + kCorvKitPrivacyResource +
                        "\"; no privacy policy page is known.");
        return {};
    }
    nlohmann::json document;
    try {
        document = ser::ParseJsonText<nlohmann::json>(asset->text);
    } catch (const std::exception&) {
        // Text that does not parse becomes a null document, which then meets the same error as an
        // object without the member.
        document = nlohmann::json();
    }
    const auto url = document.is_object() ? document.find("privacyPolicyUrl") : document.end();
    if (!document.is_object() || url == document.end() || !url->is_string()) {
        Debug::LogError(std::string("CorvKit: the privacy resource \"") + kCorvKitPrivacyResource +
                        "\" names no privacy policy page (a text \"privacyPolicyUrl\").");
        return {};
    }
    return url->get<std::string>();
}

}  // namespace wf::platform
