#pragma once
// The publisher's privacy policy page, as the kit's built-in resource "CorvKit/Privacy" names it
// (member "privacyPolicyUrl"). The link is the publisher's data: callers open it only as a web address.

#include <string>

namespace wf::platform {

inline constexpr const char* kCorvKitPrivacyResource = "CorvKit/Privacy";

// The page's address; empty (with a logged error) when the resource or its member is missing or wrong.
std::string CorvKitPrivacyPolicyUrl();

}  // namespace wf::platform
