/*
 * Builds the synth's editor in the Default skin and checks that its pages, pop-ups and dialogs are
 * laid out whole. A parameterised fixture makes a fresh processor and editor for each test, at a
 * window scale given in percent. The tests then open a page, let the message loop run where the
 * change arrives asynchronously, and hand the component to the layout and skin image checks. Those
 * checks return lines of text, so an empty report is a pass and a failure prints the offending
 * names. Overlaps that are meant are passed along as exceptions, given as names that may cover
 * others and as ordered pairs of names.
 */
#include "ui/editor/PyxEditor.h"
#include "ui/multisampler/MultisamplerCollectSamplesDialogCreateNewDirectoryComponent.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"

#include "core/plugin/Folders.h"
#include "presets/browser/PyxPresetBarComponent.h"
#include "support/ComponentImages.h"
#include "support/ComponentSearch.h"
#include "support/LayoutCheck.h"
#include "ui/notes/arpeggiator/ArpEditor.h"
#include "ui/notes/chordmemory/QORDEditor.h"
#include "ui/effects/display/PyxLcdComponent.h"
#include "ui/effects/display/PyxFxTabbedComponent.h"
#include "ui/panels/browser/OscsTablesBrowserComponent.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "effects/rack/EffectTypes.h"
#include "ui/effects/slot/FxTypeMenu.h"
#include "ui/effects/slot/PyxFxModuleComponent.h"
#include "ui/panels/matrix/PyxModulationsMatricesComponent.h"
#include "ui/editor/settings/PyxSettingsComponent.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Every component the editor builds, by the name the skin knows it by.
juce::StringArray editorComponentNames()
{
    // These names are matched as plain text against the components found under the editor, so a
    // component that is renamed must be renamed here too or the main-page test reports it as
    // missing.
    juce::StringArray names { "outGainFader", "masterMeterL", "masterMeterR", "controlInfoLabel", "voiceCountLabel",
                              "wavetableMenuButton", "samplerOpenEditorButton", "samplerMenuButton",
                              "showGenvEditorButton", "qordChordNameLabel", "samplerDragWindow",
                              "samplerUIDragWindow", "saveAsConfirmOverwriteMSComponent", "PyxWavetableOscComponent",
                              "PyxSamplerOscComponent", "PyxFiltersComponent", "PyxLfoComponent", "AmpEnv", "FiltEnv",
                              "ModEnv", "GEnv", "gEnvBigComponent", "modEditor", "AboutComponent", "MacrosComponent",
                              "PyxPortamentoComponent", "MasterComponent", "settingsComponent", "keyboard",
                              "oscEditor", "whatever", "eqEditor", "lcd", "topTabbedButtonBar",
                              "insertsFxsTabbedComponent", "fxsTabButtonBar", "FxModuleComponent", "sendsFxs",
                              "send1LcdButton", "send2LcdButton", "send1OffOnLcdButton", "send2OffOnLcdButton",
                              "FxTypeComboBox", "FxTypeComboBoxArrows", "FxInputGainKnob", "FxOutputGainKnob",
                              "FxDryWetKnob", "FxOutputMeterL", "FxOutputMeterR", "FxPostSendToggle",
                              "FxSendKnob1", "FxSendKnob2", "FxSendKnobLabel1", "FxSendKnobLabel2",
                              "PresetBarComponent",
                              "presetComboBox", "previousPresetButton", "nextPresetButton", "openPopupBrowser",
                              "savePresetButton", "saveAsPresetButton", "initButton", "menuButton", "helpButton",
                              "settingsButton", "PresetsBrowser", "PyxSavePresetContainer", "confirmOverwriteComponent",
                              "confirmUpdatePresets", "savePresetCopySamplesPopUp",
                              "MultisamplerMapper", "MultisamplerVelocityMapper", "MultisamplerRootKeyMapper",
                              "lcdPageNotice", "arpQordCombo", "ArpQordComboBackground", "ArpQordComboBackgroundSmall",
                              "showAllButton", "arpEditor", "qordEditor", "arpOffOnButton", "arpCloseButton",
                              "qordOffOnButton", "qordCloseButton", "eqEditorCloseButton", "oscMixerCloseButton" };

    // Numbered controls count from 1: the pair "lfoButton", 3 gives lfoButton1, lfoButton2 and
    // lfoButton3. The five rows add 3 + 3 + 3 + 4 + 3 = 16 names to the list above.
    for (const auto& [prefix, count] : { std::pair { "oscButton", 3 }, { "samplerOscButton", 3 }, { "lfoButton", 3 },
                                         { "ModEnvButton", 4 }, { "GEnvButton", 3 } })
        for (int n = 1; n <= count; ++n)
            names.add (prefix + juce::String (n));

    return names;
}

