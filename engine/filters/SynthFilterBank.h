#pragma once

#include "core/dsp/BlockRamp.h"
#include "engine/filters/FilterDriveStage.h"
#include "engine/filters/SynthFilter.h"

#include <juce_core/juce_core.h>

// One instance of every voice filter model, the model a filter-type value
// selects, and the drive stage after it. A voice runs the stereo pair of each
// filter slot through a bank of its own; each model keeps a state per
// channel. Build one with buildFilterBank.
struct SynthFilterBank
{
    // Readies the bank for a note at newSampleRate: the selected model gets
    // the rate, a reset and a coefficient update now, any other model when it
    // becomes selected.
    void prepare (float newSampleRate);

    // Makes the model for filter-type value filterType (1 = the first model)
    // the selected one, resetting it when it was not selected already (after
    // giving it the prepared rate, once the bank has one). Values outside
    // 1..models.size() select no model.
    void select (int filterType);

    // Runs both channels in place through the selected model, between the
    // pre-gain and its inverse, then through the drive. right may be null:
    // then only left runs. Leaves the samples untouched when no model is
    // selected.
    void process (float* left, float* right, const float* cutoffs, const float* resonances,
                  const float* gains, int numSamples);

    // Runs first's pass, adds its output into second's input and runs
    // second's pass: what process on first, that sum and process on second
    // give, in one pass where the two selected models share one (see
    // SynthFilter::processSeries). Both pairs are stereo. Returns false,
    // having run nothing, where they do not, or while a drive glides.
    static bool processSeries (SynthFilterBank& first, const FilterSlotPass& firstPass, SynthFilterBank& second,
                               const FilterSlotPass& secondPass, int numSamples);

    // The models' display names, in catalogue order.
    juce::StringArray modelNames() const;

    juce::OwnedArray<SynthFilter> models;
    SynthFilter* selected = nullptr;
    FilterDriveStage drive;
    BlockRamp driveRamp; // the drive amount in dB, stepped sample by sample while it moves
    float sampleRate = 0.0f; // the rate of the last prepare; 0 before

private:
    // The stages around the selected model in its own pass, the drive's
    // gains brought up to date.
    FilterSlotStages stagesInPass (const float* gains);
    void refreshDirtyCoefficients();
    void prepareSelectedModel();
    void runSelectedModel (float* left, float* right, const float* cutoffs, const float* resonances, int numSamples,
                           const FilterSlotStages& around);
    void processDrive (float* left, float* right, int numSamples);
};

// Fills bank with the catalogue of voice filter models in filter-type order,
// all active, with nothing selected and the drive at rest at 0 dB.
void buildFilterBank (SynthFilterBank& bank);
