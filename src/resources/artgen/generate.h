// The catalogue's bitmaps as the generator makes them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace artgen {

// Every bitmap id (2, 4..41) with the bytes of its whole .bmp file.
std::map<int, std::vector<uint8_t>> GenerateAll();

// Writes the contact sheet; false with a message on failure.
bool WriteSheet(const std::map<int, std::vector<uint8_t>>& bitmaps, const std::string& path,
                std::string& error);

}  // namespace artgen
