/*
 * Runs the chorus, the phaser and the ensemble through one set of checks: fresh defaults, control
 * mapping, stability, the wet tail, and save and restore. Tables hold the expected values, and
 * most tests build a new rig for each case so that no state carries over. A control is read back
 * as a row of the algorithm only after a block has run, since that is when its value arrives
 * there. The last test uses whole processors instead of the rig.
 */
#include "core/PyxAudioProcessor.h"
#include "effects/modules/modulation/ModulationModuleRig.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

using pyx::test::ModulationModuleRig;
using namespace pyx::effects;

namespace
{
struct ControlDefault
{
    int type, control;
    float normalised; // the control's default
    // The algorithm's row that the control drives, or -1 to check the default alone, as for the
    // phaser's two sync controls. A control with two rows has two entries: phaser control 1 drives
    // rows 5 and 6.
    int row;
    double real;      // what the row holds after a block
};

// Each module's controls as a fresh module sets them, and where they land.
const ControlDefault controlDefaults[] = {
    { chorus, 1, 0.4025f, 2, 0.33 },  { chorus, 2, 0.3529f, 1, 30.0 },   { chorus, 3, 0.05f, 0, 1.0 },
    { chorus, 4, 0.525f, 3, 5.0 },    { chorus, 5, 0.5f, 6, -40.0 },     { chorus, 6, 0.2420f, 4, 26.0 },
    { phaser, 1, 0.4484f, 5, 630.0 }, { phaser, 1, 0.4484f, 6, 630.0 },  { phaser, 2, 0.4301f, 1, 0.46 },
    { phaser, 3, 0.5f, 0, 50.0 },     { phaser, 4, 1.0f, 7, 180.0 },     { phaser, 5, 0.625f, 4, 12.0 },
    { phaser, 6, 0.55f, 2, 55.0 },    { phaser, 7, 0.0f, -1, 0.0 },      { phaser, 8, 0.4444f, -1, 0.0 },
    { ensemble, 1, 0.354f, 0, 7.08 }, { ensemble, 2, 0.2588f, 1, 22.0 }, { ensemble, 3, 0.4668f, 2, 0.7 },
    { ensemble, 4, 0.55f, 3, 10.0 },  { ensemble, 5, 1.0f, 4, 100.0 },   { ensemble, 6, 1.0f, 5, 100.0 },
};

struct ModuleStart
{
    int type;
    float dryWet;
    // Needs eight entries, since the label check indexes it by control number less one; a control
    // without a use is labelled "-".
    std::vector<const char*> labels;
};

const ModuleStart moduleStarts[] = {
    { chorus, 0.5f, { "Chorus Rate", "Chorus Depth", "Chorus Min Delay", "Chorus Feedback", "Chorus Hp Vol",
                      "Chorus HiPass Cutoff", "-", "-" } },
    { phaser, 0.5f, { "Phaser Freq", "Phaser LFO Rate", "Phaser LFO Amount", "Phaser Phase Shift", "Phaser Order",
                      "Phaser Feedback", "Phaser Sync", "Phaser Sync Value" } },
    { ensemble, 0.3f, { "Delay", "Depth", "Rate", "Feedback", "Variations 1", "Variations 2", "-", "-" } },
};

// Uniform noise between -level and level: a draw of 0.75 becomes 0.5 times the level. The
// generator comes in by reference, so successive blocks carry on its sequence instead of repeating
// the same noise.
juce::AudioBuffer<float> noiseBlock (juce::Random& random, float level)
{
    juce::AudioBuffer<float> buffer (2, pyx::test::RackRig::blockSize);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, level * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}
} // namespace

TEST (ModulationModules, AFreshModuleSetsItsControlsLabelsAndMix)
{
    for (const auto& start : moduleStarts)
    {
        for (const auto send : { false, true })
        {
            ModulationModuleRig rig (start.type, send);
            ASSERT_NE (rig.module, nullptr) << start.type;
            const auto slotName = juce::String (send ? "Send Fx 1" : "Insert Fx 1");

            for (int n = 1; n <= 8; ++n)
                EXPECT_EQ (rig.block.ctrl[(size_t) n - 1]->displayName, slotName + " - " + start.labels[(size_t) n - 1]);

            EXPECT_FLOAT_EQ (rig.block.dryWet->getDefaultValue(), start.dryWet) << start.type;
            // A send slot starts fully wet whatever the module is, while the parameter's default
            // stays the module's own; so value and default differ on a send and agree on an
            // insert.
            EXPECT_FLOAT_EQ (rig.block.dryWet->getValue(), send ? 1.0f : start.dryWet) << start.type;
        }
    }

    for (const auto& c : controlDefaults)
    {
        ModulationModuleRig rig (c.type);
        auto& control = rig.module->control (c.control);
        EXPECT_NEAR (control.getDefaultValue(), c.normalised, 1.0e-3f) << c.type << " Ctrl" << c.control;
        EXPECT_EQ (control.getValue(), control.getDefaultValue());

        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        rig.process (buffer);

        // The tolerance is 0.2 % of the value, so 630 Hz may be off by 1.26. The abs keeps it
        // positive for the row at -40.
        if (c.row >= 0)
            EXPECT_NEAR (rig.row (c.row), c.real, std::abs (c.real) * 2.0e-3) << c.type << " row " << c.row;
    }
}

TEST (ModulationModules, TheChorusRateCentresOn1Hz)
{
    // The mapping is not a straight line: halfway between 0.025 and 40 Hz that would give about 20
    // Hz, not 1 Hz.
    const std::pair<float, double> cases[] = { { 0.5f, 1.0 }, { 0.0f, 0.025 }, { 1.0f, 40.0 } };

    for (const auto& [normalised, hertz] : cases)
    {
        ModulationModuleRig rig (chorus);
        rig.setControl (1, normalised);
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        rig.process (buffer);
        EXPECT_NEAR (rig.row (2), hertz, hertz * 1.0e-4) << normalised;
    }
}

