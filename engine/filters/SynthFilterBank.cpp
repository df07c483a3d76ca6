/*
 * Holds one instance per entry of a fixed catalogue of filter models and runs a stereo block
 * through the selected one, followed by a drive stage. buildFilterBank fills the bank, prepare
 * stores the rate, and select resets the model it switches to. For each block, process then
 * settles whether the drive runs inside the model's own pass or as a separate step behind it.
 * processSeries tries to run two banks in a single pass and returns false when the caller has to
 * run them one after the other.
 */
#include "engine/filters/SynthFilterBank.h"

#include "engine/filters/DiodeFontanaFilter.h"
#include "engine/filters/MS20Filter.h"
#include "engine/filters/MoogMystranFilter.h"
#include "engine/filters/OTACascadeFilter.h"
#include "engine/filters/PYX1APFilter.h"
#include "engine/filters/PYX1CombFilter.h"
#include "engine/filters/PYX1DistFilter.h"
#include "engine/filters/PYX1DriveFilter.h"
#include "engine/filters/PYX1FormantFilter.h"
#include "engine/filters/PYX1LP4Filter.h"
#include "engine/filters/PYX1PowerFilter.h"
#include "engine/filters/PYX1VASFilter.h"
#include "engine/filters/SallenKeyFilter.h"
#include "engine/filters/TPTLP1Filter.h"
#include "engine/filters/TPTLP2Filter.h"
#include "engine/filters/VocalPhilter.h"

namespace
{
// The catalogue: filter-type value k selects the k-th model added here.
void addCatalogue (juce::OwnedArray<SynthFilter>& models)
{
    // The order is a contract with stored filter-type values: this entry is type 1 and the last
    // one is type 46. Inserting or moving a line shifts the meaning of the values behind it, so
    // new models belong at the end.
    models.add (new OTACascadeFilter());
    models.add (new MoogMystranFilter (0));
    models.add (new MoogMystranFilter (1));
    models.add (new MoogMystranFilter (2));
    models.add (new MS20Filter());
    models.add (new DiodeFontanaFilter());
    models.add (new SallenKeyFilter (0));
    models.add (new SallenKeyFilter (1));
    models.add (new SallenKeyFilter (2));
    models.add (new TPTLP1Filter());
    models.add (new TPTLP2Filter (0, false));
    models.add (new TPTLP2Filter (0, true));
    models.add (new TPTLP2Filter (1, true));
    models.add (new TPTLP2Filter (2, true));
    models.add (new VocalPhilter (0));
    // The constructor arguments skip 1 here because the two "Phase" types, 1 and 6, come after the
    // five vowels. Type 16 is therefore "Vowel 2", not "Phase 1".
    models.add (new VocalPhilter (2));
    models.add (new VocalPhilter (3));
    models.add (new VocalPhilter (4));
    models.add (new VocalPhilter (5));
    models.add (new VocalPhilter (1));
    models.add (new VocalPhilter (6));
    models.add (new PYX1VASFilter (0, false));
    models.add (new PYX1VASFilter (0, true));
    models.add (new PYX1VASFilter (1, false));
    models.add (new PYX1VASFilter (1, true));
    models.add (new PYX1VASFilter (2, false));
    models.add (new PYX1VASFilter (2, true));
    models.add (new PYX1VASFilter (3, false));
    models.add (new PYX1VASFilter (3, true));
    models.add (new PYX1LP4Filter());
    models.add (new PYX1PowerFilter (0, 2));
    models.add (new PYX1PowerFilter (1, 2));
    models.add (new PYX1PowerFilter (2, 2));
    models.add (new PYX1PowerFilter (0, 4));
    models.add (new PYX1PowerFilter (1, 4));
    models.add (new PYX1PowerFilter (2, 4));
    models.add (new PYX1DistFilter());
    models.add (new PYX1DriveFilter());
    models.add (new PYX1CombFilter());
    models.add (new PYX1APFilter (6));
    models.add (new PYX1FormantFilter (0));
    models.add (new PYX1FormantFilter (1));
    models.add (new PYX1FormantFilter (2));
    models.add (new PYX1FormantFilter (3));
    models.add (new PYX1APFilter (20));
    models.add (new PYX1APFilter (40));
}
} // namespace

void buildFilterBank (SynthFilterBank& bank)
{
    // Clearing deletes the owned models, so selected has to be nulled too or it would dangle.
    // sampleRate stays as it was, so a bank rebuilt after prepare gives that rate to the next
    // model selected.
    bank.models.clear();
    bank.selected = nullptr;
    bank.drive = FilterDriveStage();
    bank.driveRamp = BlockRamp();

    addCatalogue (bank.models);
    for (auto* model : bank.models)
        model->active = true;

    bank.drive.amount = 0.0f;
    bank.drive.active = true;
}

void SynthFilterBank::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    if (selected != nullptr)
        prepareSelectedModel();
}

