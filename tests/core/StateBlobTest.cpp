/*
 * Checks how a processor turns its parameters and extra state into a binary blob and reads one
 * back, using a small TestProcessor whose stored parameters are gain, mode and enabled. Many tests
 * build a document with stateXml, wrap it with blobWithXml or blobWithText, load it and compare
 * the real values in that order. A rejected blob must leave the values, the preset location and
 * the modified mark alone. An accepted one announces the location before the extra state is read,
 * and processing is suspended while parameters and extra state are applied.
 */
#include "core/plugin/Folders.h"
#include "core/PyxAudioProcessor.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using pyx::test::PresetEvents;
using pyx::test::TestProcessor;
using pyx::test::valuesNear;

namespace
{
// writeInt puts the low byte first, so this number stands in the blob as the bytes 56 43 32 21,
// the "VC2!" that the first test reads back.
constexpr juce::uint32 magic = 0x21324356;

juce::MemoryBlock stateOf (PluginProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

void load (PluginProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

// A blob around the given text; the stored length and the final zero can be
// made to disagree with the data.
juce::MemoryBlock blobWithText (const juce::String& text, juce::int64 storedLength = -1,
                                bool finalZero = true, juce::uint32 magicNumber = magic)
{
    const auto bytes = text.toRawUTF8();
    const auto size = (int) text.getNumBytesAsUTF8();

    juce::MemoryOutputStream out;
    out.writeInt ((int) magicNumber);
    // A negative argument means the true length. The parameter is 64 bits wide, so 0xffffffff
    // still counts as positive here and becomes -1 only in the cast to int. That is how the
    // "negative length" case gets its header.
    out.writeInt ((int) (storedLength < 0 ? size : storedLength));
    out.write (bytes, (size_t) size);

    if (finalZero)
        out.writeByte (0);

    return out.getMemoryBlock();
}

juce::MemoryBlock blobWithXml (const juce::XmlElement& xml, juce::int64 storedLength = -1, bool finalZero = true)
{
    return blobWithText (xml.toString (juce::XmlElement::TextFormat().singleLine()), storedLength, finalZero);
}

juce::XmlElement stateXml (const juce::String& tag = "PYX2")
{
    juce::XmlElement root (tag);
    auto* values = root.createNewChildElement ("pluginParameters");
    values->setAttribute ("gain", 8.0);
    values->setAttribute ("mode", -2.0);
    values->setAttribute ("enabled", 0.0);
    return root;
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& blob)
{
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

// The real values that stateXml stores, in the order realValues returns them. The two have to be
// changed together.
const std::vector<float> loadedValues { 8.0f, -2.0f, 0.0f };
} // namespace

//==============================================================================
TEST (StateBlob, IsTheFrameworksBinaryXmlWithTheStateTagAsRoot)
{
    TestProcessor processor;
    processor.extra = "x";
    processor.setRealValues (3.0f, 2.0f, 0.0f);

    const auto blob = stateOf (processor);
    const auto* bytes = static_cast<const char*> (blob.getData());
    // Eight header bytes and one final zero surround the text, so a blob needs more than 9 bytes
    // to hold any. The offsets below rely on this: the text starts at byte 8 and runs for size - 9
    // bytes.
    ASSERT_GT (blob.getSize(), 9u);

    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (bytes + 8, (int) blob.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PYX2 ")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "PYX2");
    // The attributes are checked by position as well, the extra state's own ahead of the two about
    // the preset, so a new attribute or a changed order fails here.
    ASSERT_EQ (root->getNumAttributes(), 3);
    EXPECT_EQ (root->getAttributeName (0), "extra");
    EXPECT_EQ (root->getAttributeName (1), "PresetFile");
    EXPECT_EQ (root->getAttributeName (2), "HasBeenModified");

    const auto* values = root->getFirstChildElement();
    ASSERT_NE (values, nullptr);
    EXPECT_EQ (values->getTagName(), "pluginParameters");
    ASSERT_EQ (values->getNumAttributes(), 3) << "only PluginParameters are written";
    const juce::StringArray ids { "gain", "mode", "enabled" };
    const auto reals = processor.realValues();

    for (int i = 0; i < ids.size(); ++i)
    {
        EXPECT_EQ (values->getAttributeName (i), ids[i]);
        EXPECT_EQ (values->getDoubleAttribute (ids[i]), (double) reals[(size_t) i]);
    }

    // Encoding the parsed root again with the framework's own function must give the same bytes,
    // which covers the length field, the text format and the final zero in one comparison.
    juce::MemoryBlock expected;
    juce::AudioProcessor::copyXmlToBinary (*root, expected);
    EXPECT_EQ (blob, expected);
}

TEST (StateBlob, RoundTripRestoresEveryParameterAndTheExtraState)
{
    TestProcessor processor;
    processor.extra = "kept";
    processor.gain.setValue (processor.gain.realToNormalised (7.3f));
    processor.mode.setValue (0.61f); // between two steps: real 1
    processor.enabled.setValue (0.0f);
    const auto saved = processor.realValues();
    const auto blob = stateOf (processor);

    // Everything is moved away from the saved values first, so a load that did nothing could not
    // pass.
    processor.extra = {};
    processor.setRealValues (1.0f, -3.0f, 1.0f);
    load (processor, blob);

    const auto restored = processor.realValues();
    // Gain passes through decimal text and the normalised range, hence the tolerance. Mode and
    // enabled sit on steps and must come back exactly.
    EXPECT_NEAR (restored[0], saved[0], 1.0e-4f);
    EXPECT_EQ (restored[1], 1.0f);
    EXPECT_EQ (processor.mode.getValue(), processor.mode.realToNormalised (1.0f)) << "back exactly on its step";
    EXPECT_EQ (restored[2], 0.0f);
    EXPECT_EQ (processor.extra, "kept");
    EXPECT_EQ (processor.hostOnly.get(), 0.25f) << "framework parameters are not part of the state";
}

TEST (StateBlob, RejectedBlobsChangeNothing)
{
    const auto good = blobWithXml (stateXml());
    juce::MemoryBlock wrongMagic (good);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // A state whose embedded sampler patch nests far deeper than any state,
    // and one whose unknown entity the framework's parser would read as such nesting.
    const auto deeply = [] (const juce::String& inside)
    {
        return "<PYX2><pluginParameters gain=\"8\"/><PYXv2MultiSamplePatch>" + inside
               + "</PYXv2MultiSamplePatch></PYX2>";
    };
    // The tags are balanced, so depth is the only thing wrong with this text. The entity case puts
    // the same text between "&" and ";" instead of using it as elements.
    const auto nested = juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000);

    // Each blob here has to be turned down as a whole. The "header only" case keeps just the first
    // 8 bytes, so its stored length promises text that is not there, and the tag case is
    // well-formed XML under a foreign root.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases {
        { "empty", {} },
        { "header only", juce::MemoryBlock (good.getData(), 8) },
        { "wrong magic", wrongMagic },
        { "zero length", blobWithXml (stateXml(), 0) },
        { "negative length", blobWithXml (stateXml(), 0xffffffff) },
        { "no XML", blobWithText ("not <xml at all") },
        { "another processor's tag", blobWithXml (stateXml ("OtherFX")) },
        { "nested too deep", blobWithText (deeply (nested)) },
        { "an entity holding markup", blobWithText (deeply ("&" + nested + ";")) },
    };

    for (const auto& [name, blob] : cases)
    {
        SCOPED_TRACE (name);
        TestProcessor processor;
        // These start values differ from the 8, -2 and 0 in the good document, and the modified
        // mark is set below, so a partly applied blob would show. The listener is attached only
        // after the location and the mark are set, so it records nothing but what the load
        // announces.
        processor.setRealValues (2.0f, 3.0f, 1.0f);
        const auto before = processor.realValues();
        auto& manager = processor.getPresetManager();
        const auto location = juce::File::getCurrentWorkingDirectory();
        manager.setLastPresetLocation (location);
        manager.setHasBeenModified (true);
        PresetEvents events;
        manager.addListener (&events);

        processor.setStateInformation (blob.getSize() > 0 ? blob.getData() : nullptr, (int) blob.getSize());

        EXPECT_EQ (processor.realValues(), before);
        EXPECT_EQ (processor.extraStateReads, 0);
        EXPECT_EQ (manager.getLastPresetLocation(), location);
        EXPECT_TRUE (manager.getHasBeenModified());
        EXPECT_TRUE (events.locations.empty());
        EXPECT_TRUE (events.modifiedChanges.empty());
        manager.removeListener (&events);
    }
}

TEST (StateBlob, LenientBlobsLoad)
{
    const auto xml = stateXml();
    const auto text = xml.toString (juce::XmlElement::TextFormat().singleLine());

    // Unlike the rejected lengths of 0 and -1, a length greater than the data is accepted, and the
    // text is read as far as it goes.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases {
        { "stored length beyond the data", blobWithXml (xml, text.getNumBytesAsUTF8() + 1000) },
        { "no final zero", blobWithXml (xml, -1, false) },
        { "root tag in lower case", blobWithXml (stateXml ("pyx2")) },
    };

    for (const auto& [name, blob] : cases)
    {
        SCOPED_TRACE (name);
        TestProcessor processor;
        load (processor, blob);
        EXPECT_TRUE (valuesNear (processor.realValues(), loadedValues));
        EXPECT_EQ (processor.extraStateReads, 1);
    }
}

TEST (StateBlob, ValuesAreClampedAndMissingOnesTakeTheirDefault)
{
    // Gain runs from 0 to 10 with a default of 5. "25" is clamped to 10 and "-1" to 0, and "abc"
    // reads as the number 0. "nan" and "-inf" count as no value and give the default, as does an
    // absent attribute.
    const std::vector<std::pair<const char*, float>> cases {
        { "3.5", 3.5f }, { "25", 10.0f }, { "-1", 0.0f }, { "abc", 0.0f }, { "nan", 5.0f }, { "-inf", 5.0f },
        { nullptr, 5.0f },
    };

    for (const auto& [text, expectedGain] : cases)
    {
        SCOPED_TRACE (text != nullptr ? text : "absent");
        juce::XmlElement root ("PYX2");
        auto* values = root.createNewChildElement ("pluginParameters");
        values->setAttribute ("mode", "-9");

        if (text != nullptr)
            values->setAttribute ("gain", text);

        TestProcessor processor;
        // None of these start values is an expected one, so each result must come from the load.
        // Enabled is not in the document at all and has to go from 0 back to its default of 1.
        processor.setRealValues (1.0f, 1.0f, 0.0f);
        load (processor, blobWithXml (root));

        const auto reals = processor.realValues();
        EXPECT_NEAR (reals[0], expectedGain, 1.0e-5f);
        EXPECT_EQ (reals[1], -3.0f) << "below the minimum loads as the minimum";
        EXPECT_EQ (reals[2], 1.0f) << "a missing value returns to the default";
    }
}

TEST (StateBlob, ValuesStandingAsRootAttributesLoad)
{
    juce::XmlElement root ("PYX2");
    root.setAttribute ("gain", 8.0);
    root.setAttribute ("mode", -2.0);
    root.setAttribute ("enabled", 0.0);

    TestProcessor processor;
    load (processor, blobWithXml (root));
    EXPECT_TRUE (valuesNear (processor.realValues(), loadedValues));

    juce::XmlElement mixedCase ("PYX2");
    mixedCase.createNewChildElement ("PLUGINPARAMETERS")->setAttribute ("gain", 1.0);
    // The processor still holds gain 8 from the first load, so reading 1 shows that the second
    // document was applied.
    load (processor, blobWithXml (mixedCase));
    EXPECT_NEAR (processor.realValues()[0], 1.0f, 1.0e-5f) << "the child's tag is matched ignoring case";
}

TEST (StateBlob, KeepOnStateLoadKeepsTheValueYetWritesIt)
{
    TestProcessor processor;
    processor.setRealValues (4.0f, 2.0f, 1.0f);
    processor.mode.keepOnStateLoad = true;

    const auto written = xmlOf (stateOf (processor));
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (written->getChildByName ("pluginParameters")->getDoubleAttribute ("mode", 99.0), 2.0);

    // The document asks for 8, -2 and 0. Gain and enabled follow it, while mode stays at 2,
    // because the flag shields it from loads though not from saves.
    load (processor, blobWithXml (stateXml()));
    EXPECT_TRUE (valuesNear (processor.realValues(), { 8.0f, 2.0f, 0.0f }));
}

TEST (StateBlob, ReadingSuspendsProcessingThroughoutAndAnnouncesTheLocationFirst)
{
    TestProcessor processor;
    PresetEvents events;
    processor.getPresetManager().addListener (&events);

    struct SuspensionProbe : PluginParameter::Listener
    {
        explicit SuspensionProbe (PluginProcessor& p) : processor (p) {}
        void parameterChanged (PluginParameter*, double, double) override
        {
            // The flag starts true and can only fall, so a single call outside suspension or
            // loading spoils it for good. The count is needed beside it, since no calls at all
            // would also leave it true.
            allSuspended = allSuspended && processor.isSuspended() && processor.loading;
            ++calls;
        }
        PluginProcessor& processor;
        bool allSuspended = true;
        int calls = 0;
    } probe (processor);

    processor.mode.addListener (&probe);
    processor.enabled.addListener (&probe);

    bool suspendedDuringExtra = false;
    size_t locationsBeforeExtra = 0;
    processor.onReadExtraState = [&]
    {
        suspendedDuringExtra = processor.isSuspended() && processor.loading;
        locationsBeforeExtra = events.locations.size();
    };

    load (processor, blobWithXml (stateXml()));

    EXPECT_TRUE (suspendedDuringExtra);
    EXPECT_EQ (locationsBeforeExtra, 1u) << "a restore announces the location before reading";
    EXPECT_EQ (probe.calls, 2);
    EXPECT_TRUE (probe.allSuspended) << "parameter values are applied while suspended too";
    EXPECT_FALSE (processor.isSuspended());
    EXPECT_FALSE (processor.loading);

    // A load must put back the suspension it found rather than switch it off, or a caller who had
    // suspended the processor would find it running.
    processor.suspendProcessing (true);
    load (processor, blobWithXml (stateXml()));
    EXPECT_TRUE (processor.isSuspended()) << "a processor suspended before stays suspended";

    processor.mode.removeListener (&probe);
    processor.enabled.removeListener (&probe);
    processor.getPresetManager().removeListener (&events);
}

TEST (StateBlob, PresetFileIsRelativeToThePresetsRootAndWindowsPathsAreReRooted)
{
    TestProcessor processor;
    auto& manager = processor.getPresetManager();
    const auto root = manager.getPresetsRootFolder();
    const auto makerFolder = getSharedMakerFolder ("Orvanelworks");

    // An empty text means that no location was set, which differs from the "." saved for the root
    // folder at the end of this test. The fallback "absent" would show that the attribute itself
    // was not written.
    EXPECT_EQ (xmlOf (stateOf (processor))->getStringAttribute ("PresetFile", "absent"), "")
        << "no location was ever set";

    // Relative texts hang below the presets root, with either kind of slash. A Windows path in the
    // shared program data folder keeps only what follows the maker's name, matched ignoring case,
    // so the "d:/programdata" entry ends as "PYX 2/D.SndPr" in this machine's maker folder. Other
    // absolute paths and the one beginning with "~" are taken as juce::File reads them.
    const std::vector<std::pair<const char*, juce::File>> cases {
        { nullptr, root },
        { "", root },
        { "Factory/Leads/A.SndPr", root.getChildFile ("Factory/Leads/A.SndPr") },
        { "User\\Mine\\B.SndPr", root.getChildFile ("User/Mine/B.SndPr") },
        { "C:\\ProgramData\\Orvanelworks\\PYX 2\\Presets\\Sound Presets\\User\\C.SndPr",
          makerFolder.getChildFile ("PYX 2/Presets/Sound Presets/User/C.SndPr") },
        { "d:/programdata/ORVANELWORKS/PYX 2/D.SndPr", makerFolder.getChildFile ("PYX 2/D.SndPr") },
        { "/elsewhere/E.SndPr", juce::File ("/elsewhere/E.SndPr") },
        { "~/F.SndPr", juce::File ("~/F.SndPr") },
    };

    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE (text != nullptr ? text : "absent");
        auto xml = stateXml();

        if (text != nullptr)
            xml.setAttribute ("PresetFile", text);

        load (processor, blobWithXml (xml));
        EXPECT_EQ (manager.getLastPresetLocation().getFullPathName(), expected.getFullPathName());

        const auto saved = xmlOf (stateOf (processor));
        EXPECT_EQ (saved->getStringAttribute ("PresetFile"), expected.getRelativePathFrom (root));
    }

