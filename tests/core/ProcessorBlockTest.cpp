/*
 * Runs complete processors block by block and checks the state they reach, the audio and MIDI they
 * give back, and the allocations they make. Most tests share a fixture prepared for 256 samples at
 * 48 kHz; those that compare block sizes or need a fresh start build their own instances.
 * Parameter changes take effect in the next processBlock, so a test sets, renders and then looks.
 * The allocation tests follow one pattern: events and buffers are built first, a counter lives
 * just around processBlock, and its count is judged after that scope closes, because a failure
 * message would itself allocate.
 */
#include "core/PyxAudioProcessor.h"
#include "core/parameters/sections/SyncRateNames.h"
#include "effects/rack/EffectTypes.h"
#include "engine/filters/FilterModelNames.h"
#include "support/FactoryTables.h"
#include "support/MallocCounter.h"
#include "support/MessageLoop.h"
#include "support/Spectrum.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace
{
const char* const sawPath = "Waves/Factory/Main Osc/Analog/- Saw -.wav";
const char* const startSoundPath = "Presets/Sound Presets/Factory/PYX 2 Factory/Leads/A Beautiful Dread Lead.SndPr";

// numSamples of the processor's output, played in host blocks of hostBlock
// samples, with one note-on at sample `at`.
juce::AudioBuffer<float> renderNoteInHostBlocks (PyxAudioProcessor& processor, int note, int at, int numSamples,
                                                 int hostBlock)
{
    // numSamples must be a multiple of hostBlock: the loop steps in whole host blocks, and the
    // last part would otherwise reach past the end of the output.
    juce::AudioBuffer<float> out (2, numSamples);
    out.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), at);

    for (int start = 0; start < out.getNumSamples(); start += hostBlock)
    {
        // The part refers to the output's own memory, so the processor renders straight into
        // place. Events are shifted to block time: a note at 300 in blocks of 256 falls into the
        // second block, at sample 44.
        juce::AudioBuffer<float> part (out.getArrayOfWritePointers(), 2, start, hostBlock);
        juce::MidiBuffer partMidi;
        partMidi.addEvents (midi, start, hostBlock, -start);
        processor.processBlock (part, partMidi);
    }

    return out;
}

// A processor prepared for 48 kHz and blocks of 256, with helpers that set parameters in their own
// units and render blocks whose audio is thrown away. The processor is created by its member
// initialiser, which runs before the constructor body that prepares it. It keeps its state for the
// length of one test, so steps inside a test build on each other.
struct PreparedProcessor : ::testing::Test
{
    static constexpr int blockSize = 256;

    PreparedProcessor() { processor->prepareToPlay (48000.0, blockSize); }

    // Takes the value in the parameter's own unit, such as decibels or milliseconds, and converts
    // it to the 0..1 the host interface expects.
    void setReal (PluginParameter& parameter, float real)
    {
        parameter.setValueNotifyingHost (parameter.realToNormalised (real));
    }

    // The events belong to the first block alone. The buffer has to be cleared after it, since
    // processBlock also hands events back in it and they would be played again.
    void render (int numBlocks, juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int i = 0; i < numBlocks; ++i)
        {
            processor->processBlock (buffer, midi);
            midi.clear();
        }
    }

    // The allocations of one block rendered on a thread of its own, as a
    // host's audio thread renders it: work that belongs to the message
    // thread must be handed over, not done there.
    std::size_t allocationsOfABlockOffTheMessageThread (juce::MidiBuffer& midi)
    {
        // The buffer is made here and the counter inside the thread's function, so neither this
        // allocation nor the creation of the thread is counted. The result is read after join,
        // which makes the plain variable safe to share between the two threads.
        juce::AudioBuffer<float> buffer (2, blockSize);
        std::size_t calls = 0;
        std::thread audio ([&]
        {
            pyx::test::ScopedMallocCounter counter;
            processor->processBlock (buffer, midi);
            calls = counter.getCalls();
        });
        audio.join();
        return calls;
    }

    // The cast is unchecked and relies on createPluginFilter making a PyxAudioProcessor, which
    // CreatePluginFilterTest verifies with a dynamic_cast.
    std::unique_ptr<PyxAudioProcessor> processor {
        static_cast<PyxAudioProcessor*> (createPluginFilter())
    };
};
} // namespace

TEST_F (PreparedProcessor, PreparesOnlyWhenTheRateChangesOrTheBlockGrows)
{
    struct Step
    {
        double rate;
        int block;
        int preparedBlock;
    };

    // The rows build on each other. A block of 128 after 256 keeps the larger preparation, 512
    // grows it, and the new rate in the last row prepares afresh, so the size may drop from 512 to
    // 64.
    const Step steps[] = {
        { 48000.0, 256, 256 },
        { 48000.0, 128, 256 },
        { 48000.0, 512, 512 },
        { 44100.0, 64, 64 },
    };

    for (const auto& step : steps)
    {
        processor->prepareToPlay (step.rate, step.block);
        EXPECT_EQ (processor->lastBlockSize, step.preparedBlock) << step.rate << " / " << step.block;
        EXPECT_EQ (processor->lastSampleRate, step.rate);
    }
}

TEST_F (PreparedProcessor, SoloAndMuteDecideWhichSourcesSound)
{
    struct Case
    {
        std::vector<int> soloed, muted;
        std::array<bool, 6> audible;
    };

    // Sources 0 to 2 are the main oscillators, 3 to 5 the sampler slots. Without a solo, mute
    // alone decides; with one, the soloed sources are the ones heard, and the third row shows solo
    // winning over mute on the same source.
    const Case cases[] = {
        { {}, {}, { true, true, true, true, true, true } },
        { {}, { 1, 4 }, { true, false, true, true, false, true } },
        { { 2 }, { 2 }, { false, false, true, false, false, false } },
        { { 0, 5 }, {}, { true, false, false, false, false, true } },
    };

    const auto channel = [this] (int source) -> MixerChannelParameters&
    {
        // Source 4, for example, is sampler slot 1. A sampler slot's switches are those of its
        // first zone.
        return source < 3 ? processor->mainOscParameters[(size_t) source].mixer
                          : processor->samplerOscData[(size_t) source - 3].firstZone.mixer;
    };

    for (const auto& c : cases)
    {
        // Both switches are written for each of the six sources, so no setting from the previous
        // case survives into this one.
        for (int source = 0; source < 6; ++source)
        {
            const auto listed = [source] (const std::vector<int>& list)
            { return std::find (list.begin(), list.end(), source) != list.end(); };
            channel (source).solo->setValue (listed (c.soloed) ? 1.0f : 0.0f);
            channel (source).mute->setValue (listed (c.muted) ? 1.0f : 0.0f);
        }

        // The audible flags are worked out while a block is processed, so one has to run before
        // they are read.
        render (1);
        EXPECT_EQ (processor->audible, c.audible);

        for (int osc = 0; osc < 3; ++osc)
            EXPECT_EQ (processor->synth.oscData[(size_t) osc].active.load(), c.audible[(size_t) osc]);
    }
}

TEST_F (PreparedProcessor, AnOscillatorGainChangeTakes2048Samples)
{
    auto& osc = processor->mainOscParameters[0];
    // 16 blocks are 4096 samples, twice the length of the ramp under test, so the change starts
    // from a gain at rest.
    render (16); // settle on the defaults
    setReal (*osc.mixer.oscGain, -6.0f);

    // Seven blocks, 1792 samples. The gain reference stays on the processor's own buffer, so after
    // each render it shows the block just played.
    render (2048 / blockSize - 1);
    const auto& gain = processor->synth.oscData[0].gain;
    const auto decibels = [] (const PluginParameter& p) { return p.normalisedToReal (p.getValue()); };
    // The oscillator's two gain controls add up in decibels, so the linear target is 10 to the
    // power of their sum over 20.
    const auto target = std::pow (10.0f, (decibels (*osc.mixer.oscGain) + decibels (*osc.mixer.MSGain)) / 20.0f);
    EXPECT_LT (gain.getSample (0, blockSize - 1), target * 0.999f) << "still ramping after 1792 samples";

    render (1);
    EXPECT_NEAR (gain.getSample (0, blockSize - 1), target, 2.0e-4f) << "one step short of the target";
    render (1);
    EXPECT_NEAR (gain.getSample (0, 0), target, 1.0e-6f) << "there from sample 2048 on";
}

