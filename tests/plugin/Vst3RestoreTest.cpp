// A host opening a project creates an instance, restores the project's state
// and the program it showed, applies its automation, plays and saves, while
// the new instance's start sound, the preset library's first scan and the
// instance's message thread may all still be busy, and every core is busy with
// the rest of the project. The host applies every parameter change the
// instance reports, as real hosts do. What the host restored, and what it set
// afterwards, is what plays and what is saved: nothing the instance did
// before lands on it, and the restored sound's preset is not read again.

#include "BusyCores.h"
#include "Vst3Instance.h"
#include "Vst3Module.h"
#include "Vst3States.h"

#include "support/InstalledSharedData.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

#ifndef PYX_VST3_BUNDLE_PATH
 #error "PYX_VST3_BUNDLE_PATH must name the built VST3 bundle"
#endif

using namespace Steinberg;
using pyx::test::BusyCores;
using pyx::test::ComPtr;
using pyx::test::Vst3Instance;

namespace
{
constexpr int triesPerMode = 50;
constexpr int numPrograms = 4096;

using ProjectEdit = void (*) (juce::XmlElement& parameters);

// The init sound as a project keeps it, edited: nine unison voices, "*" set,
// with the case's own edits.
std::unique_ptr<juce::XmlElement> makeProjectState (ProjectEdit edit)
{
    auto root = pyx::test::initSoundState();

    if (root == nullptr)
        return {};

    auto& parameters = *root->getChildByName ("pluginParameters");
    parameters.setAttribute ("numVoicesOsc0", 9.0);
    edit (parameters);
    root->setAttribute ("HasBeenModified", 1);
    return root;
}

// The synth bypassed: the restored sound is silence, and any other sound is heard.
void bypassed (juce::XmlElement& parameters)
{
    parameters.setAttribute ("bypass", 1.0);
}

// An effect alone in the first insert, fully wet.
template <int effectType>
void firstInsert (juce::XmlElement& parameters)
{
    parameters.setAttribute ("inserts", juce::String (effectType) + ";0;0;0;0");
    parameters.setAttribute ("InsertFx1Active", 1.0);
    parameters.setAttribute ("InsertFx1DryWet", 100.0);
    parameters.setAttribute ("InsertFx1Ctrl1", 0.9);
}

void arpeggiatorAndChordMemoryOn (juce::XmlElement& parameters)
{
    parameters.setAttribute ("ArpOnOff", 1.0);
    parameters.setAttribute ("QordActive", 1.0);
}

// The values of `expected` that `saved` lacks or holds as another number (by
// more than a stored number's rounding): how many, and the first few.
juce::String valueMismatches (const juce::XmlElement& expected, const juce::XmlElement& saved)
{
    juce::StringArray mismatches;

    for (int i = 0; i < expected.getNumAttributes(); ++i)
    {
        const auto& id = expected.getAttributeName (i);

        if (id == "cpu")
            continue; // an estimate of the saved sound's load, not a value
        const auto want = expected.getAttributeValue (i).getDoubleValue();
        const auto got = saved.getDoubleAttribute (id, std::nan (""));

        if (! (std::abs (got - want) <= 1.0e-4 * std::max (1.0, std::abs (want))))
            mismatches.add (id + " " + juce::String (want) + " -> " + juce::String (got));
    }

    if (mismatches.isEmpty())
        return {};

    return juce::String (mismatches.size()) + " values differ: "
         + juce::StringArray (mismatches.begin(), juce::jmin (5, mismatches.size())).joinIntoString (", ");
}

class Vst3Restore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (module.getFactory(), nullptr) << module.getError() << " (" << PYX_VST3_BUNDLE_PATH << ")";
        useProject (bypassed);