// Neighbouring tabs of one row share their edge; the send buttons and their
// switches sit at the end of the insert tabs' row.
std::set<std::pair<juce::String, juce::String>> sharedTabEdges()
{
    // Runs while the namespace-level exceptions constant is being initialised, before a test
    // starts, so it can depend on nothing that a fixture sets up.
    std::set<std::pair<juce::String, juce::String>> pairs;
    // The order matters, since just the neighbours in this list are allowed to touch: ARP may meet
    // QORD, but ARP overlapping EQ is still a fault.
    const juce::StringArray top { "ARP", "QORD", "EQ", "OSC Mix", "MOD", "SETTINGS" };
    // Minmax puts the two names in sorted order, so a pair is stored one way whichever name comes
    // first: QORD, EQ is kept as EQ, QORD. It returns references, and insert copies them into
    // strings before the temporaries in the call expire.
    const auto add = [&pairs] (const juce::String& a, const juce::String& b) { pairs.insert (std::minmax (a, b)); };

    // Starts at 1 because each step pairs a tab with the one before it; six tabs give five pairs.
    for (int i = 1; i < top.size(); ++i)
        add (top[i - 1], top[i]);

    // Stops at 4 because each step also names the next button: the last pair is FX4Button with
    // FX5Button.
    for (int i = 1; i < 5; ++i)
        add ("FX" + juce::String (i) + "Button", "FX" + juce::String (i + 1) + "Button");

    // The send buttons and switches are separate components, so each is paired with the whole
    // tabbed component and not with a single tab.
    for (auto* send : { "send1LcdButton", "send2LcdButton", "send1OffOnLcdButton", "send2OffOnLcdButton" })
        add ("insertsFxsTabbedComponent", send);

    // The open page's notice lies where the slot panels would.
    add ("insertsFxsTabbedComponent", "lcdPageNotice");

    // A note editor slot's switch and close spot lie on its page's title row.
    for (auto* page : { "ArpEditor", "QORDEditor" })
        for (auto* control : { "arpOffOnButton", "arpCloseButton", "qordOffOnButton", "qordCloseButton" })
            add (page, control);

    return pairs;
}

// Pages, dialogs and highlights that may cover the main page; a slot panel's
// backdrop, and a hosted effect editor's "background", lie under its controls.
const pyx::test::LayoutExceptions exceptions { { "samplerDragWindow", "samplerUIDragWindow",
                                                  "saveAsConfirmOverwriteMSComponent", "gEnvBigComponent", "modEditor",
                                                  "AboutComponent", "settingsComponent", "oscEditor", "whatever",
                                                  "eqEditor", "FxBlankBackground", "background",
                                                  "PresetsBrowser", "PyxSavePresetContainer", "confirmOverwriteComponent",
                                                  "confirmUpdatePresets", "savePresetCopySamplesPopUp",
                                                  "MultisamplerMapper", "MultisamplerVelocityMapper", "MultisamplerRootKeyMapper" },
                                                sharedTabEdges() };

// The check's lines, one to a line.
juce::String report (const juce::StringArray& faults)
{
    // An empty list joins to an empty string, which is why the tests compare the result with "".
    // On a failure gtest prints the full text.
    return faults.joinIntoString ("\n");
}

// Names the file without checking that it exists; the callers test for that. Other skin files are
// reached from here as siblings, such as the FX folder and QORD/layout.xml.
juce::File defaultSkinLayout()
{
    return getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName)
        .getChildFile ("GUI/Default/layout.xml");
}

// The built Default skin, copied into the tests' shared data folder.
void installDefaultSkin()
{
    // The whole skin directory is the target, since the layout refers to images and further
    // layouts beside it.
    const auto target = defaultSkinLayout().getParentDirectory();

    // The presence of layout.xml decides whether to copy, so a skin already in the shared folder
    // is used as it is. After a change to the built skin, that folder has to be emptied for the
    // tests to see it.
    if (! target.getChildFile ("layout.xml").existsAsFile())
        juce::File (PYX_SHARED_DATA_DIR).getChildFile ("GUI/Default").copyDirectoryTo (target);
}

// The longest text the hover help shows: a parameter's name and value.
PluginParameter* parameterWithLongestInfo (PyxAudioProcessor& processor)
{
    // Stays null if the processor has no PluginParameter with any text to show.
    PluginParameter* longest = nullptr;
    int longestLength = 0;

    // Parameters of other classes are passed over by the cast. The comparison is strict, so among
    // equally long texts the first one is kept. The value is the parameter's current one, not the
    // longest it could ever show.
    for (auto* p : processor.getParameters())
        if (auto* parameter = dynamic_cast<PluginParameter*> (p))
            if (const int length = (parameter->getName (30) + parameter->getText (parameter->getValue(), 0)).length();
                length > longestLength)
            {
                longest = parameter;
                longestLength = length;
            }

    return longest;
}

// The columns of an image that hold light (text) pixels.
juce::Range<int> lightColumns (const juce::Image& image)
{
    // Starts empty and stays so when no pixel passes the test below, which lets a caller tell a
    // blank picture from a drawn one. A pixel counts when it is more than half opaque and brighter
    // than half, so faint edges of glyphs and a dark background are left out.
    juce::Range<int> columns;

    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > 0x80 && pixel.getBrightness() > 0.5f)
                columns = columns.isEmpty() ? juce::Range<int> (x, x + 1) : columns.getUnionWith (x);

    return columns;
}

// The parameter is the window scale in percent, so 150 means one and a half times the design size.
// A test body can rely on an editor that has been built at that scale and has run its timer step
// once.
class PyxEditorLayoutTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // Must come before the editor is made, because the editor is to find the skin in the
        // shared folder. The processor already exists by now, being a member with an initialiser.
        installDefaultSkin();

        // A skip here also skips the test body, but gtest still calls TearDown, which therefore
        // has to cope with an editor that was never made.
        if (! defaultSkinLayout().existsAsFile())
            GTEST_SKIP() << "the build holds no Default skin layout";

        // The scale is written before the editor is constructed so that the editor opens at that
        // size.
        processor->settings.setValue ("defaultUIscaleOption", GetParam());
        editor = std::make_unique<PyxEditor> (*processor);
        // Fills the info label with the longest text found, so the layout is judged with that
        // label at its fullest.
        editor->setControlInfoText (parameterWithLongestInfo (*processor), PyxEditor::ControlInfoForm::normal);
        // Called by hand so that the timer's work is done before the first check, with no waiting
        // for a real tick.
        editor->timerCallback();
    }

    void TearDown() override
    {
        // The editor was constructed with a reference to the processor, so it goes first.
        editor.reset();
        // Takes the scale back out of the settings so that it is not left behind for later runs.
        // This is also reached after a skipped SetUp, when the value was not set by this fixture.
        processor->settings.removeValue ("defaultUIscaleOption");
    }

    // Declared before the editor so that it is destroyed after it, even without the explicit
    // reset.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    std::unique_ptr<PyxEditor> editor;
};

