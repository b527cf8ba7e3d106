#pragma once
// A small PNG writer for the pictures lumicast-cli makes: 8-bit RGB, the
// image data stored uncompressed inside the zlib stream, so that it needs no
// library at all.

#include <cstdint>
#include <string>
#include <vector>

namespace lumicast::cli {

// The PNG file bytes of a width x height picture of RGB triples, rows top first.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb);

// Writes the file; false when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace lumicast::cli