        // The project's other instance, which holds the same sound; the host
        // stored the program its controller names the init preset under.
        neighbour = std::make_unique<Vst3Instance> (*module.getFactory(), *host, &projectState);
        ASSERT_EQ (neighbour->getError(), "");
        const auto programId = neighbour->findParameter (u"Program");
        ASSERT_TRUE (programId.has_value());
        program = *programId;
        const auto programName = [this] (int index) { return neighbour->getControllerText (program, index / (numPrograms - 1.0)); };
        const auto isInit = [&] (int index) { return programName (index) == u"- INIT -"; };
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return neighbour->listsPresetPrograms(); }, 10000)) << "the library was never scanned";

        auto index = 0;
        while (! isInit (index))
            ++index;
        storedProgram = index / (numPrograms - 1.0);
    }

    void useProject (ProjectEdit edit)
    {
        project = makeProjectState (edit);
        ASSERT_NE (project, nullptr);
        projectState = pyx::test::encodeState (*project);
    }

    // What the instance saves: the project's values, with the output gain
    // the host set, under the init preset's name and modified.
    void expectSavedProject (Vst3Instance& instance)
    {
        const auto saved = pyx::test::decodeState (instance.getState());
        ASSERT_NE (saved, nullptr);
        const auto* savedValues = saved->getChildByName ("pluginParameters");
        ASSERT_NE (savedValues, nullptr);

        auto expected = *project->getChildByName ("pluginParameters");
        expected.setAttribute ("outGain", -61.0);
        EXPECT_EQ (valueMismatches (expected, *savedValues), "");
        EXPECT_EQ (saved->getStringAttribute ("PresetFile"), pyx::test::initPresetPath);
        EXPECT_TRUE (saved->getBoolAttribute ("HasBeenModified"));
    }

    // One host's opening of the project: create and restore (as the
    // instance is set up, or just after), show the stored program, set the
    // output gain to its lowest with the first block, play, save; with
    // `pause`, the host's message loop runs for a moment between the steps.
    void openProject (bool restoreWhileSettingUp, bool pause)
    {
        const auto betweenSteps = [pause] { if (pause) pyx::test::runMessageLoopFor (2); };

        Vst3Instance instance (*module.getFactory(), *host, restoreWhileSettingUp ? &projectState : nullptr);
        ASSERT_EQ (instance.getError(), "");

        if (pause)
            pyx::test::runMessageLoopFor (20); // long enough for the start sound to load

        if (! restoreWhileSettingUp)
            ASSERT_TRUE (instance.setState (projectState));
        instance.setControllerValue (program, storedProgram); // with the rest of what the host stored
        betweenSteps();

        silence (instance);
        const auto peak = instance.processBlocksWithNote (4, 60);

        if (project->getChildByName ("pluginParameters")->getBoolAttribute ("bypass"))
            EXPECT_LT (peak, 1.0e-4f) << "another sound plays";

        betweenSteps();
        expectSavedProject (instance);
    }

    // The host sets the output gain to its lowest with the next block, and
    // shows it on its controller.
    static void silence (Vst3Instance& instance)
    {
        const auto outGain = instance.findParameter (u"Output Gain");
        ASSERT_TRUE (outGain.has_value());
        instance.setControllerValue (*outGain, 0.0);
        instance.setParameterInNextBlock (*outGain, 0.0);
    }

    pyx::test::InstalledSharedData sharedData;
    pyx::test::Vst3Module module { PYX_VST3_BUNDLE_PATH };
    ComPtr<Vst::IHostApplication> host { new pyx::test::HostApplication() };
    std::unique_ptr<juce::XmlElement> project;
    std::vector<char> projectState;
    std::unique_ptr<Vst3Instance> neighbour;
    Vst::ParamID program = 0;
    double storedProgram = 0.0;
};
} // namespace

// Under load, as while a host plays the rest of the project.
TEST_F (Vst3Restore, ARestoredProjectIsWhatPlaysAndIsSavedWithTheHostsLaterChange)
{
    const BusyCores busy;

    for (const auto pause : { false, true })
        for (int attempt = 0; attempt < triesPerMode; ++attempt)
        {
            const auto whileSettingUp = attempt % 2 == 0;
            SCOPED_TRACE (std::string (pause ? "pausing" : "at once") + (whileSettingUp ? ", restored while set up" : ", restored after set-up")
                          + ", attempt " + std::to_string (attempt));
            openProject (whileSettingUp, pause);

            if (HasFatalFailure())
                return;
        }
}

// A host that silences a new instance at once, before its first block: what
// it set stays, whatever the instance's start sound does meanwhile.
TEST_F (Vst3Restore, ANewInstanceKeepsWhatTheHostSetsRightAfterCreatingIt)
{
    const BusyCores busy;

    for (int attempt = 0; attempt < 20; ++attempt)
    {
        SCOPED_TRACE ("attempt " + std::to_string (attempt));
        Vst3Instance instance (*module.getFactory(), *host);
        ASSERT_EQ (instance.getError(), "");
        silence (instance);

        EXPECT_LT (instance.processBlocksWithNote (8, 60), 1.0e-4f) << "the start sound's output gain came back";
        const auto saved = pyx::test::decodeState (instance.getState());
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getChildByName ("pluginParameters")->getDoubleAttribute ("outGain"), -61.0);
    }
}

// Restored effects, arpeggiator and chord memory are what the instance keeps
// and saves, never the start sound's.
TEST_F (Vst3Restore, RestoredEffectsArpeggiatorAndChordMemoryStayAsSaved)
{
    const BusyCores busy;
    const std::pair<const char*, ProjectEdit> projects[] = {
        { "hall", firstInsert<3> },
        { "plate", firstInsert<6> },
        { "convolution", firstInsert<26> },
        { "arpeggiator and chord memory", arpeggiatorAndChordMemoryOn },
    };

    for (const auto& [name, edit] : projects)
    {
        useProject (edit);

        for (int attempt = 0; attempt < 6; ++attempt)
        {
            SCOPED_TRACE (std::string (name) + ", attempt " + std::to_string (attempt));
            openProject (attempt % 2 == 0, attempt % 3 == 0);

            if (HasFatalFailure())
                return;
        }
    }
}