TEST_P (PyxEditorLayoutTest, TheDefaultSkinLaysOutTheMainPageWhole)
{
    // The window must be the design size times the scale, rounded to whole pixels: a design width
    // of 1001 at 150 would be expected as 1501.5 rounded.
    const float scale = (float) GetParam() / 100.0f;
    EXPECT_EQ (editor->getWidth(), juce::roundToInt (PyxEditor::designWidth * scale));
    EXPECT_EQ (editor->getHeight(), juce::roundToInt (PyxEditor::designHeight * scale));

    // Comes before the layout check, since a component that is absent can't overlap anything and
    // would otherwise go unnoticed there.
    EXPECT_EQ (pyx::test::findMissingComponents (*editor, editorComponentNames()).joinIntoString ("\n"), "");
    EXPECT_EQ (report (pyx::test::checkLayout (*editor, exceptions)), "");
    EXPECT_EQ (report (pyx::test::checkSkinImages (*editor, defaultSkinLayout())), "");
}

// The note editors' stack, opened by its tab, in its one-panel view and with
// both editors: it lays out whole with its images, and every main-page
// panel it reaches is covered whole, never cut.
TEST_P (PyxEditorLayoutTest, TheNoteEditorStackCoversWholePanelsInBothViews)
{
    // The lcd is looked up by name and type, as its tabs are what open the stack; the stack itself
    // comes straight from the editor.
    auto* lcd = pyx::test::findNamed<PyxLcdComponent> (*editor, "lcd");
    auto* stack = editor->getArpQordStack();
    ASSERT_NE (lcd, nullptr);
    // A copy, because the shared exceptions are constant. With the stack open, its own frame and
    // backgrounds are added as allowed covers; on the main page they are not.
    auto stackExceptions = exceptions;
    stackExceptions.overlays.addArray ({ "arpQordCombo", "ArpQordComboBackground", "ArpQordComboBackgroundSmall" });

    // The one-panel view is examined first, since the pass for both editors starts from the ARP
    // tab and then presses the show-all button.
    for (const auto both : { false, true })
    {
        lcd->showTopTab (PyxLcdComponent::arpTab);

        if (both)
        {
            // A triggered click is delivered as a posted message, so nothing has changed until the
            // message loop has run.
            stack->showAllButton.triggerClick();
            pyx::test::runMessageLoopFor (20);
        }

        // The two backgrounds stand for the two views, and exactly one of them is to be visible in
        // each pass.
        ASSERT_TRUE (stack->isVisible()) << both;
        EXPECT_EQ (stack->allPanelsBackground.isVisible(), both);
        EXPECT_EQ (stack->onePanelBackground.isVisible(), ! both);

        auto& background = both ? stack->allPanelsBackground : stack->onePanelBackground;
        // The background's bounds are relative to the stack. They are converted to the editor's
        // coordinates so they can be compared with the main-page panels, which are the editor's
        // direct children.
        const auto covered = editor->getLocalArea (stack, background.getBounds());

        // A page's parent is the slot that holds it, and the slot's bounds are converted from the
        // stack in the same way. In the one-panel view the other slot may be hidden, and a hidden
        // slot has nothing to cover.
        for (auto* slot : { editor->getArpPage()->getParentComponent(), editor->getQordPage()->getParentComponent() })
            if (slot->isVisible())
                EXPECT_TRUE (covered.contains (editor->getLocalArea (stack, slot->getBounds()))) << slot->getName();

        // A panel may lie wholly outside the covered area or wholly inside it, but not across its
        // edge. With an area spanning x 100 to 500, a panel from 120 to 480 passes, one from 450
        // to 600 fails, and one from 520 on is never tested. Unnamed children and allowed covers
        // are left out.
        for (auto* child : editor->getChildren())
            if (child != stack && child->isVisible() && child->getName().isNotEmpty()
                && ! stackExceptions.overlays.contains (child->getName())
                && child->getBounds().intersects (covered))
                EXPECT_TRUE (covered.contains (child->getBounds())) << child->getName() << " is cut by the stack";

        // Layout is checked over the whole editor, to see the stack against its surroundings,
        // while the images are checked for the stack alone.
        EXPECT_EQ (report (pyx::test::checkLayout (*editor, stackExceptions)), "") << both;
        EXPECT_EQ (report (pyx::test::checkSkinImages (*stack, defaultSkinLayout())), "") << both;
    }
}

TEST_P (PyxEditorLayoutTest, TheGEnvEditorAndTheMatricesPopUpLayOutWhole)
{
    // The G-Env editor's pages fill it, under its tabs and close button.
    const pyx::test::LayoutExceptions pages { { "genvBigComp1", "genvBigComp2", "genvBigComp3" }, {} };
    // Opens the editor through its own call first, so that it is set up as in use and not merely
    // made visible below.
    editor->showGEnvEditor();

    for (auto* child : editor->getChildren())
    {
        // Both pop-ups are direct children of the editor, so one pass over its children finds
        // them.
        if (child->getName() != "gEnvBigComponent" && child->getName() != "modEditor")
            continue;

        // The matrices pop-up has not been opened by the call above, so it is shown here before
        // being measured.
        child->setVisible (true);
        EXPECT_EQ (report (pyx::test::checkLayout (*child, pages)), "") << child->getName();
    }
}

