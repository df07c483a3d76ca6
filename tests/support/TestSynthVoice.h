#pragma once

#include "engine/voice/PyxVoiceBase.h"

#include <ostream>
#include <vector>

class PyxSynth;

namespace pyx::test
{
// A silent voice that records what the synthesiser asks of it. Like a real
// voice it reports its started notes to the synthesiser and clears its flags
// at note start; a stop with tail-off leaves it sounding in its release until
// finishRelease(). Recording does not allocate until 256 events are held.
class TestSynthVoice : public PyxVoiceBase
{
public:
    struct Event
    {
        enum class Kind { start, stop, restart, takeOver, rearm };

        static Event start (int note, float velocity) { return { Kind::start, note, velocity, false, 0.0f, nullptr }; }
        static Event stop (bool tailOff) { return { Kind::stop, -1, 0.0f, tailOff, 0.0f, nullptr }; }
        static Event restart (int note, bool retrigger, float glideMs, float velocity) { return { Kind::restart, note, velocity, retrigger, glideMs, nullptr }; }
        static Event takeOver (const PyxVoiceBase& from) { return { Kind::takeOver, -1, 0.0f, false, 0.0f, &from }; }
        static Event rearm() { return { Kind::rearm, -1, 0.0f, false, 0.0f, nullptr }; }

        bool operator== (const Event& other) const;

        Kind kind;
        int note;
        float velocity;
        bool flag;        // stop: tail-off; restart: retrigger
        float glideMs;
        const PyxVoiceBase* from;
    };

    explicit TestSynthVoice (PyxSynth& owner);

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int pitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void restartNote (int midiNote, bool retrigger, float glideMs, float velocity) override;
    void takeOverModulatorStates (const PyxVoiceBase& other) override;
    void rearmActiveSamplerZones() override;

    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>&, int, int) override {}
    using juce::SynthesiserVoice::renderNextBlock;

    // Ends the release: the voice is free again.
    void finishRelease();

    // The events since the last call, which forgets them.
    std::vector<Event> takeEvents();

    std::vector<Event> events;

private:
    PyxSynth& synth;
};

void PrintTo (const TestSynthVoice::Event& event, std::ostream* os);
} // namespace pyx::test
