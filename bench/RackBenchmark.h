#pragma once

// Cost of the effect rack stage on a 48 kHz stereo signal, in nanoseconds per
// stereo sample: each modulation effect alone in one slot, the default effect
// chain (inserts and sends on, levels up, the equaliser on), an empty rack,
// each dynamics type alone in a slot and each distortion type alone in a slot
// without and with its cabinet, one table row per case.
void runRackBenchmark (int blocks);
