/*
 * Parses skins written to test folders into a SkinData record and checks the colours, fonts,
 * folders, background and editor size that result. The name, the HD flag and the scale together
 * decide whether parseLayout reads the layout again, so tests that rewrite a file must change one
 * of them to have it noticed. Sub-layouts are kept longer, until another skin is loaded. The
 * second half feeds in names, files and images that must be refused and checks that the earlier
 * state survives.
 */
#include "ui/skin/SkinData.h"
#include "ui/skin/SkinFiles.h"

#include "support/TestSkin.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
using pyx::test::TestSkin;

// A skin record on a bare component standing in for the editor.
struct SkinRecord
{
    // Declared before the skin, which is built with a reference to it.
    juce::Component editor;
    SkinData skin { editor };
};

TEST (SkinDataTest, ColourEntriesAreReadAsHexDigitsOverTheDefaults)
{
    const TestSkin skin ("Colours");
    struct Case { const char* entry; juce::uint32 expected; };
    const Case cases[] {
        { "", 0xffcccccc },                                                 // no entry: the default
        { "<c name='knobsTextColour'/>", 0xffcccccc },                      // no "colour": the default
        { "<c name='knobsTextColour' colour='FF112233'/>", 0xff112233 },
        { "<c name='knobsTextColour' colour='0xFF112233'/>", 0xff112233 },  // "0x" changes nothing
        { "<c name='knobsTextColour' colour='#FF112233'/>", 0xff112233 },
        { "<c name='knobsTextColour' colour='112233'/>", 0x00112233 },      // six digits: transparent
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.entry);
        skin.writeLayout (c.entry);
        // A new record for each case: the name, flag and scale stay the same, so a reused one
        // would answer from its cache.
        SkinRecord record;
        record.skin.parseLayout (skin.getName(), false, 1.0f);
        EXPECT_EQ (record.skin.getColour (SkinData::knobsTextColour).getARGB(), c.expected);
        // The macro labels follow the knob text unless the skin names them.
        EXPECT_EQ (record.skin.getColour (SkinData::macrosKnobsTextColour).getARGB(), c.expected);
    }
}

TEST (SkinDataTest, ASkinWithoutColoursGivesEveryDefault)
{
    const TestSkin skin ("NoColours");
    skin.writeLayout ("<c name='menuHighlightColour' colour='FF000001'/>");
    SkinRecord record;
    record.skin.parseLayout (skin.getName(), false, 1.0f);
    skin.writeLayout ("");
    // The changed scale forces a new read. The colour set by the first parse must then fall back
    // to its default and not linger.
    record.skin.parseLayout (skin.getName(), false, 1.5f);

    for (int i = 0; i < SkinData::numColours; ++i)
    {
        const auto index = (SkinData::ColourIndex) i;
        EXPECT_EQ (record.skin.getColour (index), SkinData::getDefaultColour (index)) << SkinData::getColourName (index);
    }

    // The loop compares the record with the default table itself; these two pin actual values, one
    // of them a white with low alpha.
    EXPECT_EQ (record.skin.getColour (SkinData::gridLinesColour).getARGB(), 0x1affffffu);
    EXPECT_EQ (record.skin.getColour (SkinData::selectedRowTextColour).getARGB(), 0xff202c39u);
}

TEST (SkinDataTest, TheBackgroundSizesTheEditorAndOnlyAnAt2ImageIsHalved)
{
    const TestSkin skin ("Backgrounds");
    skin.writeImage ("bg.png", 800, 500);
    skin.writeImage ("bg@2.png", 1600, 1000);
    skin.writeImage ("plain.png", 800, 500);

    struct Case { const char* source; bool hiResDisplay; float scale; int width, height; bool variant; };
    // The last column tells whether the "@2" file is loaded. Its 1600 x 1000 pixels are halved
    // before scaling: 1600 / 2 * 1.25 = 1000 and 1000 / 2 * 1.25 = 625. A scale above 1 asks for
    // it even on a normal display.
    const Case cases[] {
        { "bg.png", false, 1.0f, 800, 500, false },
        { "bg.png", true, 1.0f, 800, 500, true },
        { "bg.png", false, 1.25f, 1000, 625, true },
        { "plain.png", true, 1.0f, 800, 500, false },     // HD without "@2": its own size
        { "plain.png", false, 1.25f, 1000, 625, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.source) + " " + juce::String (c.scale));
        skin.writeLayout ("<comp name='background' source='" + juce::String (c.source) + "'/>");
        SkinRecord record;
        // Only the size comes from the background; the position 7, 9 must survive.
        record.editor.setBounds (7, 9, 10, 10);
        record.skin.parseLayout (skin.getName(), c.hiResDisplay, c.scale);
        EXPECT_EQ (record.editor.getBounds(), juce::Rectangle<int> (7, 9, c.width, c.height));
        EXPECT_EQ (record.skin.background.getWidth(), c.variant ? 1600 : 800);
        // The flag reports the mode and not the image found, so it is 1 for plain.png on an HD
        // display as well.
        EXPECT_EQ (record.skin.hd, (c.hiResDisplay || c.scale > 1.0f) ? 1 : 0);
    }
}

