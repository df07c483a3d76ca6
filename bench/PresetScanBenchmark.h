#pragma once

// Cost of the preset library with 2,000 preset files of the current layout:
// the scan on its own thread, and what the message thread spends starting a
// rescan, adopting its result and applying a filter change.
void runPresetScanBenchmark (int blocks);