// Ten seconds of loud noise at the defaults and with the controls at the
// ends of their ranges: all at 0, all at 1, and all at 1 but one at 0. The
// lower sample rate puts the top of the frequency ranges above half the rate.
TEST (ModulationModules, EveryModuleStaysFiniteAtItsDefaultsAndRangeEnds)
{
    struct Setting
    {
        double rate;
        int allAt;      // -1: the defaults
        int lowControl; // 1 .. 8: this one at 0, 0: none
    };

    // Fourteen settings for each type: two rates by three control positions, then eight at 48 kHz
    // with one control held low.
    std::vector<Setting> settings;
    for (const auto rate : { 48000.0, 32000.0 })
        for (const auto allAt : { -1, 0, 1 })
            settings.push_back ({ rate, allAt, 0 });
    for (int n = 1; n <= 8; ++n)
        settings.push_back ({ 48000.0, 1, n });

    for (const auto type : { chorus, phaser, ensemble })
    {
        for (const auto& setting : settings)
        {
            ModulationModuleRig rig (type, false, setting.rate);
            if (setting.allAt >= 0)
            {
                // Controls count from 1, so a lowControl of 0 matches none of them and all eight
                // get allAt.
                for (int n = 1; n <= 8; ++n)
                    rig.setControl (n, n == setting.lowControl ? 0.0f : (float) setting.allAt);
                // Fully wet, so that the dry signal takes no share of the level that is checked
                // below.
                rig.block.dryWet->setValueNotifyingHost (1.0f);
            }

            // The fixed seed gives each setting the same noise, so a failure can be repeated.
            juce::Random random (7);
            auto finite = true;
            const auto blocks = (int) (10.0 * setting.rate) / pyx::test::RackRig::blockSize;

            for (int b = 0; b < blocks && finite; ++b)
            {
                auto buffer = noiseBlock (random, 1.0f);
                rig.process (buffer);

                for (int c = 0; c < 2; ++c)
                {
                    const auto range = buffer.findMinMax (c, 0, buffer.getNumSamples());
                    // A limit of 1000 catches a feedback loop that runs away long before it
                    // overflows to infinity. The first block beyond it ends the loop, and the
                    // message below names the setting.
                    finite = finite && range.getStart() > -1.0e3f && range.getEnd() < 1.0e3f;
                }
            }

            EXPECT_TRUE (finite) << "type " << type << " all at " << setting.allAt << " but Ctrl" << setting.lowControl
                                 << " at " << setting.rate;
        }
    }
}

TEST (ModulationModules, TheWetTailRunsOnOverSilence)
{
    for (const auto type : { chorus, phaser, ensemble })
    {
        ModulationModuleRig rig (type);
        // With no dry signal in the mix, whatever sounds during the silent block must come from
        // what the effect still holds.
        rig.block.dryWet->setValueNotifyingHost (1.0f);
        rig.module->prepareToPlay (pyx::test::RackRig::sampleRate, pyx::test::RackRig::blockSize);
        juce::Random random (3);

        for (int block = 0; block < 40; ++block)
        {
            auto sound = noiseBlock (random, 0.5f);
            rig.process (sound);
        }

        // A level of 0 turns the noise into zeros. The buffer is processed in place, so its
        // magnitude afterwards is that of the tail.
        auto silence = noiseBlock (random, 0.0f);
        rig.process (silence);
        EXPECT_GT (silence.getMagnitude (0, 0, silence.getNumSamples()), 1.0e-3f) << type;
    }
}

TEST (ModulationModules, TypesAndControlsSurviveASaveAndRestore)
{
    auto saved = pyx::test::makeProcessor();
    // The type is chosen before the controls are set, because a fresh module puts its own defaults
    // into them and would replace the values below.
    saved->rack->sends[0]->setEffectType (ensemble);
    saved->rack->inserts[0]->getParameters().ctrl[0]->setValueNotifyingHost (0.8f);
    saved->rack->sends[0]->getParameters().ctrl[2]->setValueNotifyingHost (0.1f);
    saved->rack->sends[0]->getParameters().dryWet->setValueNotifyingHost (0.6f);
    const auto state = pyx::test::stateOf (*saved);

    auto restored = pyx::test::makeProcessor();
    restored->setStateInformation (state.getData(), (int) state.getSize());

    // The two insert types are not set in this test; they are the ones a new processor starts
    // with, and the restore has to leave them in place.
    EXPECT_EQ (restored->rack->inserts[0]->getEffectType(), chorus);
    EXPECT_EQ (restored->rack->inserts[1]->getEffectType(), phaser);
    EXPECT_EQ (restored->rack->sends[0]->getEffectType(), ensemble);
    EXPECT_NE (dynamic_cast<EffectsWrapper*> (restored->rack->sends[0]->getModule()), nullptr);
    // Each stored value differs from what a fresh module would set: 0.8 against 0.4025 here, 0.1
    // against 0.4668 for the ensemble's rate, and 0.6 against the 1.0 of a send's mix. A restore
    // that applied the defaults last would fail.
    EXPECT_FLOAT_EQ (restored->rack->inserts[0]->getParameters().ctrl[0]->getValue(), 0.8f) << "stored values win";
    EXPECT_FLOAT_EQ (restored->rack->sends[0]->getParameters().ctrl[2]->getValue(), 0.1f);
    EXPECT_FLOAT_EQ (restored->rack->sends[0]->getParameters().dryWet->getValue(), 0.6f);
}