TEST_F (PreparedProcessor, FilterSlotsRampOnlyWhileAModelIsChosen)
{
    auto& filter = processor->filterParameters[0];
    auto& slot = processor->synth.filterSlots[0];

    // A real value of 1 chooses the first model; 0, further down, means no model.
    filter.type->setValue (filter.type->realToNormalised (1.0f));
    render (16);
    const auto cutoff = slot.cutoff.getSample (0, blockSize - 1);
    // Cutoff is kept on the normalised scale, where the master frequency is added as an offset to
    // the slot's own.
    EXPECT_NEAR (cutoff, processor->FilterMasterFreq->getValue() + filter.freq->getValue(), 1.0e-5f);

    filter.type->setValue (0.0f);
    filter.freq->setValue (0.9f);
    render (16);
    // The frequency moved to 0.9 and 4096 samples went by, so a slot still running its ramp would
    // show another cutoff. The comparison is exact because the buffer must not have been written
    // at all.
    EXPECT_EQ (slot.filterType, 0);
    EXPECT_EQ (slot.cutoff.getSample (0, blockSize - 1), cutoff) << "a slot without a model keeps its buffers";
}

TEST_F (PreparedProcessor, OutputGainAtTheFloorIsSilenceAndOtherwiseADecibelGain)
{
    struct Case
    {
        float decibels, linear;
    };

    // -61 dB is the bottom of the control and means true silence. -60.6 dB lies just above it and
    // gives about 0.00093, which the tolerance of 0.00001 still tells apart from zero.
    const Case cases[] = { { -61.0f, 0.0f }, { -60.6f, std::pow (10.0f, -60.6f / 20.0f) }, { -6.0f, 0.501187f }, { 0.0f, 1.0f } };

    for (const auto& c : cases)
    {
        setReal (*processor->outGain, c.decibels);
        render (1);
        // Reads the ramp's target, not its current value, so the test does not depend on how far
        // the gain has moved after one block.
        EXPECT_NEAR (processor->outputGain.target, c.linear, 1.0e-5f) << c.decibels;
    }
}

TEST_F (PreparedProcessor, LoweringPolyphonyOrSwitchingMonoOnReachesTheSynth)
{
    setReal (*processor->poly, 4.0f);
    processor->mono->setValue (1.0f);
    processor->legato->setValue (1.0f);
    setReal (*processor->portamento, 500.0f);
    render (1);

    EXPECT_EQ (processor->synth.polyphony, 4);
    EXPECT_TRUE (processor->synth.mono);
    EXPECT_TRUE (processor->synth.legato);
    // The 500 ms were converted to a normalised value and back on the way, hence the tolerance.
    EXPECT_NEAR (processor->synth.portamentoMs, 500.0f, 0.5f);
}

TEST_F (PreparedProcessor, EveryEffectModuleInTheRackAllocatesNothing)
{
    // Two rounds of effect types through the seven slots, every control read
    // per sample and moved between blocks, a chord sounding.
    const std::vector<std::array<int, 7>> rounds {
        { 6, 19, 5, 18, 25, 26, 27 },
        { 3, 4, 27, 6, 19, 5, 18 },
    };

    for (const auto& types : rounds)
    {
        // Five inserts followed by the two sends, in the order the seven types of a round are
        // listed.
        std::vector<FxModule*> slots (processor->rack->inserts.begin(), processor->rack->inserts.end());
        slots.insert (slots.end(), processor->rack->sends.begin(), processor->rack->sends.end());

        for (size_t n = 0; n < slots.size(); ++n)
        {
            slots[n]->setEffectType (types[n]);
            auto& block = slots[n]->getParameters();
            block.active->setValueNotifyingHost (1.0f);
            for (auto* control : block.ctrl)
                control->forceActive = true;
            block.dryWet->forceActive = true;
        }

        juce::MidiBuffer chord;
        for (const auto note : { 48, 55, 64 })
            chord.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);

        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int i = 0; i < 48; ++i)
        {
            // Made before the counter starts. The chord is struck in block 0 and not released, so
            // its voices feed the effects through the round. No block is exempt here: even the
            // first one after the change of effect types must not allocate.
            auto midi = i == 0 ? chord : juce::MidiBuffer();
            // Spreads the controls over 0..1 and shifts them from block to block: control 3 gets
            // 0.3 in block 0 and 1.0 in block 1, since (7 + 3) % 11 is 10.
            for (auto* slot : slots)
                for (int c = 0; c < 8; ++c)
                    slot->getParameters().ctrl[(size_t) c]->setValueNotifyingHost ((float) ((i * 7 + c) % 11) / 10.0f);

            std::size_t calls = 0;
            {
                pyx::test::ScopedMallocCounter counter;
                processor->processBlock (buffer, midi);
                calls = counter.getCalls();
            }
            EXPECT_EQ (calls, 0u) << "block " << i << " with types " << types[0];
        }
    }
}

TEST_F (PreparedProcessor, BlocksWithNotesBendsAndAutomationAllocateNothing)
{
    // A note started in block b is released in block b + 12: block 0 starts key 48 and block 12
    // releases it. About a dozen keys are therefore held at a time, while the bend and the
    // controller move in each block.
    const auto blockWithEvents = [] (int block)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + block % 24, 0.8f), block % 200);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 977) % 16384), 10);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, block % 128), 20);
        midi.addEvent (juce::MidiMessage::noteOff (1, 48 + (block + 12) % 24), 250);
        return midi;
    };

    // Built ahead of the rendering, since filling a MIDI buffer allocates.
    std::vector<juce::MidiBuffer> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back (blockWithEvents (i));

    // The rack runs with every slot on, the sends fed and the equaliser's
    // bands gliding; the default chorus and phaser in inserts 1 and 2 (the
    // chorus run sample by sample for a control held for modulation, the
    // phaser synced to the tempo) and an ensemble in insert 5.
    processor->EqActive->setValueNotifyingHost (1.0f);
    processor->rack->inserts[4]->setEffectType (pyx::effects::ensemble);
    processor->rack->inserts[0]->getParameters().ctrl[0]->forceActive = true;
    processor->rack->inserts[1]->getParameters().ctrl[6]->setValueNotifyingHost (1.0f);
    for (auto* slot : processor->rack->inserts)
        slot->getParameters().active->setValueNotifyingHost (1.0f);
    for (auto* slot : processor->rack->sends)
        slot->getParameters().active->setValueNotifyingHost (1.0f);

    // A gliding macro that the voice of the newest note renders again.
    processor->synth.macroMatrixTree->setConnection (0, "Macro 1", processor->mainOscParameters[0].morph->idName, 0.5f);

    juce::AudioBuffer<float> buffer (2, blockSize);
    const auto renderAll = [&]
    {
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            auto midi = blocks[i]; // copied outside the counted stretch
            // Each control changes with its own period, so the combinations keep varying. The
            // equaliser's band has a period of 4 blocks and its value one of 5, so 20 blocks bring
            // each value to each band.
            processor->outGain->setValueNotifyingHost ((float) (i % 7) / 7.0f);
            processor->macros[0]->setValueNotifyingHost ((float) (i % 5) / 5.0f);
            processor->rack->equaliser.gain[i % 4]->setValueNotifyingHost ((float) (i % 5) / 5.0f);
            processor->rack->sendLevels[i % 2].dry->setValueNotifyingHost ((float) (i % 3) / 3.0f);

            std::size_t calls = 0;
            {
                pyx::test::ScopedMallocCounter counter;
                processor->processBlock (buffer, midi);
                calls = counter.getCalls();
            }
            EXPECT_EQ (calls, 0u) << "block " << i;
        }
    };

    // Both passes are held to zero allocations, as the check sits inside renderAll. The second
    // starts from the state the first one left, with its notes still held and its effects filled.
    renderAll(); // warm-up
    renderAll();

    // Mono legato with a delayed LFO on the volume, each note struck with
    // its fifth at the same sample.
    processor->mono->setValueNotifyingHost (1.0f);
    processor->legato->setValueNotifyingHost (1.0f);
    setReal (*processor->lfoParameters[0].delay, 0.01f);
    processor->synth.modMatrixTree->setConnection (1, "LFO 1", "Volume All", 0.2f);
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i].addEvent (juce::MidiMessage::noteOn (1, 55 + (int) i % 24, 0.8f), (int) i % 200);
    renderAll(); // warm-up
    renderAll();
}

