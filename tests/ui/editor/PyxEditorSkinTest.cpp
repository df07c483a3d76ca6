/*
 * Writes small skins to disk, opens editors on them and checks that colours, fonts, sizes and
 * positions reach the window and its pages. Data goes from a layout string through TestSkin to the
 * processor's theme, and from there to the open editor, whose bounds and look-and-feel are then
 * read back. A theme change reaches an open editor through the message loop, so the tests wait for
 * the skin's name or the window's width to change. Scale changes are sent synchronously where the
 * result is read at once. Themes and scale settings are put back at the end of the tests that
 * change them.
 */
#include "ui/editor/PyxEditor.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/effects/eq/EqComponent.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/notes/arpeggiator/ArpEditor.h"
#include "ui/notes/chordmemory/QORDEditor.h"
#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/TestSkin.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::TestSkin;

// Builds a layout fragment in which only the info label's colour varies, so that this colour tells
// which skin an editor has loaded: 0xff000001 is written as 'ff000001'. The other entries are the
// same for each skin.
juce::String skinLayout (juce::uint32 infoColour)
{
    return "<colour name='infoLabelColour' colour='" + juce::String::toHexString ((int) infoColour) + "'/>"
           "<colour name='bigGenvColour' colour='FF0000AA'/>"
           "<comp name='background' source='bg.png'/>"
           "<comp name='controlInfoLabel' x='10' y='20' w='100' h='30'/>";
}

TEST (PyxEditorSkinTest, AChosenSkinIsLoadedIntoTheOpenEditor)
{
    // The pictures written below differ in size, 400 by 300 against 500 by 320, so the window's
    // width alone shows which skin is loaded.
    const TestSkin first ("First"), second ("Second");
    first.writeImage ("bg.png", 400, 300, true);
    first.writeLayout (skinLayout (0xff000001));
    second.writeImage ("bg.png", 500, 320, true);
    // A picture of twice the size lies beside the normal one. The window must still become 500 by
    // 320, not 1000 by 640.
    second.writeImage ("bg@2.png", 1000, 640, true);
    second.writeLayout (skinLayout (0xff000002));

    auto processor = pyx::test::makeProcessor();
    processor->setTheme ("First");
    PyxEditor editor (*processor);
    EXPECT_EQ (editor.getBounds().getWidth(), 400);
    EXPECT_EQ (editor.controlInfoLabel.getBounds(), juce::Rectangle<int> (10, 20, 100, 30));
    EXPECT_EQ (editor.getEditorLookAndFeel().findColour (PyxLookAndFeel::infoLabelColourId).getARGB(), 0xff000001u);

    // The large G-Env editor takes its own colours.
    for (auto* child : editor.getChildren())
        if (child->getName() == "gEnvBigComponent")
            EXPECT_EQ (child->findColour (PyxLookAndFeel::genvColourId).getARGB(), 0xff0000aau);

    // The processor tells the editor, which reloads on the message thread.
    processor->setTheme ("Second");
    // The result of the wait is not checked here; after a timeout the expectations below fail on
    // the old name and size.
    pyx::test::runMessageLoopUntil ([&] { return editor.getWidth() == 500; }, 2000);
    EXPECT_EQ (editor.getSkin().skinName, "Second");
    EXPECT_EQ (editor.getLocalBounds().getBottomRight(), juce::Point<int> (500, 320));
    EXPECT_EQ (editor.getEditorLookAndFeel().findColour (PyxLookAndFeel::infoLabelColourId).getARGB(), 0xff000002u);

    // A host cannot resize it; the background keeps the window's size.
    editor.setSize (640, 480);
    EXPECT_EQ (editor.getLocalBounds().getBottomRight(), juce::Point<int> (500, 320));

    // The TestSkin objects are destroyed after the processor, when this test ends, so the theme is
    // moved off them while they still exist.
    processor->setTheme ("Default");
}

