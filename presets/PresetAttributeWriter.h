#pragma once

#include <juce_core/juce_core.h>

#include <deque>

// Rewrites list attributes of preset files on its own thread, one file after
// another in the order asked, so that a change over many files (a user tag
// removed from the whole library) leaves the message thread at once. Each
// file is read afresh when its turn comes and changed in that one value only,
// under the rewrite lock that every read-modify-write of a preset file
// holds, so an edit made meanwhile is kept. What is still queued when the
// writer goes is written before it goes: nothing asked for is lost.
class PresetAttributeWriter : private juce::Thread
{
public:
    PresetAttributeWriter();
    ~PresetAttributeWriter() override;

    // The message thread: removes value from the ";"-separated list attribute of the
    // file's root, when the file has it.
    void removeListValue (const juce::File& file, const juce::String& attribute, const juce::String& value);

    // Held around each read-modify-write of a preset file.
    static juce::CriticalSection& getRewriteLock();

private:
    struct Rewrite
    {
        juce::File file;
        juce::String attribute, value;
    };

    void run() override;
    bool takeNext (Rewrite& next);
    static void apply (const Rewrite& rewrite);

    juce::CriticalSection queueLock;
    std::deque<Rewrite> queue;

    JUCE_DECLARE_NON_COPYABLE (PresetAttributeWriter)
};
