#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

/// The beach bundle's pack file, laid out by the table in source/BeachBundleFiles.hpp: our 15-byte header
/// ("BRAKMOR.PAK v1\n"), then every file in its slot at its fixed position. A file shorter than its slot
/// is padded after its end: spaces after a stage file (JSON ignores trailing white space), zero bytes
/// after an image or a sound (decoders stop at the end of the PNG or Ogg stream).
///
/// `files` maps each file's path below assets/bundle/beach/ to its bytes. Throws std::runtime_error when a
/// file of the table is missing, a file is not in the table, or a file is larger than its slot.
std::vector<unsigned char> buildBeachPack(const std::map<std::string, std::vector<unsigned char>>& files);

/// One line per file: path, bytes, slot.
std::string beachPackReport(const std::map<std::string, std::vector<unsigned char>>& files);

} // namespace assetgen
