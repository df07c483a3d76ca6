/*
 * Creates the chorus's own parameters, ties them to Ctrl1 to Ctrl6 and leaves all block processing
 * to the wrapper.
 */
#include "effects/modules/modulation/ChorusFxModule.h"

#include "core/parameters/FloatParameter.h"

// The base receives chorus before that member is constructed, so it may only keep the reference
// there and not call the algorithm.
ChorusFxModule::ChorusFxModule (FxModule::ParameterBlock& slotParameters) : EffectsWrapper (slotParameters, chorus)
{
    using Row = EffectDimensionMod::Row;

    auto* rate = addOwnParameter (new FloatParameter ("Chorus_rate", "Chorus Rate.", "Hz", 0.025f, 40.0f, 0.33f));
    // Half of the control's travel gives 1 Hz, although the range runs up to 40 Hz.
    rate->setSkewForCentre (1.0f);
    auto* depth = addOwnParameter (new FloatParameter ("Chorus_depth", "Chorus Depth", "ms", 0.0f, 85.0f, 30.0f));
    auto* minDelay = addOwnParameter (new FloatParameter ("Chorus_min_delay", "Chorus Min Delay", "ms", 0.0f, 20.0f, 1.0f));
    auto* feedback = addOwnParameter (new FloatParameter ("Chorus_feedback", "Chorus Feedback", "%", -100.0f, 100.0f, 5.0f));
    auto* crossLevel = addOwnParameter (new FloatParameter ("Chorus_hp_vol", "Chorus Hp Vol", "dB", -80.0f, 0.0f, -40.0f));
    auto* cutoff = addOwnParameter (new FloatParameter ("Chorus_hp_fc", "Chorus HiPass Cutoff", "Hz", 20.0f, 20000.0f, 26.0f));
    cutoff->setSkewForCentre (400.0f);

    setUpControls ({
        { 1, rate, "Chorus Rate", { Row::rateRow } },
        { 2, depth, "Chorus Depth", { Row::maxDelayRow } },
        { 3, minDelay, "Chorus Min Delay", { Row::minDelayRow } },
        { 4, feedback, "Chorus Feedback", { Row::feedbackRow } },
        { 5, crossLevel, "Chorus Hp Vol", { Row::crossLevelRow } },
        { 6, cutoff, "Chorus HiPass Cutoff", { Row::cutoffRow } },
    });

    // The algorithm gives only its wet signal, since the gain stage mixes in the dry.
    chorus.setParameterValue (Row::dryWetRow, 100.0);
    startMixAt (0.5f);
}