TEST_F (PreparedProcessor, BlocksThroughTheDynamicsModulesAllocateNothing)
{
    using namespace pyx::effects;
    auto& rack = *processor->rack;
    const int insertTypes[] = { compressor, limiter, multibandLimiter, multibandCompressor, volumeShaper };

    // The list has one type for each of the five inserts; its length must follow numInserts.
    for (int i = 0; i < PyxFxProcessor::numInserts; ++i)
        rack.setInsert (i, i, insertTypes[i]);
    rack.sends[0]->setEffectType (multibandCompressor);
    rack.sends[1]->setEffectType (volumeShaper);

    // Pointers to the parameter blocks, taken after the effect types are set, so the loops below
    // can treat inserts and sends alike.
    std::vector<FxModule::ParameterBlock*> blocks;
    for (auto* slot : rack.inserts)
        blocks.push_back (&slot->getParameters());
    for (auto* slot : rack.sends)
        blocks.push_back (&slot->getParameters());

    for (auto* block : blocks)
        block->active->setValueNotifyingHost (1.0f);

    // The second pass holds every control and gain as modulated, which takes
    // the modules' per-sample paths.
    const auto holdModulation = [&] (bool on)
    {
        for (auto* block : blocks)
        {
            for (auto* control : block->ctrl)
                control->forceActive = on;
            block->inputGain->forceActive = block->dryWet->forceActive = block->outputGain->forceActive = on;
        }
    };

    juce::AudioBuffer<float> buffer (2, blockSize);
    // The plain pass comes first, then the modulated one. Each has its own eight blocks of
    // warm-up, because holding the controls as modulated switches the modules to another path.
    for (const auto modulated : { false, true })
    {
        holdModulation (modulated);

        for (int i = 0; i < 48; ++i)
        {
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, 48 + i % 24, 0.8f), i % 200);
            midi.addEvent (juce::MidiMessage::noteOff (1, 48 + (i + 12) % 24), 250);
            // Eight controls and five values share no factor, so 40 of the 48 blocks bring each
            // value from 0 to 1 to each control.
            for (auto* block : blocks)
                block->ctrl[(size_t) i % 8]->setValueNotifyingHost ((float) (i % 5) / 4.0f);

            std::size_t calls = 0;
            {
                pyx::test::ScopedMallocCounter counter;
                processor->processBlock (buffer, midi);
                calls = counter.getCalls();
            }

            // After blocks 0 to 7 each of the eight controls has been moved once.
            if (i >= 8) // after the warm-up
                EXPECT_EQ (calls, 0u) << (modulated ? "modulated, " : "") << "block " << i;
        }
    }

    holdModulation (false);
}

TEST_F (PreparedProcessor, AnArpeggiatedChordWithPedalLanesAndGateModulationAllocatesNothing)
{
    auto& arp = *processor->arp;
    arp.retrigger->setValueNotifyingHost (1.0f);
    setReal (*arp.beatValue, 20.0f); // "1/128t": a step every 500 samples

    for (int step = 0; step < 64; ++step)
    {
        // Three pitches in three octaves give nine notes on each of the 64 steps, a dense pattern
        // that makes the arpeggiator send many events in a block.
        for (int pitch = 0; pitch < 3; ++pitch)
            for (int octave = -1; octave <= 1; ++octave)
                arp.noteModel.addNote (step, pitch, octave, 2);

        // The lane repeats 0, 0.1, 0.2, 0.3 and is routed to the gate length below, so the length
        // of the notes keeps changing from step to step.
        arp.modulationDataTree.getChild (0).setProperty ("step" + juce::String (step), (step % 4) * 0.1, nullptr);
    }

    processor->synth.modMatrixTree->setConnection (0, "Arp 1", "ArpGateLength", 0.5f);
    processor->ArpOnOff->setValueNotifyingHost (1.0f);

    // One cycle takes 24 blocks: the chord goes down, the pedal follows in block 4, one key is let
    // go under the pedal in block 6, the pedal comes up in block 12, and block 20 ends all notes.
    // 96 blocks run through it four times, with the wheel bent in each block.
    const auto blockWithEvents = [] (int block)
    {
        juce::MidiBuffer midi;

        if (block % 24 == 0)
            for (const int note : { 48, 52, 55 })
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 30);

        if (block % 24 == 4)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);
        if (block % 24 == 6)
            midi.addEvent (juce::MidiMessage::noteOff (1, 52), 40);
        if (block % 24 == 12)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 0), 50);
        if (block % 24 == 20)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 60);

        midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 977) % 16384), 10);
        return midi;
    };

    std::vector<juce::MidiBuffer> blocks;
    for (int i = 0; i < 96; ++i)
        blocks.push_back (blockWithEvents (i));

    juce::AudioBuffer<float> buffer (2, blockSize);
    int stepNotes = 0;
    const auto renderAll = [&]
    {
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            // Copied and enlarged before counting. The arpeggiator's notes are written into this
            // same buffer, so it needs room for more events than it arrives with.
            auto midi = blocks[i];
            midi.ensureSize (2048); // as the plug-in wrappers size their buffers

            std::size_t calls = 0;
            {
                pyx::test::ScopedMallocCounter counter;
                processor->processBlock (buffer, midi);
                calls = counter.getCalls();
            }
            EXPECT_EQ (calls, 0u) << "block " << i;

            // The buffer now holds what the processor handed back, so this counts the notes after
            // the arpeggiator, not the keys played.
            for (const auto event : midi)
                stepNotes += event.getMessage().isNoteOn() ? 1 : 0;
        }
    };

    renderAll(); // warm-up
    renderAll();
    // The keys alone would give 24 note-ons: three per chord, four chords per pass, two passes.
    // More than 500 can only come from the steps.
    EXPECT_GT (stepNotes, 500) << "the chord was arpeggiated";
}

// The host hands the processor the same MIDI buffer every block, with room
// of its own; once it has grown to hold a block's chords it keeps that room.
TEST_F (PreparedProcessor, BlocksThroughTheChordMemoryAllocateNothing)
{
    auto& qord = *processor->qord;
    processor->QordActive->setValueNotifyingHost (1.0f);
    // Gives input key 48 a stored four-note chord before the run starts; key 50 is left to be
    // learned during it.
    qord.selectInputKey (48);
    qord.setChord ({ 48, 52, 55, 59 });

    const auto blockWithEvents = [] (int block)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + block % 4, 0.8f), block % 200);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, (block * 37) % 128), 100);
        midi.addEvent (juce::MidiMessage::noteOff (1, 48 + (block + 2) % 4), 250);
        return midi;
    };

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);

    // The first pass warms up; the last two run into a locked arpeggiator,
    // which takes the resets of the learn switch as its keys going up.
    for (int pass = 0; pass < 4; ++pass)
        for (int block = 0; block < 96; ++block)
        {
            // Passes 2 and 3 repeat the first two with the arpeggiator on. Pass 2 is the warm-up
            // for that setting, which is why the odd passes, 1 and 3, are the ones judged.
            if (pass == 2 && block == 0)
            {
                processor->arp->setLocked (true);
                processor->ArpOnOff->setValueNotifyingHost (1.0f);
            }
            // Each pass repeats one timetable: learning runs through blocks 0 to 15, chords are
            // transformed from 16 on, the strum comes on at 48, and the mod wheel is set at 64.
            // The strum is switched off at the start because the previous pass left it on.
            if (block == 0)
            {
                qord.strumOn->setValueNotifyingHost (0.0f);
                qord.selectInputKey (50);
                qord.setLearning (true); // learns on the audio path
            }
            if (block == 16)
                qord.setLearning (false); // transforms
            if (block == 48)
                qord.strumOn->setValueNotifyingHost (1.0f);
            if (block == 64)
                processor->modWheel->setValueNotifyingHost ((float) (block % 5) / 4.0f);

            // Clearing a MIDI buffer keeps its storage, so refilling this one reuses the room it
            // has. A new buffer per block would start small and grow inside the counted stretch.
            midi.clear();
            midi.addEvents (blockWithEvents (block), 0, -1, 0);

            std::size_t calls = 0;
            {
                pyx::test::ScopedMallocCounter counter;
                processor->processBlock (buffer, midi);
                calls = counter.getCalls();
            }
            if (pass % 2 == 1)
                EXPECT_EQ (calls, 0u) << "pass " << pass << ", block " << block;
        }

    EXPECT_NE (qord.getChordMap().find (50), nullptr) << "a chord was learned while counting";
}

