// Looping music rendered from note lists (content/music/<name>.txt).
#pragma once

#include "SoundSynth.h"

#include <map>
#include <string>

namespace assetgen {

// One buffer per note-list file, named by the file's base name; each buffer
// loops seamlessly (notes that ring past the end continue at its start).
std::map<std::string, Buffer> renderSongs(const std::string& musicDir);

}  // namespace assetgen