// A row that a longer tree adds after the skin was applied takes the same
// places and images as the rows built with the pop-up.
TEST_P (PyxEditorLayoutTest, AMatrixRowAddedLaterIsPlacedLikeTheFirst)
{
    auto* popUp = pyx::test::findNamed<PyxModulationsMatricesComponent> (*editor, "modEditor");
    ASSERT_NE (popUp, nullptr);
    auto& tree = *processor->synth.modMatrixTree;
    // Rows count from 0, so the number of existing connections is also the index of the next one:
    // with 4 connections, index 4 makes the fifth row.
    const auto count = tree.getTree().getNumChildren();
    tree.setConnection (count, {}, {}, 1.0f);
    // Gives the list a chance to react to the changed tree; the row count asserted next shows that
    // it did.
    pyx::test::runMessageLoopFor (20);

    auto& list = popUp->getModulationList();
    ASSERT_EQ (list.getNumRows(), count + 1);
    auto& first = *list.getRow (0);
    auto& added = *list.getRow (count);

    // Walks the first row's children and looks each one up by name in the added row, so the two
    // rows need not hold their children in the same order.
    for (int i = 0; i < first.getNumChildComponents(); ++i)
    {
        auto& built = *first.getChildComponent (i);
        auto* later = pyx::test::findNamed (added, built.getName());
        ASSERT_NE (later, nullptr) << built.getName();
        EXPECT_EQ (later->getBounds(), built.getBounds()) << built.getName();

        if (auto* toggle = dynamic_cast<StripImageToggle*> (&built))
        {
            // Checked before the comparison because two null images compare equal, which would let
            // a row without any image pass.
            EXPECT_TRUE (toggle->getStripImage().isValid()) << built.getName();
            // Image equality in JUCE means sharing the same pixel data, not looking alike, so the
            // later row must use the very image the first row uses. The static cast relies on the
            // same name standing for the same type in both rows.
            EXPECT_EQ (static_cast<StripImageToggle*> (later)->getStripImage(), toggle->getStripImage()) << built.getName();
        }
    }
}

TEST_P (PyxEditorLayoutTest, TheShellPagesLayOutWhole)
{
    // The settings page with its notice of a size the window could not take.
    auto* settingsPage = pyx::test::findNamed<PyxSettingsComponent> (*editor, "settingsComponent");
    ASSERT_NE (settingsPage, nullptr);
    // Asks for a scale of 4, which makes the page show its notice; the label is then part of the
    // layout that is checked.
    settingsPage->showScaleAsked (4.0f);
    ASSERT_TRUE (settingsPage->sizeNoticeLabel.isVisible());

    for (auto* child : editor->getChildren())
    {
        // What is made visible and what is measured can differ: for a layer or the stack, the
        // child is the outer component and page is the part inside it that has the layout.
        juce::Component* page = child;

        if (auto* layer = dynamic_cast<UpdatesNotificationComponent*> (child))
            page = &layer->getPopup();
        else if (child == editor->getArpQordStack())
            page = editor->getArpPage();
        else if (! juce::StringArray { "settingsComponent", "oscEditor" }.contains (child->getName()))
            continue;

        // Both are shown, since a page inside a hidden parent would still not count as showing.
        child->setVisible (true);
        page->setVisible (true);

        // Done once the stack is visible, and before measuring, so that the ARP panel has its
        // place.
        if (child == editor->getArpQordStack())
            editor->getArpQordStack()->showPanel (PyxEditor::arpStackPanel);
        // A page that was never placed has an empty area, in which there would be little for the
        // layout check to find.
        EXPECT_FALSE (page->getBounds().isEmpty()) << page->getName();
        EXPECT_EQ (report (pyx::test::checkLayout (*page, { { "backgroundImage" }, {} })), "")
            << page->getName();
        EXPECT_EQ (report (pyx::test::checkSkinImages (*page, defaultSkinLayout())), "")
            << page->getName();
    }
}

TEST_P (PyxEditorLayoutTest, TheSampleEditorPageAndTheMultisampleDialogsLayOutWhole)
{
    // The slot is chosen first, as the page and the dialogs opened next work on a multisample;
    // slot 0 is used throughout.
    editor->setMultisampleSlot (0);
    editor->showMultisamplePage (EditorImportHooks::sampleEditor);
    editor->showSaveMultisamplePatchPopUp (0);
    // The new-folder dialog belongs to the save dialog and is opened over it, which is why its
    // name is an allowed cover in the check below.
    editor->getSavePatchDialog().newFolderDialog.setVisible (true);
    editor->getCollectSamplesDialog().open();
    editor->getMapAroundDialog().askFor (0);

    // The element type is spelled out because the pointers are of different classes and no common
    // type could be deduced.
    for (auto* page : std::initializer_list<juce::Component*> { editor->getSampleEditorPage(), &editor->getSavePatchDialog(),
                                                               &editor->getSavePatchDialog().newFolderDialog,
                                                               &editor->getCollectSamplesDialog(), &editor->getMapAroundDialog() })
    {
        EXPECT_FALSE (page->getBounds().isEmpty()) << page->getName();
        // This pair is written by hand in the order minmax would give: capital letters sort before
        // small ones, so the name starting with M precedes fileListCb2.
        EXPECT_EQ (report (pyx::test::checkLayout (*page, { { "MultisamplerSavePatchDialogEnterNewDirectoryDialog" },
                                                            { { "MultisamplerSavePatchDialogFolderComboBox", "fileListCb2" } } })),
                   "")
            << page->getName();
        EXPECT_EQ (report (pyx::test::checkSkinImages (*page, defaultSkinLayout())), "") << page->getName();
    }
}

