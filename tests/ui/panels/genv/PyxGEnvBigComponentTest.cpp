/*
 * Exercises the preset file functions for the graphical envelope and the large editor that uses
 * them, on real files in the real preset folder. The first tests call the functions directly and
 * compare curves as text made from an envelope's nodes. The later ones drive the editor's pages,
 * whose edits land in the envelopes owned by the processor, so results are read back from there.
 * Widget updates that arrive through the message loop need it to run before the check.
 */
#include "core/PyxAudioProcessor.h"
#include "ui/panels/genv/GEnvPresetFiles.h"
#include "ui/panels/genv/PyxGEnvBigComponent.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::findNamed;

// Gives the curve as "x,y" pairs separated by spaces, so a whole curve compares in one
// expectation; a flat curve reads "0,0.5 1,0.5". The curvature and the other node attributes are
// left out, so two curves differing just in those look equal here.
juce::String describeNodes (const PyxGEnv& envelope)
{
    juce::String text;

    for (int i = 0; i < envelope.getNumNodes(); ++i)
        text << envelope.getNode (i)->x << "," << envelope.getNode (i)->y << " ";

    return text.trim();
}

// Empties the preset folder before and after each test, as leftovers would add menu entries and
// shift the item numbers. This is the folder the preset code itself uses, so running these tests
// deletes the presets stored there.
struct PresetFolder : ::testing::Test
{
    juce::File folder = pyx::genvpresets::getPresetFolder();

    PresetFolder() { folder.deleteRecursively(); }
    ~PresetFolder() override { folder.deleteRecursively(); }

    // Creates the parent folders first, so a path such as "A/Pluck.GnvPr" works although the
    // constructor has removed the whole folder.
    juce::File write (const juce::String& relativePath, const juce::String& text)
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }
};

TEST_F (PresetFolder, MenuListsPresetsInNaturalOrderWithSubMenusForFoldersThatHoldThem)
{
    for (auto name : { "Lead 10.GnvPr", "Lead 2.GnvPr", "quiet.gnvpr", "notes.xml", "A/Pluck.GnvPr", "B/readme.txt" })
        write (name, "<GenvPreset/>");

    // The paths are filled alongside the menu: item ID n stands for paths[n - 1], which leaves ID
    // 0 free for entries that cannot be chosen.
    juce::PopupMenu menu;
    juce::StringArray paths;
    pyx::genvpresets::fillMenu (menu, folder, paths);

    juce::StringArray entries;

    // Passing true makes the iterator descend into sub-menus. A sub-menu's own entry has no
    // positive ID, so it is listed by its bare name.
    for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
        entries.add (items.getItem().text + (items.getItem().itemID > 0 ? ":" + juce::String (items.getItem().itemID) : ""));

    // Natural order puts 2 before 10, where plain text order would do the reverse. "notes.xml" is
    // skipped, and B has no entry because it holds no preset, while the extension matches in
    // either case.
    EXPECT_EQ (entries.joinIntoString (" "), "A Pluck:1 Lead 2:2 Lead 10:3 quiet:4");
    EXPECT_EQ (paths[0], folder.getChildFile ("A/Pluck.GnvPr").getFullPathName());
}

TEST_F (PresetFolder, ALinkCycleAddsNothingToTheMenu)
{
    for (auto name : { "A/Pluck.GnvPr", "Lead.GnvPr" })
        write (name, "<GenvPreset/>");

    // Both links lie inside A and point back at the preset folder, so a scan that followed them
    // would meet A again without end. Two links also make such a scan branch at each level.
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("A/Back"), true));
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("A/Again"), true));

    juce::PopupMenu menu;
    juce::StringArray paths;
    pyx::genvpresets::fillMenu (menu, folder, paths);

    juce::StringArray entries;

    for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
        entries.add (items.getItem().text);

    EXPECT_EQ (entries.joinIntoString (" "), "A Pluck Lead");
    EXPECT_EQ (paths.size(), 2);
}