// Every distortion type in a slot, with its cabinet on, one with a Ctrl
// modulated (its kind then takes its inputs sample by sample).
TEST_F (PreparedProcessor, BlocksThroughEveryDistortionTypeAllocateNothing)
{
    auto& rack = *processor->rack;
    juce::AudioBuffer<float> buffer (2, blockSize);

    // The two rounds overlap the five inserts over types 7 to 15: the first takes 7 to 11, the
    // second 12 to 15 with 15 twice, because the type is capped there.
    for (const auto firstType : { 7, 12 })
    {
        for (int i = 0; i < PyxFxProcessor::numInserts; ++i)
        {
            rack.setInsert (i, i, std::min (15, firstType + i));
            // An insert without a module would pass the allocation check without having done
            // anything.
            ASSERT_NE (rack.inserts[i]->getModule(), nullptr);
            auto& slot = rack.inserts[i]->getParameters();
            slot.active->setValueNotifyingHost (1.0f);
            slot.ctrl[0]->setValueNotifyingHost (0.5f);
            slot.ctrl[1]->setValueNotifyingHost (0.3f);
            // On for inserts 0, 2 and 4 and off for the other two, so both settings of the switch
            // run in one pass.
            slot.ctrl[6]->setValueNotifyingHost (i % 2 == 0 ? 1.0f : 0.0f);
        }

        // Set after the types are chosen and taken back at the end of the round, so the hold
        // covers exactly the blocks rendered for these types.
        rack.inserts[1]->getParameters().ctrl[3]->forceActive = true;

        for (int pass = 0; pass < 2; ++pass) // the first pass warms up
            for (int block = 0; block < 48; ++block)
            {
                juce::MidiBuffer midi;
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + block % 12, 0.8f), 0);
                midi.addEvent (juce::MidiMessage::noteOff (1, 48 + (block + 6) % 12), 100);
                rack.inserts[2]->getParameters().ctrl[4]->setValueNotifyingHost ((float) (block % 4) / 4.0f);

                std::size_t calls = 0;
                {
                    pyx::test::ScopedMallocCounter counter;
                    processor->processBlock (buffer, midi);
                    calls = counter.getCalls();
                }
                if (pass == 1)
                    EXPECT_EQ (calls, 0u) << "types from " << firstType << ", block " << block;
            }

        rack.inserts[1]->getParameters().ctrl[3]->forceActive = false;
    }
}

TEST_F (PreparedProcessor, NotesOnALoopingTwoZoneSamplerSlotAllocateNothing)
{
    const auto folder = pyx::test::makeTestFolder ("allocation-sampler");
    MultiSamplePatchRecord patch;

    for (int z = 0; z < 2; ++z)
    {
        MultiSamplePatchRecord::Zone zone;
        // Two-channel files of 20000 samples, named "Zone_C3" and "Zone_C4". The names agree with
        // the root keys set below, 60 and 72.
        zone.path = pyx::test::writeAudioFile (folder.getChildFile ("Zone_C" + juce::String (z + 3) + ".wav"),
                                               { pyx::test::ramp (20000), pyx::test::ramp (20000) })
                        .getFullPathName();
        // Zone 0 takes keys 0 to 59 and zone 1 keys 60 to 119, so no key sounds both.
        zone.lowKey = 60 * z;
        zone.highKey = 60 * z + 59;
        zone.rootKey = 60 + 12 * z;
        // The id ties the zone to the parameter set of the same id added further down.
        zone.parameterSetId = juce::String (z);
        patch.zones.push_back (zone);

        MultiSamplePatchRecord::ParameterSet set;
        set.id = zone.parameterSetId;
        set[MultiSamplePatchRecord::loop] = 1.0f;
        set[MultiSamplePatchRecord::loopStart] = 0.5f;
        set[MultiSamplePatchRecord::xFade] = 0.5f;
        // Zone 0 plays forwards and zone 1 in reverse. Both loop from the middle of their window
        // with a crossfade, so each direction passes through the loop code.
        set[MultiSamplePatchRecord::reverse] = (float) z;
        set[MultiSamplePatchRecord::MSwidth] = 0.7f;
        patch.parameterSets.push_back (set);
    }

    auto& synth = processor->synth;
    synth.loadMultiSampleIntoSlot (patch, 0, {}, true);
    // The tables are decoded in the background, so the message loop has to run until each zone has
    // one and it reports itself loaded. Rendering earlier would count blocks in which the zones
    // are silent.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&synth] {
        for (auto* zone : synth.samplerSlots[0].zones)
            if (auto table = zone->getTable(); table == nullptr || ! table->isLoaded())
                return false;
        return true;
    }));

    // Modulated windows, pan, pitch and a moving high-pass on both zones.
    auto& tree = *synth.modMatrixTree;
    tree.setConnection (0, "LFO 1", "Sampler 1 HiPass", 0.3f);
    tree.setConnection (1, "LFO 2", "Sampler 3002 Start", 0.2f);
    tree.setConnection (2, "Velocity", "Sampler 1 Pan", 0.3f);
    tree.setConnection (3, "LFO 1", "Sampler 1 Pitch Coarse", 0.05f);
    tree.setConnection (4, "Mod Env 1", "Sampler 3002 End", -0.2f);

    juce::AudioBuffer<float> buffer (2, blockSize);
    float loudest = 0.0f;

    const auto renderAll = [&]
    {
        for (int i = 0; i < 48; ++i)
        {
            juce::MidiBuffer midi;
            midi.ensureSize (2048); // as the plug-in wrappers size their buffers
            // 7 and 48 share no factor, so 48 blocks strike each key from 36 to 83 once: 24 below
            // key 60 for the first zone and 24 from there up for the second. A key is released 43
            // blocks after it was struck, so many voices overlap.
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + (i * 7) % 48, 0.8f), i % 200);
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + ((i + 5) * 7) % 48), 230);

            std::size_t calls = 0;
            {
                pyx::test::ScopedMallocCounter counter;
                processor->processBlock (buffer, midi);
                calls = counter.getCalls();
            }
            EXPECT_EQ (calls, 0u) << "block " << i;
            // Kept over both passes, to prove at the end that the zones were heard and the zero
            // counts were not those of silence.
            loudest = std::max (loudest, buffer.getMagnitude (0, blockSize));
        }
    };

    renderAll(); // warm-up
    renderAll();
    EXPECT_GT (loudest, 0.0f) << "the zones sound";
}