    load (processor, blobWithXml (stateXml()));
    EXPECT_EQ (xmlOf (stateOf (processor))->getStringAttribute ("PresetFile"), ".")
        << "the root folder itself is saved as \".\"";
}

TEST (StateBlob, HasBeenModifiedFollowsTheStoredText)
{
    const std::vector<std::pair<const char*, bool>> cases {
        { "1", true }, { "yes", true }, { "true", true }, { "Y", true },
        { "0", false }, { "no", false }, { "false", false }, { nullptr, false },
    };

    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE (text != nullptr ? text : "absent");
        TestProcessor processor;
        auto& manager = processor.getPresetManager();
        // Starting from the opposite value makes the load responsible for the result. That
        // includes the absent attribute, which must clear the mark.
        manager.setHasBeenModified (! expected);

        auto xml = stateXml();
        if (text != nullptr)
            xml.setAttribute ("HasBeenModified", text);

        load (processor, blobWithXml (xml));
        EXPECT_EQ (manager.getHasBeenModified(), expected);
        EXPECT_EQ (xmlOf (stateOf (processor))->getStringAttribute ("HasBeenModified"), expected ? "1" : "0");
    }
}

TEST (StateBlob, RandomAndTruncatedBlobsNeverCrashNorChangeTheState)
{
    TestProcessor source;
    source.setRealValues (9.0f, -1.0f, 0.0f);
    source.extra = "from the source";
    const auto valid = stateOf (source);

    TestProcessor processor;
    processor.setRealValues (2.0f, 3.0f, 1.0f);
    const auto untouched = processor.realValues();

    // Every truncation that cuts into the XML text.
    for (size_t size = 0; size + 1 < valid.getSize(); ++size)
    {
        // The longest cut tested is the blob's size minus 2, which loses the final zero and the
        // last character of the text. Cutting the zero alone is left out, because such a blob
        // loads.
        processor.setStateInformation (valid.getData(), (int) size);
        ASSERT_EQ (processor.realValues(), untouched) << "truncated to " << size << " bytes";
    }

    juce::Random random (20240611);

    for (int i = 0; i < 400; ++i)
    {
        juce::MemoryBlock blob ((size_t) random.nextInt (300));
        random.fillBitsRandomly (blob.getData(), blob.getSize());

        // Pure noise would nearly always stop at the magic number. About half of the blobs long
        // enough for a header get the right one, and about half of those also a length below the
        // blob's size, so that later checks are reached too.
        if (blob.getSize() >= 8 && random.nextBool())
        {
            auto* bytes = static_cast<juce::uint8*> (blob.getData());
            const auto header = magic;
            std::memcpy (bytes, &header, 4);

            if (random.nextBool())
            {
                const auto plausibleLength = (juce::uint32) random.nextInt ((int) blob.getSize());
                std::memcpy (bytes + 4, &plausibleLength, 4);
            }
        }

        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        ASSERT_EQ (processor.realValues(), untouched) << "random blob " << i;
        ASSERT_EQ (processor.extraStateReads, 0);
    }

    // Damaged copies of a valid blob may load, but only values in range.
    for (int i = 0; i < 200; ++i)
    {
        juce::MemoryBlock blob (valid);
        auto* bytes = static_cast<juce::uint8*> (blob.getData());

        // Writes one to four random bytes at random places from byte 8 on. The header stays whole,
        // so the damage falls on the text or the final zero.
        for (int flips = 1 + random.nextInt (4); --flips >= 0;)
            bytes[8 + random.nextInt ((int) blob.getSize() - 8)] = (juce::uint8) random.nextInt (256);

        processor.setStateInformation (blob.getData(), (int) blob.getSize());

        // A refused copy leaves the values of the load before it, which were in range as well, so
        // the check holds after each load.
        for (auto* parameter : { (PluginParameter*) &processor.gain, (PluginParameter*) &processor.mode,
                                 (PluginParameter*) &processor.enabled })
        {
            const auto real = parameter->normalisedToReal (parameter->getValue());
            ASSERT_TRUE (std::isfinite (real));
            ASSERT_GE (real, parameter->getMinimum());
            ASSERT_LE (real, parameter->getMaximum());
        }
    }
}

TEST (StateBlob, IdentityTexts)
{
    PyxAudioProcessor synth;
    EXPECT_EQ (synth.getStateTagName(), "PYX2");
    EXPECT_EQ (synth.getManufacturerName(), "Orvanelworks");
    EXPECT_EQ (synth.getVersionString(), "2.5.0");

    // Letters and digits are kept for the tag and the rest is dropped, so the spaces, colon,
    // hyphen and underscore of this name disappear.
    TestProcessor processor ("My_FX-1: Pro");
    EXPECT_EQ (processor.getStateTagName(), "MyFX1Pro");

    // The beta number follows a "b" together with its sign, so -2 gives "b-2".
    processor.betaNumber = 3;
    EXPECT_EQ (processor.getVersionString(), "2.5.0b3");
    processor.betaNumber = -2;
    EXPECT_EQ (processor.getVersionString(), "2.5.0b-2");
}
