#pragma once
// The parser's options for JSON text from outside, in one place: ParseJsonText, the remote-configuration
// overlay and the play-file reader all parse through SaxParseJsonText, each with a SAX reader of its own
// that builds its values through a BasicDomBuilder (engine/serialization/JsonText.h), so that the depth
// limit holds for all of them and a number beyond a double's range is the reader's parse_error. (A plain
// DOM is first read directly, see JsonText.cpp; text that reading does not take comes here.)

#include <nlohmann/json.hpp>

namespace wf::ser {

// Strict (nothing after the value) and with comments allowed. False when the reader's parse_error ended
// the parse; what its other handlers throw (a NestingError from the builder) passes through.
template <class Json, class Iterator, class Sax>
bool SaxParseJsonText(Iterator begin, Iterator end, Sax& sax) {
    return Json::sax_parse(begin, end, &sax, nlohmann::json::input_format_t::json, /*strict=*/true,
                           /*ignore_comments=*/true);
}

}  // namespace wf::ser
