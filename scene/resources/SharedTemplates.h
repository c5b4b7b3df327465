#pragma once
// Built-in templates parsed once: a template read from the resources folder is parsed (and checked) the
// first time it is asked for, then shared read-only by every copy made from it while the resource's text
// stays the same. Each level start makes the level's canvas and its missions from the same large
// templates again; parsing them was most of that work. Main thread.

#include <memory>
#include <string>

namespace wf {
class Template;
}

namespace wf::scene {

// The template parsed from text, the text of the built-in resource name. Throws what Template::Parse
// throws for a text it refuses, and keeps nothing then, so that asking again fails again (and its
// caller logs it again).
std::shared_ptr<const Template> SharedTemplate(const std::string& name, std::string text);

// Tests: how many texts were parsed since the start.
int SharedTemplateParses();

}  // namespace wf::scene
