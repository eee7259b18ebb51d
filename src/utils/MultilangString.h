#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

namespace moravels {

// A text file that cannot be used; the message names the file.
class TextFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text by id in the current language, English as fallback. The text is
// looked up on every read, so a change of LANG or CONTENT shows at once.
class MultilangString {
 public:
  // The parsed text file (root `content`); none until the loader sets it.
  static std::shared_ptr<const pugi::xml_document> CONTENT;
  // The current language code.
  static std::string LANG;

  explicit MultilangString(std::string id) : id_(std::move(id)) {}

  const std::string& id() const { return id_; }
  std::string value() const { return getValueFrom(id_); }
  std::string toString() const { return value(); }

  // The empty text for an id the file lacks or before CONTENT is set.
  static std::string getValueFrom(const std::string& id);

  // Parses a text file; throws TextFileError naming the file, and the line
  // of a syntax error, when it is not a text file.
  static std::shared_ptr<const pugi::xml_document> parse(const std::string& text, const std::string& fileName);
  // Reads and parses a file, then makes it CONTENT.
  static void loadFile(const std::string& path);
  // No content, LANG "es".
  static void reset();

 private:
  std::string id_;
};

}  // namespace moravels
