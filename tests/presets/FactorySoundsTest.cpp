/*
 * Checks the installed factory sounds on disk, by ear and through a save. Each test walks the same
 * list of preset files; those that need sound load each file into a fresh processor and wait for
 * its wavetables. A rendered chord is reduced to a level, a peak and ten band shares, which are
 * held against fixed limits and then compared pair by pair. The save test compares whole
 * documents, after putting the arpeggiator notes of both into one order.
 */
#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "presets/PresetDocument.h"
#include "presets/PresetSaving.h"
#include "presets/PresetsListInternal.h"
#include "support/PluginInstance.h"
#include "support/Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int fftLength = 16384;

const juce::File factoryFolder = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Presets/Sound Presets/Factory");

// What a held chord of a sound measures: its level and how its energy
// spreads over ten octave bands from 31 Hz up.
struct Measure
{
    juce::String name;
    bool finite = true;
    // The level starts at the same -200 dB floor that the conversion below uses for silence.
    float rmsDb = -200.0f, peak = 0.0f;
    std::array<float, 10> bands {}; // shares of the energy, summing to 1
};

// C3, E3 and G3 held for two seconds: the level of all of it, the spectrum
// of 16384 samples from a quarter second on. The chord comes after two
// blocks: the first block after a load releases what the chord memory holds.
Measure renderHeldChord (PyxAudioProcessor& processor, const juce::String& name)
{
    processor.prepareToPlay (sampleRate, blockSize);
    // 96000 / 512 is cut to 187 blocks. The first two are not measured, which leaves 185 blocks or
    // 94720 samples in the tail, so the spectrum's samples 12000 to 28383 lie well inside it.
    const int blocks = (int) (2.0 * sampleRate) / blockSize;
    juce::AudioBuffer<float> buffer (2, blockSize);
    std::vector<float> tail;
    Measure measure { name };
    double sumOfSquares = 0.0;

    for (int block = 0; block < blocks; ++block)
    {
        juce::MidiBuffer midi;
        if (block == 2)
            for (const auto note : { 60, 64, 67 })
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        processor.processBlock (buffer, midi);

        // The skipped blocks stay out of the level, the peak and the tail, so sample 0 of the tail
        // is where the chord starts.
        if (block < 2)
            continue;

        for (int i = 0; i < blockSize; ++i)
        {
            const auto left = buffer.getSample (0, i), right = buffer.getSample (1, i);
            // Once one sample is not finite the flag stays false for the rest of the render.
            measure.finite = measure.finite && std::isfinite (left) && std::isfinite (right);
            measure.peak = std::max ({ measure.peak, std::abs (left), std::abs (right) });
            // The level averages the energy of both channels, so opposite phases do not cancel
            // here as they can in the mono mix that goes to the spectrum.
            sumOfSquares += 0.5 * (left * left + right * right);
            tail.push_back (0.5f * (left + right));
        }
    }

    measure.rmsDb = juce::Decibels::gainToDecibels ((float) std::sqrt (sumOfSquares / (double) tail.size()), -200.0f);
    const auto spectrum = pyx::test::magnitudeSpectrum (tail.data() + (int) (0.25 * sampleRate), fftLength);
    double total = 0.0;

    // Bin 0 is left out: it holds the constant offset, and its logarithm would be minus infinity.
    for (size_t bin = 1; bin < spectrum.size(); ++bin)
    {
        const auto hz = (double) bin * sampleRate / fftLength;
        // Each band is an octave wide. Bin 150 lies at 439.5 Hz, 14.06 times 31.25, whose
        // logarithm 3.81 puts it in band 3, from 250 to 500 Hz. Bin 1 at 2.9 Hz would land in band
        // -4, so the limit moves it and the others below 31.25 Hz into band 0.
        const auto band = juce::jlimit (0, 9, (int) std::floor (std::log2 (hz / 31.25)));
        measure.bands[(size_t) band] += spectrum[bin] * spectrum[bin];
        total += spectrum[bin] * spectrum[bin];
    }

    // Up to here the bands hold summed energy; dividing by the total makes sounds of different
    // loudness comparable. A silent render keeps zeros instead of dividing by zero.
    for (auto& band : measure.bands)
        band = total > 0.0 ? (float) (band / total) : 0.0f;

    return measure;
}

