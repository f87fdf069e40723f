#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The pieces every PNG file is made of, for the programs that write them.
inline constexpr uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutPngU16(std::vector<uint8_t>& out, uint32_t value);
void PutPngU32(std::vector<uint8_t>& out, uint32_t value);

// Length, type, data and the CRC of type and data, all big-endian.
void PutPngChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data);

// The zlib stream of an image's filtered rows, as IDAT and fdAT chunks carry it.
std::vector<uint8_t> DeflatePng(std::span<const uint8_t> raw);
