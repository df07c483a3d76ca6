#pragma once

// Cost of the wavetable oscillators: 32 voices of three oscillators each on
// the factory-style saw, with one unison voice and with nine, at 48 kHz in
// 256-sample blocks. Prints nanoseconds per voice-sample.
void runWavetableOscBenchmark (int blocks);