TEST (SkinDataTest, AnUnnamedCompEndsTheWalkBeforeTheBackground)
{
    const TestSkin skin ("Unnamed");
    skin.writeImage ("bg.png", 80, 50);
    // The first entry has a position but no name, which ends the reading of entries, so the
    // background after it is never loaded and the editor keeps its zero width.
    skin.writeLayout ("<comp x='1'/><comp name='background' source='bg.png'/>");
    SkinRecord record;
    record.skin.parseLayout (skin.getName(), false, 1.0f);
    EXPECT_FALSE (record.skin.background.isValid());
    EXPECT_EQ (record.editor.getWidth(), 0);
}

TEST (SkinDataTest, ARepeatedParseIsServedFromTheCache)
{
    const TestSkin skin ("Cached");
    skin.writeLayout ("<c name='infoLabelColour' colour='FF000001'/>");
    SkinRecord record;
    record.skin.parseLayout (skin.getName(), false, 1.0f);

    // The file now says 02, but name, flag and scale are unchanged, so the record still answers
    // 01.
    skin.writeLayout ("<c name='infoLabelColour' colour='FF000002'/>");
    record.skin.parseLayout (skin.getName(), false, 1.0f);
    EXPECT_EQ (record.skin.getColour (SkinData::infoLabelColour).getARGB(), 0xff000001u);

    // The flag differs from the last parse, which is enough to read the file again.
    record.skin.parseLayout (skin.getName(), true, 1.0f);
    EXPECT_EQ (record.skin.getColour (SkinData::infoLabelColour).getARGB(), 0xff000002u);
}

TEST (SkinDataTest, FoldersFollowTheirEntriesAndEmptyPathsKeepTheDefault)
{
    const TestSkin skin ("Folders");
    skin.writeLayout ("<QORDFOLDER path=''/><fxFolder path='Effects'/><oscmixer path='Mixer'/>");
    skin.writeLayout ("<c/>", "Effects/layout.xml");
    SkinRecord record;
    record.skin.parseLayout (skin.getName(), false, 1.0f);
    // An empty path and an entry left out have the same effect: the built-in folder name stays.
    EXPECT_EQ (record.skin.qordFolder, "QORD");
    EXPECT_EQ (record.skin.fxFolder, "Effects");
    EXPECT_EQ (record.skin.arpFolder, "Arp");
    EXPECT_EQ (record.skin.oscMixerFolder, "Mixer");
    EXPECT_EQ (record.skin.getSubLayoutFile (record.skin.fxFolder), skin.getFolder().getChildFile ("Effects/layout.xml"));
    // A sub-layout folder outside the skin gives no file.
    EXPECT_EQ (record.skin.getSubLayoutFile ("../Other"), juce::File());
}

// A sub-layout is read once per skin: a scale change lays it out from
// memory, a missing one stays missing, and loading another skin reads its
// own, so coming back reads the file as it is then.
TEST (SkinDataTest, SubLayoutsAreReadOncePerSkin)
{
    const TestSkin first ("SubFirst"), second ("SubSecond");
    first.writeLayout ("<c/>");
    second.writeLayout ("<c/>");
    first.writeLayout ("<comp name='v1'/>", "Arp/layout.xml");
    second.writeLayout ("<comp name='other'/>", "Arp/layout.xml");
    SkinRecord record;
    // Names the first entry of the current arpeggio sub-layout, or "none" without one, so one
    // string shows which version of the file is in memory.
    const auto arpEntry = [&record]
    {
        const auto* layout = record.skin.getSubLayout (record.skin.getSubLayoutFile (record.skin.arpFolder));
        return layout != nullptr ? layout->getChildElement (0)->getStringAttribute ("name") : juce::String ("none");
    };

    record.skin.parseLayout (first.getName(), false, 1.0f);
    EXPECT_EQ (arpEntry(), "v1");
    EXPECT_EQ (record.skin.getSubLayout (record.skin.getSubLayoutFile ("Missing")), nullptr);

    first.writeLayout ("<comp name='v2'/>", "Arp/layout.xml");
    // From here a fresh read would find this file, so the null result further down can only come
    // from the remembered miss.
    first.writeLayout ("<comp name='late'/>", "Missing/layout.xml");
    // The new scale makes the main layout be parsed again, which shows that this alone does not
    // drop the sub-layouts.
    record.skin.parseLayout (first.getName(), false, 1.5f);
    EXPECT_EQ (arpEntry(), "v1");
    EXPECT_EQ (record.skin.getSubLayout (record.skin.getSubLayoutFile ("Missing")), nullptr);

    record.skin.parseLayout (second.getName(), false, 1.5f);
    EXPECT_EQ (arpEntry(), "other");
    record.skin.parseLayout (first.getName(), false, 1.5f);
    EXPECT_EQ (arpEntry(), "v2");
    EXPECT_NE (record.skin.getSubLayout (record.skin.getSubLayoutFile ("Missing")), nullptr);
}

