/*
 * Sets up the phaser and adds a tempo-synced LFO rate to the wrapper's parameter feed. Five
 * controls reach their rows through the wrapper's routes, but the rate row depends on the sync
 * switch, so the two push methods set it here after calling the base. With sync on it comes from
 * the host tempo and the division, once per block. With sync off it comes from the rate control,
 * once per block, or before each sample when that control is modulated.
 */
#include "effects/modules/modulation/PhaserFxModule.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "core/parameters/IntParameter.h"

namespace
{
struct SyncDivision
{
    const char* name;
    // Length in bars of four beats, the divisor in syncedRate.
    double bars;
};

// Index 0 is the shortest; the division control runs from index 18 at 0 to
// index 0 at 1.
constexpr SyncDivision syncDivisions[PhaserFxModule::numSyncDivisions] = {
    { "1/32 bar", 1.0 / 32.0 }, { "1/24", 1.0 / 24.0 }, { "1/16 bar", 1.0 / 16.0 }, { "1/12 bar", 1.0 / 12.0 },
    { "1/8 bar", 1.0 / 8.0 },   { "1/6 bar", 1.0 / 6.0 }, { "3/16", 3.0 / 16.0 },   { "1/4 bar", 1.0 / 4.0 },
    { "5/16", 5.0 / 16.0 },     { "1/3", 1.0 / 3.0 },     { "1/2 bar", 0.5 },       { "3/4", 0.75 },
    { "1 bar", 1.0 },           { "1.5 bar", 1.5 },       { "2 bars", 2.0 },        { "3 bars", 3.0 },
    { "4 bars", 4.0 },          { "6 bars", 6.0 },        { "8 bars", 8.0 },
};

constexpr int rateControl = 2;
constexpr int syncControl = 7;
constexpr int divisionControl = 8;
} // namespace

PhaserFxModule::PhaserFxModule (FxModule::ParameterBlock& slotParameters) : EffectsWrapper (slotParameters, phaser)
{
    using Row = EffectStdPhaser18::Row;

    auto* frequency = addOwnParameter (new FloatParameter ("Phaser_freq", "Phaser Freq.", "Hz", 20.0f, 20000.0f, 630.0f));
    frequency->setSkewForCentre (1000.0f);
    auto* lfoRate = addOwnParameter (new FloatParameter ("Phaser_lfo_rate", "Phaser LFO Rate", "Hz", 0.025f, 40.0f, 0.46f));
    lfoRate->setSkewForCentre (1.0f);
    auto* amount = addOwnParameter (new FloatParameter ("Phaser_lfo_amount", "Phaser LFO Amount", "x", 0.0f, 100.0f, 50.0f));
    auto* order = addOwnParameter (new IntParameter ("Phaser_order", "Phaser Order", 2, 18, 12, 1, {}));
    auto* feedback = addOwnParameter (new FloatParameter ("Phaser_fb", "Phaser Feedback", "%", 0.0f, 100.0f, 55.0f));
    auto* sync = addOwnParameter (new BoolParameter ("Chorus_sync_on", "Chorus Sync On", false));
    auto* phase = addOwnParameter (new FloatParameter ("Phaser_phase", "Phaser Phase Shift", juce::String::fromUTF8 ("\xc2\xb0"),
                                                       0.0f, 180.0f, 180.0f));
    // Its start lies above its end, which gives the reversed travel; the default 10 is half a bar.
    auto* syncValue = addOwnParameter (new IntParameter ("Chorus_sync_value", "Chorus Sync Value", numSyncDivisions - 1, 0, 10, 1, {}));

    for (int i = 0; i < numSyncDivisions; ++i)
        syncValue->valueTexts[i] = syncDivisions[i].name;

    rate = lfoRate;
    division = syncValue;

    // The rate, the switch and the division have no rows, so the wrapper never writes the rate
    // row; the frequency feeds the minimum and maximum rows with one value.
    setUpControls ({
        { 1, frequency, "Phaser Freq", { Row::minFrequencyRow, Row::maxFrequencyRow } },
        { 2, lfoRate, "Phaser LFO Rate", {} },
        { 3, amount, "Phaser LFO Amount", { Row::amountRow } },
        { 4, phase, "Phaser Phase Shift", { Row::phaseRow } },
        { 5, order, "Phaser Order", { Row::stagesRow } },
        { 6, feedback, "Phaser Feedback", { Row::feedbackRow } },
        { 7, sync, "Phaser Sync", {} },
        { 8, syncValue, "Phaser Sync Value", {} },
    });

    phaser.setParameterValue (Row::dryWetRow, 100.0);
    startMixAt (0.5f);
}

double PhaserFxModule::syncedRate (double bpm, int index) noexcept
{
    // A bar lasts 240 / bpm seconds, so at 120 bpm and index 10 the rate is 120 / 240 / 0.5 = 1
    // Hz. An index out of range takes the nearest end of the table.
    return bpm / 240.0 / syncDivisions[juce::jlimit (0, numSyncDivisions - 1, index)].bars;
}

// The switch and the division are read without their modulation.
bool PhaserFxModule::isSynced() const noexcept
{
    return control (syncControl).getValue() > 0.5f;
}

void PhaserFxModule::pushParameters()
{
    EffectsWrapper::pushParameters();

    // With sync on, the rate row holds for the whole block even when the rate control is
    // modulated.
    if (isSynced())
    {
        const auto index = (int) realValueOf (divisionControl, *division);
        phaser.setParameterValue (EffectStdPhaser18::rateRow, syncedRate (getPosition().bpm, index));
    }
    else if (! isModulated (rateControl))
    {
        phaser.setParameterValue (EffectStdPhaser18::rateRow, realValueOf (rateControl, *rate));
    }
}

void PhaserFxModule::pushParametersAtSample (int sampleIndex)
{
    EffectsWrapper::pushParametersAtSample (sampleIndex);

    // Together with the tests in pushParameters, this leaves the rate row to a single writer in
    // each block.
    if (! isSynced() && isModulated (rateControl))
        phaser.setParameterValue (EffectStdPhaser18::rateRow, realValueAt (rateControl, *rate, sampleIndex));
}