// Every new-folder dialog below component, wherever its owner sits.
void findNewFolderDialogs (juce::Component& component,
                           std::vector<MultisamplerCollectSamplesDialogCreateNewDirectoryComponent*>& found)
{
    for (auto* child : component.getChildren())
    {
        // The search goes on below a dialog that was found, and the component passed in at the
        // start is not itself a candidate.
        if (auto* dialog = dynamic_cast<MultisamplerCollectSamplesDialogCreateNewDirectoryComponent*> (child))
            found.push_back (dialog);

        findNewFolderDialogs (*child, found);
    }
}

// The controls draw no text of their own: their labels and the field's recess
// come with the dialog's background, so each one's area shows more than the
// plain panel.
TEST_P (PyxEditorLayoutTest, EveryNewFolderDialogShowsItsFieldAndButtons)
{
    std::vector<MultisamplerCollectSamplesDialogCreateNewDirectoryComponent*> dialogs;
    findNewFolderDialogs (*editor, dialogs);
    // A set, so several dialogs under owners of one name count once; the closing comparison is
    // about which owners have such a dialog, not how many there are.
    std::set<juce::String> owners;

    for (auto* dialog : dialogs)
    {
        const auto owner = dialog->getParentComponent()->getName();
        owners.insert (owner);
        // Painting to an image needs no open window. The picture has the dialog's own coordinates
        // at one pixel per unit, so a control's bounds can be used directly as pixel positions.
        const auto picture = dialog->createComponentSnapshot (dialog->getLocalBounds());

        for (auto* control : std::initializer_list<juce::Component*> { &dialog->nameEditor, &dialog->okButton,
                                                                      &dialog->cancelButton })
        {
            const auto area = control->getBounds();
            ASSERT_FALSE (area.isEmpty()) << owner << " " << control->getName();
            // Takes one pixel near the left edge, at mid-height, as the plain colour for this
            // control.
            const auto plain = picture.getPixelAt (area.getX() + 2, area.getCentreY());
            int differing = 0;

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    differing += picture.getPixelAt (x, y) != plain ? 1 : 0;

            // More pixels than one full row must differ from the sample: a control 80 wide and 20
            // high needs at least 81 of its 1600. A single one-pixel line across it is not enough.
            EXPECT_GT (differing, area.getWidth()) << owner << " " << control->getName();
        }
    }

    // An exact match: an owner that loses its dialog fails, and so does a new owner until it is
    // listed here.
    EXPECT_EQ (owners, (std::set<juce::String> { "copySamplesPopup", "savePresetCopySamplesPopUp",
                                                 "MultisamplerSavePatchDialog", "MultisamplerCollectSamplesDialog" }));
}

TEST_P (PyxEditorLayoutTest, TheChordMemoryPageLaysOutWhole)
{
    auto* page = editor->getQordPage();
    ASSERT_NE (page, nullptr);
    // The stack is made visible before the panel is chosen, so the page is measured in the state a
    // user would see.
    editor->getArpQordStack()->setVisible (true);
    editor->getArpQordStack()->showPanel (PyxEditor::qordStackPanel);

    EXPECT_FALSE (page->getBounds().isEmpty());
    // The page is nested inside the stack, so its screen position less the editor's gives its
    // place within the editor.
    EXPECT_TRUE (editor->getLocalBounds().contains (page->getScreenBounds() - editor->getScreenPosition()));
    EXPECT_EQ (report (pyx::test::checkLayout (*page, { { "background" }, {} })), "");
    // This page is checked against a layout file of its own, in the QORD folder beside the main
    // one.
    EXPECT_EQ (report (pyx::test::checkSkinImages (*page, defaultSkinLayout().getSiblingFile ("QORD/layout.xml"))),
               "");
}

TEST_P (PyxEditorLayoutTest, TheMapperPagesLayOutWhole)
{
    for (const auto mode : { PyxMultiSamplerMapperComponent::keyZones, PyxMultiSamplerMapperComponent::velocityZones,
                             PyxMultiSamplerMapperComponent::rootKeys })
    {
        // The page is shown before it is fetched, and a mode that yields no page stops the test
        // here.
        editor->showMapperPage (mode);
        auto* page = editor->getMapperPage (mode);
        ASSERT_NE (page, nullptr);
        EXPECT_EQ (report (pyx::test::checkLayout (*page, { { "backgroundImage" }, {} })), "") << page->getName();
        EXPECT_EQ (report (pyx::test::checkSkinImages (*page, defaultSkinLayout())), "") << page->getName();
    }
}

