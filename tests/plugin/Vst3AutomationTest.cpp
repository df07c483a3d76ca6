// A strict validator's automation pass and the parameter pass after it, in
// process, with every core busy. The automation sets random values of every
// automatable parameter before each sub-block of 32 samples, at three rates
// and five block sizes: the processor gets them with the sub-block, the
// controller on the host's message thread, as hosts do. The program is among
// them, and the library holds sounds with every effect type, so sounds load
// and the effect slots are rebuilt meanwhile. Then the validator's thread
// reads every parameter's name, unit, steps, the text of each step, the text
// of its value and the value of that text, while the instance's own message
// thread works off what the automation left it (effect modules announced,
// sounds loaded, its timers and posted calls).

#include "BusyCores.h"
#include "ControllerValueDispatch.h"
#include "Vst3Instance.h"
#include "Vst3Module.h"

#include "effects/rack/EffectTypes.h"
#include "support/InstalledSharedData.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>

#ifndef PYX_VST3_BUNDLE_PATH
 #error "PYX_VST3_BUNDLE_PATH must name the built VST3 bundle"
#endif

using namespace Steinberg;
using pyx::test::ComPtr;
using pyx::test::Vst3Instance;

namespace
{
constexpr double sampleRates[] = { 44100.0, 48000.0, 96000.0 };
constexpr int blockSizes[] = { 64, 128, 256, 512, 1024 };
constexpr int subBlockSize = 32;
constexpr int heldNote = 60;
constexpr int readingPasses = 2;
constexpr int validationTimeoutMilliseconds = 10 * 60 * 1000;
constexpr int slotsPerSound = 7; // five inserts, two sends
constexpr int numEffectSounds = (pyx::effects::numEffectTypes + slotsPerSound - 1) / slotsPerSound;
const char* const initPresetPath = "Factory/PYX 2 Factory/Templates/- INIT -.SndPr";

// The init sound with other effects in its slots, so many that every type is
// in one of them.
void writeEffectSounds (const juce::File& folder)
{
    const auto init = juce::parseXML (juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Presets/Sound Presets")
                                          .getChildFile (initPresetPath));
    ASSERT_NE (init, nullptr);

    for (int sound = 0; sound < numEffectSounds; ++sound)
    {
        juce::StringArray types;
        for (int slot = 0; slot < slotsPerSound; ++slot)
            types.add (juce::String ((sound * slotsPerSound + slot) % pyx::effects::numEffectTypes));

        auto preset = *init;
        auto* values = preset.getChildByName ("pluginParameters");
        ASSERT_NE (values, nullptr);
        values->setAttribute ("inserts", juce::StringArray (types.begin(), 5).joinIntoString (";"));
        values->setAttribute ("sends", types[5] + ";" + types[6]);
        ASSERT_TRUE (preset.writeTo (folder.getChildFile ("Effects " + juce::String (sound + 1) + ".SndPr")));
    }
}

std::string titleOf (const Vst::ParameterInfo& info)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title)))
        .toStdString();
}

