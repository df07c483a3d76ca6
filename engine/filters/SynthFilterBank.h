#pragma once

#include "core/dsp/BlockRamp.h"
#include "engine/filters/FilterDriveStage.h"
#include "engine/filters/SynthFilter.h"

#include <juce_core/juce_core.h>

// One instance of every voice filter model, the model a filter-type value
// selects, and the drive stage after it. A voice runs each channel of each
// filter slot through a bank of its own, so every channel keeps its own
// model state. Build one with buildFilterBank.
struct SynthFilterBank
{
    // Makes the model for filter-type value filterType (1 = the first model)
    // the selected one, resetting it when it was not selected already. Values
    // outside 1..models.size() select no model.
    void select (int filterType);

    // Runs one channel in place through the selected model, between the
    // pre-gain and its inverse, then through the drive. Leaves the samples
    // untouched when no model is selected.
    void processChannel (float* samples, const float* cutoffs, const float* resonances,
                         const float* gains, int numSamples);

    // The models' display names, in catalogue order.
    juce::StringArray modelNames() const;

    juce::OwnedArray<SynthFilter> models;
    SynthFilter* selected = nullptr;
    FilterDriveStage drive;
    BlockRamp driveRamp; // the drive amount in dB, stepped sample by sample while it moves

private:
    void runSelectedModel (float* samples, const float* cutoffs, const float* resonances, int numSamples);
    void processDrive (float* samples, int numSamples);
};

// Fills bank with the catalogue of voice filter models in filter-type order,
// all active, with nothing selected and the drive at rest at 0 dB.
void buildFilterBank (SynthFilterBank& bank);