// How far apart two sounds' band shares lie, 0 .. 2.
float spectralDistance (const Measure& a, const Measure& b)
{
    float distance = 0.0f;
    // Energy that moves from one band to another counts twice, once where it is missing and once
    // where it appears. Moving 5 % gives 0.1, and two sounds without a common band give 2.
    for (size_t i = 0; i < a.bands.size(); ++i)
        distance += std::abs (a.bands[i] - b.bands[i]);
    return distance;
}

// Arpeggiator notes in step order: a state read adds them from the last
// stored to the first, so each save reverses how they are listed.
void putNotesInStepOrder (juce::XmlElement& root)
{
    struct ByStep
    {
        static int key (const juce::XmlElement* note)
        {
            // Orders by step, then pitch, then octave, as long as pitch stays within 0 to 7 and
            // octave within 0 to 3. Step 2, pitch 3, octave 1 gives (16 + 3) * 4 + 1 = 77, and
            // pitch 4, octave 0 of the same step follows with 80.
            return (note->getIntAttribute ("step") * 8 + note->getIntAttribute ("pitch")) * 4 + note->getIntAttribute ("octave");
        }
        static int compareElements (const juce::XmlElement* a, const juce::XmlElement* b) { return key (a) - key (b); }
    } byStep;

    if (auto* notes = root.getChildByName ("NoteEntries"))
        notes->sortChildElements (byStep);
}

// Equal elements, numbers equal to float precision: a skewed parameter's
// value comes back through its normalised form.
::testing::AssertionResult sameDocument (const juce::XmlElement& a, const juce::XmlElement& b)
{
    if (! a.hasTagName (b.getTagName()) || a.getNumAttributes() != b.getNumAttributes()
        || a.getNumChildElements() != b.getNumChildElements())
        return ::testing::AssertionFailure() << "<" << a.getTagName() << "> differs in shape";

    // Attributes are matched by name, so their order may differ. The equal counts checked above
    // are what reveals an attribute that exists in b alone.
    for (int i = 0; i < a.getNumAttributes(); ++i)
    {
        const auto name = a.getAttributeName (i);
        const auto x = a.getAttributeValue (i), y = b.getStringAttribute (name);
        // Text made of number characters may differ slightly; other text, such as a name or a
        // path, has to match exactly.
        const auto numeric = x.containsOnly ("-0123456789.e") && x.isNotEmpty();

        // The tolerance grows with the value: about 0.000001 near zero and about 0.001 at 1000.
        if (x != y && ! (numeric && std::abs (x.getDoubleValue() - y.getDoubleValue()) <= 1e-6 * (1.0 + std::abs (x.getDoubleValue()))))
            return ::testing::AssertionFailure() << name << ": " << x << " != " << y;
    }

    // Children are compared by position, which is why the notes must be sorted beforehand. The
    // first difference found ends the comparison and is passed up unchanged.
    for (int i = 0; i < a.getNumChildElements(); ++i)
        if (auto result = sameDocument (*a.getChildElement (i), *b.getChildElement (i)); ! result)
            return result;

    return ::testing::AssertionSuccess();
}

class FactorySoundsTest : public ::testing::Test
{
protected:
    // The instances find the generated tables in their own shared data folder.
    static void SetUpTestSuite()
    {
        const auto waves = getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName).getChildFile ("Waves");
        // The link is made once, and a Waves folder that already exists is left as it is.
        if (! waves.exists())
            juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Waves").createSymbolicLink (waves, false);
    }

    static std::unique_ptr<PyxAudioProcessor> load (const juce::File& file)
    {
        auto processor = pyx::test::makeProcessor();
        processor->synth.hdTables = false; // the plain tables the sounds name
        processor->getPresetManager().setCurrentPresetFile (file);
        // The tables may arrive after the preset has been set, so this polls for up to ten
        // seconds. A load that runs out of time still returns its processor; a caller that depends
        // on the tables has to check for them.
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;
        while (! processor->synth.playsRecordedWavetables() && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep (5);
        return processor;
    }

    // Searched anew for each test, as the test framework builds a new fixture every time.
    const juce::Array<juce::File> sounds = PresetsListInternal::findPresetFiles (factoryFolder, ".SndPr");
};
} // namespace

