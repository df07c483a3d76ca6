/*
 * Renders modulation sources into plain vectors and compares the samples with ramps worked out by
 * hand, then checks parameter texts and macro names. A macro is source and destination at once:
 * render writes its own value and adds its modulation buffer when that is in use. A value set
 * before prepare applies at once, while one set afterwards starts a ramp, so the order of these
 * calls matters. Ramp state carries over from one render call to the next.
 */
#include "core/modulation/MacroManager.h"
#include "core/modulation/ModulationMacroParam.h"
#include "core/modulation/PyxModulationSourceValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
struct Macro : ModulationMacroParam
{
    Macro() : ModulationMacroParam ("macro1", "Macro 1", "Macro 1", "Macro 1", {}, 0.0f, 100.0f, 0.0f, false, "Macro 1", "Macro 1") {}
};

// Renders `total` samples of a source in blocks, each at its offset in one buffer.
std::vector<float> renderInBlocks (PyxModulationSource& source, int total, int blockSize)
{
    // Starts at -1, a value the tests don't expect from a source, so a sample that render skipped
    // stands out.
    std::vector<float> out ((size_t) total, -1.0f);

    for (int start = 0; start < total; start += blockSize)
        source.render (out.data(), start, std::min (blockSize, total - start));

    return out;
}

// Filling through the write pointer also ends the buffer's clear state; a buffer still marked
// clear adds nothing to the macro.
void fillModulation (PyxModulationDestination& destination, int numSamples, float value)
{
    destination.modulationBuffer.setSize (1, numSamples);
    juce::FloatVectorOperations::fill (destination.modulationBuffer.getWritePointer (0), value, numSamples);
}
} // namespace

//==============================================================================
TEST (ModulationMacroParam, RampsToANewValueOverATenthOfASecond)
{
    Macro macro;
    macro.setValue (0.5f);
    macro.prepare (512, 48000.0);

    EXPECT_EQ (renderInBlocks (macro, 512, 512), std::vector<float> (512, 0.5f)) << "no ramp right after prepare";

    // A tenth of a second at 48000 Hz is 4800 samples, so the ramp ends inside the tenth block,
    // samples 4608 to 5119, and the rest of that block holds the target.
    macro.setValue (1.0f);
    const auto out = renderInBlocks (macro, 6000, 512);

    for (int k = 0; k < 4800; k += 97)
        EXPECT_NEAR (out[(size_t) k], 0.5f + 0.5f * (float) (k + 1) / 4800.0f, 2e-4f) << k; // float steps accumulate

    // Exact although the steps before it carry rounding errors: the ramp has to finish on the
    // target itself.
    EXPECT_EQ (out[4799], 1.0f);

    for (size_t k = 4800; k < out.size(); ++k)
        ASSERT_EQ (out[k], 1.0f) << k;
}

TEST (ModulationMacroParam, AChangeDuringARampStartsANewRampFromWhereItIs)
{
    Macro macro;
    macro.prepare (480, 48000.0);
    macro.setValue (1.0f);
    const auto first = renderInBlocks (macro, 2400, 480);
    const float reached = first.back();
    ASSERT_NEAR (reached, 0.5f, 2e-4f);

    // The new ramp takes the full 4800 samples from about 0.5 down to 0, not the 2400 that were
    // left of the first.
    macro.setValue (0.0f);
    const auto second = renderInBlocks (macro, 5000, 480);

    for (int k = 0; k < 4800; k += 101)
        EXPECT_NEAR (second[(size_t) k], reached - reached * (float) (k + 1) / 4800.0f, 2e-4f) << k; // float steps accumulate

    EXPECT_EQ (second[4799], 0.0f);
    EXPECT_EQ (second[4999], 0.0f);
}

TEST (ModulationMacroParam, BelowTenHertzEveryChangeJumps)
{
    Macro macro;
    macro.prepare (16, 8.0);
    // A tenth of a second at 8 Hz is 0.8 of a sample, too short for a ramp, so the first sample
    // already has the new value.
    macro.setValue (0.25f);

    EXPECT_EQ (renderInBlocks (macro, 16, 16), std::vector<float> (16, 0.25f));
}

