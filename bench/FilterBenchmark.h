#pragma once

// Cost of each voice filter model: a stereo pair through a filter slot at
// 48 kHz, in nanoseconds per stereo sample, with constant and with modulated
// cutoff, one table row per model; then a full voice load of one model with
// drive, in nanoseconds per voice and sample.
void runFilterBenchmark (int blocks);
