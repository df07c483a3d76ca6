/*
 * Tests the settings that plugin instances share, from the shared object and its delayed save to
 * files that cannot be read. Each test starts without a settings file, and the file is written by
 * the timer, by the last instance going away or by an explicit save. Damaged content must lead to
 * empty settings that still work, not to a failure.
 */
#include "core/plugin/GlobalSettings.h"
#include "core/plugin/OutsideFiles.h"
#include "support/MessageLoop.h"
#include "support/TestEnvironment.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using pyx::test::TestProcessor;

namespace
{
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

class GlobalSettingsTest : public ::testing::Test
{
protected:
    // The path is the same for all these tests, so a file left by one would be read by the first
    // instance of the next.
    void SetUp() override { settingsFile.deleteFile(); }
    void TearDown() override { settingsFile.deleteFile(); }

    const juce::File settingsFile = pyx::test::userSupportRoot().getChildFile ("Orvanelworks/PYX 2/PYX 2.settings");
};
} // namespace

TEST_F (GlobalSettingsTest, InstancesShareOneObjectWhoseFileIsSavedShortlyAfterAChange)
{
    TestProcessor first, second;
    auto& settings = first.getGlobalSettings();
    // The rest of the test writes through one instance and reads through the other, which means
    // something only if both hold the same object.
    ASSERT_EQ (&settings, &second.getGlobalSettings());
    EXPECT_EQ (PluginProcessor::GlobalSettings::getSettingsFile(), settingsFile);

    ChangeCounter fileListener, settingsListener;
    second.getGlobalSettings().properties.addChangeListener (&fileListener);
    settings.addChangeListener (&settingsListener);

    settings.properties.setValue ("midiMap", "one");
    settings.properties.setValue ("filterKnobCenter", 600);
    // Replaces the value of "midiMap" and adds no entry, so three writes leave two properties. The
    // spelling of the first write is the one saved.
    settings.properties.setValue ("MIDIMAP", "two");

    auto& seenBySecond = second.getGlobalSettings().properties;
    EXPECT_EQ (seenBySecond.getValue ("MidiMap"), "two") << "key names ignore case";
    EXPECT_EQ (seenBySecond.getIntValue ("filterknobcenter"), 600);
    EXPECT_EQ (seenBySecond.getAllProperties().size(), 2);
    // No message loop has run since the writes, so the timer has had no chance to fire.
    EXPECT_FALSE (settingsFile.exists()) << "saving waits for the timer";

    pyx::test::runMessageLoopFor (200);

    EXPECT_EQ (fileListener.count, 1) << "writes before delivery give one message";
    EXPECT_EQ (settingsListener.count, 1) << "the settings object repeats the file's message";

    const auto saved = juce::parseXML (settingsFile);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getTagName(), "PROPERTIES");
    ASSERT_EQ (saved->getNumChildElements(), 2);
    EXPECT_EQ (saved->getChildElement (0)->getStringAttribute ("name"), "midiMap");
    EXPECT_EQ (saved->getChildElement (0)->getStringAttribute ("val"), "two");

    // The listeners were declared after the processors and are destroyed before them, so they must
    // be taken off first.
    settings.removeChangeListener (&settingsListener);
    seenBySecond.removeChangeListener (&fileListener);
}

TEST_F (GlobalSettingsTest, TheLastInstanceSavesAndTheNextInstanceReadsTheFileAgain)
{
    {
        // The block ends the only instance without running the message loop, so the save cannot
        // come from the timer.
        TestProcessor processor;
        processor.getGlobalSettings().properties.setValue ("theme", "Dark");
    }

    ASSERT_TRUE (settingsFile.existsAsFile()) << "saved when the last instance went away";

    TestProcessor processor;
    EXPECT_EQ (processor.getGlobalSettings().properties.getValue ("THEME"), "Dark");
}

TEST_F (GlobalSettingsTest, AnUnreadableFileGivesEmptySettings)
{
    juce::MemoryOutputStream binaryHeader;
    binaryHeader.write ("PROP", 4);
    binaryHeader.writeInt (0x7fffffff);

    juce::MemoryBlock randomBytes (512);
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    juce::Random (7).fillBitsRandomly (randomBytes.getData(), randomBytes.getSize());

    // The lengths are given by hand. 43 stops one character before the end of its literal, so the
    // last tag lacks its ">" as well as the closing root tag.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases {
        { "empty", {} },
        { "random bytes", randomBytes },
        { "cut-off XML", juce::MemoryBlock ("<PROPERTIES><VALUE name=\"theme\" val=\"Dark\"/>", 43) },
        { "another root", juce::MemoryBlock ("<OTHER><VALUE name=\"theme\" val=\"Dark\"/></OTHER>", 47) },
        { "binary header without entries", binaryHeader.getMemoryBlock() },
    };

    for (const auto& [name, content] : cases)
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (settingsFile.replaceWithData (content.getData(), content.getSize()));

        // Made after the file is written and destroyed at the end of each round, so every case is
        // read afresh by a first instance.
        TestProcessor processor;
        auto& properties = processor.getGlobalSettings().properties;
        EXPECT_EQ (properties.getAllProperties().size(), 0);
        // The fallback comes back, which shows that the key is really absent.
        EXPECT_EQ (properties.getIntValue ("filterKnobCenter", 500), 500);
    }
}

TEST_F (GlobalSettingsTest, ADamagedFileIsSetAsideAndTheSettingsStartAfresh)
{
    struct Case
    {
        const char* what;
        std::function<void()> make;
    };

    const Case cases[] = {
        { "nested too deep", [this] {
              settingsFile.replaceWithText ("<PROPERTIES>" + juce::String::repeatedString ("<a>", 100000)
                                            + juce::String::repeatedString ("</a>", 100000) + "</PROPERTIES>");
          } },
        { "a FIFO", [this] { ASSERT_EQ (::mkfifo (settingsFile.getFullPathName().toRawUTF8(), 0600), 0); } },
        { "a link to an endless device", [this] {
              ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (settingsFile, true));
          } },
    };

    const auto damaged = settingsFile.getSiblingFile ("PYX 2.settings.damaged");

    for (const auto& c : cases)
    {
        // Neither mkfifo nor a symbolic link creates the folder above it.
        settingsFile.getParentDirectory().createDirectory();
        // A file set aside by the case before would satisfy the check below.
        damaged.deleteFile();
        c.make();

        // Built directly instead of through a processor, so this case has an object of its own.
        PluginProcessor::GlobalSettings settings;

        EXPECT_EQ (settings.properties.getAllProperties().size(), 0) << c.what;
        EXPECT_TRUE (damaged.exists() || damaged.isSymbolicLink()) << c.what;
        settings.properties.setValue ("midiMap", "one");
        EXPECT_TRUE (settings.properties.saveIfNeeded()) << c.what;
        // A regular file here shows that the save made a new file and did not write into the FIFO
        // or through the link.
        EXPECT_TRUE (pyx::files::isRegularFile (settingsFile)) << c.what;
        settingsFile.deleteFile();
    }

    damaged.deleteFile();
}
