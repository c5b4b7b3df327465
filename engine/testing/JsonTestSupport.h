#pragma once
// The JSON library's values, printer and text parser for the tests, which compare, print and parse JSON:
// declared here as instantiated elsewhere, and instantiated once in the test support library, the parser
// and the printer in JsonTestSupport.cc, each value type in a source of its own (JsonValueTestSupport.cc,
// OrderedJsonValueTestSupport.cc: one takes as long to build as a whole test source). The test
// executables' precompiled header includes it, so a test source builds only the constructors and
// accessors its own values use, not the whole library again (up to one and a half seconds of a test's
// compile time).

#include <string>

#include <nlohmann/json.hpp>

namespace wf::json_instances {
// What json::parse reads a std::string through, and a string literal or other character pointer.
using StringInput = nlohmann::detail::iterator_input_adapter<std::string::const_iterator>;
using TextInput = nlohmann::detail::iterator_input_adapter<const char*>;
}  // namespace wf::json_instances

extern template class nlohmann::basic_json<>;
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::serializer<nlohmann::json>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;
extern template class nlohmann::detail::lexer<nlohmann::json, wf::json_instances::StringInput>;
extern template class nlohmann::detail::lexer<nlohmann::ordered_json, wf::json_instances::StringInput>;
extern template class nlohmann::detail::parser<nlohmann::json, wf::json_instances::StringInput>;
extern template class nlohmann::detail::parser<nlohmann::ordered_json, wf::json_instances::StringInput>;
extern template class nlohmann::detail::lexer<nlohmann::json, wf::json_instances::TextInput>;
extern template class nlohmann::detail::lexer<nlohmann::ordered_json, wf::json_instances::TextInput>;
extern template class nlohmann::detail::parser<nlohmann::json, wf::json_instances::TextInput>;
extern template class nlohmann::detail::parser<nlohmann::ordered_json, wf::json_instances::TextInput>;
extern template class nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
extern template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;