void SynthFilterBank::prepareSelectedModel()
{
    // Callers have checked selected for null. Before the first prepare the rate is 0 and the model
    // keeps its own; afterwards the dirty flag makes the next pass recompute coefficients, since
    // they depend on the rate.
    if (sampleRate > 0.0f)
    {
        selected->sampleRate = sampleRate;
        selected->coefficientsDirty = true;
    }
    selected->reset();
}

void SynthFilterBank::select (int filterType)
{
    // The range test is what makes the unchecked access valid. With 46 models, 1 maps to index 0
    // and 46 to index 45, while 0 and 47 give null and so deselect.
    SynthFilter* candidate = filterType >= 1 && filterType <= models.size()
                                 ? models.getUnchecked (filterType - 1)
                                 : nullptr;
    // Selecting the current model again must not reset it, or its ringing state would be cut off
    // in the middle of a note.
    if (candidate == selected)
        return;

    selected = candidate;
    if (selected != nullptr)
        prepareSelectedModel();
}

juce::StringArray SynthFilterBank::modelNames() const
{
    juce::StringArray names;
    for (const auto* model : models)
        names.add (model->name);
    return names;
}

void SynthFilterBank::process (float* left, float* right, const float* cutoffs, const float* resonances,
                               const float* gains, int numSamples)
{
    if (selected == nullptr)
        return;

    if (! selected->active)
    {
        for (auto* channel : { left, right })
            if (channel != nullptr)
                for (int i = 0; i < numSamples; ++i)
                    channel[i] = channel[i] * gains[i] / gains[i];
        processDrive (left, right, numSamples);
        return;
    }

    // A null around.drive means the pass did not include the drive, so it still has to run below.
    // Running it in both places would apply it twice.
    const auto around = stagesInPass (gains);
    runSelectedModel (left, right, cutoffs, resonances, numSamples, around);

    if (around.drive == nullptr)
        processDrive (left, right, numSamples);
}

bool SynthFilterBank::processSeries (SynthFilterBank& first, const FilterSlotPass& firstPass, SynthFilterBank& second,
                                     const FilterSlotPass& secondPass, int numSamples)
{
    if (firstPass.right == nullptr || secondPass.right == nullptr)
        return false;

    // These checks come before anything is changed, so a false result leaves the samples untouched
    // and the caller can still use process on each bank. A gliding drive rules out the shared pass
    // because stagesInPass would leave that drive out.
    for (const auto* bank : { &first, &second })
        if (bank->selected == nullptr || ! bank->selected->active || bank->driveRamp.isRamping())
            return false;

    // The passes arrive const, so copies carry the stages worked out here; the gains pointers are
    // passed through unchanged.
    auto a = firstPass, b = secondPass;
    a.around = first.stagesInPass (firstPass.around.gains);
    b.around = second.stagesInPass (secondPass.around.gains);
    // This path bypasses runSelectedModel, so both models need their coefficients brought up to
    // date here.
    first.refreshDirtyCoefficients();
    second.refreshDirtyCoefficients();

    return first.selected->processSeries (a, *second.selected, b, numSamples);
}

// A steady drive runs inside the model's pass; a gliding one after it.
FilterSlotStages SynthFilterBank::stagesInPass (const float* gains)
{
    // The model's pass uses a single drive setting for the whole block, so a moving ramp excludes
    // it. At 0 dB or below, the stage is left out.
    const bool driveInPass = ! driveRamp.isRamping() && drive.amount > 0.0f && drive.active;
    if (driveInPass)
        drive.updateGainsIfDirty();

    return { gains, driveInPass ? &drive : nullptr };
}

void SynthFilterBank::refreshDirtyCoefficients()
{
    // Needs a selected model. Changes made between blocks only raise the flag, so several of them
    // cost one update.
    if (selected->coefficientsDirty)
    {
        selected->coefficientsDirty = false;
        selected->updateCoefficients();
    }
}

void SynthFilterBank::runSelectedModel (float* left, float* right, const float* cutoffs, const float* resonances,
                                        int numSamples, const FilterSlotStages& around)
{
    refreshDirtyCoefficients();
    selected->processStereo (left, right, cutoffs, resonances, numSamples, around);
}

void SynthFilterBank::processDrive (float* left, float* right, int numSamples)
{
    if (! driveRamp.isRamping())
    {
        // At rest, an amount of 0 dB or less skips the stage altogether.
        if (drive.amount > 0.0f)
            drive.processStereo (left, right, numSamples);
        return;
    }

    // While the amount glides the stage runs one sample at a time, so each
    // sample sees its own gains.
    for (int i = 0; i < numSamples; ++i)
    {
        // The last value stays in drive.amount, which is what the steady path reads once the ramp
        // has finished. isRamping is tested once per call, so a glide that ends inside a block
        // hands over at the next block.
        const auto value = driveRamp.advance();
        // Gains are marked for recomputing only when the value really changed, which spares the
        // work on repeated values.
        if (drive.amount != value)
        {
            drive.amount = value;
            drive.gainsDirty = true;
        }
        drive.active = true;
        // A null right must stay null: offsetting it by i would make it look like a real channel.
        drive.processStereo (left + i, right != nullptr ? right + i : nullptr, 1);
    }
}
