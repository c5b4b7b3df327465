#pragma once
// Registers every component type the sample world's scenes and the built-in templates use.

namespace wf::tools {}  // namespace wf::tools
