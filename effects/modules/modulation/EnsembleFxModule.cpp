/*
 * Creates the ensemble's own parameters and ties them to Ctrl1 to Ctrl6, after which the wrapper
 * does all block processing.
 */
#include "effects/modules/modulation/EnsembleFxModule.h"

#include "core/parameters/FloatParameter.h"

EnsembleFxModule::EnsembleFxModule (FxModule::ParameterBlock& slotParameters) : EffectsWrapper (slotParameters, ensemble)
{
    using Row = EffectDecaMod::Row;

    auto* rate = addOwnParameter (new FloatParameter ("Ensemble_rate", "Ensemble Rate.", "Hz", 0.025f, 40.0f, 0.7f));
    rate->setSkewForCentre (1.0f);
    auto* depth = addOwnParameter (new FloatParameter ("Ensemble_depth", "Ensemble Depth", "ms", 0.0f, 85.0f, 22.0f));
    auto* minDelay = addOwnParameter (new FloatParameter ("Ensemble_min_delay", "Ensemble Min Delay", "ms", 0.0f, 20.0f, 7.08f));
    auto* feedback = addOwnParameter (new FloatParameter ("Ensemble_feedback", "Ensemble Feedback", "%", -100.0f, 100.0f, 10.0f));
    auto* rateSpread = addOwnParameter (new FloatParameter ("Ensemble_variations_1", "Ensemble Variations 1", "%", 0.0f, 100.0f, 100.0f));
    auto* delaySpread = addOwnParameter (new FloatParameter ("Ensemble_variations_2", "Ensemble Variations 2", "%", 0.0f, 100.0f, 100.0f));

    // The numbers decide which control feeds which row, not the order of the list or of creation:
    // the minimum delay, created third, sits on Ctrl1 and the rate on Ctrl3.
    setUpControls ({
        { 3, rate, "Rate", { Row::rateRow } },
        { 2, depth, "Depth", { Row::amountRow } },
        { 1, minDelay, "Delay", { Row::minDelayRow } },
        { 4, feedback, "Feedback", { Row::feedbackRow } },
        { 5, rateSpread, "Variations 1", { Row::rateVariationRow } },
        { 6, delaySpread, "Variations 2", { Row::delayVariationRow } },
    });

    // Fully wet here, because the slot's dry/wet is applied outside the algorithm.
    ensemble.setParameterValue (Row::dryWetRow, 100.0);
    startMixAt (0.3f);
}