// Two open editors share one look while they show the same skin; one whose
// skin differs has its own, and neither takes the other's colours. The look
// of the editor that stays open draws the framework's pop-ups.
TEST (PyxEditorSkinTest, EditorsShareTheirLookOnlyWhileTheirSkinsAgree)
{
    const TestSkin first ("First"), second ("Second");

    // Both pictures have the same size, which leaves the info colour as the only difference
    // between the two skins.
    for (const auto& [skin, colour] : { std::pair { &first, 0xff000001u }, std::pair { &second, 0xff000002u } })
    {
        skin->writeImage ("bg.png", 400, 300, true);
        skin->writeLayout (skinLayout (colour));
    }

    // The theme is set on the processor, so showing two skins at once takes two processors.
    auto processorA = pyx::test::makeProcessor(), processorB = pyx::test::makeProcessor();
    processorA->setTheme ("First");
    processorB->setTheme ("Second");
    // Held by pointer so that it can be closed before editor B, which lives until the end of the
    // test.
    auto editorA = std::make_unique<PyxEditor> (*processorA);
    PyxEditor editorB (*processorB);

    // Besides returning the colour, this checks that the editor is really drawn with the look it
    // reports as its own.
    const auto infoColour = [] (PyxEditor& editor)
    {
        EXPECT_EQ (&editor.getLookAndFeel(), &editor.getEditorLookAndFeel());
        return editor.getEditorLookAndFeel().findColour (PyxLookAndFeel::infoLabelColourId).getARGB();
    };
    // Returns false if the editor has not loaded the named skin within two seconds, so callers can
    // stop before comparing looks that are out of date.
    const auto showSkin = [] (PyxAudioProcessor& processor, PyxEditor& editor, const juce::String& name)
    {
        processor.setTheme (name);
        return pyx::test::runMessageLoopUntil ([&] { return editor.getSkin().skinName == name; }, 2000);
    };

    EXPECT_NE (&editorA->getEditorLookAndFeel(), &editorB.getEditorLookAndFeel());
    EXPECT_EQ (infoColour (*editorA), 0xff000001u);
    EXPECT_EQ (infoColour (editorB), 0xff000002u);

    ASSERT_TRUE (showSkin (*processorB, editorB, "First"));
    // The addresses are compared, not the colours: two separate looks with equal colours would not
    // count as shared.
    EXPECT_EQ (&editorA->getEditorLookAndFeel(), &editorB.getEditorLookAndFeel());
    EXPECT_EQ (infoColour (editorB), 0xff000001u);

    // B leaves the shared look here. A must keep its colour, which would fail if B recoloured the
    // shared object instead of taking another one.
    ASSERT_TRUE (showSkin (*processorB, editorB, "Second"));
    EXPECT_NE (&editorA->getEditorLookAndFeel(), &editorB.getEditorLookAndFeel());
    EXPECT_EQ (infoColour (*editorA), 0xff000001u);
    EXPECT_EQ (infoColour (editorB), 0xff000002u);

    editorA.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editorB.getEditorLookAndFeel());
    EXPECT_EQ (infoColour (editorB), 0xff000002u);

    processorA->setTheme ("Default");
    processorB->setTheme ("Default");
}

// The equaliser page and the sample editor's number boxes have looks of
// their own, which take the skin's colours, their font and the UI scale.
TEST (PyxEditorSkinTest, TheNumberLooksTakeTheirSkinFontsAndTheScale)
{
    auto processor = pyx::test::makeProcessor();
    // Written before the editor is built, so the looks below are checked as construction leaves
    // them, with no later rescale: 150 gives 1.5.
    processor->settings.setValue ("defaultUIscaleOption", 150);
    PyxEditor editor (*processor);
    ASSERT_FLOAT_EQ (editor.getUiScale(), 1.5f);

    auto* eqPage = pyx::test::findNamed<EqComponent> (editor, "eqEditor");
    ASSERT_NE (eqPage, nullptr);
    auto& eqLook = eqPage->getPageLookAndFeel();
    EXPECT_FLOAT_EQ (eqLook.scale, 1.5f);
    // The look's font has the same height as the skin's font and the factor 1.5 stands beside it
    // in scale. A look that multiplied the factor into the font as well would fail here.
    EXPECT_FLOAT_EQ (eqLook.font.getHeight(), editor.getSkin().getFont (SkinData::eqFont).getHeight());
    EXPECT_EQ (eqLook.findColour (PyxLookAndFeel::eqBand2ColourId),
               editor.getEditorLookAndFeel().findColour (PyxLookAndFeel::eqBand2ColourId));
    // The graph's array counts from zero and the colour names from one, so index 1 is band 2.
    EXPECT_EQ (eqPage->getGraph().bandColours[1], eqLook.findColour (PyxLookAndFeel::eqBand2ColourId));

    auto& boxLook = editor.getSampleEditorPage()->getNumberBoxLook();
    EXPECT_FLOAT_EQ (boxLook.scale, 1.5f);
    EXPECT_FLOAT_EQ (boxLook.font.getHeight(), editor.getSkin().getFont (SkinData::msEditorFont).getHeight());

    processor->settings.setValue ("defaultUIscaleOption", 100);
}

