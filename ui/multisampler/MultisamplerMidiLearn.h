#pragma once

// The multisample editor's MIDI learn, one set for the whole process: while
// multisamplerMidiLearn is on, a played note becomes the current zone's low
// key (target 0), high key (1) or root key (2); while
// multisamplerMidiSampleSelect is on, a played note selects the zone it
// sounds. The zone table's menu sets them; the pages read them. Message thread.
inline bool multisamplerMidiLearn = false;
inline int multisamplerLearnTarget = 0;
inline bool multisamplerMidiSampleSelect = false;
