#pragma once

#include "engine/tables/PyxWavetable.h"

// Cost of the wavetable oscillators: 32 voices of three oscillators each on
// the factory-style saw, with one unison voice and with nine, at 48 kHz in
// 256-sample blocks. Prints nanoseconds per voice-sample.
void runWavetableOscBenchmark (int blocks);

// One cycle of a saw, decoded like any table file: the table every
// benchmark's oscillators play.
PyxWavetable::Ptr makeBenchSawTable();