class Vst3Automation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (module.getFactory(), nullptr) << module.getError() << " (" << PYX_VST3_BUNDLE_PATH << ")";
        ASSERT_NO_FATAL_FAILURE (writeEffectSounds (sharedData.getAddedFolder()));
        instance = std::make_unique<Vst3Instance> (*module.getFactory(), *host);
        ASSERT_EQ (instance->getError(), "");
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return instance->listsPresetPrograms(); }, 10000))
            << "the library was never scanned";

        parameters = instance->getParameterInfos();
        std::vector<Vst::ParamID> ids;
        for (const auto& info : parameters)
            ids.push_back (info.id);
        dispatch = std::make_unique<pyx::test::ControllerValueDispatch> (*instance, std::move (ids));
        ASSERT_NO_FATAL_FAILURE (countListedSounds());
    }

    // The programs past the library's sounds read as the init sound: the
    // automation picks among the sounds, so that each program it sets loads one.
    void countListedSounds()
    {
        const auto program = std::find_if (parameters.begin(), parameters.end(), [] (const Vst::ParameterInfo& info)
                                           { return (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0; });
        ASSERT_NE (program, parameters.end());
        programSteps = program->stepCount;

        for (int32 index = 0; index <= programSteps; ++index)
            if (instance->getControllerText (program->id, index / (double) programSteps) != u"- INIT -")
                listedSounds = index + 1;

        ASSERT_GE (listedSounds, numEffectSounds);
    }

    double randomValue (const Vst::ParameterInfo& info, std::mt19937& random) const
    {
        if ((info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
            return std::uniform_int_distribution<int32> (0, listedSounds - 1) (random) / (double) programSteps;

        return std::uniform_real_distribution<double> (0.0, 1.0) (random);
    }

    // Every rate and block size in turn, a note held from the first block:
    // before each sub-block every automatable parameter gets a random value.
    void automateEveryParameter (std::mt19937& random)
    {
        auto noteToStart = std::make_optional (heldNote);

        for (const auto rate : sampleRates)
            for (const auto size : blockSizes)
            {
                ASSERT_TRUE (instance->setUpProcessing (rate, size)) << rate << " Hz, " << size << " samples";

                for (int offset = 0; offset < size; offset += subBlockSize)
                {
                    for (size_t i = 0; i < parameters.size(); ++i)
                        if ((parameters[i].flags & Vst::ParameterInfo::kCanAutomate) != 0)
                        {
                            const auto value = randomValue (parameters[i], random);
                            instance->setParameterInNextBlock (parameters[i].id, value);
                            dispatch->set (i, value);
                        }

                    ASSERT_GE (instance->processSamples (std::min (subBlockSize, size - offset), std::exchange (noteToStart, {})), 0.0f)
                        << rate << " Hz, " << size << " samples, at " << offset;
                }
            }
    }

    // What the validator reads of each parameter: the names and steps
    // directly, the texts as the host's message thread. The value a text
    // reads as is a normalised value.
    void readEveryParameter()
    {
        for (const auto& info : instance->getParameterInfos())
        {
            EXPECT_NE (info.title[0], 0) << "parameter " << info.id << " has no name";

            // The host keeps its controller calls on its message thread.
            const juce::MessageManagerLock hostMessageThread;

            for (int32 step = 0; step < info.stepCount + (info.stepCount > 0 ? 1 : 0); ++step)
                instance->getControllerText (info.id, step / (double) info.stepCount);

            const auto text = instance->getControllerText (info.id, instance->getControllerValue (info.id));
            const auto value = instance->getControllerValueForText (info.id, text);

            if (value.has_value())
                EXPECT_TRUE (*value >= 0.0 && *value <= 1.0) << titleOf (info) << " reads its own text as " << *value;
        }
    }

    // The validator's two passes on its own thread, while this one, the
    // host's message thread, hands the automation to the controller.
    void validate()
    {
        const auto seed = std::random_device() ();
        std::atomic<bool> done { false };

        std::thread validator ([&]
        {
            SCOPED_TRACE ("seed " + std::to_string (seed));
            std::mt19937 random (seed);
            automateEveryParameter (random);

            for (int pass = 0; pass < readingPasses; ++pass)
                readEveryParameter();

            done = true;
        });

        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return done.load(); }, validationTimeoutMilliseconds));
        validator.join();
    }

    pyx::test::InstalledSharedData sharedData { "Presets/Sound Presets/User/Effects" };
    pyx::test::Vst3Module module { PYX_VST3_BUNDLE_PATH };
    ComPtr<Vst::IHostApplication> host { new pyx::test::HostApplication() };
    std::unique_ptr<Vst3Instance> instance;
    std::vector<Vst::ParameterInfo> parameters;
    std::unique_ptr<pyx::test::ControllerValueDispatch> dispatch;
    int32 programSteps = 0, listedSounds = 0;
};
} // namespace

TEST_F (Vst3Automation, EveryParameterReadsWhileTheInstanceWorksOffRandomAutomation)
{
    const pyx::test::BusyCores busy;
    validate();
}
