/*
 * Runs the distortion module as a host would, inside a slot of a rack, steered through the slot's
 * parameters and fed through processBlock. Each test builds its own slot, sets parameters, usually
 * prepares the module again, and then looks at the left channel of a constant input. Because every
 * prepare restarts a fade from silence, tests that look for a steady level read the end of a run
 * longer than the fade. Where the distortion itself is not the subject, the mix is set to dry, so
 * the output shows the gains alone.
 */
#include "effects/rack/EffectTypes.h"
#include "effects/rack/distortion/CabinetConvolution.h"
#include "effects/rack/distortion/DistortionWrapper.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// A slot of a rack on a small host, hosting the factory's module of a type.
struct DistortionSlot
{
    explicit DistortionSlot (int type, double sampleRate = 44100.0)
    {
        rig.rack.prepareToPlay (sampleRate, blockSize);
        slot.setEffectType (type);
        slot.getParameters().active->setValueNotifyingHost (1.0f);
    }

    // The cast result is dereferenced unchecked, so the slot may be built only with one of the
    // distortion types.
    DistortionWrapper& module() { return *dynamic_cast<DistortionWrapper*> (slot.getModule()); }
    FxModule::ParameterBlock& parameters() { return slot.getParameters(); }

    // Parameters take normalised values from the host; this lets a test write decibels instead.
    void setReal (PluginParameter& parameter, float real) { parameter.setValueNotifyingHost (parameter.realToNormalised (real)); }

    // n samples of a constant on both channels through the module, in blocks.
    std::vector<float> process (float input, int numSamples, int length = blockSize)
    {
        std::vector<float> left;
        juce::MidiBuffer midi;

        for (int start = 0; start < numSamples; start += length)
        {
            // The last block holds only what is left: 5410 samples in blocks of 512 end with one
            // of 290.
            juce::AudioBuffer<float> buffer (2, std::min (length, numSamples - start));
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), input, buffer.getNumSamples());

            module().processBlock (buffer, midi);
            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
        }

        return left;
    }

    static constexpr int blockSize = 512;
    pyx::test::RackRig rig;
    // Refers into the rig and so has to be declared after it, as members are initialised in the
    // order of their declaration.
    FxModule& slot = *rig.rack.inserts[0];
};
} // namespace

