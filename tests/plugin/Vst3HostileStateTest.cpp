// Project states crafted to hurt the host: the framework's private data after
// the plug-in's own state holds trees and values nested far too deep or
// claiming far more than they hold, or the state holds nothing the plug-in
// reads. Each load finishes quickly on a host's worker thread with a small
// stack, the sound before the damaged part is what plays and is saved, and a
// state with no sound in it is refused.

#include "Vst3Instance.h"
#include "Vst3Module.h"
#include "Vst3States.h"

#include "plugin/vst3/HostState.h"
#include "support/InstalledSharedData.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <chrono>
#include <functional>
#include <optional>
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
constexpr char trailerMagic[] = "JUCEPrivateData";
constexpr int varArray = 7, varTrue = 2;

// The stream encodings of the framework's trees, written by hand so that a
// tree can claim what it does not hold.
class TreeWriter
{
public:
    TreeWriter& name (const char* text) { out.writeString (text); return *this; }
    TreeWriter& count (int value) { out.writeCompressedInt (value); return *this; }
    TreeWriter& byte (int value) { out.writeByte ((char) value); return *this; }
    TreeWriter& bytes (const juce::MemoryBlock& block) { out.write (block.getData(), block.getSize()); return *this; }
    juce::MemoryBlock take() { return out.getMemoryBlock(); }

private:
    juce::MemoryOutputStream out;
};

// Bytes of a compressed int.
size_t compressedSize (int value)
{
    juce::MemoryOutputStream out;
    out.writeCompressedInt (value);
    return out.getDataSize();
}

// A tree whose first property is Bypass = true, followed by `rest`.
juce::MemoryBlock bypassTreeThen (const std::function<void (TreeWriter&)>& rest)
{
    TreeWriter tree;
    tree.name (trailerMagic).count (2).name ("Bypass").count (1).byte (varTrue);
    rest (tree);
    return tree.take();
}

// A chain of children `depth` deep under the bypass tree.
juce::MemoryBlock deepChildren (int depth)
{
    TreeWriter tree;
    tree.name (trailerMagic).count (1).name ("Bypass").count (1).byte (varTrue).count (1);

    for (int i = 0; i < depth; ++i)
        tree.name ("t").count (0).count (i + 1 < depth ? 1 : 0);

    return tree.take();
}

// A property holding an array that holds an array ... `depth` deep.
juce::MemoryBlock deepArrays (int depth)
{
    // Each level's size, innermost first: its marker, its item count, the level below.
    std::vector<int> sizes ((size_t) depth);
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        const auto below = i == 0 ? 0 : sizes[i - 1] + (int) compressedSize (sizes[i - 1]);
        sizes[i] = 1 + (int) compressedSize (i == 0 ? 0 : 1) + below;
    }

    return bypassTreeThen ([&] (TreeWriter& tree)
    {
        tree.name ("deep");
        for (auto i = sizes.size(); i > 0; --i)
            tree.count (sizes[i - 1]).byte (varArray).count (i == 1 ? 0 : 1);
        tree.count (0);
    });
}

// The plug-in's own state followed by a trailer holding `privateData`, its
// size field claiming `claimedSize`.
std::vector<char> withTrailer (const std::vector<char>& ownState, const juce::MemoryBlock& privateData, juce::uint64 claimedSize)
{
    juce::MemoryOutputStream out;
    out.write (ownState.data(), ownState.size());
    out.writeInt64 (0);
    out << privateData;
    out.writeInt64 ((juce::int64) claimedSize);
    out << trailerMagic;
    const auto* bytes = static_cast<const char*> (out.getData());
    return { bytes, bytes + out.getDataSize() };
}

std::vector<char> withTrailer (const std::vector<char>& ownState, const juce::MemoryBlock& privateData)
{
    return withTrailer (ownState, privateData, privateData.getSize());
}

// Runs work on a thread with the given stack, as a host's worker may, and
// waits for it.
class WorkerThread : public juce::Thread
{
public:
    WorkerThread (size_t stackBytes, std::function<void()> workToRun)
        : juce::Thread ("host worker", stackBytes), work (std::move (workToRun)) {}

    void run() override { work(); }

private:
    std::function<void()> work;
};

double secondsOnWorker (size_t stackBytes, const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    WorkerThread worker (stackBytes, work);
    worker.startThread();
    worker.waitForThreadToExit (-1);
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

juce::String savedArpSwitch (const std::vector<char>& state)
{
    const auto xml = pyx::test::decodeState (state);
    const auto* parameters = xml != nullptr ? xml->getChildByName ("pluginParameters") : nullptr;
    return parameters != nullptr ? parameters->getStringAttribute ("ArpOnOff") : juce::String();
}

class Vst3HostileState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (module.getFactory(), nullptr) << module.getError() << " (" << PYX_VST3_BUNDLE_PATH << ")";

        // The plug-in's own state of a sound that differs from the start sound.
        Vst3Instance first (*module.getFactory(), *host);
        ASSERT_EQ (first.getError(), "");
        auto xml = pyx::test::decodeState (first.getState());
        ASSERT_NE (xml, nullptr);
        xml->getChildByName ("pluginParameters")->setAttribute ("ArpOnOff", 1.0);
        ownState = pyx::test::encodeState (*xml);
    }

    pyx::test::InstalledSharedData sharedData;
    pyx::test::Vst3Module module { PYX_VST3_BUNDLE_PATH };
    ComPtr<Vst::IHostApplication> host { new pyx::test::HostApplication() };
    std::vector<char> ownState;
};
} // namespace

