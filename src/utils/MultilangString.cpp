/*
 * Finds a text by id and language in one shared parsed document. loadFile reads a file, parse
 * checks it and CONTENT holds the result; getValueFrom then searches it, with LANG picking the
 * child element. Callers get copies of the text, so replacing CONTENT leaves those intact.
 */
#include "utils/MultilangString.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace moravels {

std::shared_ptr<const pugi::xml_document> MultilangString::CONTENT;
std::string MultilangString::LANG = "es";

namespace {
// Character data of an element, CDATA sections read as plain characters.
std::string textOf(const pugi::xml_node& node) {
  std::string out;
  // Only direct children are read, so text inside a nested element is left out.
  for (auto child : node.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
  return out;
}

std::string lookup(const pugi::xml_node& root, const std::string& id, const std::string& lang) {
  for (auto text : root.children(id.c_str()))
    if (auto child = text.child(lang.c_str())) return textOf(child);
  return {};
}
}  // namespace

std::string MultilangString::getValueFrom(const std::string& id) {
  if (!CONTENT || id.empty()) return {};
  auto root = CONTENT->document_element();
  bool hasLang = false;
  // An id may occur on several elements, so all are searched. The test is for the language
  // element, not its text: an empty translation gives the empty text, not English.
  for (auto text : root.children(id.c_str()))
    if (text.child(LANG.c_str())) hasLang = true;
  return lookup(root, id, hasLang && !LANG.empty() ? LANG : "en");
}

std::shared_ptr<const pugi::xml_document> MultilangString::parse(const std::string& text, const std::string& fileName) {
  auto doc = std::make_shared<pugi::xml_document>();
  auto result = doc->load_buffer(text.data(), text.size());
  if (!result) {
    auto upTo = text.begin() + std::min<std::ptrdiff_t>(result.offset, static_cast<std::ptrdiff_t>(text.size()));
    auto line = 1 + std::count(text.begin(), upTo, '\n');
    throw TextFileError(fileName + ":" + std::to_string(line) + ": " + result.description());
  }
  auto root = doc->document_element();
  if (std::string(root.name()) != "content")
    throw TextFileError(fileName + ": root element is <" + root.name() + ">, expected <content>");
  return doc;
}

void MultilangString::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TextFileError(path + ": cannot open the text file");
  std::ostringstream data;
  data << in.rdbuf();
  // parse throws before the assignment, so a bad file leaves the old CONTENT in place.
  CONTENT = parse(data.str(), path);
}

void MultilangString::reset() {
  CONTENT.reset();
  LANG = "es";
}

}  // namespace moravels
