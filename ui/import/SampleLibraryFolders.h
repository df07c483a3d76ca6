#pragma once

#include "samples/zones/PyxMultiSamplerOscData.h"

// The folders where the library keeps samples, and the check that runs
// before a sound is saved: a multisample whose samples all lie outside them
// is offered for copying into the library first.
class SampleLibraryFolders
{
public:
    // "Waves"/"User"/"Sampler Osc"/"Multisample", with its "General" folder
    // created when missing.
    static juce::File getUserMultisampleFolder();

    // Whether the file lies inside the Waves folder, the user sampler folder,
    // the user multisample folder, the imported folder or its installed
    // containers.
    static bool isInLibrary (const juce::File& sampleFile);

    // Whether any zone of the slot plays a sample from the library. Every
    // zone is visited, and one without a sample is passed over.
    static bool holdsLibrarySample (const PyxMultiSamplerOscData& slot);
};
