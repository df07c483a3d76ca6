#pragma once

// The about box's pictures, PNG data drawn at build time by
// tools/AboutArtGenerator.cpp: the background and the overlay, each at
// 440 x 132 and, for high-resolution use, 880 x 264; read-only.
namespace pyx::about
{
extern const unsigned char background[], backgroundHigh[], overlay[], overlayHigh[];
extern const int backgroundSize, backgroundHighSize, overlaySize, overlayHighSize;
} // namespace pyx::about