TEST_F (FactorySoundsTest, TheStartUpSoundAndTheTemplateAreInstalled)
{
    EXPECT_TRUE (factoryFolder.getChildFile ("PYX 2 Factory/Leads/A Beautiful Dread Lead.SndPr").existsAsFile());
    EXPECT_TRUE (factoryFolder.getChildFile ("PYX 2 Factory/Templates/- INIT -.SndPr").existsAsFile());

    juce::StringArray categories;
    for (const auto& file : sounds)
    {
        // The root handed over is the folder above Factory, because the bank is taken from the
        // path below that root.
        const OnePreset preset (file, factoryFolder.getParentDirectory());
        EXPECT_FALSE (preset.oldLayout) << file.getFileName();
        // A sound without genres passes only if its first category is Template.
        EXPECT_FALSE (preset.genres.isEmpty() && preset.categories[0] != "Template") << file.getFileName();
        EXPECT_EQ (preset.author, juce::StringArray ("Orvanelworks"));
        EXPECT_EQ (preset.bank, juce::StringArray ("PYX 2 Factory"));
        categories.addIfNotAlreadyThere (preset.categories[0]);
    }
    EXPECT_GE (categories.size(), 8);
}

TEST_F (FactorySoundsTest, EverySoundPlaysAHeldChordAudiblyAndDifferently)
{
    // Without this check an empty folder would let the loops below pass without testing a sound.
    ASSERT_GE (sounds.size(), 16);
    std::vector<Measure> measures;

    for (const auto& file : sounds)
    {
        // A new processor per sound keeps held notes and effect tails of one sound out of the next
        // measurement.
        const auto processor = load (file);
        ASSERT_TRUE (processor->synth.playsRecordedWavetables()) << file.getFileName();
        const auto measure = renderHeldChord (*processor, file.getFileNameWithoutExtension());

        std::cout << measure.name << ": " << juce::String (measure.rmsDb, 1) << " dB RMS, peak "
                  << juce::String (measure.peak, 2) << ", bands";
        for (const auto band : measure.bands)
            std::cout << " " << juce::String (band, 2);
        std::cout << "\n";

        EXPECT_TRUE (measure.finite) << measure.name;
        EXPECT_GT (measure.rmsDb, -40.0f) << measure.name;
        EXPECT_LT (measure.peak, 1.0f) << measure.name << " clips";
        measures.push_back (measure);
    }

    // Visits each pair once, 120 pairs for 16 sounds. Either difference is enough: two sounds with
    // the same spectrum pass if their levels are more than 3 dB apart.
    for (size_t a = 0; a < measures.size(); ++a)
        for (size_t b = a + 1; b < measures.size(); ++b)
            EXPECT_TRUE (spectralDistance (measures[a], measures[b]) > 0.1f
                         || std::abs (measures[a].rmsDb - measures[b].rmsDb) > 3.0f)
                << measures[a].name << " and " << measures[b].name << " sound alike";
}

TEST_F (FactorySoundsTest, EverySoundRoundTripsThroughSaveAndLoad)
{
    const auto copy = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pyx-round-trip.SndPr");

    for (const auto& file : sounds)
    {
        const auto processor = load (file);
        const OnePreset original (file, factoryFolder.getParentDirectory());
        // The metadata comes from the original file, so the header of the copy can be expected to
        // match as well as the body. The same copy is overwritten for each sound.
        ASSERT_TRUE (pyx::presets::writeSoundPreset (*processor, copy, PresetMetadata::of (original)));

        const auto before = pyx::presets::readWholeDocument (file);
        const auto after = pyx::presets::readWholeDocument (copy);
        putNotesInStepOrder (*before);
        putNotesInStepOrder (*after);
        EXPECT_TRUE (sameDocument (*after, *before)) << file.getFileName();
    }

    copy.deleteFile();
}
