// A project's state as a host keeps it, restored and saved again. A matrix
// stored with far more slots than the matrix has loads, saves and plays in
// time; a sound whose sub wave choice and stored sub file disagree comes back
// the same every time it is restored on a host's thread while every core is
// busy, and the instance changes nothing of it afterwards.

#include "BusyCores.h"
#include "Vst3Instance.h"
#include "Vst3Module.h"
#include "Vst3States.h"

#include "support/InstalledSharedData.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#ifndef PYX_VST3_BUNDLE_PATH
 #error "PYX_VST3_BUNDLE_PATH must name the built VST3 bundle"
#endif

using namespace Steinberg;
using pyx::test::ComPtr;
using pyx::test::Vst3Instance;

namespace
{
double secondsOf (const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

// The init sound whose modulation matrix holds `count` slots as the plug-in
// writes them, each routing the first LFO to the first oscillator's pan.
std::vector<char> initSoundWithMatrixSlots (int count)
{
    auto root = pyx::test::initSoundState();
    if (root == nullptr)
        return {};

    root->deleteAllChildElementsWithTagName ("ModMatrix");
    auto* matrix = root->createNewChildElement ("ModMatrix");

    for (int i = 0; i < count; ++i) // put in front, as appending walks the list
    {
        auto* slot = new juce::XmlElement ("connection");
        slot->setAttribute ("source", "LFO 1");
        slot->setAttribute ("dest", "Osc 1 Pan");
        slot->setAttribute ("depth", 0.5);
        slot->setAttribute ("invert", 0);
        slot->setAttribute ("active", 1);
        slot->setAttribute ("readonlysource", 0);
        slot->setAttribute ("readonlydestination", 0);
        matrix->prependChildElement (slot);
    }

    return pyx::test::encodeState (*root);
}

// Seconds of 32 notes held over 40 blocks: the quickest of five renders of
// each instance, taken in turns, so that a pause of the machine's counts for neither.
std::pair<double, double> renderSeconds (Vst3Instance& first, Vst3Instance& second)
{
    std::vector<int> notes;
    for (int i = 0; i < 32; ++i)
        notes.push_back (36 + i);

    std::pair<double, double> quickest { 1.0e9, 1.0e9 };
    for (int round = 0; round < 5; ++round)
    {
        quickest.first = std::min (quickest.first, secondsOf ([&] { first.processBlocksWithNotes (40, notes); }));
        quickest.second = std::min (quickest.second, secondsOf ([&] { second.processBlocksWithNotes (40, notes); }));
    }

    return quickest;
}

class Vst3RoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (module.getFactory(), nullptr) << module.getError() << " (" << PYX_VST3_BUNDLE_PATH << ")";
    }

    pyx::test::InstalledSharedData sharedData;
    pyx::test::Vst3Module module { PYX_VST3_BUNDLE_PATH };
    ComPtr<Vst::IHostApplication> host { new pyx::test::HostApplication() };
};
} // namespace

TEST_F (Vst3RoundTrip, AMatrixStoredWithAHundredThousandSlotsKeepsItsFirst64AndPlaysInTime)
{
    const auto init = initSoundWithMatrixSlots (0);
    const auto crowded = initSoundWithMatrixSlots (100000);
    ASSERT_FALSE (init.empty());

    Vst3Instance plain (*module.getFactory(), *host, &init);
    ASSERT_EQ (plain.getError(), "");
    Vst3Instance instance (*module.getFactory(), *host);
    ASSERT_EQ (instance.getError(), "");

    // The quicker of two loads and saves.
    std::vector<char> saved;
    auto seconds = 1.0e9;
    for (int round = 0; round < 2; ++round)
        seconds = std::min (seconds, secondsOf ([&]
        {
            EXPECT_TRUE (instance.setState (crowded));
            saved = instance.getState();
        }));
    // What keeps the load short is the bound on the slots, checked below; this
    // only catches a reading that grows out of all proportion (a quiet machine
    // takes about 0.3 s, a sanitizer build sharing every core up to 6 s).
    EXPECT_LT (seconds, 30.0) << "to load and save";

    const auto xml = pyx::test::decodeState (saved);
    ASSERT_NE (xml, nullptr);
    const auto* matrix = xml->getChildByName ("ModMatrix");
    ASSERT_NE (matrix, nullptr);
    EXPECT_EQ (matrix->getNumChildElements(), 64);
    for (const auto* slot : matrix->getChildIterator())
        EXPECT_EQ (slot->getStringAttribute ("dest"), "Osc 1 Pan");

    const auto [initCost, crowdedCost] = renderSeconds (plain, instance);
    std::printf ("load and save %.3f s; 32 notes over 40 blocks: init %.4f s, stored matrix %.4f s (%.2fx)\n",
                 seconds, initCost, crowdedCost, crowdedCost / initCost);
    // A quiet Release build renders it at under twice the init sound's cost,
    // a sanitizer build sharing every core at up to seven times; walking every
    // stored slot cost over 800 times.
    EXPECT_LT (crowdedCost, 20.0 * initCost);
}

// The sound restored and saved on a host's thread, then once more over its
// own saved state, and then, on the same instance, from the project again.
TEST_F (Vst3RoundTrip, ASubWaveThatDisagreesWithItsStoredFileComesBackTheSameEveryTime)
{
    auto project = pyx::test::initSoundState();
    ASSERT_NE (project, nullptr);
    auto& parameters = *project->getChildByName ("pluginParameters");
    parameters.setAttribute ("subTypeOsc0", 2.0); // "Sine"
    parameters.setAttribute ("subOscsFiles", "Waves/Factory/Subs/Square.wav;Waves/Factory/Subs/Square.wav;Waves/Factory/Subs/Square.wav");
    parameters.setAttribute ("subOsc0", 80.0);
    const auto projectState = pyx::test::encodeState (*project);

    const pyx::test::BusyCores busy;
    std::vector<char> first;

    for (int attempt = 0; attempt < 20; ++attempt)
    {
        SCOPED_TRACE ("attempt " + std::to_string (attempt));
        Vst3Instance instance (*module.getFactory(), *host);
        ASSERT_EQ (instance.getError(), "");

        std::vector<std::vector<char>> saves;
        std::thread hostThread ([&]
        {
            for (int pass = 0; pass < 2; ++pass)
            {
                instance.setState (projectState);
                saves.push_back (instance.getState());
                instance.setState (saves.back());
                saves.push_back (instance.getState());
            }
        });
        hostThread.join();

        std::this_thread::sleep_for (std::chrono::milliseconds (150)); // the instance's message thread runs meanwhile
        saves.push_back (instance.getState());

        if (first.empty())
        {
            first = saves.front();
            const auto xml = pyx::test::decodeState (first);
            ASSERT_NE (xml, nullptr);
            EXPECT_TRUE (xml->getChildByName ("pluginParameters")->getStringAttribute ("subOscsFiles").startsWith ("Waves/Factory/Subs/Sine.aif;"));
            EXPECT_FALSE (xml->getBoolAttribute ("HasBeenModified"));
        }

        for (size_t i = 0; i < saves.size(); ++i)
            EXPECT_TRUE (saves[i] == first) << "save " << i << " differs";
    }
}