TEST (ProcessorRealTime, AFirstBlockOfThePreparedMaximumWithA200NodeCurveAllocatesNothing)
{
    // There is no warm-up in this test: the block that is counted is the first one the processor
    // renders, at the full size it was prepared for.
    constexpr int maximum = 4096;
    std::unique_ptr<PyxAudioProcessor> processor (static_cast<PyxAudioProcessor*> (createPluginFilter()));
    pyx::test::giveEveryOscillator (processor->synth, pyx::test::loadGeneratedTable (sawPath));
    processor->prepareToPlay (48000.0, maximum);

    // Edited after preparing, as a user does while the host plays.
    auto& curve = *processor->graphicalEnvelopes[0];
    // The curve starts with two nodes, so these 198 make 200. Their heights alternate between 0
    // and 1, which gives a steep segment between each pair.
    for (int i = 1; i < 199; ++i)
        curve.addNode (0, false, (float) i / 199.0f, (float) (i % 2), 0.0f);
    ASSERT_EQ (curve.getNumNodes(), 200);

    auto& modTree = *processor->synth.modMatrixTree;
    modTree.setConnection (0, "G-Env 1", processor->filterParameters[0].freq->idName, 0.3f);
    modTree.setConnection (1, "LFO 1", "Volume All", 0.2f);
    modTree.setConnection (2, "LFO 2", processor->lfoParameters[0].rate->idName, 0.3f); // sample by sample
    modTree.setConnection (3, "Mod Env 1", "Pitch Coarse All", 0.1f);
    auto& macroTree = *processor->synth.macroMatrixTree;
    macroTree.setConnection (0, "Mod Wheel", "Macro 1", 1.0f);
    macroTree.setConnection (1, "Macro 1", processor->mainOscParameters[0].morph->idName, 0.5f);

    juce::MidiBuffer midi;
    // The notes start at samples 0, 1800 and 2850 and the mod wheel moves at 2000, so events fall
    // well inside the one long block.
    for (const int note : { 48, 60, 67 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), (note - 48) * 150);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 100), 2000);
    juce::AudioBuffer<float> buffer (2, maximum);

    std::size_t calls = 0;
    {
        pyx::test::ScopedMallocCounter counter;
        processor->processBlock (buffer, midi);
        calls = counter.getCalls();
    }

    EXPECT_EQ (calls, 0u);
    EXPECT_GT (buffer.getMagnitude (0, 0, maximum), 0.0f) << "the notes sound";
}

// A zone's start moved past its loop point from the audio thread corrects
// loop start there and leaves the preset's modified mark to the message thread.
TEST_F (PreparedProcessor, AMidiLearnedZoneStartCouplesItsLoopWithoutAllocating)
{
    auto& zone = processor->samplerOscData[0].firstZone;
    // Loop start is a fraction of the window from start to end, so it has to follow when start
    // moves.
    zone.end->setValueNotifyingHost (0.6f);
    zone.loopStart->setValueNotifyingHost (0.5f);
    auto& manager = processor->getPresetManager();
    // The changes above may have marked the preset as modified. The mark is cleared so that the
    // controller message alone can set it again.
    manager.setHasBeenModified (false);

    auto& learn = *processor->midiLearn;
    learn.learnControllerForArmedParameter (zone.start->getParameterID(), 22);
    render (1);

    juce::MidiBuffer midi;
    // The top controller value asks for a start of 1.0, beyond the end at 0.6. Start is held
    // there, and the window it leaves has no length, so loop start goes to 0.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 22, 127), 0);
    EXPECT_EQ (allocationsOfABlockOffTheMessageThread (midi), 0u);
    EXPECT_FLOAT_EQ (zone.start->getValue(), 0.6f) << "start stops at end";
    EXPECT_FLOAT_EQ (zone.loopStart->getValue(), 0.0f);
    // Checked before the message loop runs: the mark must still be waiting here and appear only
    // once the loop has been given time.
    EXPECT_FALSE (manager.getHasBeenModified()) << "no listener work in the audio callback";
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&manager] { return manager.getHasBeenModified(); }, 1000));

    learn.removeParameterMapping (zone.start->getParameterID());
}

TEST_F (PreparedProcessor, AMidiLearnedSubWaveLoadsItsTableOnTheMessageThread)
{
    const auto subs = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Waves/Factory/Subs");
    const auto sine = subs.getChildFile ("Sine.aif").getFullPathName();
    // The three paths stand in the order of the wave choice, with the sine last, where the
    // controller's top value points.
    processor->synth.subOscDefaultPaths = { subs.getChildFile ("Square.wav").getFullPathName(),
                                            subs.getChildFile ("Triangle.wav").getFullPathName(), sine };
    const auto& loaded = processor->synth.subOscFiles;
    // The oscillator must not hold the sine already, or the wait at the end would succeed without
    // any table having been loaded.
    ASSERT_NE (loaded[0], sine);

    auto& learn = *processor->midiLearn;
    learn.learnControllerForArmedParameter (processor->mainOscParameters[0].subType->getParameterID(), 21);
    render (1);

    // The controller's top value chooses the third wave, "Sine".
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 21, 127), 0);
    EXPECT_EQ (allocationsOfABlockOffTheMessageThread (midi), 0u);
    // The parameter has changed by now, but the file is still the former one. It changes during
    // the wait below, when the message loop runs.
    EXPECT_NE (loaded[0], sine) << "no table work in the audio callback";
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return loaded[0] == sine; }, 1000));

    learn.removeParameterMapping (processor->mainOscParameters[0].subType->getParameterID());
}

TEST_F (PreparedProcessor, TheModWheelModulatesAMacroThroughTheProcessorWideMatrix)
{
    processor->synth.macroMatrixTree->setConnection (0, "Mod Wheel", "Macro 1", 1.0f);
    processor->modWheel->setValueNotifyingHost (1.0f);
    // 4096 samples, twice the wheel's glide of 2048, so the last sample has reached the full
    // modulation of 1.
    render (16);

    const auto& modulation = processor->macros[0]->modulationBuffer;
    ASSERT_GE (modulation.getNumSamples(), blockSize);
    EXPECT_NEAR (modulation.getSample (0, blockSize - 1), 1.0f, 1.0e-4f);
    // A macro without a route may have no buffer at all, and its magnitude must not be asked for
    // then; an absent buffer counts as zero.
    EXPECT_EQ (processor->macros[1]->modulationBuffer.getNumSamples() > 0
                   ? processor->macros[1]->modulationBuffer.getMagnitude (0, 0, blockSize) : 0.0f,
               0.0f) << "an unrouted macro receives nothing";
}

TEST_F (PreparedProcessor, AMacroGlidesAtOneSpeedWhetherOrNotANoteStartsAndSounds)
{
    auto& macro = *processor->macros[0];
    processor->synth.macroMatrixTree->setConnection (0, "Macro 1", processor->mainOscParameters[0].morph->idName, 1.0f);

    // One processor serves both rounds, first without and then with a note. The macro is brought
    // back to 0 at the start of each, so the two glides cover the same distance.
    for (const bool withNote : { false, true })
    {
        SCOPED_TRACE (withNote);
        setReal (macro, 0.0f);
        render (20); // 0.1 s: any glide has ended

        juce::MidiBuffer midi;

        if (withNote)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 100);

        // 0.1 s from 0 to 1: eight blocks of 256 samples at 48 kHz go 2048 / 4800 of the way.
        setReal (macro, 100.0f);
        render (8, midi);
        // 2048 / 4800 is about 0.427. A smoother advanced a second time for the voice would be
        // well beyond that.
        EXPECT_NEAR (macro.smoother.getCurrentValue(), 2048.0f / 4800.0f, 1.0e-4f);
        processor->synth.allNotesOff (0, false);
    }
}

// Both global evaluators hold the wheels; the glide moves once per sample.
TEST_F (PreparedProcessor, ARoutedModWheelGlidesOverItsOwnLengthThroughBothGlobalMatrices)
{
    // The wheel is routed in both matrices on purpose: if each of them moved the glide on, it
    // would be finished after these 1024 samples instead of being halfway.
    processor->synth.modMatrixTree->setConnection (0, "Mod Wheel", processor->mainOscParameters[0].morph->idName, 1.0f);
    processor->synth.macroMatrixTree->setConnection (0, "Mod Wheel", "Macro 1", 1.0f);

    processor->modWheel->setValueNotifyingHost (1.0f);
    render (4); // 1024 of the wheel's 2048 glide samples

    EXPECT_NEAR (processor->synth.modWheelSource.current, 0.5f, 1.0e-3f);
}

TEST_F (PreparedProcessor, ABlockLongerThanPreparedPlaysLikeTheSameSamplesInPreparedBlocks)
{
    // A new processor for each run, so both start from the same state and differ in nothing but
    // the size of the host's blocks.
    const auto renderNote = [] (int hostBlock)
    {
        std::unique_ptr<PyxAudioProcessor> p (static_cast<PyxAudioProcessor*> (createPluginFilter()));
        pyx::test::giveEveryOscillator (p->synth, pyx::test::loadGeneratedTable (sawPath));
        p->prepareToPlay (48000.0, blockSize);
        // Sample 300 lies in the second prepared block, at 44, but inside the first block of the
        // oversized run. The note must start at the same sample either way.
        return renderNoteInHostBlocks (*p, 69, 300, 4 * blockSize, hostBlock);
    };

    const auto prepared = renderNote (blockSize);
    const auto oversized = renderNote (4 * blockSize);

    EXPECT_GT (prepared.getMagnitude (0, 0, prepared.getNumSamples()), 0.01f) << "the note sounds";

    for (int i = 0; i < prepared.getNumSamples(); ++i)
        ASSERT_NEAR (oversized.getSample (0, i), prepared.getSample (0, i), 1.0e-5f) << "sample " << i;
}