// The arpeggiator's tempo, beat and length values are drawn in the skin's
// arpeggiator font, at its own height times the scale, also in the text
// boxes each skin change builds anew; the knobs keep the editor's look.
TEST (PyxEditorSkinTest, TheArpeggiatorFontReachesTheTempoBeatAndLengthValues)
{
    const TestSkin tall ("TallArp"), small ("SmallArp");
    tall.writeLayout ("<comp name='arpFont' source='' height='17'/>");
    small.writeLayout ("<comp name='arpFont' source='' height='9'/>");

    auto processor = pyx::test::makeProcessor();
    processor->setTheme ("TallArp");
    PyxEditor editor (*processor);
    auto& page = *editor.getArpPage();

    // The first pass checks the skin the editor was opened with, the second a skin loaded into the
    // same open editor. Both heights are exact as floats, which makes the comparison with 9.0f
    // reliable.
    for (const auto height : { 17.0f, 9.0f })
    {
        if (height == 9.0f)
        {
            processor->setTheme ("SmallArp");
            pyx::test::runMessageLoopUntil ([&] { return editor.getSkin().skinName == "SmallArp"; }, 2000);
        }

        EXPECT_FLOAT_EQ (page.numberLook.font.getHeight(), height);
        EXPECT_FLOAT_EQ (page.numberLook.scale, 1.0f);

        for (juce::Slider* slider : { static_cast<juce::Slider*> (&page.bpmSlider), static_cast<juce::Slider*> (&page.beatValueSlider),
                                      static_cast<juce::Slider*> (&page.sequenceLengthSlider) })
        {
            EXPECT_EQ (&slider->getLookAndFeel(), &editor.getEditorLookAndFeel()) << slider->getName();
            // The text box is found by its type and its empty name. It is looked up again in each
            // pass, because a pointer from before the skin change would refer to a box that has
            // been replaced.
            auto* box = pyx::test::findNamed<juce::Label> (*slider, {});
            ASSERT_NE (box, nullptr) << slider->getName();
            EXPECT_EQ (&box->getLookAndFeel(), &page.numberLook) << slider->getName();
            EXPECT_FLOAT_EQ (page.numberLook.getLabelFont (*box).getHeight(), height) << slider->getName();
        }
    }

    processor->setTheme ("Default");
}

TEST (PyxEditorSkinTest, WithoutAReadableSkinTheWindowKeepsItsDesignSize)
{
    const TestSkin broken ("Broken");
    // The text breaks off inside a tag, so it cannot be parsed as XML.
    broken.writeText ("layout.xml", "<layout><comp name='background'");
    auto processor = pyx::test::makeProcessor();
    processor->setTheme ("Broken");
    PyxEditor editor (*processor);
    EXPECT_EQ (editor.getLocalBounds().getBottomRight(), juce::Point<int> (PyxEditor::designWidth, PyxEditor::designHeight));
    // The name stays empty although the processor's theme is "Broken": it tells what was loaded,
    // not what was asked for.
    EXPECT_EQ (editor.getSkin().skinName, "");
    processor->setTheme ("Default");
}
// A settings change lays the window out again only when it changes the UI
// scale: any other key leaves the components where they are.
TEST (PyxEditorSkinTest, OnlyASettingsChangeOfTheScaleLaysTheWindowOutAgain)
{
    const TestSkin skin ("Plain");
    skin.writeImage ("bg.png", 400, 300, true);
    skin.writeLayout (skinLayout (0xff000001));
    auto processor = pyx::test::makeProcessor();
    processor->setTheme ("Plain");
    PyxEditor editor (*processor);
    ASSERT_EQ (editor.controlInfoLabel.getBounds(), juce::Rectangle<int> (10, 20, 100, 30));

    // A position the skin does not give serves as a marker: a new layout would move the label back
    // to 10, 20, 100, 30.
    const juce::Rectangle<int> moved (1, 2, 3, 4);
    editor.controlInfoLabel.setBounds (moved);
    processor->settings.setValue ("samplerDirColumn0", "elsewhere");
    // The synchronous message calls the listeners before it returns, so the label can be checked
    // without running the message loop.
    processor->settings.sendSynchronousChangeMessage();
    EXPECT_EQ (editor.controlInfoLabel.getBounds(), moved);

    processor->settings.setValue ("defaultUIscaleOption", 150);
    processor->settings.sendSynchronousChangeMessage();
    // The layout's 10, 20, 100, 30 times 1.5. The picture's width of 400 becomes 600 in the same
    // way.
    EXPECT_EQ (editor.controlInfoLabel.getBounds(), juce::Rectangle<int> (15, 30, 150, 45));
    EXPECT_EQ (editor.getWidth(), 600);

    processor->settings.removeValue ("defaultUIscaleOption");
    processor->settings.removeValue ("samplerDirColumn0");
    processor->setTheme ("Default");
}