TEST (DistortionModule, EveryDistortionTypeStartsTheSlotWithItsKindsControlsAndFullWet)
{
    for (int t = 0; t < pyx::effects::numDistortionTypes; ++t)
    {
        // The distortion types are numbered in one run, so the offset from the first is also the
        // kind's number.
        DistortionSlot distortion (pyx::effects::firstDistortion + t);
        auto& block = distortion.parameters();
        auto& kind = distortion.module().getAlgorithm();
        EXPECT_EQ (distortion.module().getKind(), t);

        EXPECT_EQ (block.dryWet->getValue(), 1.0f);
        EXPECT_EQ (block.dryWet->getDefaultValue(), 1.0f);

        // Drive, feedback and resonance start at 0, the next three at the kind's own values, and
        // the cabinet switch at off. The loop checks the defaults too, so resetting a control
        // returns it to its kind's value.
        const float expected[] = { 0.0f, 0.0f, 0.0f, kind.getControlValue (0), kind.getControlValue (1),
                                   kind.getControlValue (2), 0.0f };

        for (size_t n = 0; n < std::size (expected); ++n)
        {
            EXPECT_EQ (block.ctrl[n]->getValue(), expected[n]) << "type " << t << " Ctrl " << n + 1;
            EXPECT_EQ (block.ctrl[n]->getDefaultValue(), expected[n]) << "type " << t << " Ctrl " << n + 1;
        }

        // The loop below runs over all controls of the block, so this list needs a label for each
        // of them, including the unused last one.
        const char* const labels[] = { "Multi Drive", "Feedback", "Resonance", "Parameter1",
                                       "Parameter2",  "Parameter3", "CabOn", "-" };

        for (size_t n = 0; n < block.ctrl.size(); ++n)
            EXPECT_EQ (block.ctrl[n]->displayName, juce::String ("Insert Fx 1 - ") + labels[n]);
    }

    // Ctrl 1 spans 0 .. 40 dB of drive.
    DistortionSlot distortion (pyx::effects::firstDistortion);
    // 40 dB is a gain of 10^(40 / 20) = 100.
    EXPECT_FLOAT_EQ (distortion.module().driveGain (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (distortion.module().driveGain (1.0f), 100.0f);
}

// With the mix at dry, the output is the input through both gains, which rise
// from silence over a tenth of a second after every prepare.
TEST (DistortionModule, FadesInFromSilenceOverATenthOfASecondAfterEveryPrepare)
{
    for (const auto& [rate, fade] : { std::pair { 44100.0, 4410 }, { 48000.0, 4800 } })
    {
        DistortionSlot distortion (pyx::effects::firstDistortion + 6, rate);
        distortion.parameters().dryWet->setValueNotifyingHost (0.0f);

        // The second round starts from gains that are already fully open, so it passes only if
        // prepareToPlay takes them back to zero.
        for (int prepare = 0; prepare < 2; ++prepare)
        {
            distortion.module().prepareToPlay (rate, DistortionSlot::blockSize);
            const auto output = distortion.process (0.5f, fade + 1000);

            EXPECT_EQ (output[0], 0.0f);
            EXPECT_GT (output[(size_t) fade / 2], 0.05f);
            EXPECT_LT (output[(size_t) fade - 10], 0.5f);

            // Equal neighbours are allowed, but a step down at any point of the fade is not.
            for (size_t i = 1; i < (size_t) fade; ++i)
                ASSERT_GE (output[i], output[i - 1]) << i;

            for (size_t i = (size_t) fade; i < output.size(); ++i)
                ASSERT_NEAR (output[i], 0.5f, 1.0e-6f) << i; // 0 dB is unity to within its real value's rounding
        }
    }
}

TEST (DistortionModule, AGainAtItsMinimumSilencesAndAnyOtherPassesTheSignal)
{
    struct Case
    {
        float inputDb, outputDb, expected;
    };

    // The minimum of -61 dB means true silence. Taken as a plain gain it would leave about 0.5 *
    // 0.00089 = 0.00045, far outside the tolerance. One step up, -60 dB is an ordinary gain: 0.5 *
    // 0.001 = 0.0005.
    for (const auto& c : { Case { -61.0f, 0.0f, 0.0f }, Case { 0.0f, -61.0f, 0.0f }, Case { -60.0f, 0.0f, 0.0005f } })
    {
        DistortionSlot distortion (pyx::effects::firstDistortion + 3);
        auto& block = distortion.parameters();
        block.dryWet->setValueNotifyingHost (0.0f);
        distortion.setReal (*block.inputGain, c.inputDb);
        distortion.setReal (*block.outputGain, c.outputDb);
        distortion.module().prepareToPlay (44100.0, DistortionSlot::blockSize);

        // 8192 samples reach well past the fade of 4410, so the last one shows the settled level.
        const auto output = distortion.process (0.5f, 8192);
        EXPECT_NEAR (output.back(), c.expected, 1.0e-6f) << c.inputDb << " / " << c.outputDb;
    }
}

TEST (DistortionModule, TheCabinetComesInAboveAHalfOnCtrl7)
{
    const auto steady = [] (float cabinet)
    {
        DistortionSlot distortion (pyx::effects::firstDistortion + 5);
        distortion.parameters().ctrl[6]->setValueNotifyingHost (cabinet);
        distortion.module().prepareToPlay (44100.0, DistortionSlot::blockSize);

        // The engine swaps the impulse in from its loader thread and crossfades.
        std::vector<float> output;

        // The pauses add up to at least 0.4 s for the loader thread, and the processing between
        // them moves the crossfade along. Only the last sample of the last pass is kept.
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            output = distortion.process (0.3f, 4 * DistortionSlot::blockSize);
        }

        return output.back();
    };

    const auto off = steady (0.0f);
    // Exactly a half still counts as off, and the output has to be identical to that at 0, not
    // merely close.
    EXPECT_EQ (steady (0.5f), off);
    EXPECT_NE (steady (0.51f), off);

    const auto impulse = CabinetConvolution::readImpulse();
    EXPECT_EQ (impulse.getNumChannels(), 1);
    EXPECT_EQ (impulse.getNumSamples(), 2043);
    EXPECT_FLOAT_EQ (impulse.getMagnitude (0, 0, impulse.getNumSamples()), CabinetConvolution::impulsePeak);
}

// Modulating a control by zero sends every sample its own (equal) inputs: the
// signal matches the unmodulated one (the ring modulator's carrier phase,
// summed per call, differs in rounding only). A longer block than prepared is
// processed like the same samples in prepared blocks.
TEST (DistortionModule, ModulatedControlsAndLongBlocksSoundLikeThePlainPath)
{
    const auto render = [] (bool modulated, int length)
    {
        DistortionSlot distortion (pyx::effects::firstDistortion + 2);
        auto& drive = *distortion.parameters().ctrl[0];
        drive.setValueNotifyingHost (0.3f);
        distortion.parameters().ctrl[6]->setValueNotifyingHost (0.0f);
        distortion.module().prepareToPlay (44100.0, DistortionSlot::blockSize);

        if (modulated)
        {
            // Marks the control as modulated, so the module reads the buffer set up below.
            drive.useCount = 1;
            drive.modulationBuffer.setSize (1, 100); // shorter than a block: 0 beyond it
            drive.modulationBuffer.clear();
            // Asking for the write pointer removes the mark that clear() leaves on a JUCE buffer,
            // so the zeros count as written data and not as an empty buffer.
            drive.modulationBuffer.getWritePointer (0);
        }

        return distortion.process (0.25f, 8192, length);
    };

    const auto plain = render (false, DistortionSlot::blockSize);
    const auto modulated = render (true, DistortionSlot::blockSize);
    // Blocks of 2048 samples reach a module that was prepared for 512.
    const auto longBlocks = render (false, 4 * DistortionSlot::blockSize);

    for (size_t i = 0; i < plain.size(); ++i)
    {
        ASSERT_NEAR (modulated[i], plain[i], 1.0e-4f) << i;
        ASSERT_NEAR (longBlocks[i], plain[i], 1.0e-5f) << i;
    }
}
