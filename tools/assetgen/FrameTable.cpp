/*
 * Turns the JSON table of frame lengths into two maps and answers lookups from them. load reads a
 * file and passes its text to parse, which checks the values and files each list either under its
 * own key or inside a named group. lengths and list then only search those maps, returning
 * references that stay valid while the table lives. An unreadable file, a bad value or a missing
 * key throws FrameTableError.
 */
#include "FrameTable.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/core/Printable.h"
#include "texture/TextureExtended.h"

namespace assetgen {

namespace {

// The table is an object of lists and of objects of lists; nothing nests deeper.
constexpr int kMaxDepth = 3;

std::string inQuotes(std::string_view key) { return "\"" + platform::printable(key) + "\""; }

std::vector<int> readLengths(const nlohmann::json& value, const std::string& where) {
  using moravels::TextureExtended;
  if (!value.is_array()) throw FrameTableError(where + " is not a list of frame lengths");
  if (value.empty()) throw FrameTableError(where + " is an empty list");
  if (value.size() > TextureExtended::MAX_FRAMES)
    throw FrameTableError(where + " has " + std::to_string(value.size()) + " frames, more than " +
                          std::to_string(TextureExtended::MAX_FRAMES));
  std::vector<int> lengths;
  for (const auto& length : value) {
    const auto max = static_cast<std::int64_t>(TextureExtended::MAX_FRAME_LENGTH);
    // The parser may hold a whole number as signed or unsigned, so the upper bound is compared in
    // the value's own type. 0 and -3 fail the lower bound, and 2.0 fails because it is stored as a
    // float.
    if (!length.is_number_integer() || length.get<std::int64_t>() < 1 ||
        (length.is_number_unsigned() ? length.get<std::uint64_t>() > std::uint64_t(max)
                                     : length.get<std::int64_t>() > max))
      throw FrameTableError(where + ": the length " + platform::printable(length.dump()) +
                            " is not a whole number of ticks from 1 to " + std::to_string(max));
    lengths.push_back(length.get<int>());
  }
  return lengths;
}

}  // namespace

FrameTable FrameTable::parse(std::string_view text, const std::string& fileName) {
  bool tooDeep = false;
  const auto json = platform::parseBoundedJson<nlohmann::json>(text, &tooDeep, kMaxDepth);
  // Tested first, so that a table nested too deeply is reported as such whatever the parser handed
  // back.
  if (tooDeep) throw FrameTableError(fileName + ": nests deeper than a table of lists");
  if (json.is_discarded()) throw FrameTableError(fileName + ": not JSON");
  if (!json.is_object()) throw FrameTableError(fileName + ": not an object of frame lengths");
  FrameTable table;
  table.fileName_ = fileName;
  for (const auto& [key, value] : json.items()) {
    const std::string where = fileName + ": " + inQuotes(key);
    if (value.is_string()) continue;  // a note for the reader
    if (value.is_array()) {
      table.lists_[key] = readLengths(value, where);
    } else if (value.is_object()) {
      // An empty object still creates its group; lengths finds no sequence in it and goes on to
      // the family.
      auto& group = table.groups_[key];
      for (const auto& [seq, lengths] : value.items()) group[seq] = readLengths(lengths, where + " " + inQuotes(seq));
    } else {
      throw FrameTableError(where + " is neither a list of frame lengths nor an object of them");
    }
  }
  return table;
}

FrameTable FrameTable::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Checked after the read, so that bad() also catches an error midway; a file that never opened
  // has merely given empty text.
  if (!in.is_open() || in.bad()) throw FrameTableError("cannot read " + path);
  return parse(text, path);
}

const std::vector<int>& FrameTable::lengths(const std::string& entity, const std::string& family,
                                            const std::string& seq) const {
  // A group that exists but lacks the sequence does not end the search. The loop's keys are
  // copies, but the result refers into groups_.
  for (const std::string& key : {entity, family}) {
    auto group = groups_.find(key);
    if (key.empty() || group == groups_.end()) continue;
    auto found = group->second.find(seq);
    if (found != group->second.end()) return found->second;
  }
  throw FrameTableError(fileName_ + " has no lengths for " + entity + "_" + seq);
}

const std::vector<int>& FrameTable::list(const std::string& key) const {
  auto found = lists_.find(key);
  if (found == lists_.end()) throw FrameTableError(fileName_ + " has no lengths for " + key);
  return found->second;
}

}  // namespace assetgen
