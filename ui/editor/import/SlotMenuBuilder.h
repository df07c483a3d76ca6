#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The pop-up menus of the sampler section's and the main oscillators' menu
// buttons. Item ids are fixed: 1..3 copy onto slot or oscillator 1..3,
// 4 remove or reset, 5 import a sample, then for a sampler 6 save a patch,
// 7 import a patch, 8 export and 9 install a container, 10 collect samples;
// the FM filter choices of oscillators 1 and 2 are 1001..1004.
class SlotMenuBuilder
{
public:
    enum ItemId
    {
        copyToFirst = 1,
        removeOrReset = 4,
        importSample = 5,
        savePatch = 6,
        importPatch = 7,
        exportContainer = 8,
        installContainer = 9,
        collectSamples = 10,
        fmFilterFirst = 1001
    };

    static constexpr int numFmFilters = 4;

    // slot 0..2; zones: the loaded zones of the sampler slot of that index.
    static juce::PopupMenu buildSamplerMenu (int slot, int zones);
    // fmFilter: the oscillator's "fmFilter" choice, or -1 for an oscillator
    // without an FM input filter (no sub-menu).
    static juce::PopupMenu buildOscillatorMenu (int osc, int zones, int fmFilter);

private:
    static void addCommonItems (juce::PopupMenu& menu, int slot, int zones, bool sampler);
};
