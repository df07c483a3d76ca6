#pragma once

// What the message thread spends on the editor with a large library (2,000
// presets, 1,000 sampler folders, 200 impulses): opening it, a settings
// change, an insert-tab switch, a search keystroke, a sampler arrow step and
// the message thread's part of a user-tag removal.
void runEditorBenchmark (int blocks);
