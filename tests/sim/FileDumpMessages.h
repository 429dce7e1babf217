#pragma once

// Recognising the messages of the File Dump exchange in tests. Included by
// path from the fuzz targets too, so it includes only its sibling.

#include "SimSevenBit.h"

namespace sim
{
/** Predicates for the messages of the File Dump exchange. */
inline bool isFileDumpHeader (const Bytes& m) { return m.size() > 5 && m[1] == 0x7E && m[3] == 0x07 && m[4] == 0x01; }
inline bool isFileDumpPacket (const Bytes& m) { return m.size() > 5 && m[1] == 0x7E && m[3] == 0x07 && m[4] == 0x02; }
inline bool isHandshake (const Bytes& m, std::uint8_t kind) { return m.size() == 6 && m[1] == 0x7E && m[3] == kind; }

inline constexpr std::uint8_t eofKind = 0x7B;
inline constexpr std::uint8_t waitKind = 0x7C;
inline constexpr std::uint8_t cancelKind = 0x7D;
inline constexpr std::uint8_t nakKind = 0x7E;
inline constexpr std::uint8_t ackKind = 0x7F;
} // namespace sim