// The columns' titles lie over their title places in the chooser and the tag
// editor: the kind headers on their faces, the labels, the user-tag column's
// header over the tag editor's last column.
TEST_P (PyxEditorLayoutTest, ThePresetBrowserLaysOutWholeInBothModes)
{
    auto& browser = editor->getPresetBar().browser;
    browser.setVisible (true);
    std::set<std::pair<juce::String, juce::String>> headers;
    // Pairs one component with each of several names, sorted as the layout check's pairs are
    // elsewhere.
    const auto titles = [&] (const juce::String& lists, std::initializer_list<juce::String> names)
    {
        for (const auto& name : names)
            headers.insert (std::minmax (lists, name));
    };
    titles ("tagEditor", { "editLastColCombobox", "categoryListLabel", "subCategoryListLabel", "genreListLabel" });
    titles ("presetChooser", { "categoryListLabel" });

    for (int n = 1; n <= 3; ++n)
    {
        // For n = 1 the allowed overlaps are the chooser with selectableColumnComboBox1, the
        // chooser with comboboxBackground1, and that box with that background.
        const auto box = "selectableColumnComboBox" + juce::String (n), face = "comboboxBackground" + juce::String (n);
        titles ("presetChooser", { box, face });
        titles (face, { box });
    }

    // Both modes are checked with the same set of pairs, first browsing and then editing, on one
    // and the same browser.
    for (const auto editing : { false, true })
    {
        browser.setTagEditMode (editing);
        EXPECT_EQ (report (pyx::test::checkLayout (browser, { {}, headers })), "") << editing;
        EXPECT_EQ (report (pyx::test::checkSkinImages (browser, defaultSkinLayout())), "") << editing;
    }
}

// The save dialog's six titles are its own labels: the page's, each field's
// beside its field, each tag column's over that column's title row. Each
// reads whole, and no column draws a title of its own under one.
TEST_P (PyxEditorLayoutTest, TheSaveDialogsTitlesStandBesideTheirFields)
{
    auto& bar = editor->getPresetBar();
    auto& dialog = bar.saveDialog;
    // The click is posted, not carried out at once, so the test waits until the dialog reports
    // itself visible.
    bar.saveAsPresetButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.isVisible(); }));

    // Joins each label's component name to the name of its tag column. The table serves twice: for
    // the overlaps allowed with the tag table, and for the position checks at the end.
    const std::pair<const char*, const char*> overColumns[] = {
        { "saveAsGenresLabel", "Genres" }, { "saveAsSubCategoryLabel", "SubCategories" }, { "saveAsUserTagsLabel", "UserTags" },
    };
    std::set<std::pair<juce::String, juce::String>> titlesOverTags;

    for (const auto& [label, column] : overColumns)
        titlesOverTags.insert (std::minmax (juce::String ("saveAsTagEditTable"), juce::String (label)));

    EXPECT_EQ (report (pyx::test::checkLayout (dialog, { {}, titlesOverTags })), "");
    EXPECT_EQ (report (pyx::test::checkSkinImages (dialog, defaultSkinLayout())), "");

    const auto title = [&] (const char* name) -> juce::Label&
    {
        auto* label = pyx::test::findNamed<juce::Label> (dialog, name);
        EXPECT_NE (label, nullptr) << name;
        EXPECT_TRUE (label != nullptr && label->isVisible()) << name;
        return *label;
    };
    // The page's title must end above the name field, with at least one pixel to spare.
    EXPECT_LT (title ("saveAsSaveAPresetLabel").getBottom(), dialog.nameEditor.getY());

    // A field's label ends at or before the field's left edge and shares its vertical centre: a
    // field at y 40 with height 20 needs a label centred on 50.
    for (const auto& [name, field] : { std::pair<const char*, juce::Component*> { "saveAsPresetNameLabel", &dialog.nameEditor },
                                       { "saveAsCategoryLabel", &dialog.categoryBox } })
    {
        const auto& label = title (name);
        EXPECT_LE (label.getRight(), field->getX()) << name;
        EXPECT_EQ (label.getBounds().getCentreY(), field->getBounds().getCentreY()) << name;
    }

    for (const auto& [name, columnName] : overColumns)
    {
        const auto& label = title (name);
        auto& column = *dialog.tagEditor.findColumn (columnName);
        // The column sits deeper inside the tag editor, so its area is converted to the dialog's
        // coordinates, in which the labels are placed.
        const auto columnArea = dialog.getLocalArea (&column, column.getLocalBounds());
        // The list box's bounds are relative to the column, so they go through the same
        // conversion. The label has to end by the list's top, which keeps it on the title row.
        const auto listTop = dialog.getLocalArea (&column, column.getListBox().getBounds()).getY();
        EXPECT_GE (label.getX(), columnArea.getX()) << name;
        EXPECT_LE (label.getRight(), columnArea.getRight()) << name;
        EXPECT_LE (label.getBottom(), listTop) << name;
        // The dialog's label already shows this title, so the column must not draw a second one
        // beneath it.
        EXPECT_FALSE (column.isTitleShown()) << name << " is drawn once";
    }
}

// A button that only one mode shows carries its own face: hidden, it leaves
// the page's background plain where it sits, so nothing of it shows; shown,
// it draws its face itself.
TEST_P (PyxEditorLayoutTest, ThePresetBrowsersModeButtonsComeAndGoWithTheirFaces)
{
    auto& browser = editor->getPresetBar().browser;
    browser.setVisible (true);
    const auto& background = browser.getSkinImage();
    ASSERT_TRUE (background.isValid());
    // The background image need not be as large as the browser. With an image 1200 wide on a
    // browser 1800 wide the factor is 2/3, and a button at x 300 is looked up at x 200. The one
    // factor is used for both directions.
    const auto toImage = (float) background.getWidth() / (float) browser.getWidth();

    for (const auto editing : { false, true })
    {
        browser.setTagEditMode (editing);

        for (auto* button : { &browser.userTagMinusButton, &browser.userTagPlusButton, &browser.editOpenButton,
                              &browser.editCloseButton })
        {
            // The open button belongs to browsing and the other three to editing, so while editing
            // is false just editOpenButton should be visible.
            const auto ownMode = button == &browser.editOpenButton ? ! editing : editing;
            // Rounded outwards to whole pixels, so a background picture reaching the button's very
            // edge is still seen.
            const auto under = (button->getBounds().toFloat() * toImage).getSmallestIntegerContainer();
            const auto what = button->getName() + (editing ? " while editing tags" : " while browsing");
            EXPECT_EQ (button->isVisible(), ownMode) << what;
            // One colour means the background is plain there. This is checked in both modes,
            // because a face drawn into the background would stay behind when its button is
            // hidden.
            EXPECT_EQ (pyx::test::countColours (background.getClippedImage (under)), 1) << what << ": the background draws it";

            // A visible button must paint more than one colour of its own, since the background
            // supplies nothing for it.
            if (ownMode)
                EXPECT_GT (pyx::test::countColours (pyx::test::paintToImage (*button)), 1)
                    << what << ": it draws no face";
        }
    }
}

