/*
 * Checks what is particular to the phaser: its tempo sync, its stage count and its feedback. A
 * fake play head supplies tempo and meter, a block is run so that the controls reach the
 * algorithm, and the resulting row is read back. The feedback test looks at the audio instead,
 * feeding a constant level until the output settles.
 */
#include "effects/modules/modulation/ModulationModuleRig.h"
#include "effects/modules/modulation/PhaserFxModule.h"

#include <gtest/gtest.h>

#include <limits>

using pyx::test::ModulationModuleRig;

namespace
{
// Reports whatever tempo and meter the test puts in its fields, including tempos that no host
// should send, such as NaN or 0.
struct TempoPlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { numerator, 4 });
        return info;
    }

    double bpm = 120.0;
    int numerator = 4;
};

// The division control's value for division index 0 .. 18 (it runs downwards).
float divisionControlFor (int index) { return (float) (18 - index) / 18.0f; }

// Fills both channels with one constant, silence by default, and drops the output: callers want
// only the rows that the block updates.
void runOneBlock (ModulationModuleRig& rig, float input = 0.0f, int numSamples = 64)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), input, numSamples);
    rig.process (buffer);
}
} // namespace

TEST (PhaserFxModule, ASyncedRateFollowsTheTempoInBarsOfFourBeats)
{
    struct Case
    {
        double bpm;
        int numerator, division;
        double hertz;
    };

    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // A bar of four beats at 120 bpm lasts 2 s, hence 0.5 Hz; a meter of three would give 0.667 Hz
    // if it counted. Eight bars at 40 bpm last 48 s, which is 0.0208 Hz, so the floor of 0.025 Hz
    // applies.
    const Case cases[] = {
        { 120.0, 4, 12, 0.5 },     // "1 bar"
        { 120.0, 4, 0, 16.0 },     // "1/32 bar"
        { 120.0, 4, 18, 0.0625 },  // "8 bars"
        { 120.0, 3, 12, 0.5 },     // the meter does not count
        { 40.0, 4, 18, 0.025 },    // below the rate range holds its floor
        { nan, 4, 12, 0.5 },       // an unusable tempo reads as 120 bpm
        { 0.0, 4, 0, 16.0 },
    };

    for (const auto& c : cases)
    {
        ModulationModuleRig rig (pyx::effects::phaser);
        TempoPlayHead playHead;
        playHead.bpm = c.bpm;
        playHead.numerator = c.numerator;
        rig.module->setPlayHead (&playHead);
        rig.setControl (7, 1.0f);
        // Division 12 becomes 6 / 18 = 0.333, division 0 becomes 1 and division 18 becomes 0.
        rig.setControl (8, divisionControlFor (c.division));

        runOneBlock (rig);
        EXPECT_NEAR (rig.row (EffectStdPhaser18::rateRow), c.hertz, c.hertz * 1.0e-4) << c.bpm << " bpm, division " << c.division;
        // The play head is declared after the rig and so is destroyed first; detaching it keeps
        // the module from holding a dangling pointer.
        rig.module->setPlayHead (nullptr);
    }

    EXPECT_EQ (PhaserFxModule::syncedRate (120.0, 12), 0.5);
}

TEST (PhaserFxModule, ModulatingTheSwitchOrDivisionRunsPerSampleButChangesNeither)
{
    ModulationModuleRig rig (pyx::effects::phaser);
    rig.setControl (2, 0.5f); // 1 Hz free
    runOneBlock (rig);
    EXPECT_NEAR (rig.row (EffectStdPhaser18::rateRow), 1.0, 1.0e-4);

    auto& sync = rig.module->control (7);
    sync.useCount = 1;
    // One value for each of the 64 samples that runOneBlock processes; the two lengths have to
    // stay in step. A full 1.0 on a switch at 0 would flip it if it were added.
    sync.modulationBuffer.setSize (1, 64);
    juce::FloatVectorOperations::fill (sync.modulationBuffer.getWritePointer (0), 1.0f, 64);
    runOneBlock (rig);
    EXPECT_NEAR (rig.row (EffectStdPhaser18::rateRow), 1.0, 1.0e-4) << "the switch is read without its modulation";
}

TEST (PhaserFxModule, StageCountSpansTwoToEighteen)
{
    // The three points lie on a line: 2 + 16 * 0.625 = 12, which is also the default.
    for (const auto& [normalised, stages] : { std::pair { 0.0f, 2 }, std::pair { 1.0f, 18 }, std::pair { 0.625f, 12 } })
    {
        ModulationModuleRig rig (pyx::effects::phaser);
        rig.setControl (5, normalised);
        runOneBlock (rig);
        EXPECT_EQ ((int) rig.module->getAlgorithm().getParameterValue (EffectStdPhaser18::stagesRow), stages) << normalised;
    }
}

// Every all-pass stage turns DC upside down, so an even chain passes it as it
// is and the feedback loop settles at 1 / (1 - 0.8 * feedback).
TEST (PhaserFxModule, FullFeedbackLoopsBackEightTenths)
{
    for (const auto& [feedback, gain] : { std::pair { 1.0f, 5.0f }, std::pair { 0.5f, 1.0f / 0.6f }, std::pair { 0.0f, 1.0f } })
    {
        ModulationModuleRig rig (pyx::effects::phaser);
        rig.block.dryWet->setValueNotifyingHost (1.0f);
        rig.module->prepareToPlay (pyx::test::RackRig::sampleRate, pyx::test::RackRig::blockSize);
        // The stage count stays at its default of 12, an even number, as the formula above
        // requires.
        rig.setControl (3, 0.0f); // no sweep
        rig.setControl (6, feedback);

        juce::AudioBuffer<float> buffer (2, pyx::test::RackRig::blockSize);
        // Feedback needs time to build up, so only the last block is checked. The input is filled
        // in again each time because process overwrites it. At full feedback 0.1 settles at 0.5.
        for (int block = 0; block < 100; ++block)
        {
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.1f, buffer.getNumSamples());
            rig.process (buffer);
        }

        EXPECT_NEAR (buffer.getSample (0, 511), 0.1f * gain, 1.0e-3f) << feedback;
        EXPECT_NEAR (buffer.getSample (1, 511), 0.1f * gain, 1.0e-3f);
    }
}
