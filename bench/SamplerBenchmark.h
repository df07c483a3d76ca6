#pragma once

// Cost of the sampler: 32 voices each playing one sampler slot of a looping
// two-zone patch (both zones layered on every note, stereo, with a loop
// crossfade), at 48 kHz in 256-sample blocks. Prints nanoseconds per
// voice-sample.
void runSamplerBenchmark (int blocks);
