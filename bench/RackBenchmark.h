#pragma once

// Cost of the effect rack stage on a 48 kHz stereo signal, in nanoseconds per
// stereo sample: the default effect chain (inserts and sends on, levels up,
// the equaliser on) and an empty rack, one table row per case.
void runRackBenchmark (int blocks);
