#include "core/PyxAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/Spectrum.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

std::vector<float> sine (double frequency, double fileRate, int length)
{
    std::vector<float> samples ((size_t) length);

    for (int i = 0; i < length; ++i)
        samples[(size_t) i] = (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * frequency * i / fileRate));

    return samples;
}

// A processor whose only sound is sampler slot 1, with an envelope that opens
// at once and stays open while the key is held.
class SamplerProcessor
{
public:
    SamplerProcessor()
    {
        processor->prepareToPlay (sampleRate, blockSize);

        for (auto& osc : processor->mainOscParameters)
            osc.mixer.mute->setValue (1.0f);

        auto& amp = processor->ampEnvParameters;
        setReal (*amp.attack, 0.0f);
        setReal (*amp.decay, 0.0f);
        setReal (*amp.sustain, 100.0f);
        zone().mixer.vco->setValue (0.0f); // no analog drift
    }

    static void setReal (PluginParameter& parameter, float real) { parameter.setValue (parameter.realToNormalised (real)); }

    void load (const juce::File& file)
    {
        processor->synth.loadSamplerFile (0, file.getFullPathName());
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] {
            const auto table = processor->synth.samplerSlots[0].zones[0]->getTable();
            return table != nullptr && table->isLoaded();
        }));
    }

    // Plays the note and returns the last `keep` samples of the left channel
    // after `total` samples.
    std::vector<float> play (int note, int total, int keep)
    {
        std::vector<float> left;
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int done = 0; done < total; done += blockSize)
        {
            juce::MidiBuffer midi;

            if (done == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), 0);

            processor->processBlock (buffer, midi);

            if (done + blockSize > total - keep)
                left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
        }

        return left;
    }

    SamplerZoneParameters& zone() { return processor->samplerOscData[0].firstZone; }

    std::unique_ptr<PyxAudioProcessor> processor { static_cast<PyxAudioProcessor*> (createPluginFilter()) };
};

float peakFrequency (const std::vector<float>& signal)
{
    const auto spectrum = pyx::test::magnitudeSpectrum (signal.data(), (int) signal.size());
    const auto peak = (size_t) (std::max_element (spectrum.begin() + 1, spectrum.end()) - spectrum.begin());
    const auto a = spectrum[peak - 1], b = spectrum[peak], c = spectrum[peak + 1];
    return ((float) peak + 0.5f * (a - c) / (a - 2.0f * b + c)) * (float) sampleRate / (float) signal.size();
}

float peakToPeak (const std::vector<float>& signal)
{
    const auto [low, high] = std::minmax_element (signal.begin(), signal.end());
    return *high - *low;
}

float rms (const std::vector<float>& signal)
{
    double sum = 0.0;

    for (auto s : signal)
        sum += (double) s * s;

    return (float) std::sqrt (sum / (double) signal.size());
}

juce::File testFolder()
{
    static const auto folder = pyx::test::makeTestFolder ("processor-sampler");
    return folder;
}
} // namespace

TEST (ProcessorSampler, ASamplePlaysAtItsOwnPitchOnTheRootKeyItsNameGives)
{
    // 440 Hz recorded at 44.1 kHz, named as A3 (note 69), played at 48 kHz.
    const auto file = pyx::test::writeAudioFile (testFolder().getChildFile ("Tone_A3.wav"), { sine (440.0, 44100.0, 88200) });

    for (const auto& [note, expected] : { std::pair { 69, 440.0f }, { 81, 880.0f }, { 64, 329.63f } })
    {
        SamplerProcessor rig;
        rig.load (file);
        const auto heard = peakFrequency (rig.play (note, 32768, 16384));
        EXPECT_NEAR (1200.0f * std::log2 (heard / expected), 0.0f, 5.0f) << "note " << note << ": " << heard << " Hz";
    }
}

TEST (ProcessorSampler, AZonesWindowFollowsItsParametersAndTheirMatrixRoutes)
{
    // One rising ramp over the file: the output's swing is the share of the
    // file that the loop plays. The window ends just before the file's last
    // sample, whose read would blend into the first.
    const auto file = pyx::test::writeAudioFile (testFolder().getChildFile ("Ramp.wav"), { pyx::test::ramp (440, 1.0f / 440.0f) });

    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, float>> settings; // parameter key, real value
        const char* routedTo;                                 // "Sampler 1 ..." from "Velocity", or none
        float depth;
        float share;
    };

    const Case cases[] = {
        { "end 25%", { { "end", 25.0f } }, nullptr, 0.0f, 0.25f },
        { "start 75%", { { "start", 75.0f } }, nullptr, 0.0f, 0.25f },
        { "loop start 75%", { { "loopStart", 75.0f } }, nullptr, 0.0f, 0.25f },
        { "crossfade over the whole loop", { { "loopStart", 50.0f }, { "xFade", 100.0f } }, nullptr, 0.0f, 0.0f },
        { "end routed", {}, "Sampler 1 End", -0.75f, 0.25f },
        { "start routed", {}, "Sampler 1 Start", 0.75f, 0.25f },
        { "loop start routed", {}, "Sampler 1 LoopStart", 0.75f, 0.25f },
        { "crossfade routed", { { "loopStart", 50.0f } }, "Sampler 1 xFade", 1.0f, 0.0f },
    };

    const auto swing = [&file] (const Case* c)
    {
        SamplerProcessor rig;
        rig.load (file);
        auto& zone = rig.zone();
        SamplerProcessor::setReal (*zone.end, 99.0f);

        if (c != nullptr)
        {
            for (const auto& [key, value] : c->settings)
            {
                auto* parameter = juce::String (key) == "end" ? zone.end : juce::String (key) == "start" ? zone.start
                                : juce::String (key) == "loopStart" ? zone.loopStart : zone.xFade;
                SamplerProcessor::setReal (*parameter, value);
            }

            if (c->routedTo != nullptr)
                rig.processor->synth.modMatrixTree->setConnection (0, "Velocity", c->routedTo, c->depth);
        }

        return peakToPeak (rig.play (60, 12288, 1024));
    };

    const auto whole = swing (nullptr);
    ASSERT_GT (whole, 0.1f);

    for (const auto& c : cases)
        EXPECT_NEAR (swing (&c) / whole, c.share, 0.05f) << c.what;
}

TEST (ProcessorSampler, TheSlotsHighPassFollowsItsParameterAndItsRoute)
{
    const auto file = pyx::test::writeAudioFile (testFolder().getChildFile ("Hum.wav"), { sine (100.0, 44100.0, 44100) });

    const auto level = [&file] (float cutoff, float routeDepth)
    {
        SamplerProcessor rig;
        rig.load (file);
        SamplerProcessor::setReal (*rig.zone().hiPass, cutoff);

        if (routeDepth != 0.0f)
            rig.processor->synth.modMatrixTree->setConnection (0, "Velocity", "Sampler 1 HiPass", routeDepth);

        return rms (rig.play (60, 12288, 4096));
    };

    const auto open = level (0.0f, 0.0f);
    ASSERT_GT (open, 0.05f);
    EXPECT_LT (level (5000.0f, 0.0f), open * 0.01f);
    EXPECT_LT (level (0.0f, 1.0f), open * 0.01f);
    EXPECT_GT (level (20.0f, 0.0f), open * 0.9f);
}
