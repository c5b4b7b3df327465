#pragma once
// The JSON library's values, printer and text parser for the tests that compare, print and parse JSON:
// declared here as instantiated elsewhere, and instantiated once, the parser and the printer in
// JsonTestSupport.cc, each value type in a source of its own (JsonValueTestSupport.cc,
// OrderedJsonValueTestSupport.cc: one takes as long to build as a whole test source). A test source then
// builds only the constructors and accessors its own values use, not the whole library again (this was
// one to two seconds of every such test's compile time).

#include <string>

#include <nlohmann/json.hpp>

namespace wf::settings::testing::json_instances {
// What json::parse reads a std::string through.
using StringInput = nlohmann::detail::iterator_input_adapter<std::string::const_iterator>;
}  // namespace wf::settings::testing::json_instances

extern template class nlohmann::basic_json<>;
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::serializer<nlohmann::json>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;
extern template class nlohmann::detail::lexer<nlohmann::json,
                                              wf::settings::testing::json_instances::StringInput>;
extern template class nlohmann::detail::lexer<nlohmann::ordered_json,
                                              wf::settings::testing::json_instances::StringInput>;
extern template class nlohmann::detail::parser<nlohmann::json,
                                               wf::settings::testing::json_instances::StringInput>;
extern template class nlohmann::detail::parser<nlohmann::ordered_json,
                                               wf::settings::testing::json_instances::StringInput>;
extern template class nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
extern template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;