// The start sound's vibrato (its first LFO on both oscillators' fine pitch,
// after a delay and a fade-in) runs from the note, not from the host's
// blocks: the same note renders the same at 64, 512 and 8192 samples a block.
// The note comes once the sound's first glides from the init values are over.
TEST (ProcessorBlockSizes, TheStartSoundPlaysANoteTheSameAtEveryBlockSize)
{
    const auto renderNote = [] (int blockSize)
    {
        std::unique_ptr<PyxAudioProcessor> p (static_cast<PyxAudioProcessor*> (createPluginFilter()));
        p->getPresetManager().setCurrentPresetFile (juce::File (PYX_SHARED_DATA_DIR).getChildFile (startSoundPath));
        // The start sound is mono and legato. Both switches being on shows that the preset was
        // read, since a missing file would leave another sound to be compared.
        EXPECT_TRUE (p->mono->isOn() && p->legato->isOn()) << "the start sound is loaded";
        pyx::test::giveEveryOscillator (p->synth, pyx::test::loadGeneratedTable (sawPath));
        p->prepareToPlay (48000.0, blockSize);
        // The note starts at sample 8492 and the run ends at 73728, about 1.36 s later, so the
        // vibrato is compared after it has come in. In blocks of 64 the note falls on sample 44 of
        // its block, in the larger ones on sample 300.
        return renderNoteInHostBlocks (*p, 57, 8192 + 300, 9 * 8192, blockSize); // the vibrato is in 0.85 s after the note
    };

    const auto reference = renderNote (64);
    EXPECT_GT (reference.getMagnitude (0, 0, reference.getNumSamples()), 0.01f) << "the note sounds";

    for (const auto blockSize : { 512, 8192 })
    {
        const auto rendered = renderNote (blockSize);
        auto largest = 0.0f;
        // Keeps the largest deviation over the whole run, so one failure message tells how far
        // apart the two renderings are.
        for (int i = 0; i < rendered.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (rendered.getSample (0, i) - reference.getSample (0, i)));
        EXPECT_LT (largest, 1.0e-3f) << blockSize << " samples a block"; // rounding; a moved vibrato is 0.3
    }
}

namespace
{
// A transport playing at 120 bpm from the host's sample position.
struct PlayingTransport : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeInSamples (samplePosition);
        // Beats elapsed: at 120 bpm and 48 kHz a beat lasts 24000 samples, so sample 12000 gives
        // 0.5. The rate is fixed here and must match the one the processor is prepared with.
        info.setPpqPosition ((double) samplePosition * 120.0 / (60.0 * 48000.0));
        return info;
    }

    // Set by the test before each host block and unchanged during it. A processor that splits the
    // block has to add the offset of each part itself.
    juce::int64 samplePosition = 0;
};

// A note-on or note-off with its sample position, comparable so that whole streams can be checked
// with EXPECT_EQ.
struct NoteEvent
{
    int position, note;
    bool on;
    bool operator== (const NoteEvent& other) const { return position == other.position && note == other.note && on == other.on; }
};

// Keeps notes alone, in buffer order; controllers and other messages are left out of the
// comparison.
std::vector<NoteEvent> noteEventsOf (const juce::MidiBuffer& midi)
{
    std::vector<NoteEvent> events;
    for (const auto metadata : midi)
        if (const auto message = metadata.getMessage(); message.isNoteOnOrOff())
            events.push_back ({ metadata.samplePosition, message.getNoteNumber(), message.isNoteOn() });
    return events;
}
} // namespace

TEST_F (PreparedProcessor, AnOversizedBlockHandsBackEveryPartsEventsAndMovesTheTransportOnPerPart)
{
    // A note in each of the first three prepared blocks and a key of the
    // on-screen keyboard, under an LFO locked to the playing transport; the
    // arpeggiator, when on, steps with the transport too.
    const auto render = [] (int hostBlock, int numParts, bool arpeggiated, juce::MidiBuffer& processed)
    {
        std::unique_ptr<PyxAudioProcessor> p (static_cast<PyxAudioProcessor*> (createPluginFilter()));
        pyx::test::giveEveryOscillator (p->synth, pyx::test::loadGeneratedTable (sawPath));
        p->prepareToPlay (48000.0, blockSize);
        PlayingTransport transport;
        p->setPlayHead (&transport);

        auto& lfo = p->lfoParameters[0];
        lfo.sync->setValueNotifyingHost (1.0f);
        const auto& rates = getSyncRateNames();
        // The choice is looked up by its name, so the test does not depend on the place of "1/32"
        // in the list.
        const auto thirtySecond = std::find (rates.begin(), rates.end(), "1/32") - rates.begin();
        lfo.syncRate->setValueNotifyingHost (lfo.syncRate->realToNormalised ((float) thirtySecond));
        lfo.depth->setValueNotifyingHost (1.0f);
        p->synth.modMatrixTree->setConnection (0, "LFO 1", p->mainOscParameters[0].mixer.pitchCoarse->idName, 0.05f);
        p->ArpOnOff->setValueNotifyingHost (arpeggiated ? 1.0f : 0.0f);
        for (const int step : { 0, 1, 2 })
            p->arp->noteModel.addNote (step, step, 0, 1);
        // The key is pressed before the first block and has no position of its own; the expected
        // stream has it at sample 0.
        p->keyboardState.noteOn (1, 72, 0.5f);

        // Over the arpeggio's longer run a host-synced volume shaper follows
        // the transport too.
        if (arpeggiated)
        {
            p->rack->setInsert (0, 0, pyx::effects::volumeShaper);
            p->rack->inserts[0]->getParameters().active->setValueNotifyingHost (1.0f);
        }

        juce::MidiBuffer notes;
        // With blocks of 256 these are samples 10, 300 and 600, one in each of the first three
        // parts and at a different offset in each.
        for (const auto& [position, note] : { std::pair { 10, 60 }, { blockSize + 44, 64 }, { 2 * blockSize + 88, 67 } })
            notes.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), position);

        juce::AudioBuffer<float> out (2, numParts * blockSize);
        for (int start = 0; start < out.getNumSamples(); start += hostBlock)
        {
            // Moved once per host block. In the oversized run that is every third part, so the two
            // parts between depend on the processor moving the position on.
            transport.samplePosition = start;
            juce::AudioBuffer<float> part (out.getArrayOfWritePointers(), 2, start, hostBlock);
            juce::MidiBuffer partMidi;
            partMidi.addEvents (notes, start, hostBlock, -start);
            p->processBlock (part, partMidi);
            // The processor has replaced the part's events with those it hands back. Adding the
            // block's start returns them to run time, so streams from different block sizes can be
            // compared directly.
            processed.addEvents (partMidi, 0, -1, start);
        }

        // The transport was declared after the processor and is destroyed before it, so the
        // processor must let go of the pointer first.
        p->setPlayHead (nullptr);
        return out;
    };

    const std::vector<NoteEvent> keysAsPlayed { { 0, 72, true }, { 10, 60, true }, { blockSize + 44, 64, true }, { 2 * blockSize + 88, 67, true } };

    for (const bool arpeggiated : { false, true })
    {
        SCOPED_TRACE (arpeggiated ? "arpeggiated" : "keys as played");
        // Both lengths are multiples of 3, because the oversized run plays three parts per host
        // block: 48 parts make 16 blocks, 3 parts make one.
        const int numParts = arpeggiated ? 48 : 3; // the arpeggio's first sixteenths
        juce::MidiBuffer preparedEvents, oversizedEvents;
        const auto prepared = render (blockSize, numParts, arpeggiated, preparedEvents);
        const auto oversized = render (3 * blockSize, numParts, arpeggiated, oversizedEvents);

        if (arpeggiated)
            EXPECT_GT (noteEventsOf (preparedEvents).size(), 2u) << "the arpeggiator steps";
        else
            EXPECT_EQ (noteEventsOf (preparedEvents), keysAsPlayed);

        EXPECT_EQ (noteEventsOf (oversizedEvents), noteEventsOf (preparedEvents)) << "the stream handed back";

        EXPECT_GT (prepared.getMagnitude (0, 0, prepared.getNumSamples()), 0.01f) << "the notes sound";
        for (int i = 0; i < prepared.getNumSamples(); ++i)
            ASSERT_NEAR (oversized.getSample (0, i), prepared.getSample (0, i), 1.0e-5f) << "sample " << i;
    }
}

