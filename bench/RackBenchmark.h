#pragma once

// Cost of the effect rack stage on a 48 kHz stereo signal, in nanoseconds per
// stereo sample: the default effect chain (inserts and sends on, levels up,
// the equaliser on), an empty rack and each dynamics type alone in one
// insert, one table row per case.
void runRackBenchmark (int blocks);
