// The listener lists that a host's state read walks on its own thread while
// editors come and go on the message thread.

#include "core/PyxAudioProcessor.h"
#include "support/PluginInstance.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace
{
// A listener of every list whose first call holds until it is let go.
struct HeldListener : PyxAudioProcessor::SkinListener,
                      MacroManager::Listener,
                      QORDProcessor::Listener,
                      PyxSynth::Listener,
                      PyxMultiSamplerOscData::Listener
{
    void skinChanged (const juce::String&, bool) override { hold(); }
    void presetSkinChanged (const juce::String&) override { hold(); }
    void themeChanged (const juce::String&) override { hold(); }
    void presetSkinsAllowedChanged (bool) override { hold(); }
    void macroNameChanged (MacroManager*, int, const juce::String&) override { hold(); }
    void presetLoaded (const juce::String&) override { hold(); }
    void oscillatorFileChanged (int, const juce::String&, bool) override { hold(); }
    void multiSampleChanged() override { hold(); }
    void samplerTableChanged (PyxMultiSamplerOscData&, int, PyxSamplerTable::Ptr&) override { hold(); }

    // Reports that a call has arrived, then blocks until release(). The wait gives up the mutex,
    // so waitUntilEntered() and release() can take it meanwhile. Once released is set, further
    // callbacks pass straight through, so a call that reaches several of them is held only once.
    void hold()
    {
        std::unique_lock<std::mutex> lock (mutex);
        entered = true;
        changed.notify_all();
        changed.wait (lock, [this] { return released; });
    }

    // Returns false if no callback arrives within ten seconds, so a list that never calls its
    // listener fails the test instead of hanging it. A call that entered before the wait began is
    // noticed too, because the predicate is checked first.
    bool waitUntilEntered()
    {
        std::unique_lock<std::mutex> lock (mutex);
        return changed.wait_for (lock, std::chrono::seconds (10), [this] { return entered; });
    }

    void release()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Set under the mutex so that hold() cannot check the flag, miss the change and then sleep
        // through the notification.
        released = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    // Neither flag goes back to false, so a listener serves one case only.
    bool entered = false, released = false;
};

struct ListCase
{
    const char* list;
    std::function<void (PyxAudioProcessor&, HeldListener&)> add;
    // Has to reach at least one HeldListener callback, or the case stops at waitUntilEntered().
    std::function<void (PyxAudioProcessor&)> call; // on another thread
    std::function<void (PyxAudioProcessor&, HeldListener&)> remove;
};
} // namespace

// An editor that leaves a list while a state read is calling it must not be
// called once it has left: leaving waits for the call.
TEST (ProcessorListenerThreads, LeavingAListWaitsForACallRunningOnAnotherThread)
{
    pyx::test::makeSkin ("Wide");
    auto processor = pyx::test::makeProcessor();
    auto& slot = processor->synth.samplerSlots[0];

    const ListCase cases[] = {
        { "skin",
          [] (PyxAudioProcessor& p, HeldListener& l) { p.addSkinListener (&l); },
          [] (PyxAudioProcessor& p) { p.setSkinLayout ("Wide"); },
          [] (PyxAudioProcessor& p, HeldListener& l) { p.removeSkinListener (&l); } },
        { "macro names",
          [] (PyxAudioProcessor& p, HeldListener& l) { p.macroManager.addListener (&l); },
          [] (PyxAudioProcessor& p) { p.macroManager.setCustomMacroName (0, "Wobble"); },
          [] (PyxAudioProcessor& p, HeldListener& l) { p.macroManager.removeListener (&l); } },
        { "chord memory presets",
          [] (PyxAudioProcessor& p, HeldListener& l) { p.qord->addListener (&l); },
          [] (PyxAudioProcessor& p) { p.qord->loadState (juce::XmlElement ("qord")); },
          [] (PyxAudioProcessor& p, HeldListener& l) { p.qord->removeListener (&l); } },
        { "oscillator files",
          [] (PyxAudioProcessor& p, HeldListener& l) { p.synth.listeners.add (&l); },
          [] (PyxAudioProcessor& p) { p.synth.loadSamplerFile (0, {}); },
          [] (PyxAudioProcessor& p, HeldListener& l) { p.synth.removeListener (&l); } },
        { "a slot's sample tables",
          [&slot] (PyxAudioProcessor&, HeldListener& l) { slot.listeners.add (&l); },
          [&slot] (PyxAudioProcessor&) { PyxSamplerTable::Ptr none; slot.setSamplerTable (0, none); },
          [&slot] (PyxAudioProcessor&, HeldListener& l) { slot.listeners.remove (&l); } },
    };

    for (const auto& c : cases)
    {
        HeldListener listener;
        c.add (*processor, listener);
        // The callback blocks its thread, so the call cannot run on the test's own thread, which
        // has to release it later.
        std::thread caller ([&] { c.call (*processor); });
        // Removal may start only once the callback is running. Started earlier, it could finish
        // before the call and prove nothing.
        ASSERT_TRUE (listener.waitUntilEntered()) << c.list;

        auto removal = std::async (std::launch::async, [&] { c.remove (*processor, listener); });
        // A timeout is the passing result: after 100 ms the removal is still blocked by the held
        // callback. The async launch policy matters here, since a deferred task would report
        // deferred and not timeout.
        EXPECT_EQ (removal.wait_for (std::chrono::milliseconds (100)), std::future_status::timeout)
            << c.list << ": left the list while it was being called";

        // The release comes first, because both the calling thread and the removal wait on the
        // held callback. Both must be finished before the listener goes out of scope at the end of
        // the round.
        listener.release();
        caller.join();
        removal.wait();
    }
}
