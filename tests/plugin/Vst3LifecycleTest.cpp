// Instances of the built bundle created, restored, played and deleted over
// and over, as hosts and plug-in validators do: nothing the plug-in does in
// the background may outlive the instance it works for.

#include "Vst3Instance.h"
#include "Vst3Module.h"
#include "Vst3States.h"

#include "support/InstalledSharedData.h"
#include "support/MessageLoop.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <string>

#ifndef PYX_VST3_BUNDLE_PATH
 #error "PYX_VST3_BUNDLE_PATH must name the built VST3 bundle"
#endif

using namespace Steinberg;
using pyx::test::ComPtr;
using pyx::test::Vst3Instance;

namespace
{
constexpr int numCycles = 200;
constexpr int editorEvery = 10;

// The plug-in's state with the values of pluginParameters replaced.
std::vector<char> withParameters (const std::vector<char>& state, const juce::StringPairArray& values)
{
    auto xml = pyx::test::decodeState (state);

    if (xml == nullptr)
        return {};

    if (auto* parameters = xml->getChildByName ("pluginParameters"))
        for (const auto& key : values.getAllKeys())
            parameters->setAttribute (key, values[key]);

    return pyx::test::encodeState (*xml);
}

class Vst3Lifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (module.getFactory(), nullptr) << module.getError() << " (" << PYX_VST3_BUNDLE_PATH << ")";

        const auto tone = pyx::test::writeMonoFile (pyx::test::makeTestFolder ("lifecycle").getChildFile ("tone.wav"),
                                                    std::vector<float> (22050, 0.25f));

        // A state of every default, restored first so that the start sound
        // is not loaded while the state is taken.
        Vst3Instance first (*module.getFactory(), *host);
        ASSERT_EQ (first.getError(), "");
        ASSERT_TRUE (first.setState (pyx::test::encodeState (juce::XmlElement ("PYX2"))));
        const auto own = first.getState();
        ASSERT_FALSE (own.empty());

        juce::StringPairArray noInserts, samplerAndArp;
        noInserts.set ("inserts", "0;0;0;0;0");
        samplerAndArp.set ("samplerOscsFiles", tone.getFullPathName() + ";;");
        samplerAndArp.set ("ArpOnOff", "1");

        states = { own, withParameters (own, noInserts), withParameters (own, samplerAndArp), {} };
        ASSERT_FALSE (states[1].empty());
        ASSERT_FALSE (states[2].empty());
    }

    pyx::test::InstalledSharedData sharedData;
    pyx::test::Vst3Module module { PYX_VST3_BUNDLE_PATH };
    ComPtr<Vst::IHostApplication> host { new pyx::test::HostApplication() };
    std::vector<std::vector<char>> states; // its own, inserts off, sampler and arpeggiator on, empty
};
} // namespace

// Most cycles delete the instance at once, with whatever it posted to the
// plug-in's message thread (effect changes announced, the library's updates)
// still queued while the next one starts; every third runs the host's own
// message loop first. Every few cycles the editor is
// opened and closed before the deletion: its view is made under the
// message-manager lock, so the message thread delivers everything queued
// up to then first.
TEST_F (Vst3Lifecycle, InstancesSurviveBeingCreatedRestoredPlayedAndDeletedInQuickSuccession)
{
    for (int cycle = 0; cycle < numCycles; ++cycle)
    {
        SCOPED_TRACE ("cycle " + std::to_string (cycle));
        const auto& state = states[(size_t) cycle % states.size()];

        Vst3Instance instance (*module.getFactory(), *host);
        ASSERT_EQ (instance.getError(), "");

        if (! state.empty())
            EXPECT_TRUE (instance.setState (state));
        else
            instance.setState (state); // refused or not, the instance stays usable

        EXPECT_GE (instance.processBlocksWithNote (4, 60), 0.0f);

        if (cycle % editorEvery == editorEvery - 1)
            EXPECT_TRUE (instance.openAndCloseEditor());

        if (cycle % 3 == 1)
            pyx::test::runMessageLoopFor (2); // what the instance asked of the host is delivered
    }
}

namespace
{
// The framework's trailer at the end of a host state: the private data's
// size, then this text.
constexpr char trailerMagic[] = "JUCEPrivateData";
constexpr size_t trailerMagicLength = sizeof (trailerMagic) - 1;

juce::uint64 readTrailerSize (const std::vector<char>& state)
{
    juce::uint64 size = 0;
    std::memcpy (&size, state.data() + state.size() - trailerMagicLength - sizeof (size), sizeof (size));
    return juce::ByteOrder::swapIfBigEndian (size);
}

juce::String readArpSwitch (const std::vector<char>& state)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.data(), (int) state.size());
    const auto* parameters = xml != nullptr ? xml->getChildByName ("pluginParameters") : nullptr;
    return parameters != nullptr ? parameters->getStringAttribute ("ArpOnOff") : juce::String();
}

std::vector<char> withTrailerSize (std::vector<char> state, juce::uint64 size)
{
    size = juce::ByteOrder::swapIfBigEndian (size);
    std::memcpy (state.data() + state.size() - trailerMagicLength - sizeof (size), &size, sizeof (size));
    return state;
}
} // namespace

// A project saved by a crashed host: one damaged byte in the trailer's size
// used to send the framework's wrapper far outside the state. The trailer is
// left out and the plug-in's own state still loads.
TEST_F (Vst3Lifecycle, AStateWithADamagedTrailerLoadsWithoutIt)
{
    Vst3Instance saved (*module.getFactory(), *host);
    ASSERT_EQ (saved.getError(), "");
    ASSERT_TRUE (saved.setState (states[2]));
    const auto state = saved.getState();

    ASSERT_GT (state.size(), trailerMagicLength + 16);
    ASSERT_EQ (std::string (state.end() - (long) trailerMagicLength, state.end()), trailerMagic);
    const auto arpSwitch = readArpSwitch (state);
    ASSERT_NE (arpSwitch, readArpSwitch (states[0])) << "the saved state must differ from the defaults";
    const auto size = readTrailerSize (state);
    const auto before = state.size() - trailerMagicLength - sizeof (juce::uint64);

    const juce::uint64 damagedSizes[] = {
        size ^ (juce::uint64 (0x40) << 56), // the top byte
        before,                             // no room for the zero before the data
        before - sizeof (juce::uint64) + 1, // one byte more than there is
        ~juce::uint64 (0),
        size + 2,                           // reaching into the plug-in's own state
        size + 100,
    };

    for (const auto damaged : damagedSizes)
    {
        SCOPED_TRACE ("size " + std::to_string (damaged));
        Vst3Instance restored (*module.getFactory(), *host);
        ASSERT_EQ (restored.getError(), "");
        EXPECT_TRUE (restored.setState (withTrailerSize (state, damaged)));

        EXPECT_EQ (readArpSwitch (restored.getState()), arpSwitch);
    }
}