TEST_F (PresetFolder, ASavedPresetHoldsTheCurveAndGetsItsExtension)
{
    PyxGEnv envelope ("G-Env 1");
    // Inserts after node 0, between the two end nodes, with x 0.25, y 0.75 and curvature 0.5; the
    // saved text below shows these in the second node.
    envelope.addNode (0, true, 0.25f, 0.75f, 0.5f);
    // The fixture removed the folder, and this test does not use write(), which would have created
    // it.
    folder.createDirectory();

    const auto written = pyx::genvpresets::savePreset (envelope, folder.getChildFile ("Swell"));
    ASSERT_EQ (written, folder.getChildFile ("Swell.GnvPr"));

    const auto bytes = written.loadFileAsString();
    EXPECT_TRUE (bytes.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // With the CRLF pairs taken out, a remaining line feed would be one written without its
    // carriage return.
    EXPECT_FALSE (bytes.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_TRUE (bytes.contains ("<GenvPreset>\r\n  <node x=\"0.0\" y=\"0.5\" c=\"0.0\" s=\"0\"/>\r\n"
                                 "  <node x=\"0.25\" y=\"0.75\" c=\"0.5\" s=\"0\"/>\r\n")) << bytes;

    // A second envelope starts from the default curve, so equal nodes can come just from the file.
    PyxGEnv other ("G-Env 2");
    EXPECT_TRUE (pyx::genvpresets::loadPreset (other, written));
    EXPECT_EQ (describeNodes (other), describeNodes (envelope));
}

TEST_F (PresetFolder, ADamagedOrForeignPresetKeepsTheCurve)
{
    const auto node = [] (const char* x, const char* y) { return juce::String ("<node x=\"") + x + "\" y=\"" + y + "\" c=\"0\" s=\"0\"/>"; };

    // One fault per text: no XML, a single node, a last node at x 0.5 instead of 1, a y of 7, and
    // a foreign root element around otherwise good nodes.
    for (const auto& text : { juce::String ("not xml at all"),
                              "<GenvPreset>" + node ("0", "0.2") + "</GenvPreset>",
                              "<GenvPreset>" + node ("0", "0.2") + node ("0.5", "0.9") + "</GenvPreset>",
                              "<GenvPreset>" + node ("0", "0.2") + node ("1", "7") + "</GenvPreset>",
                              "<Other>" + node ("0", "0.2") + node ("1", "0.9") + "</Other>" })
    {
        PyxGEnv envelope ("G-Env 1");
        // The extra node sets the curve apart from the default one, so a load that reset the
        // envelope would be noticed as well.
        envelope.addNode (0, true, 0.4f, 0.6f, 0.0f);
        const auto before = describeNodes (envelope);

        pyx::genvpresets::loadPreset (envelope, write ("Broken.GnvPr", text));
        EXPECT_EQ (describeNodes (envelope), before) << text;
    }
}

// The base class is built first, so the folder is already empty when the editor is created.
// Members go in reverse order: the editor before the processor it refers to, and the folder
// clean-up last.
struct BigEditor : PresetFolder
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    PyxGEnvBigComponent popUp { "gEnvBigComponent", *processor };
};

TEST_F (BigEditor, TabsShowOnePageAndClearLeavesTheFlatCurve)
{
    // Pages count from 0 and component names from 1, so page 2 belongs to "buttonGenv3" and
    // "genvBigComp3".
    popUp.showGEnv (2);
    EXPECT_TRUE (findNamed<juce::Button> (popUp, "buttonGenv3")->getToggleState());
    EXPECT_FALSE (findNamed<juce::Button> (popUp, "buttonGenv1")->getToggleState());
    EXPECT_TRUE (findNamed (popUp, "genvBigComp3")->isVisible());
    EXPECT_FALSE (findNamed (popUp, "genvBigComp1")->isVisible());

    findNamed<juce::Button> (popUp, "buttonGenv1")->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (popUp.getCurrentPage(), 0);
    EXPECT_FALSE (findNamed<juce::Button> (popUp, "buttonGenv3")->getToggleState());

    auto& envelope = *processor->graphicalEnvelopes[0];
    envelope.addNode (0, true, 0.3f, 0.9f, 0.2f);
    // triggerClick() posts the click as a message, so nothing is cleared until the loop has run.
    findNamed<juce::Button> (popUp.getPage (0), "genvEditorClearButton")->triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (describeNodes (envelope), "0,0.5 1,0.5");
}

TEST_F (BigEditor, SavingSelectsTheNewPresetAndChoosingOneLoadsIt)
{
    auto& page = popUp.getPage (1);
    auto& envelope = *processor->graphicalEnvelopes[1];
    envelope.addNode (0, true, 0.5f, 1.0f, 0.0f);
    folder.createDirectory();

    page.saveChosen (folder.getChildFile ("Peak"));
    ASSERT_EQ (page.getPresetPaths().size(), 1);
    EXPECT_EQ (page.getPresetMenu().getText(), "Peak");

    envelope.clearNodes();
    // Item IDs start at 1, so this is the one path checked above. The curve was cleared just
    // before, so the middle node can come back just by loading.
    page.loadPresetItem (1);
    EXPECT_EQ (describeNodes (envelope), "0,0.5 0.5,1 1,0.5");

    // The envelope is changed directly here, not by the knob, to show that the page follows its
    // envelope.
    envelope.setGridSizeV (4);
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (findNamed<juce::Slider> (page, "genvEditorGridSizeVKnob")->getValue(), 4.0);
}
TEST_F (BigEditor, SavingAsAnExistingNameAsksBeforeTheAddedExtensionReplacesIt)
{
    auto& page = popUp.getPage (0);
    processor->graphicalEnvelopes[0]->addNode (0, true, 0.5f, 1.0f, 0.0f);
    folder.createDirectory();
    const auto existing = folder.getChildFile ("Peak.GnvPr");
    // The content is no preset, so it tells an untouched file from an overwritten one.
    ASSERT_TRUE (existing.replaceWithText ("the user's preset"));

    juce::Array<juce::File> asked;
    auto replace = false;
    // Answers at once in place of a dialog. The flag is captured by reference, so changing it
    // later changes the next answer.
    page.askToReplace = [&] (const juce::File& file, std::function<void (bool)> answer)
    {
        asked.add (file);
        answer (replace);
    };

    page.saveChosen (folder.getChildFile ("Peak"));
    EXPECT_EQ (asked, juce::Array<juce::File> { existing });
    EXPECT_EQ (existing.loadFileAsString(), "the user's preset");

    replace = true;
    page.saveChosen (folder.getChildFile ("Peak"));
    EXPECT_TRUE (existing.loadFileAsString().contains ("GenvPreset"));

    // The chooser asked about a name it showed; a new name is no question.
    page.saveChosen (existing);
    page.saveChosen (folder.getChildFile ("Swell"));
    // Both questions came from choosing "Peak", where the extension was added afterwards. Choosing
    // "Peak.GnvPr" itself and the unused name "Swell" added none.
    EXPECT_EQ (asked.size(), 2);
    EXPECT_TRUE (folder.getChildFile ("Swell.GnvPr").existsAsFile());
}
} // namespace