TEST (SkinDataTest, FontEntriesFollowTheHdRuleAndTheLabelFont)
{
    const TestSkin skin ("Fonts");
    skin.writeLayout ("<f name='comboBoxFont' height='14'/><f name='comboBoxFont@2' height='20'/>"
                      "<f name='labelFont' source='' height='17'/><f name='popupMenuFont'/>");
    SkinRecord record;
    record.skin.parseLayout (skin.getName(), false, 1.0f);
    // Without HD the plain entry counts, with HD the one marked "@2". An entry without a height,
    // like the popup menu's, gives 10.
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::comboBoxFont).getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::popupMenuFont).getHeight(), 10.0f);
    // The multisample editor's fonts have no entries here and take the label font with its height
    // of 17.
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::msEditorFont).getHeight(), 17.0f);
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::msEditorTableHeaderFont).getHeight(), 17.0f);
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::eqFont).getHeight(), 10.0f);

    record.skin.parseLayout (skin.getName(), true, 1.0f);
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::comboBoxFont).getHeight(), 20.0f);
    // The fallback heights depend on the mode too: the same unnamed font is 10 without HD and 12
    // with it.
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::eqFont).getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::sendsFxsTextFont).getHeight(), 8.0f);

    // A skin that does not name the popup-menu font keeps the previous one.
    const TestSkin other ("OtherFonts");
    other.writeLayout ("");
    record.skin.parseLayout (other.getName(), true, 1.0f);
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::popupMenuFont).getHeight(), 10.0f);
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::comboBoxFont).getHeight(), 20.0f);
}

//==============================================================================
// What a skin names that cannot or must not be read leaves the record as it was.

TEST (SkinDataTest, NamesThatAreNotPlainFolderNamesKeepTheCurrentSkin)
{
    const TestSkin skin ("Current");
    skin.writeLayout ("<c name='infoLabelColour' colour='FF000001'/>");
    // A complete skin inside the first one, so "Current/Inner" would load if the name were
    // accepted. Its colour differs to make that visible.
    const TestSkin inner ("Current/Inner");
    inner.writeLayout ("<c name='infoLabelColour' colour='FF000002'/>");
    SkinRecord record;
    record.skin.parseLayout (skin.getName(), false, 1.0f);

    for (auto* name : { "Current/Inner", "Current\\Inner", "..", "../GUI/Current", "" })
    {
        SCOPED_TRACE (name);
        // Flag and scale differ from the first parse, so the cache cannot be the reason that
        // nothing changes.
        record.skin.parseLayout (name, true, 1.5f);
        EXPECT_EQ (record.skin.skinName, "Current");
        // The scale stays 1.0 as well: a refused name leaves even the values passed along with it
        // unrecorded.
        EXPECT_FLOAT_EQ (record.skin.scale, 1.0f);
        EXPECT_EQ (record.skin.getColour (SkinData::infoLabelColour).getARGB(), 0xff000001u);
    }
}

TEST (SkinDataTest, AMalformedOrMissingLayoutChangesNothing)
{
    const TestSkin skin ("Good");
    skin.writeImage ("bg.png", 80, 50);
    skin.writeLayout ("<c name='infoLabelColour' colour='FF000001'/><comp name='background' source='bg.png'/>");
    const TestSkin broken ("Broken");
    // The root element is never closed. The colour before the break must not be taken over either.
    broken.writeText ("layout.xml", "<layout><c name='infoLabelColour' colour='FF000002'/>");
    // A folder without any layout file.
    const TestSkin empty ("Empty");
    const TestSkin deep ("Deep");
    deep.writeLayout (juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000));
    const TestSkin fifo ("Fifo");
    // Reading from a pipe without a writer would wait forever, and the link to the zero device
    // below would never reach an end.
    ASSERT_EQ (::mkfifo (fifo.getFolder().getChildFile ("layout.xml").getFullPathName().toRawUTF8(), 0600), 0);
    const TestSkin zero ("Zero");
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zero.getFolder().getChildFile ("layout.xml"), true));

    SkinRecord record;
    record.skin.parseLayout (skin.getName(), false, 1.0f);

    for (const auto* other : { &broken, &empty, &deep, &fifo, &zero })
    {
        record.skin.parseLayout (other->getName(), false, 1.0f);
        EXPECT_EQ (record.skin.skinName, "Good");
        EXPECT_EQ (record.skin.getColour (SkinData::infoLabelColour).getARGB(), 0xff000001u);
        // The size of 80 x 50 comes from the good skin's background, so the editor is not resized
        // by a failed load.
        EXPECT_EQ (record.editor.getBounds(), juce::Rectangle<int> (0, 0, 80, 50));
        EXPECT_EQ (record.skin.layoutFile, skin.getFolder().getChildFile ("layout.xml"));
    }
}