// Whatever an insert or a send hosts, its tab names it whole, clear of the
// tab's edges (a scaled margin on each side), in the tab row's font narrowed
// no more than the look narrows a tab's label.
TEST_P (PyxEditorLayoutTest, EveryEffectsTabNameFitsItsTab)
{
    // Three pixels at 100 percent, growing with the scale to 4.5 at 150.
    const auto margin = (float) GetParam() / 100.0f * 3.0f;
    auto* inserts = pyx::test::findNamed<PyxFxTabbedComponent> (*editor, "insertsFxsTabbedComponent");
    ASSERT_NE (inserts, nullptr);
    std::vector<juce::TextButton*> tabs;

    for (int i = 0; i < inserts->getNumTabs(); ++i)
        tabs.push_back (&inserts->getLcdTabButton (i)->getTextButton());

    // The two sends are separate buttons outside the tabbed component, found by name; a failed
    // search leaves a null in the list, which the assertion below catches before any use.
    for (auto* send : { "send1LcdButton", "send2LcdButton" })
        tabs.push_back (pyx::test::findNamed<juce::TextButton> (*editor, send));

    ASSERT_EQ (std::count (tabs.begin(), tabs.end(), nullptr), 0);

    for (int type = 0; type < pyx::effects::numEffectTypes; ++type)
    {
        // Sets all inserts and sends to the same type, so each tab has to carry every name in
        // turn.
        for (auto* slots : { &processor->rack->inserts, &processor->rack->sends })
            for (auto* slot : *slots)
                slot->setEffectType (type);

        // Lets the tabs take up the new names before their text is read.
        pyx::test::runMessageLoopFor (10);

        for (auto* tab : tabs)
        {
            const auto text = tab->getButtonText();
            // Measured with the font the look and feel really gives this tab at its height, so a
            // change of font or row height is taken into account.
            const auto width = tab->getLookAndFeel().getTextButtonFont (*tab, tab->getHeight()).getStringWidthFloat (text);
            // The width is first reduced by the narrowest scale the look allows. If that were 0.8,
            // a name 50 wide would need 40 plus two margins of 3 at 100 percent, so a tab at least
            // 46 wide.
            EXPECT_LE (PyxLookAndFeel::tabRowMinimumTextScale * width + 2.0f * margin, (float) tab->getWidth())
                << text << " (type " << type << ")";
        }
    }
}

// The front panel's chord name stays inside its field, clear of its edges (a
// scaled margin on each side), whatever its length: a long one is drawn
// smaller, one longer still is cut short.
TEST_P (PyxEditorLayoutTest, TheFrontPanelsChordNameStaysInsideItsField)
{
    const auto margin = juce::roundToInt ((float) GetParam() / 100.0f * 3.0f);
    auto& label = *pyx::test::findNamed<juce::Label> (*editor, "qordChordNameLabel");

    // Chords of four, two and seven notes, to bring out names of different lengths.
    for (const auto& chord : { juce::Array<int> { 60, 63, 67, 70 }, juce::Array<int> { 63, 65 },
                               juce::Array<int> { 60, 61, 62, 63, 64, 65, 66 } })
    {
        processor->qord->setChord (chord);
        pyx::test::runMessageLoopFor (30);
        // Measured from painted pixels and not from the text, because the label may shrink or
        // shorten what it draws.
        const auto text = lightColumns (pyx::test::paintToImage (label));
        EXPECT_FALSE (text.isEmpty()) << label.getText();
        EXPECT_GE (text.getStart(), margin) << label.getText();
        EXPECT_LE (text.getEnd(), label.getWidth() - margin) << label.getText();
    }
}

// Each folder heading of the tables browser stands over its own column and
// shows its folder's name whole.
TEST_P (PyxEditorLayoutTest, TheTablesBrowsersHeadingsStandOverTheirColumns)
{
    auto& browser = editor->getTablesBrowser();
    // Sent synchronously, so the browser has reacted to the toggle and the tab before the lines
    // below run.
    browser.getViewToggle().setToggleState (false, juce::sendNotificationSync);
    browser.getTabButton (0).setToggleState (true, juce::sendNotificationSync);
    browser.setVisible (true);
    // Waits for the scan to finish, as the headings take their folder names from what was found.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&browser] { return ! browser.isScanning(); }));
    auto& view = browser.getColumnView (0);

    for (int n = 0; n < PyxOscColumnBrowser::numColumns; ++n)
    {
        auto* heading = pyx::test::findNamed<juce::ComboBox> (browser, "oscDirComboBox" + juce::String (n + 1));
        ASSERT_NE (heading, nullptr);
        ASSERT_TRUE (heading->isVisible()) << n;
        // Columns are indexed from 0 while heading names count from 1, so column 0 goes with
        // oscDirComboBox1. The column's area is brought into the browser's coordinates, where the
        // heading's bounds are given.
        const auto column = browser.getLocalArea (view.columns[n], view.columns[n]->getLocalBounds());
        EXPECT_GE (heading->getX(), column.getX()) << n;
        EXPECT_LE (heading->getRight(), column.getRight()) << n;

        const auto text = heading->getText();
        const auto font = heading->getLookAndFeel().getComboBoxFont (*heading);
        // Uses the font the combo box is drawn with, at its full width, so a name that fits just
        // by being squeezed does not pass.
        EXPECT_LE (font.getStringWidthFloat (text), (float) heading->getWidth()) << text;
    }
}

