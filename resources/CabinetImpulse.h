#pragma once

// The distortion module's cabinet impulse: a WAV file (PCM, one channel,
// 44.1 kHz, 16 bits, 2043 samples) of a small guitar cabinet, written at
// build time by tools/CabinetImpulseGenerator.cpp; read-only.
namespace pyx::cabinet
{
extern const unsigned char impulseWav[];
extern const int impulseWavSize;
} // namespace pyx::cabinet