TEST (SkinDataTest, ABackgroundThatCannotBeReadKeepsTheLastOne)
{
    const TestSkin skin ("BadImages");
    skin.writeImage ("bg.png", 80, 50);
    // Only 2 pixels high, so the file stays small and the width alone breaks the limit.
    skin.writeImage ("huge.png", pyx::skin::maxImageSide + 1, 2);
    skin.writeText ("broken.png", "not an image");
    const TestSkin outside ("Outside");
    // Readable and of another size, so a path that got out of the skin folder would be noticed.
    outside.writeImage ("bg.png", 60, 40);

    SkinRecord record;
    skin.writeLayout ("<comp name='background' source='bg.png'/>");
    record.skin.parseLayout (skin.getName(), false, 1.0f);
    const auto first = record.skin.background;

    for (auto* source : { "missing.png", "huge.png", "broken.png", "../Outside/bg.png", "/etc/hostname", "." })
    {
        SCOPED_TRACE (source);
        skin.writeLayout ("<comp name='background' source='" + juce::String (source) + "'/>");
        // Each step moves the scale by an eighth, which a float holds exactly, so no parse repeats
        // the previous one and the rewritten layout is read.
        record.skin.parseLayout (skin.getName(), false, record.skin.scale + 0.125f);
        // Equality of JUCE images means the same pixel data, so the first picture was kept and not
        // loaded again.
        EXPECT_EQ (record.skin.background, first);
        EXPECT_GT (record.editor.getWidth(), 0);
    }
}

TEST (SkinDataTest, FontFilesOutsideTheSkinOrNotFontsKeepTheFont)
{
    const TestSkin skin ("BadFonts");
    skin.writeText ("Fonts/fake.ttf", "not a font");
    skin.writeText ("Fonts/text.txt", "not a font");
    const auto systemFont = juce::File ("/usr/share/fonts/truetype/proggy/ProggyTiny.ttf");
    SkinRecord record;

    skin.writeLayout ("<f name='labelFont' height='15'/>");
    record.skin.parseLayout (skin.getName(), false, 1.0f);

    // The last path climbs far enough up to reach the system's font folder; the surplus steps do
    // no harm at the root.
    for (auto* source : { "Fonts/fake.ttf", "Fonts/text.txt", "Fonts/missing.ttf", "../../../../../../../../../"
                          "usr/share/fonts/truetype/proggy/ProggyTiny.ttf" })
    {
        SCOPED_TRACE (source);
        skin.writeLayout ("<f name='labelFont' height='9' source='" + juce::String (source) + "'/>");
        record.skin.parseLayout (skin.getName(), false, record.skin.scale + 0.125f);
        // A refused source discards the whole entry: the height stays 15 although each entry asks
        // for 9.
        EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::labelFont).getHeight(), 15.0f);
    }

    // The rest needs a real font file and is skipped on machines without this one.
    if (! systemFont.existsAsFile())
        return;

    // The same face padded beyond the size limit is refused; copied as it is, it is read.
    juce::MemoryBlock padded;
    systemFont.loadFileAsData (padded);
    // Grows the data to one byte over the limit and fills the added part with zeros.
    padded.setSize ((size_t) pyx::skin::maxFontFileBytes + 1, true);
    skin.getFolder().getChildFile ("Fonts/Padded.ttf").replaceWithData (padded.getData(), padded.getSize());
    skin.writeLayout ("<f name='labelFont' height='9' source='./Fonts/Padded.ttf'/>");
    record.skin.parseLayout (skin.getName(), false, 1.0f);
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::labelFont).getHeight(), 15.0f);

    systemFont.copyFileTo (skin.getFolder().getChildFile ("Fonts/Pixel.ttf"));
    skin.writeLayout ("<f name='labelFont' height='9' source='./Fonts/Pixel.ttf'/>");
    // The scale differs from the parse before, so the layout naming the copied font is read.
    record.skin.parseLayout (skin.getName(), false, 1.25f);
    EXPECT_FLOAT_EQ (record.skin.getFont (SkinData::labelFont).getHeight(), 9.0f);
    // The height alone could come with a substitute face; a name other than the default font's
    // shows that the file was really used.
    EXPECT_NE (record.skin.getFont (SkinData::labelFont).getTypefaceName(), juce::Font().getTypefaceName());
}
} // namespace