TEST (ProcessorMeters, AnOscillatorMeterReadsABlockRenderedInSpansLikeAWholeOne)
{
    // The same note, its block rendered whole or split by a controller event.
    const auto meterAfterOneBlock = [] (bool split)
    {
        std::unique_ptr<PyxAudioProcessor> processor (static_cast<PyxAudioProcessor*> (createPluginFilter()));
        pyx::test::giveEveryOscillator (processor->synth, pyx::test::loadGeneratedTable (sawPath));
        processor->prepareToPlay (48000.0, 512);

        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 69, 0.9f), 0);

        // The controller event at 200 splits the block into spans of 200 and 312 samples. The
        // meter has to join them and may not keep the last one alone.
        if (split)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 2, 64), 200);

        processor->processBlock (buffer, midi);
        return processor->oscillatorMeters[0].level.load();
    };

    const auto whole = meterAfterOneBlock (false);
    // A meter that stayed at zero would make the comparison pass without meaning anything.
    ASSERT_GT (whole, 0.1f);
    EXPECT_NEAR (meterAfterOneBlock (true), whole, 1.0e-5f);
}

TEST_F (PreparedProcessor, ANoteThroughTheWholeProcessorSoundsAtItsPitchAndStopsAfterItsRelease)
{
    pyx::test::giveEveryOscillator (processor->synth, pyx::test::loadGeneratedTable (sawPath));
    constexpr int length = 16384;
    juce::AudioBuffer<float> out (2, length);
    out.clear();

    const auto play = [this, &out] (juce::MidiBuffer midi, int start, int numSamples)
    {
        // Event positions count from the start of this call, while the audio goes to start +
        // offset in the output. numSamples has to be a multiple of the block size.
        for (int offset = 0; offset < numSamples; offset += blockSize)
        {
            juce::AudioBuffer<float> part (out.getArrayOfWritePointers(), 2, start + offset, blockSize);
            juce::MidiBuffer partMidi;
            partMidi.addEvents (midi, offset, blockSize, -offset);
            processor->processBlock (part, partMidi);
        }
    };

    juce::MidiBuffer noteOn;
    noteOn.addEvent (juce::MidiMessage::noteOn (1, 69, 0.9f), 0);
    play (noteOn, 0, length);

    // The strongest partial of the saw is its fundamental.
    std::vector<float> signal (out.getReadPointer (0) + length / 2, out.getReadPointer (0) + length);
    // The signal is the second half of the run, 8192 samples, by which time the output's fade-in
    // is long over.
    signal.resize (8192);
    const auto spectrum = pyx::test::magnitudeSpectrum (signal.data(), 8192);
    // The search leaves out bin 0, the constant part. The peak is therefore at least bin 1, and
    // the refinement may read the bin before it.
    const auto peak = (int) (std::max_element (spectrum.begin() + 1, spectrum.end()) - spectrum.begin());
    const auto refine = [&] { // parabolic interpolation around the peak bin
        const auto a = spectrum[(size_t) peak - 1], b = spectrum[(size_t) peak], c = spectrum[(size_t) peak + 1];
        return (float) peak + 0.5f * (a - c) / (a - 2.0f * b + c);
    };
    // A bin is 48000 / 8192, about 5.86 Hz wide, which puts 440 Hz near bin 75.09. The nearest bin
    // alone could be off by some 11 cents there, more than the 5 allowed, so the fractional peak
    // is needed.
    const auto frequency = refine() * 48000.0f / 8192.0f;
    EXPECT_NEAR (1200.0f * std::log2 (frequency / 440.0f), 0.0f, 5.0f) << frequency << " Hz";

    juce::MidiBuffer noteOff;
    noteOff.addEvent (juce::MidiMessage::noteOff (1, 69), 0);
    // Wiped so that what is measured next is the rendering after the note-off and not the earlier
    // sound. The final block must be exactly zero, not merely quiet.
    out.clear();
    play (noteOff, 0, length);
    EXPECT_EQ (out.getMagnitude (0, length - blockSize, blockSize), 0.0f) << "silent after the release";
}

// Bypass skips the voices alone: a held note falls silent from the first
// bypassed block, the arpeggiator's clock and held keys run on, a reverb's
// tail rings down, and the held note sounds again when bypass is off.
TEST_F (PreparedProcessor, BypassSilencesTheVoicesWhileNoteStagesAndEffectTailsRunOn)
{
    pyx::test::giveEveryOscillator (processor->synth, pyx::test::loadGeneratedTable (sawPath));
    auto& arp = *processor->arp;
    processor->ArpOnOff->setValueNotifyingHost (1.0f);
    // No transport is set here, so the arpeggiator runs on its own clock. Hold is off so that the
    // key's release at the end of a round really ends it.
    arp.hostSync->setValueNotifyingHost (0.0f);
    arp.hold->setValueNotifyingHost (0.0f);

    // A note on each of the 16 steps, so the held key is struck again and again while the pattern
    // runs.
    for (int step = 0; step < 16; ++step)
        arp.noteModel.addNote (step, 0, 0, 1);

    juce::AudioBuffer<float> buffer (2, blockSize);
    const auto block = [&] (juce::MidiBuffer midi = {})
    {
        processor->processBlock (buffer, midi);
        return buffer.getMagnitude (0, blockSize);
    };

    // Without an effect the bypassed output must be exactly zero. With the reverb it must start
    // above zero and end lower, so the same bypass is seen once with and once without a tail.
    for (const auto effectType : { pyx::effects::noEffect, pyx::effects::hall })
    {
        SCOPED_TRACE (effectType);
        processor->rack->inserts[0]->setEffectType (effectType);
        processor->rack->inserts[0]->getParameters().active->setValueNotifyingHost (1.0f);
        juce::MidiBuffer key;
        key.addEvent (juce::MidiMessage::noteOn (1, 57, 0.9f), 0);
        block (key);

        for (int i = 0; i < 100; ++i)
            block();

        ASSERT_GT (block(), 0.01f);
        processor->bypass->setValueNotifyingHost (1.0f);
        // Read before the bypassed blocks. The 100 blocks after it last about half a second, and
        // the step has to have moved by then.
        const auto firstStep = arp.currentStep.load();
        std::vector<float> bypassed;

        for (int i = 0; i < 100; ++i)
            bypassed.push_back (block());

        if (effectType == pyx::effects::noEffect)
            EXPECT_EQ (*std::max_element (bypassed.begin(), bypassed.end()), 0.0f) << "the voices are silent";
        else
            EXPECT_TRUE (bypassed.front() > 0.0f && bypassed.back() < bypassed.front()) << "the tail rings down";

        EXPECT_NE (arp.currentStep.load(), firstStep) << "the arpeggiator's clock runs on";
        EXPECT_EQ (arp.arpNoteCount.load(), 1) << "and keeps the held key";

        processor->bypass->setValueNotifyingHost (0.0f);
        // The loudest of 20 blocks is taken, because an arpeggiated note has gaps and a single
        // block could fall into one.
        float afterBypass = 0.0f;

        for (int i = 0; i < 20; ++i)
            afterBypass = juce::jmax (afterBypass, block());

        EXPECT_GT (afterBypass, 0.01f) << "the held key sounds again";

        juce::MidiBuffer release;
        release.addEvent (juce::MidiMessage::noteOff (1, 57), 0);
        // Lets the key go, so the next round starts with none held and its count of 1 is that
        // round's own key.
        block (release);
    }
}