TEST_F (Vst3HostileState, ADamagedPrivateTreeNeverCostsTheSound)
{
    const std::pair<const char*, juce::MemoryBlock> trees[] = {
        { "children 44,000 deep", deepChildren (44000) },
        { "arrays 60,000 deep", deepArrays (60000) },
        { "2,147,483,647 properties claimed", TreeWriter().name (trailerMagic).count (0x7fffffff).take() },
        { "1,431,655,759 children claimed", bypassTreeThen ([] (TreeWriter& t) { t.name ("x").count (1).byte (varTrue).count (1431655759); }) },
        { "an array of 2,147,483,647 items claimed",
          bypassTreeThen ([] (TreeWriter& t) { t.name ("x").count (1 + 5).byte (varArray).count (0x7fffffff).count (0); }) },
        { "a value longer than the data", TreeWriter().name (trailerMagic).count (1).name ("Bypass").count (1000).byte (varTrue).take() },
        { "a name without its end", TreeWriter().bytes (juce::MemoryBlock ("JUCEPrivate", 11)).take() },
    };

    for (const auto stackBytes : { (size_t) 1 << 20, (size_t) 8 << 20 })
        for (const auto& [name, tree] : trees)
        {
            SCOPED_TRACE (std::string (name) + ", " + std::to_string (stackBytes >> 20) + " MB stack");
            Vst3Instance instance (*module.getFactory(), *host);
            ASSERT_EQ (instance.getError(), "");
            const auto state = withTrailer (ownState, tree);

            bool accepted = false;
            std::vector<char> saved;
            const auto seconds = secondsOnWorker (stackBytes, [&]
            {
                accepted = instance.setState (state);
                saved = instance.getState();
            });

            EXPECT_TRUE (accepted);
            EXPECT_LT (seconds, 2.0);
            EXPECT_EQ (savedArpSwitch (saved), "1.0");
            EXPECT_GE (instance.processBlocksWithNote (2, 60), 0.0f);
        }
}

// The plug-in's own state whole before a trailer whose size field claims
// more than the trailer holds, and a state holding no sound is refused.
TEST_F (Vst3HostileState, ATrailerReachingIntoTheSoundIsLeftOutAndNoSoundIsRefused)
{
    const auto tree = bypassTreeThen ([] (TreeWriter& t) { t.name ("x").count (1).byte (varTrue).count (0); });

    for (const auto excess : { 2, 3, 100 })
    {
        SCOPED_TRACE ("size too large by " + std::to_string (excess));
        Vst3Instance instance (*module.getFactory(), *host);
        ASSERT_EQ (instance.getError(), "");
        EXPECT_TRUE (instance.setState (withTrailer (ownState, tree, tree.getSize() + (size_t) excess)));
        EXPECT_EQ (savedArpSwitch (instance.getState()), "1.0");
    }

    Vst3Instance instance (*module.getFactory(), *host);
    ASSERT_EQ (instance.getError(), "");
    const std::vector<char> noSound (ownState.begin(), ownState.begin() + 40);
    EXPECT_FALSE (instance.setState (noSound));
    EXPECT_FALSE (instance.setState (withTrailer ({ 'x', 'y' }, tree)));
}

// The private data's reader alone: what the framework writes reads back, and
// a tree that is no tree reads as none.
TEST (HostStatePrivateData, ReadsTheBypassTheFrameworkWritesAndNothingElse)
{
    const auto written = [] (const juce::var& bypass)
    {
        juce::ValueTree tree (trailerMagic);
        if (! bypass.isVoid())
            tree.setProperty ("Bypass", bypass, nullptr);
        tree.appendChild (juce::ValueTree ("child"), nullptr);
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        return out.getMemoryBlock();
    };

    const std::pair<juce::MemoryBlock, std::optional<bool>> cases[] = {
        { written (true), true },
        { written (false), false },
        { written (1), true },
        { written (0.0), false },
        { written ({}), false },
        { TreeWriter().name (trailerMagic).count (-1).take(), std::nullopt },
        { TreeWriter().name (trailerMagic).count (1).name ("Bypass").count (0).take(), std::nullopt },
        { TreeWriter().name (trailerMagic).count (1).name ("Bypass").count (5).byte (1).byte (1).take(), std::nullopt },
        { juce::MemoryBlock(), std::nullopt },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE ("case " + std::to_string (i));
        EXPECT_EQ (pyx::vst3::readPrivateBypass (cases[i].first.getData(), cases[i].first.getSize()), cases[i].second);
    }
}