TEST (ModulationMacroParam, AddsItsOwnModulationOnlyWhenUsedOrForcedAndLongEnough)
{
    struct Case
    {
        const char* name;
        bool forceActive;
        int useCount;
        // The span rendered below ends at 16 + 32 = 48, so 47 samples of modulation are one too
        // few and none of them is added.
        int modulationSamples;
        bool clearAfterFill;
        float expected;
    };

    const Case cases[] = {
        { "unused", false, 0, 64, false, 0.5f },
        { "connected", false, 1, 64, false, 0.6f },
        { "connected but cleared", false, 1, 64, true, 0.5f },
        { "forced without connections", true, 0, 64, false, 0.6f },
        { "forced and cleared", true, 0, 64, true, 0.5f },
        { "buffer shorter than the span", true, 1, 47, false, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Macro macro;
        macro.setValue (0.5f);
        macro.prepare (64, 48000.0);
        macro.forceActive = c.forceActive;
        // The qualified name picks the count of the destination side, which switches the macro's
        // own modulation on.
        macro.PyxModulationDestination::useCount = c.useCount;
        fillModulation (macro, c.modulationSamples, 0.1f);

        if (c.clearAfterFill)
            macro.modulationBuffer.clear();

        std::vector<float> out (64, -1.0f);
        macro.render (out.data(), 16, 32);

        EXPECT_EQ (out[15], -1.0f);
        EXPECT_NEAR (out[16], c.expected, 1e-6f);
        EXPECT_NEAR (out[47], c.expected, 1e-6f);
        EXPECT_EQ (out[48], -1.0f);
    }
}

TEST (ModulationMacroParam, IsAGlobalSourceAndDestination)
{
    Macro macro;
    const ModulationDescription& asSource = static_cast<const PyxModulationSource&> (macro);
    const ModulationDescription& asDestination = static_cast<const PyxModulationDestination&> (macro);

    EXPECT_TRUE (asSource.isMacro());
    EXPECT_TRUE (asDestination.isMacro());
    EXPECT_TRUE (asSource.isGlobal);
    EXPECT_TRUE (asDestination.isGlobal);
    EXPECT_EQ (macro.getParameterID(), "macro1");
    EXPECT_FLOAT_EQ (macro.normalisedToReal (0.5f), 50.0f);
}

//==============================================================================
TEST (FloatParameterMod, ScopeFollowsPerVoiceAndItIsNoMacro)
{
    FloatParameterMod perVoice ("cut", "Cutoff", "filter1Cutoff", "Filter 1 Cutoff", "Hz", 20.0f, 20000.0f, 1000.0f, true);
    FloatParameterMod global ("gain", "Gain", "outGain", "Output Gain", "dB", -24.0f, 24.0f, 0.0f, false);
    PyxModulationSourceValue wheel ("Mod Wheel", "Mod Wheel");

    EXPECT_FALSE (perVoice.isGlobal);
    EXPECT_TRUE (global.isGlobal);
    EXPECT_FALSE (perVoice.isMacro());
    EXPECT_FALSE (wheel.isMacro());
    EXPECT_TRUE (wheel.isGlobal);
    EXPECT_EQ (perVoice.idName, "filter1Cutoff");
    EXPECT_EQ (perVoice.displayName, "Filter 1 Cutoff");
    EXPECT_EQ (perVoice.modulationBuffer.getNumSamples(), 0);
    EXPECT_EQ (perVoice.useCount, 0);
    EXPECT_FALSE (perVoice.forceActive);
}

TEST (FloatParameterMod, DegreesDecibelsAndPanTexts)
{
    DegreesParameterMod degrees ("ph", "Phase", "ph", "Phase", "deg", 0.0f, 180.0f, 0.0f, true);
    DecibelsParameterMod decibels ("g", "Gain", "g", "Gain", "dB", 0.0f, 1.0f, 1.0f, true);
    PanParameterMod pan ("pan", "Pan", "pan", "Pan", {}, -1.0f, 1.0f, 0.0f, true);

    // getText takes normalised values, which equal the gain in this range of 0 to 1: 20 * log10
    // (0.5) = -6.02. A gain of 0.001 would be -60 dB but stops at the floor of -50, while 2 is not
    // limited to the range.
    const std::pair<float, const char*> decibelTexts[] = {
        { 1.0f, "0.00dB" }, { 0.5f, "-6.02dB" }, { 0.0f, "-50.00dB" }, { 0.001f, "-50.00dB" }, { 2.0f, "6.02dB" },
    };
    // The number is the distance from 0.5 times 100, so 0.75 gives 25.00 R. A value just off the
    // centre that rounds to 0.00 gets no side letter.
    const std::pair<float, const char*> panTexts[] = {
        { 0.5f, "0.00" }, { 0.75f, "25.00 R" }, { 0.25f, "-25.00 L" }, { std::nextafter (0.5f, 1.0f), "0.00" }, { 1.0f, "50.00 R" },
    };

    for (const auto& [value, text] : decibelTexts)
        EXPECT_EQ (decibels.getText (value, 0), text) << value;

    for (const auto& [value, text] : panTexts)
        EXPECT_EQ (pan.getText (value, 0), text) << value;

    EXPECT_EQ (degrees.getText (0.5f, 0), "90.00 deg");

    degrees.valueTexts[90] = "ignored";
    EXPECT_EQ (degrees.getText (0.5f, 0), "90.00 deg");
}

TEST (FloatParameterMod, DegreesDecibelsAndPanParsing)
{
    DegreesParameterMod degrees ("ph", "Phase", "ph", "Phase", "deg", 0.0f, 360.0f, 0.0f, true);
    DecibelsParameterMod decibels ("g", "Gain", "g", "Gain", "dB", 0.0f, 2.0f, 1.0f, true);
    PanParameterMod pan ("pan", "Pan", "pan", "Pan", {}, -1.0f, 1.0f, 0.0f, true);

    EXPECT_FLOAT_EQ (pan.getRealValueForText ("25"), pan.normalisedToReal (0.75f));
    EXPECT_FLOAT_EQ (pan.getRealValueForText ("-50 L"), -1.0f);
    // The text 90 stands for the normalised value 0.5, so in this range of 0 to 360 the real value
    // is 180.
    EXPECT_FLOAT_EQ (degrees.getRealValueForText ("90"), 180.0f);
    // -6.0206 dB is a factor of 0.5, taken as the normalised value, so the range of 0 to 2 gives
    // 1.
    EXPECT_NEAR (decibels.getRealValueForText ("-6.0206dB"), 1.0f, 1e-4f);
    // -50 is the text shown for 0, so it must read back as 0 and not as a small gain; -80 does the
    // same.
    EXPECT_FLOAT_EQ (decibels.getRealValueForText ("-50"), 0.0f);
    EXPECT_FLOAT_EQ (decibels.getRealValueForText ("-80"), 0.0f);
}

//==============================================================================
TEST (PyxModulationSourceValue, RampsAcrossBlocksThenHoldsTheTarget)
{
    PyxModulationSourceValue wheel ("Mod Wheel", "Mod Wheel");
    // Sets up the ramp directly in its fields. The first sample is still the start value, k /
    // 2048, where a macro is already one step on. Steps of 1 / 2048 add up without rounding, so
    // the comparison can be exact.
    wheel.target = 1.0f;
    wheel.step = 1.0f / 2048.0f;
    wheel.remaining = 2048;

    const auto out = renderInBlocks (wheel, 2600, 512);

    for (int k = 0; k < 2048; ++k)
        ASSERT_EQ (out[(size_t) k], (float) k / 2048.0f) << k;

    for (size_t k = 2048; k < out.size(); ++k)
        ASSERT_EQ (out[k], 1.0f) << k;

    EXPECT_EQ (wheel.remaining, 0);
}

TEST (PyxModulationSource, PrepareOnlyGrowsAndRenderSampleWritesTheOwnBuffer)
{
    PyxModulationSourceValue source ("Pitch Bend", "Pitch Bend");
    EXPECT_EQ (source.buffer.getNumChannels(), 1);
    EXPECT_EQ (source.buffer.getNumSamples(), 1);

    source.prepare (256, 48000.0);
    source.prepare (64, 48000.0);
    EXPECT_EQ (source.buffer.getNumSamples(), 256);

    // Marks the buffer clear first, so the flag shows that renderSample has written to it. No ramp
    // is set up, so the sample is the target.
    source.buffer.clear();
    source.target = 0.75f;
    source.renderSample (10);
    EXPECT_FALSE (source.buffer.hasBeenCleared());
    EXPECT_EQ (source.buffer.getSample (0, 10), 0.75f);
    EXPECT_EQ (source.buffer.getSample (0, 11), 0.0f);
}

//==============================================================================
TEST (MacroManager, NamesAreStoredAndAnnouncedLastListenerFirst)
{
    struct Recorder : MacroManager::Listener
    {
        Recorder (std::vector<std::pair<Recorder*, juce::String>>& sharedLog) : log (sharedLog) {}

        void macroNameChanged (MacroManager* sender, int index, const juce::String& name) override
        {
            lastSender = sender;
            lastIndex = index;
            log.push_back ({ this, name });

            // Runs inside the announcement, which lets a test change the listener list while it is
            // being walked.
            if (during)
                during();
        }

        std::vector<std::pair<Recorder*, juce::String>>& log;
        MacroManager* lastSender = nullptr;
        int lastIndex = -1;
        std::function<void()> during;
    };

    MacroManager manager;
    for (int i = 0; i < MacroManager::numMacros; ++i)
        EXPECT_EQ (manager.getCustomMacroName (i), "");

    std::vector<std::pair<Recorder*, juce::String>> log;
    Recorder a (log), b (log), c (log);
    manager.addListener (&a);
    manager.addListener (&b);
    // Added twice but removed once: b is not called afterwards, so the second add must not
    // register it again.
    manager.addListener (&b);
    manager.addListener (&c);
    // c was added last and is called first, so b is gone before its turn, and a must still be
    // reached.
    c.during = [&] { manager.removeListener (&b); };

    manager.setCustomMacroName (2, "Wobble");

    EXPECT_EQ (manager.getCustomMacroName (2), "Wobble");
    const std::vector<std::pair<Recorder*, juce::String>> expected { { &c, "Wobble" }, { &a, "Wobble" } };
    EXPECT_EQ (log, expected) << "b was removed before its turn";
    EXPECT_EQ (a.lastSender, &manager);
    EXPECT_EQ (a.lastIndex, 2);

    log.clear();
    // Neither index is a valid slot, so nothing may be stored or announced.
    manager.setCustomMacroName (4, "Nope");
    manager.setCustomMacroName (-1, "Nope");
    EXPECT_TRUE (log.empty());
    for (int i = 0; i < MacroManager::numMacros; ++i)
        EXPECT_EQ (manager.getCustomMacroName (i), i == 2 ? "Wobble" : "");
    EXPECT_EQ (manager.getCustomMacroName (4), "");
}