// The note editors' and the mixer's sub-layouts are read once per skin: a
// scale change lays them out again from what was read, a file changed since
// counts only once another skin has been loaded in between.
TEST (PyxEditorSkinTest, AScaleChangeLaysTheSubLayoutsOutFromWhatTheSkinRead)
{
    const TestSkin skin ("SubLayouts"), other ("OtherSubLayouts");
    for (const auto* s : { &skin, &other })
    {
        s->writeImage ("bg.png", 400, 300, true);
        s->writeLayout (skinLayout (0xff000001));
    }

    // Places one component in each of three sub-layout files, with x as the only value that
    // changes. The arpeggiator's file has a root element of its own and is therefore written as
    // whole text, while the other two are passed as fragments.
    const auto writeSubLayouts = [&skin] (int x)
    {
        const auto at = " x='" + juce::String (x) + "' y='4' w='20' h='10'/>";
        skin.writeLayout ("<comp name='qordMulitModeOnButton'" + at, "QORD/layout.xml");
        skin.writeLayout ("<comp name='wavetableGain1'" + at, "OscMixer/layout.xml");
        skin.writeText ("Arp/layout.xml", "<arpSequencerlayout><comp name='noteOrder'" + at + "</arpSequencerlayout>");
    };
    writeSubLayouts (2);

    auto processor = pyx::test::makeProcessor();
    processor->setTheme ("SubLayouts");
    PyxEditor editor (*processor);
    // Looks the three components up anew on each call, so the bounds are current even if a skin
    // change has rebuilt something.
    const auto placed = [&editor]
    {
        return juce::Array<juce::Rectangle<int>> {
            pyx::test::findNamed<juce::Component> (*editor.getQordPage(), "qordMulitModeOnButton")->getBounds(),
            pyx::test::findNamed<juce::Component> (editor, "wavetableGain1")->getBounds(),
            pyx::test::findNamed<juce::Component> (*editor.getArpPage(), "noteOrder")->getBounds(),
        };
    };
    const auto all = [] (juce::Rectangle<int> r) { return juce::Array<juce::Rectangle<int>> { r, r, r }; };
    ASSERT_EQ (placed(), all ({ 2, 4, 20, 10 }));

    // The files now say 40 while the open skin was read with 2. At 1.5 the old values give 3, 6,
    // 30, 15; an x of 60 would show that the files had been read again.
    writeSubLayouts (40);
    processor->settings.setValue ("defaultUIscaleOption", 150);
    processor->settings.sendSynchronousChangeMessage();
    EXPECT_EQ (placed(), all ({ 3, 6, 30, 15 }));

    processor->setTheme ("OtherSubLayouts");
    // Waiting until the other skin has arrived matters: going back at once could leave it never
    // loaded, and then the changed files would not be read.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return editor.getSkin().skinName == "OtherSubLayouts"; }));
    processor->setTheme ("SubLayouts");
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return editor.getSkin().skinName == "SubLayouts"; }));
    // The changed x counts now: 40 times 1.5 is 60, while y, width and height are as before.
    EXPECT_EQ (placed(), all ({ 60, 6, 30, 15 }));

    processor->settings.removeValue ("defaultUIscaleOption");
    processor->setTheme ("Default");
}
} // namespace
