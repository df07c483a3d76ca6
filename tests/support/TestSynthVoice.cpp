/*
 * Records each request the synthesiser makes of a voice as an event, without producing sound.
 * Besides recording, the methods keep just enough state for voice allocation: a start reports its
 * note to the synthesiser, and a stop either marks the release or frees the voice at once. Tests
 * then compare the events taken with expected ones.
 */
#include "support/TestSynthVoice.h"

#include "engine/voice/PyxSynth.h"

namespace pyx::test
{
bool TestSynthVoice::Event::operator== (const Event& other) const
{
    // Floats are compared exactly, and from by address, not by the voice's content.
    return kind == other.kind && note == other.note && velocity == other.velocity
        && flag == other.flag && glideMs == other.glideMs && from == other.from;
}

TestSynthVoice::TestSynthVoice (PyxSynth& owner)
    : synth (owner)
{
    events.reserve (256);
}

bool TestSynthVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<PyxSound*> (sound) != nullptr;
}

void TestSynthVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    sameNoteMark = false;
    releaseRequested = false;
    events.push_back (Event::start (midiNoteNumber, velocity));
    synth.noteStarted (midiNoteNumber);
}

void TestSynthVoice::stopNote (float, bool allowTailOff)
{
    events.push_back (Event::stop (allowTailOff));

    if (allowTailOff)
    {
        releaseRequested = true;
    }
    else
    {
        releaseRequested = false;
        // A hard stop has no release to wait for, so the note is cleared now instead of in
        // finishRelease().
        clearCurrentNote();
    }
}

void TestSynthVoice::restartNote (int midiNote, bool retrigger, float glideMs, float velocity)
{
    events.push_back (Event::restart (midiNote, retrigger, glideMs, velocity));
    releaseRequested = false;
}

void TestSynthVoice::takeOverModulatorStates (const PyxVoiceBase& other)
{
    events.push_back (Event::takeOver (other));
}

void TestSynthVoice::rearmActiveSamplerZones()
{
    events.push_back (Event::rearm());
}

void TestSynthVoice::finishRelease()
{
    releaseRequested = false;
    clearCurrentNote();
}

std::vector<TestSynthVoice::Event> TestSynthVoice::takeEvents()
{
    // Copied rather than moved, so that events keeps its reserved storage after clear().
    auto taken = events;
    events.clear();
    return taken;
}

void PrintTo (const TestSynthVoice::Event& event, std::ostream* os)
{
    // The names must stay in the order of Event::Kind, whose value is the index.
    static const char* const kinds[] = { "start", "stop", "restart", "takeOver", "rearm" };
    *os << kinds[(int) event.kind] << " (note " << event.note << ", velocity " << event.velocity
        << ", flag " << event.flag << ", glide " << event.glideMs << ")";
}
} // namespace pyx::test
