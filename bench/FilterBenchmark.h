#pragma once

// Cost of each voice filter model: one channel through the filter bank's
// channel pass at 48 kHz, in nanoseconds per sample, with constant and with
// modulated cutoff. Prints one table row per model.
void runFilterBenchmark (int blocks);
