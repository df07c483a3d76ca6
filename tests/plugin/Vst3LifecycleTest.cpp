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
