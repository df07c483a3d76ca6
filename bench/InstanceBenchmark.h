#pragma once

// Cost of a new instance as a VST3 host makes one, on a thread that is not
// the message thread, with the factory content installed: from asking for the
// processor to the end of its first processed block, and to the moment its
// start sound is in place, in milliseconds (the median and the slowest of the
// rounds).
void runInstanceBenchmark (int blocks);