TEST_P (PyxEditorLayoutTest, EveryEffectTypesLayoutHasItsImages)
{
    // The second scale would repeat the same checks on the same files.
    if (GetParam() != 100)
        GTEST_SKIP() << "the files are the same at every scale";

    auto* panel = dynamic_cast<PyxFxModuleComponent*> (pyx::test::findNamed (*editor, "FxModuleComponent"));
    ASSERT_NE (panel, nullptr);
    // The panel's own controls, against every type's file: a hosted editor's
    // children are checked against their own type's file below.
    panel->getSlot().setEffectType (pyx::effects::noEffect);
    // Lets the panel let go of any hosted editor after the slot was set to no effect, so just its
    // own controls are left to check.
    pyx::test::runMessageLoopFor (10);
    const auto folders = defaultSkinLayout().getSiblingFile ("FX").findChildFiles (juce::File::findDirectories, false);
    // Pins the number of effect folders, so a folder that failed to copy is noticed. Adding or
    // removing an effect's layout means changing this figure.
    EXPECT_EQ (folders.size(), 27);

    for (const auto& folder : folders)
        EXPECT_EQ (report (pyx::test::checkSkinImages (*panel, folder.getChildFile ("layout.xml"))), "")
            << folder.getFileName();
}

// Every effect type whose module has its own editor: the slot panel hosting
// it lays out whole in its type's layout, with every image it names. A
// module editor's background lies under its controls; thresholds lie over
// their meters.
TEST_P (PyxEditorLayoutTest, EveryHostedModuleEditorLaysOutWholeInItsTypesLayout)
{
    auto* panel = dynamic_cast<PyxFxModuleComponent*> (pyx::test::findNamed (*editor, "FxModuleComponent"));
    ASSERT_NE (panel, nullptr);

    // Starts from a small set of its own instead of the file's shared exceptions, so covers meant
    // for the main page are not excused inside a slot panel.
    pyx::test::LayoutExceptions editorExceptions { { "FxBlankBackground" }, {} };
    const auto intended = [&] (const juce::String& a, const juce::String& b)
    { editorExceptions.intendedOverlaps.insert (std::minmax (a, b)); };

    // Two threshold names with two meters give four pairs. A pair whose components are not present
    // in a given editor does no harm.
    for (auto* threshold : { "thresholdSlider", "sliderThreshold" })
        for (auto* meter : { "meterL", "meterR" })
            intended (threshold, meter);

    for (int n = 1; n <= 3; ++n)
        intended ("thresholdSlider" + juce::String (n), "inputMeter" + juce::String (n));

    // Counts the types that gave an editor, for the check after the loop.
    int hosted = 0;

    for (int type = 0; type < pyx::effects::numEffectTypes; ++type)
    {
        panel->getSlot().setEffectType (type);
        pyx::test::runMessageLoopFor (10);
        // Fetched anew for each type, after the message loop has run, since a change of type
        // replaces the hosted editor. Types without an editor of their own give null and are
        // passed over.
        auto* moduleEditor = panel->getHostedEditor();

        if (moduleEditor == nullptr)
            continue;

        ++hosted;
        // A fresh copy for each type, so image names allowed for one editor do not carry over to
        // the next. It hides the file's constant of the same name.
        auto exceptions = editorExceptions;

        // Image components are taken to be backgrounds or pictures under the controls, so they are
        // allowed by their type and need not be listed by name.
        for (auto* child : moduleEditor->getChildren())
            if (dynamic_cast<juce::ImageComponent*> (child) != nullptr)
                exceptions.overlays.add (child->getName());

        // The file is chosen by the type's name, so effectTypeNames has to stay in step with the
        // type numbers.
        const auto layout = pyx::fx::getEffectLayoutFile (editor->getSkin(), effectTypeNames[type]);
        EXPECT_EQ (report (pyx::test::checkLayout (*panel, exceptions)), "") << effectTypeNames[type];
        EXPECT_EQ (report (pyx::test::checkSkinImages (*panel, layout)), "") << effectTypeNames[type];

        // A child that the layout file does not place keeps an empty area, which the overlap check
        // alone might not show.
        for (auto* child : moduleEditor->getChildren())
            if (child->getName().isNotEmpty())
                EXPECT_FALSE (child->getBounds().isEmpty()) << effectTypeNames[type] << " " << child->getName();
    }

    // A lower bound that keeps the loop honest: if no editor were hosted, every type would be
    // passed over and nothing would have been checked.
    EXPECT_GE (hosted, 14) << "the dynamics, volume shaper and distortion types have editors";
}

// Runs the tests above at both scales, so rounding errors that vanish at 100 percent can show at
// 150.
INSTANTIATE_TEST_SUITE_P (Scales, PyxEditorLayoutTest, ::testing::Values (100, 150));
} // namespace
