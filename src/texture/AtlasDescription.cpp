/*
 * Converts between texture atlas XML and plain SubTexture records, using pugixml. Files and text
 * both pass through parse(), which accepts only a TextureAtlas root, and readSubTextures() then
 * checks every element before returning any record. For writing, create() or clone() supplies a
 * separate document and appendSubTexture() extends it. Bad input raises AtlasDescriptionError, and
 * the message says where the trouble lies.
 */
#include "texture/AtlasDescription.h"

#include "texture/TextureExtended.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace moravels::AtlasDescription {
namespace {

std::string label(const std::string& source) { return source.empty() ? "<atlas description>" : source; }

pugi::xml_node root(const pugi::xml_document& doc) { return doc.child("TextureAtlas"); }

// The ordinal counts from 1, so an element without a name can still be found; a named one reads
// like SubTexture #3 "hero".
std::string elementLabel(const pugi::xml_node& node, int ordinal) {
  std::string s = std::string(node.name()) + " #" + std::to_string(ordinal);
  if (const auto name = node.attribute("name")) s += " \"" + std::string(name.value()) + "\"";
  return s;
}

// Returns nothing only when an optional attribute is absent, so callers that pass required = true
// may dereference the result directly. A malformed value throws even if the attribute is optional.
std::optional<double> number(const pugi::xml_node& node, const char* attr, bool required, const std::string& where) {
  const auto a = node.attribute(attr);
  if (!a) {
    if (required) throw AtlasDescriptionError(where + ": missing attribute '" + attr + "'");
    return std::nullopt;
  }
  const char* text = a.value();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // look like a failure.
  errno = 0;
  double v = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Unchanged end means no number was found, as in an empty value. Trailing blanks were skipped
  // above, so "12 " passes and "12px" fails. The finite check is needed because strtod also
  // accepts "inf" and "nan".
  if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
    throw AtlasDescriptionError(where + ": attribute '" + attr + "' is not a number: \"" + text + "\"");
  }
  return v;
}

// Shortest text that reads back to the same number; a value that came from a
// float is written as that float (70.2, not 70.199996948242188).
std::string format(double v) {
  char buf[64];
  std::to_chars_result r;
  // True when the number survives a trip through float, in which case the shorter float text loses
  // nothing.
  if (double(float(v)) == v) {
    r = std::to_chars(buf, buf + sizeof buf, float(v));
  } else {
    r = std::to_chars(buf, buf + sizeof buf, v);
  }
  // to_chars writes no terminating zero, so the end of the text comes from r.ptr.
  return std::string(buf, r.ptr);
}

}  // namespace

AtlasXml parse(const std::string& text, const std::string& source) {
  auto doc = std::make_shared<pugi::xml_document>();
  // load_buffer works on its own copy, so the document stays valid after the text is gone.
  const auto result = doc->load_buffer(text.data(), text.size());
  if (!result) {
    throw AtlasDescriptionError("atlas description " + label(source) + ": XML error at offset " +
                                std::to_string(result.offset) + ": " + result.description());
  }
  // The XML is well formed at this point but may have a different root, which is named in the
  // message.
  if (!root(*doc)) {
    std::string found = doc->document_element() ? doc->document_element().name() : "nothing";
    throw AtlasDescriptionError("atlas description " + label(source) + ": root element is " + found +
                                ", expected TextureAtlas");
  }
  return doc;
}

AtlasXml loadFile(const std::string& path) {
  // Binary mode keeps line endings as they are in the file. An empty file yields empty text, which
  // parse() then refuses.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AtlasDescriptionError("atlas description " + path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

AtlasXml create(const std::string& imagePath) {
  auto doc = std::make_shared<pugi::xml_document>();
  doc->append_child("TextureAtlas").append_attribute("imagePath") = imagePath.c_str();
  return doc;
}

AtlasXml clone(const pugi::xml_document& doc) {
  auto copy = std::make_shared<pugi::xml_document>();
  // reset() with a document makes a deep copy, so changes to either one do not reach the other.
  copy->reset(doc);
  return copy;
}

std::vector<SubTextureDescription> readSubTextures(const pugi::xml_document& doc, const std::string& source) {
  std::vector<SubTextureDescription> subs;
  int ordinal = 0;
  for (const auto& node : root(doc).children("SubTexture")) {
    ++ordinal;
    const std::string where = "atlas description " + label(source) + ", " + elementLabel(node, ordinal);
    SubTextureDescription s;
    if (!node.attribute("name")) throw AtlasDescriptionError(where + ": missing attribute 'name'");
    s.name = node.attribute("name").value();
    s.x = *number(node, "x", true, where);
    s.y = *number(node, "y", true, where);
    s.width = *number(node, "width", true, where);
    s.height = *number(node, "height", true, where);
    // Zero is allowed for both sides; only negative values are refused.
    if (s.width < 0 || s.height < 0) throw AtlasDescriptionError(where + ": negative size");
    s.frameX = number(node, "frameX", false, where).value_or(0);
    s.frameY = number(node, "frameY", false, where).value_or(0);
    s.frameWidth = number(node, "frameWidth", false, where).value_or(0);
    s.frameHeight = number(node, "frameHeight", false, where).value_or(0);
    s.length = number(node, "length", false, where).value_or(0);
    // An absent length has become 0 by now and passes. The upper limit is shared with
    // TextureExtended.
    if (s.length < 0 || s.length > TextureExtended::MAX_FRAME_LENGTH) {
      throw AtlasDescriptionError(where + ": attribute 'length' must be 0 to " +
                                  format(TextureExtended::MAX_FRAME_LENGTH) + ", not \"" +
                                  node.attribute("length").value() + "\"");
    }
    s.offsetX = number(node, "offsetX", false, where).value_or(0);
    s.offsetY = number(node, "offsetY", false, where).value_or(0);
    // Kept optional, unlike the fields above, so that a missing packer value can be told from a
    // written 0.
    s.packerX = number(node, "packerX", false, where);
    s.packerY = number(node, "packerY", false, where);
    s.packerWidth = number(node, "packerWidth", false, where);
    s.packerHeight = number(node, "packerHeight", false, where);
    subs.push_back(std::move(s));
  }
  return subs;
}

// Expects a document with a TextureAtlas root: on a missing root pugixml adds nothing and reports
// no error. Without packer and frame values, reading the element back gives empty packer fields
// and a record whose hasFrame() is false.
void appendSubTexture(pugi::xml_document& doc, const SubTextureDescription& s, bool withPackerAndFrame) {
  auto node = root(doc).append_child("SubTexture");
  node.append_attribute("name") = s.name.c_str();
  // Writes through format() so that number() reads the same value back. pugixml copies the string,
  // so the temporary may end with the statement.
  auto put = [&](const char* attr, double v) { node.append_attribute(attr) = format(v).c_str(); };
  put("x", s.x);
  put("y", s.y);
  put("width", s.width);
  put("height", s.height);
  if (withPackerAndFrame) {
    // An absent packer value is written as 0, so it reads back as present.
    put("packerX", s.packerX.value_or(0));
    put("packerY", s.packerY.value_or(0));
    put("packerWidth", s.packerWidth.value_or(0));
    put("packerHeight", s.packerHeight.value_or(0));
  }
  put("length", s.length);
  put("offsetX", s.offsetX);
  put("offsetY", s.offsetY);
  if (withPackerAndFrame) {
    put("frameX", s.frameX);
    put("frameY", s.frameY);
    put("frameWidth", s.frameWidth);
    put("frameHeight", s.frameHeight);
  }
}

}  // namespace moravels::AtlasDescription
