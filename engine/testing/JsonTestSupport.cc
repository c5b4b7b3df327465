/*
 * Instantiates the JSON library's printer, lexer, parser and document builders once, for both the
 * plain and the ordered value type. Each line answers an extern template declaration in the
 * header, so removing one can leave a test with unresolved symbols at link time.
 */
#include "engine/testing/JsonTestSupport.h"

template class nlohmann::detail::serializer<nlohmann::json>;
template class nlohmann::detail::serializer<nlohmann::ordered_json>;
template class nlohmann::detail::lexer<nlohmann::json, wf::json_instances::StringInput>;
template class nlohmann::detail::lexer<nlohmann::ordered_json, wf::json_instances::StringInput>;
template class nlohmann::detail::parser<nlohmann::json, wf::json_instances::StringInput>;
template class nlohmann::detail::parser<nlohmann::ordered_json, wf::json_instances::StringInput>;
// Lexer and parser depend on the input type too, so character pointers need instantiations apart
// from those for strings.
template class nlohmann::detail::lexer<nlohmann::json, wf::json_instances::TextInput>;
template class nlohmann::detail::lexer<nlohmann::ordered_json, wf::json_instances::TextInput>;
template class nlohmann::detail::parser<nlohmann::json, wf::json_instances::TextInput>;
template class nlohmann::detail::parser<nlohmann::ordered_json, wf::json_instances::TextInput>;
template class nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>;
template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;