TEST_F (PreparedProcessor, AFreshProcessorFadesItsOutputInOver256Samples)
{
    EXPECT_EQ (processor->outputGain.current, 0.0f);
    EXPECT_EQ (processor->outputGain.length, 256);

    render (1);
    const auto target = processor->outputGain.target;
    ASSERT_GT (target, 0.0f);
    const auto& gain = processor->outputGainBuffer;
    // The ramp starts at exactly zero and gains target / 256 per sample: half the target at sample
    // 128 and 255 / 256 of it at the block's last sample. The target itself is reached when the
    // block is over, as the checks below say.
    for (const int i : { 0, 1, 128, 255 })
        EXPECT_NEAR (gain.getSample (0, i), target * (float) i / 256.0f, 1.0e-5f) << i;

    EXPECT_EQ (processor->outputGain.remaining, 0);
    EXPECT_NEAR (processor->outputGain.current, target, 1.0e-6f);
}

TEST (ProcessorRender, StaysFiniteAndBoundedAtEveryRateAndBlockSize)
{
    const auto saw = pyx::test::loadGeneratedTable (sawPath);
    // Type 0 means no model, so a model's number is its place in the list plus 1. A name that is
    // not found gives -1 + 1 = 0, which the assertion catches.
    const auto lowPass = filterModelDisplayNames().indexOf ("Mogy - LP") + 1;
    ASSERT_GT (lowPass, 0);
    constexpr int length = 8192;

    for (const double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        // 8192 is a multiple of each of these sizes, so each run covers the same number of samples
        // in whole blocks.
        for (const int blockSize : { 1, 32, 256, 1024, 4096 })
        {
            SCOPED_TRACE (::testing::Message() << rate << " Hz, blocks of " << blockSize);
            std::unique_ptr<PyxAudioProcessor> processor (static_cast<PyxAudioProcessor*> (createPluginFilter()));
            processor->prepareToPlay (rate, blockSize);
            pyx::test::giveEveryOscillator (processor->synth, saw);

            auto& filter = processor->filterParameters[0];
            filter.type->setValueNotifyingHost (filter.type->realToNormalised ((float) lowPass));
            filter.res->setValueNotifyingHost (0.8f);
            filter.drive->setValueNotifyingHost (0.6f);

            juce::MidiBuffer notes;
            // The offsets are 1, 4, 4 and 0. In blocks of one sample the notes arrive in different
            // blocks, in the larger ones within the first.
            for (const int note : { 36, 60, 67, 91 })
                notes.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), note % 7);
            notes.addEvent (juce::MidiMessage::noteOff (1, 60), length / 2);

            float peak = 0.0f;
            bool finite = true;
            juce::AudioBuffer<float> buffer (2, blockSize);

            for (int start = 0; start < length; start += blockSize)
            {
                juce::MidiBuffer midi;
                midi.addEvents (notes, start, blockSize, -start);
                processor->processBlock (buffer, midi);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                    {
                        const auto sample = buffer.getSample (ch, i);
                        // Kept apart from the peak because std::max leaves the peak as it is when
                        // the sample is not a number; the bounds below would not notice such a
                        // sample.
                        finite = finite && std::isfinite (sample);
                        peak = std::max (peak, std::abs (sample));
                    }
            }

            EXPECT_TRUE (finite);
            EXPECT_LT (peak, 4.0f) << "four saw notes through a driven filter";
            EXPECT_GT (peak, 0.01f) << "the notes sound";
        }
    }
}

namespace
{
// A legal sound far from the start sound: a harsh filter model fully closed
// by its envelope, the pre/post gain at its floor, the first oscillator
// quieter and elsewhere in its table and panned, a sampler position moved.
juce::MemoryBlock extremeSoundState()
{
    // The sound is set on an instance of its own and leaves it as a state blob, so the processor
    // under test still holds its former sound until the restore.
    std::unique_ptr<PyxAudioProcessor> source { static_cast<PyxAudioProcessor*> (createPluginFilter()) };
    const auto setReal = [] (PluginParameter& parameter, float real)
    {
        parameter.setValueNotifyingHost (parameter.realToNormalised (real));
    };

    auto& filter = source->filterParameters[0];
    setReal (*filter.type, 63.0f);
    setReal (*filter.env, -100.0f);
    setReal (*filter.prePostGain, -48.0f);
    auto& osc = source->mainOscParameters[0];
    setReal (*osc.mixer.oscGain, -30.0f);
    setReal (*osc.mixer.pan, 10.0f);
    osc.morph->setValueNotifyingHost (0.8f);
    source->samplerOscData[0].firstZone.start->setValueNotifyingHost (0.4f);

    juce::MemoryBlock blob;
    source->getStateInformation (blob);
    return blob;
}
} // namespace

// A restore (or a preset load) starts every ramp the voices read at the
// restored values: the first block after it is the same as the next, with
// nothing gliding over from the sound before.
TEST_F (PreparedProcessor, TheFirstBlockAfterARestoreStartsEveryRampAtTheRestoredValues)
{
    // 5120 samples let the ramps of the former sound come to rest, so a glide seen after the
    // restore can only come from the restore.
    render (20);
    const auto blob = extremeSoundState();
    processor->setStateInformation (blob.getData(), (int) blob.getSize());
    juce::MidiBuffer noMidi;
    // This is the first block after the restore and the one the buffers below describe. It runs
    // off the message thread, so it also shows that taking over the new values needs no allocation
    // there.
    EXPECT_EQ (allocationsOfABlockOffTheMessageThread (noMidi), 0u);

    const auto& filter = processor->synth.filterSlots[0];
    const auto& osc = processor->synth.oscData[0];
    const auto& zone = *processor->synth.samplerSlots[0].zones.getFirst();
    const std::pair<const char*, const juce::AudioBuffer<float>*> buffers[] = {
        { "filter cutoff", &filter.cutoff }, { "filter envelope", &filter.envelopeAmount }, { "filter gain", &filter.gain },
        { "oscillator morph", &osc.morph }, { "oscillator gain", &osc.gain }, { "oscillator pan", &osc.pan },
        { "zone start", &zone.start },
    };

    // A ramp from the former value would make the first and last sample of the block differ. They
    // are compared exactly, since a resting ramp writes one value throughout.
    for (const auto& [name, buffer] : buffers)
        EXPECT_EQ (buffer->getSample (0, 0), buffer->getSample (0, blockSize - 1)) << name;

    // The full -100 set in the blob is -1 in the buffer. The gain below is -48 dB, a factor of
    // about 0.004.
    EXPECT_EQ (filter.envelopeAmount.getSample (0, 0), -1.0f);
    EXPECT_NEAR (filter.gain.getSample (0, 0), std::pow (10.0f, -48.0f / 20.0f), 1.0e-6f);
}

// The same note sounds alike in the first block after the restore and half a
// second later (it blasted at +22 dBFS when the filter ramps still came from
// the start sound).
TEST_F (PreparedProcessor, ANoteRightAfterARestoreSoundsLikeTheSameNoteLater)
{
    render (20);
    const auto blob = extremeSoundState();
    processor->setStateInformation (blob.getData(), (int) blob.getSize());
    pyx::test::giveEveryOscillator (processor->synth, pyx::test::loadGeneratedTable (sawPath));

    const auto length = 8 * blockSize;
    // Starts with the first block after the restore; no block may be rendered between the two, or
    // a leftover glide would pass unseen.
    const auto first = renderNoteInHostBlocks (*processor, 60, 0, length, blockSize);
    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    render (1, off);
    render (100); // about half a second
    const auto later = renderNoteInHostBlocks (*processor, 60, 0, length, blockSize);

    const auto peak = [length] (const juce::AudioBuffer<float>& out)
    {
        // The louder of both channels, because the restored sound is panned.
        return std::max (out.getMagnitude (0, 0, length), out.getMagnitude (1, 0, length));
    };

    // The later note is the yardstick and must be audible first. The earlier one may then lie
    // between half and one and a half times its peak, so both a burst and a dropout would fail.
    ASSERT_GT (peak (later), 0.0f) << peak (first);
    EXPECT_LT (peak (first), 1.5f * peak (later)) << peak (first) << " against " << peak (later);
    EXPECT_GT (peak (first), 0.5f * peak (later));
}
