#pragma once

// Cost of each voice filter model: one channel through the filter bank's
// channel pass at 48 kHz, in nanoseconds per sample, with constant and with
// modulated cutoff, one table row per model; then a full voice load of one
// model with drive, in nanoseconds per voice and sample.
void runFilterBenchmark (int blocks);
