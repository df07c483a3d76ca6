/*
 * Drives a whole editor on a real processor and checks tabs, pages, menus, hover text, file drops
 * and the central display. The fixture builds both objects, and tests reach components by name or
 * call the editor's handlers directly with the id, file or mouse event a user would cause. Results
 * are read from the components, from the processor or from the slots of its two modulation
 * matrices. Clicks sent with triggerClick and most page changes are followed by a short run of the
 * message loop, because their effects arrive as messages. Reopening the editor on the same
 * processor shows what the processor keeps between two windows.
 */
#include "ui/editor/PyxEditor.h"

#include "presets/browser/PyxPresetBarComponent.h"
#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/SamplerZones.h"
#include "support/SyntheticMouse.h"
#include "support/TestAudioFiles.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/editor/PyxEditorDefaultLookAndFeel.h"
#include "ui/effects/display/PyxLcdComponent.h"
#include "ui/notes/arpeggiator/ModSliderComponent.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
// Searches direct children only, not their descendants, and returns the first match, or null if
// there is none.
juce::Component* findChild (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (child->getName() == name)
            return child;

    return nullptr;
}

// A missing component, or one that is not a button, counts as off.
bool isOn (juce::Component& editor, const juce::String& name)
{
    auto* button = dynamic_cast<juce::Button*> (findChild (editor, name));
    return button != nullptr && button->getToggleState();
}

// Switches a button on and notifies its listeners during the call, with no message loop needed.
// JUCE notifies only on a change of state, so a button that is already on does nothing.
void clickOn (juce::Component& editor, const juce::String& name)
{
    dynamic_cast<juce::Button&> (*findChild (editor, name)).setToggleState (true, juce::sendNotification);
}

// Holds copies of an item's values, so it stays valid after the menu, often a temporary, is gone.
struct MenuItem
{
    int id;
    juce::String text;
    bool enabled, ticked;
};

// The menu's items with ids, sub-menus included, in order.
std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItem> items;

    // The second argument makes the iterator enter sub-menus. Entries with id 0, such as
    // separators, cannot be chosen and are left out, so positions in the result count only real
    // choices.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (const auto& item = it.getItem(); item.itemID != 0)
            items.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked });

    return items;
}

// The pointer refers into the given vector and ends with it; where the vector is a temporary, the
// item has to be copied within the same expression.
const MenuItem* findItem (const std::vector<MenuItem>& items, const juce::String& text)
{
    for (const auto& item : items)
        if (item.text == text)
            return &item;

    return nullptr;
}

class PyxEditorTest : public ::testing::Test
{
protected:
    // Declared before the editor, so it is destroyed after it; the editor refers to the processor
    // for its whole life.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    std::unique_ptr<PyxEditor> editor = std::make_unique<PyxEditor> (*processor);

    void reopen()
    {
        // The old editor is closed before the new one is built. The assignment alone would build
        // the new one first and have two open for a moment, so the old one's closing could not
        // influence how the next one starts.
        editor.reset();
        editor = std::make_unique<PyxEditor> (*processor);
    }

    MatrixTree& modMatrix() { return *processor->synth.modMatrixTree; }
    MatrixTree& macroMatrix() { return *processor->synth.macroMatrixTree; }

    // The slots joining source to destination (both identifiers).
    juce::Array<int> routes (MatrixTree& matrix, const juce::String& source, const juce::String& destination)
    {
        juce::Array<int> joined;

        // The matrix finds the slots by destination, and the source is then compared in each slot.
        // Callers check the size: one means joined without a duplicate, empty means not joined.
        for (const int slot : matrix.getConnectionsOf (matrixslot::dest, destination))
            if (matrix.tree.getChild (slot).getProperty (matrixslot::source).toString() == source)
                joined.add (slot);

        return joined;
    }
};

TEST_F (PyxEditorTest, FirstOpenTurnsOnTheFirstTabOfEachGroupAndHidesTheOverlays)
{
    // The buttons are numbered from 1, so "oscButton" is tested as oscButton1 to oscButton3, with
    // only the first one on.
    for (const auto& [prefix, count] : { std::pair { "oscButton", 3 }, { "samplerOscButton", 3 }, { "lfoButton", 3 },
                                         { "ModEnvButton", 4 }, { "GEnvButton", 3 } })
        for (int n = 1; n <= count; ++n)
            EXPECT_EQ (isOn (*editor, prefix + juce::String (n)), n == 1) << prefix << n;

    for (const auto* overlay : { "samplerDragWindow", "samplerUIDragWindow", "saveAsConfirmOverwriteMSComponent",
                                 "gEnvBigComponent", "modEditor" })
    {
        ASSERT_NE (findChild (*editor, overlay), nullptr) << overlay;
        EXPECT_FALSE (findChild (*editor, overlay)->isVisible()) << overlay;
    }

    // The file choosers start in the documents folder.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    EXPECT_EQ (editor->lastMultiSampleFolder, documents);
    EXPECT_EQ (editor->lastWavetableFolder, documents);

    EXPECT_EQ (editor->getName(), "PyxEditor");
    EXPECT_EQ (editor->getComponentID(), "PluginEditor");

    // Only the skin sizes the window: a host's other size is put back.
    editor->setSize (400, 300);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, PyxEditor::designWidth, PyxEditor::designHeight));
}

TEST_F (PyxEditorTest, TwoEditorsShareTheDefaultLookAndFeelWhichTheLastFrees)
{
    // The fixture's editor would be a third user of the shared look and keep it alive after the
    // two below have closed.
    editor.reset();

    // Runs both closing orders, since the look must outlive whichever editor goes first.
    for (auto closeFirstOpenedFirst : { true, false })
    {
        auto first = std::make_unique<PyxEditor> (*processor);
        auto second = std::make_unique<PyxEditor> (*processor);
        EXPECT_EQ (&first->getEditorLookAndFeel(), &second->getEditorLookAndFeel());
        // The shared look is also the framework's default while an editor is open, so it has to be
        // taken out of that role before it is freed.
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &first->getEditorLookAndFeel());

        (closeFirstOpenedFirst ? first : second).reset();
        auto& remaining = first != nullptr ? *first : *second;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &remaining.getEditorLookAndFeel());

        first.reset();
        second.reset();
        // Tests the type rather than an address: once both are closed, the default look must no
        // longer be one of the editor's kind.
        EXPECT_EQ (dynamic_cast<PyxEditor::DefaultLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
}

TEST_F (PyxEditorTest, TheTabsSurviveClosingAndReopeningButNotTheSavedState)
{
    // The sampler tab comes last, so the browser's slot is the sampler's.
    for (const auto* name : { "oscButton3", "samplerOscButton2", "lfoButton2", "ModEnvButton4", "GEnvButton3" })
        clickOn (*editor, name);

    reopen();
    pyx::test::runMessageLoopFor (50); // the restore posts three of the clicks

    for (const auto* name : { "oscButton3", "samplerOscButton2", "lfoButton2", "ModEnvButton4", "GEnvButton3" })
        EXPECT_TRUE (isOn (*editor, name)) << name;

    // Oscillators and samplers are counted together from zero: the three oscillators are 0 to 2,
    // so the second sampler is 3 + 1 = 4.
    EXPECT_EQ (editor->lastSelectedOsc, 4);
    // Counted from zero, so the fourth envelope button gives 3.
    EXPECT_EQ (editor->modEnvelopes.current, 3);
    // The tabs are remembered by the processor while it lives, but must not be written into the
    // state that is saved with a project.
    EXPECT_EQ (pyx::test::stateXmlOf (*processor)->getChildByName ("editorWindowsState"), nullptr);
}

TEST_F (PyxEditorTest, ThePageInFrontReopensWithTheNextEditor)
{
    // Lists the pages made visible before closing and the one expected afterwards; null means that
    // none reopens.
    struct Case
    {
        std::vector<const char*> opened;
        const char* reopened;
    };
    // The preset browser wins over the settings page, which wins over the table browser.
    const Case cases[] = { { {}, nullptr },
                           { { "settingsComponent" }, "settingsComponent" },
                           { { "TablesBrowser" }, "TablesBrowser" },
                           { { "settingsComponent", "presetsBrowser" }, "presetsBrowser" },
                           { { "TablesBrowser", "settingsComponent" }, "settingsComponent" } };
    const juce::StringArray pages { "presetsBrowser", "settingsComponent", "TablesBrowser" };

    // The preset browser belongs to the preset bar and is reached through it. The lookup goes
    // through the fixture's editor member on each call, so after a reopen it finds the new
    // editor's pages.
    const auto page = [this] (const juce::String& name) -> juce::Component* {
        if (name == "presetsBrowser")
            return &editor->getPresetBar().browser;
        return findChild (*editor, name);
    };

    for (const auto& c : cases)
    {
        for (const auto* name : c.opened)
            page (name)->setVisible (true);

        reopen();

        for (const auto& name : pages)
            EXPECT_EQ (page (name)->isVisible(), c.reopened != nullptr && name == c.reopened)
                << name << " after " << c.opened.size() << " opened, expecting " << (c.reopened ? c.reopened : "none");

        // Without this the page reopened in one case would still be open in the next and change
        // which page wins there.
        for (const auto& name : pages)
            page (name)->setVisible (false);
    }
}

TEST_F (PyxEditorTest, TheScaleSettingGivesTheEditorScale)
{
    // Settings such as 51 and 150 are percentages, giving 0.51 and 1.5. Smaller ones are not: 3
    // gives 0.75, and 50 gives 1.0 instead of a half. 1100 would be 11.0, more than the 10.0
    // passed as third argument, and gives the second argument, 1.25.
    const std::pair<int, float> cases[] = { { 2, 1.0f }, { 3, 0.75f }, { 50, 1.0f }, { 51, 0.51f }, { 150, 1.5f },
                                            { 1100, 1.25f } };

    for (const auto& [setting, scale] : cases)
        EXPECT_FLOAT_EQ (PyxEditor::scaleForSetting (setting, 1.25f, 10.0f), scale) << setting;

    // The scale menu stores its choice; the settings' change message rescales.
    editor->uiScaleMenuResult (1);
    EXPECT_EQ (processor->settings.getIntValue ("defaultUIscaleOption"), 150);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return editor->getUiScale() == 1.5f; }));
    // 1581 is an unscaled width of 1054 times 1.5.
    EXPECT_EQ (editor->getWidth(), 1581);
    EXPECT_EQ (itemsOf (PyxEditor::buildUiScaleMenu())[3].text, "85%");
}

TEST_F (PyxEditorTest, TheVoiceReadoutCountsOscillatorsPerVoiceTimesVoices)
{
    // Takes a value in the parameter's own units and converts it to the normalised form that
    // setValueNotifyingHost expects.
    const auto setReal = [] (PluginParameter* p, float real) { p->setValueNotifyingHost (p->realToNormalised (real)); };
    setReal (processor->mainOscParameters[0].numVoices, 4);
    setReal (processor->mainOscParameters[0].sub, 0.5f);
    setReal (processor->mainOscParameters[2].sub, 0.5f); // no voices: adds nothing
    setReal (processor->poly, 8);

    const auto folder = pyx::test::makeTestFolder ("voiceCount");
    // A table in the first zone makes these two sampler slots count as one oscillator each.
    for (int slot : { 0, 1 })
    {
        auto table = pyx::test::makeSampleTable (folder.getChildFile ("s" + juce::String (slot) + ".wav"),
                                                 std::vector<float> (2048, 0.25f));
        processor->synth.samplerSlots[(size_t) slot].zones[0]->swapTable (table);
    }

    // One block has to be processed so that the three notes actually start; the first number of
    // the readout counts sounding voices.
    processor->prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int note : { 60, 64, 67 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    processor->processBlock (buffer, midi);

    // Each voice has 4 unison voices and 1 sub from the first oscillator plus 2 samplers, which
    // makes 7. Three notes sound 3 × 7 = 21 of the possible 8 × 7 = 56.
    EXPECT_EQ (editor->makeVoiceCountText(), "21 / 56");
}

TEST_F (PyxEditorTest, TheKnobMenuOffersMidiLearnAndTogglesRoutesByIdentifier)
{
    auto* cutoff = processor->FilterMasterFreq;
    const auto parameterId = cutoff->getParameterID();

    EXPECT_EQ (itemsOf (editor->buildParameterMenu (parameterId, *cutoff)).front().text, "Set Midi Learn");
    // Bound to two controllers: "Remove CC" frees both, not only the lowest.
    processor->midiLearn->learnControllerForArmedParameter (parameterId, 7);
    // The second controller is added by reading a map with cc21, which leaves the binding to 7 in
    // place. The menu names only the lower one.
    juce::XmlElement secondBinding (PyxMidiMap::elementName);
    secondBinding.setAttribute ("cc21", parameterId);
    processor->midiLearn->readMapFromXml (secondBinding);
    const auto learned = itemsOf (editor->buildParameterMenu (parameterId, *cutoff));
    EXPECT_EQ (learned.front().id, 1001);
    EXPECT_EQ (learned.front().text, "Remove CC: 7");
    editor->parameterMenuResult (1001, parameterId, cutoff->idName);
    // -1 means that no controller is bound. If only 7 had been freed, the call would still find
    // 21.
    EXPECT_EQ (processor->midiLearn->getControllerForParameter (parameterId), -1);

    // A source whose display name differs from its identifier: slots hold the
    // identifier, so the tick and the toggle follow it.
    auto& wheel = *modMatrix().sources.getFirst();
    const auto shownName = wheel.displayName;
    wheel.displayName = shownName + " (shown)";
    // The item is returned by value, copied before the temporary vector it points into is
    // destroyed. The menu is built anew on each call, so the tick shows the current state of the
    // matrix.
    const auto itemOfWheel = [&] { return *findItem (itemsOf (editor->buildParameterMenu (parameterId, *cutoff)),
                                                     wheel.displayName); };

    const int wheelItem = itemOfWheel().id;
    // Choosing the same id twice toggles: the first choice joins the wheel to the cutoff, the
    // second one below removes the slot again.
    editor->parameterMenuResult (wheelItem, parameterId, cutoff->idName);
    ASSERT_EQ (routes (modMatrix(), wheel.idName, cutoff->idName).size(), 1);
    EXPECT_TRUE (itemOfWheel().ticked);
    EXPECT_TRUE (itemOfWheel().enabled);

    editor->parameterMenuResult (wheelItem, parameterId, cutoff->idName);
    EXPECT_TRUE (routes (modMatrix(), wheel.idName, cutoff->idName).isEmpty());
    EXPECT_FALSE (itemOfWheel().ticked);
    wheel.displayName = shownName;
}

TEST_F (PyxEditorTest, AMacroKnobMenuHoldsOnlyTheMacroMatrixWithItsOwnSourceDisabled)
{
    // A macro is both a source and a destination of modulation. The qualified names below choose
    // the base whose name is meant: the source's for the disabled item, the destination's for the
    // routes.
    auto& macro = *processor->macros[1];
    const auto items = itemsOf (editor->buildParameterMenu (macro.getParameterID(), macro));

    ASSERT_GE (items.size(), 2u);
    EXPECT_EQ (items[1].id, 1);
    EXPECT_EQ (items[1].text, "- clear -");
    // Two fixed items come first, "- clear -" being the second, followed by one for each source of
    // the macro matrix. Entries from the main matrix would raise the count.
    EXPECT_EQ ((int) items.size(), 2 + macroMatrix().sources.size());
    EXPECT_FALSE (findItem (items, macro.PyxModulationSource::displayName)->enabled);

    // Id 1 clears and the sources follow from id 2, so 2 is the first source in the list.
    editor->parameterMenuResult (2, macro.getParameterID(), macro.PyxModulationDestination::idName);
    const auto& firstSource = macroMatrix().sources.getFirst()->idName;
    EXPECT_EQ (routes (macroMatrix(), firstSource, macro.PyxModulationDestination::idName).size(), 1);
    editor->parameterMenuResult (1, macro.getParameterID(), macro.PyxModulationDestination::idName);
    EXPECT_TRUE (routes (macroMatrix(), firstSource, macro.PyxModulationDestination::idName).isEmpty());
}

TEST_F (PyxEditorTest, TheWheelMenuTicksAndTogglesItsDestinations)
{
    const auto items = itemsOf (editor->buildSourceMenu ("Mod Wheel"));
    // Unlike a knob's menu, this one starts with "- clear -": there is no MIDI learn item in front
    // of it.
    EXPECT_EQ (items.front().text, "- clear -");

    // The id is read from the menu, and id minus 2 is the index in the matrix's destination list.
    // The place in the menu need not match that index, as sub-menus may group the items
    // differently.
    const int destinationItem = items[1].id;
    const auto& destination = modMatrix().destinations[destinationItem - 2]->idName;
    editor->sourceMenuResult (destinationItem, "Mod Wheel");
    EXPECT_EQ (routes (modMatrix(), "Mod Wheel", destination).size(), 1);
    EXPECT_TRUE (itemsOf (editor->buildSourceMenu ("Mod Wheel"))[1].ticked);

    editor->sourceMenuResult (1, "Mod Wheel");
    EXPECT_TRUE (modMatrix().getConnectionsOf (matrixslot::source, "Mod Wheel").isEmpty());
}

TEST_F (PyxEditorTest, TheGEnvMenuCopiesToTheOtherEnvelopesAndClears)
{
    // The argument counts envelopes from zero, so 1 is the second one. The four items are a copy
    // to each of the three envelopes and, last, clear.
    const auto items = itemsOf (PyxEditor::buildGEnvMenu (1));
    ASSERT_EQ (items.size(), 4u);
    EXPECT_FALSE (items[1].enabled); // "Copy to 2" on the second envelope
    EXPECT_TRUE (items[0].enabled && items[2].enabled);

    auto& second = *processor->graphicalEnvelopes[1];
    second.addNode (0, false, 0.3f, 0.9f, 0.0f);
    // Result 1 on envelope index 1 copies the second envelope to the first. The three nodes
    // expected there are the two an envelope has from the start and the one added at 0.3.
    editor->genvMenuResult (1, 1);
    EXPECT_EQ (processor->graphicalEnvelopes[0]->getNumNodes(), 3);
    EXPECT_FLOAT_EQ (processor->graphicalEnvelopes[0]->getValueAt (0.3f), 0.9f);

    editor->genvMenuResult (4, 1);
    // Clearing does not leave the envelope empty: two nodes remain.
    EXPECT_EQ (second.getNumNodes(), 2);
}

TEST_F (PyxEditorTest, AChosenFileGoesToItsOscillatorOrSamplerSlot)
{
    const auto folder = pyx::test::makeTestFolder ("chosen");
    const auto wav = pyx::test::writeMonoFile (folder.getChildFile ("Chosen_C4.wav"), std::vector<float> (1024, 0.1f));

    // Indices 0 to 2 are the wavetable oscillators and 3 to 5 the samplers, so 1 is the second
    // oscillator and the 4 used below is sampler 4 - 3 = 1.
    editor->fileChosen (1, wav.getFullPathName());
    // The path is stored at once, while the button still says "Loading..." because no message has
    // been processed since the call.
    EXPECT_EQ (processor->synth.mainOscFiles[1], wav.getFullPathName());
    EXPECT_EQ (dynamic_cast<juce::Button&> (*findChild (*editor->oscillators.panels[1], "oscWavetableComboBox")).getButtonText(),
               "Loading...");

    editor->fileChosen (4, wav.getFullPathName());
    EXPECT_EQ (processor->synth.samplerOscFiles[1], wav.getFullPathName());

    // An empty path, a folder and a file that does not exist must all leave the third sampler,
    // index 5, without a file.
    for (const auto& ignored : { juce::String(), folder.getFullPathName(), folder.getChildFile ("none.wav").getFullPathName() })
    {
        editor->fileChosen (5, ignored);
        EXPECT_TRUE (processor->synth.samplerOscFiles[2].isEmpty()) << ignored;
    }
}

TEST_F (PyxEditorTest, ConfirmingTheOverwriteSavesThePatchOverItsOwnFile)
{
    const auto folder = pyx::test::makeTestFolder ("overwrite");
    auto table = pyx::test::makeSampleTable (folder.getChildFile ("Pad_C4.wav"), std::vector<float> (2048, 0.25f));
    processor->synth.samplerSlots[0].zones[0]->swapTable (table);
    const auto patch = folder.getChildFile ("Pad.MSPr");
    // Only the path is entered and no file is written yet, so the file's existence after the
    // answer tells whether the patch was saved.
    processor->synth.samplerOscFiles.set (0, patch.getFullPathName());

    auto* dialog = dynamic_cast<ConfirmOverwriteMSComponent*> (findChild (*editor, "saveAsConfirmOverwriteMSComponent"));
    ASSERT_NE (dialog, nullptr);

    // The refusal has to come first: after a confirmed save the file would exist and the check for
    // "not saved" could not hold.
    for (const bool confirmed : { false, true })
    {
        editor->confirmMultisamplePatchOverwrite (0);
        ASSERT_TRUE (dialog->isVisible());
        dialog->confirmed = confirmed;
        // Calls the listener directly with the answer set in the dialog, so the result is there on
        // return without a message loop.
        editor->changeListenerCallback (dialog);
        EXPECT_FALSE (dialog->isVisible());
        EXPECT_EQ (patch.existsAsFile(), confirmed);
    }

    // The slot's path already ends in .MSPr; saving must not append the extension a second time.
    EXPECT_FALSE (folder.getChildFile ("Pad.MSPr.MSPr").exists());
}

TEST_F (PyxEditorTest, TheHoverTextNamesTheKnobAndItsValueUntilTheMouseLeaves)
{
    // The knob is not part of the editor. The hover text needs just a control with a parameter, so
    // the test does not depend on a particular panel.
    ParamSlider knob (processor->outGain, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);
    // The second argument tells whether the mouse is leaving: false shows the text and true,
    // further down, clears it.
    editor->showControlInfo (&knob, false);
    EXPECT_EQ (editor->controlInfoLabel.getText(), processor->outGain->getName (30) + ": 0 dB")
        << "the value in the editor's units, not the host's " << processor->outGain->getText (processor->outGain->getValue(), 0);

    editor->showControlInfo (&knob, true);
    EXPECT_TRUE (editor->controlInfoLabel.getText().isEmpty());

    // A multisample-zone control names the sampler tab, the zone row and the
    // parameter after its slot's two words.
    clickOn (*editor, "samplerOscButton2");
    // Sampler index 1 is shown as "Sampler 5", because the display numbers samplers after the
    // three oscillators and starts at 1. That prefix is cut from the parameter's name in the
    // expected text, as it already stands in front of the zone row.
    auto* zoneParameter = processor->samplerOscData[1].firstZone.rootKey;
    editor->setControlInfoText (zoneParameter, PyxEditor::ControlInfoForm::multisampleZone);
    EXPECT_EQ (editor->controlInfoLabel.getText(),
               "Sampler 5 | 0 " + zoneParameter->getName (30).fromFirstOccurrenceOf ("Sampler 5 ", false, false) + ": 60");

    // A switch's own button tells its parameter; a strip toggle tells only
    // multisample-zone parameters.
    ParamButton plain ("plain", new juce::TextButton(), processor->legato, nullptr);
    editor->showControlInfo (&plain.getButton(), false);
    EXPECT_TRUE (editor->controlInfoLabel.getText().startsWith ("Legato: "));

    ParamButton strip ("strip", new StripImageToggle ("legatoButton"), processor->mono, nullptr);
    // The label still holds the text of the previous call. Finding "Legato" again, although this
    // button belongs to the mono parameter, proves that the strip toggle wrote nothing.
    editor->showControlInfo (&strip.getButton(), false);
    EXPECT_TRUE (editor->controlInfoLabel.getText().startsWith ("Legato: "));
}

// A tab's buttons tell the tab's parameter; a step lane tells the step under
// the pointer and keeps it when the pointer leaves.
TEST_F (PyxEditorTest, TabButtonsAndStepLanesHaveTheirHoverText)
{
    // Uses the host's text for the value, whereas the gain knob above is shown in the editor's own
    // units.
    const auto normalText = [] (PluginParameter& p) { return p.getName (30) + ": " + p.getText (p.getValue(), 0); };
    const auto& label = editor->controlInfoLabel;

    const std::pair<const char*, PluginParameter*> tabs[] { { "parallelFilterButton", processor->filtersParallel },
                                                            { "subSineButton", processor->mainOscParameters[0].subType } };
    for (const auto& [name, parameter] : tabs)
    {
        auto* button = pyx::test::findNamed<juce::Button> (*editor, name);
        ASSERT_NE (button, nullptr) << name;
        editor->showControlInfo (button, false);
        EXPECT_EQ (label.getText(), normalText (*parameter)) << name;
        editor->showControlInfo (button, true);
        EXPECT_TRUE (label.getText().isEmpty()) << name;
    }

    auto* lane = pyx::test::findNamed<ModSliderComponent> (*editor, "velocitySliders");
    ASSERT_NE (lane, nullptr);
    // The width fixes which step the mouse is over: with bars 10 pixels wide, x = 35 falls on
    // index 3, the one set to full below. Its value of 1.0 is shown as 127.
    lane->setBounds (0, 0, 160, 100);
    lane->showBar (0);
    lane->sliders[3]->setValue (1.0);
    lane->mouseMove (pyx::test::makeMouseEvent (*lane, { 35.0f, 50.0f }));
    editor->showControlInfo (lane, false);
    EXPECT_EQ (label.getText(), "127");
    // Leaving a lane does not clear the label, unlike leaving the buttons above.
    editor->showControlInfo (lane, true);
    EXPECT_EQ (label.getText(), "127");
}

// Any click closes the about box and brings back the first insert; the
// about box closes the other pop-ups when it opens.
TEST_F (PyxEditorTest, TheAboutBoxClosesOnAnyClickAndReturnsTheDisplayToTheFirstInsert)
{
    auto& lcd = dynamic_cast<PyxLcdComponent&> (*findChild (*editor, "lcd"));
    // Tab 4 opens the modulation page, which gives the about box a page to close and takes the
    // display away from its inserts.
    lcd.getTopTabs().setCurrentTabIndex (4, true);
    pyx::test::runMessageLoopFor (20);
    auto* tables = findChild (*editor, "TablesBrowser");
    tables->setVisible (true);

    editor->getPresetBar().showAbout();
    auto* about = findChild (*editor, "AboutComponent");
    EXPECT_TRUE (about->isVisible());
    EXPECT_FALSE (tables->isVisible());

    // The event is handed to the handler directly, at a point in the middle of the editor, so no
    // button is pressed by it.
    editor->mouseDownAnywhere (pyx::test::makeMouseEvent (*editor, { 500.0f, 400.0f }));
    EXPECT_FALSE (about->isVisible());
    EXPECT_EQ (lcd.getInsertTabs().getTabbedButtonBar().getCurrentTabIndex(), 0);
    EXPECT_TRUE (lcd.getInsertPanel (0).isVisible());
    EXPECT_FALSE (findChild (*editor, "modEditor")->isVisible());
}

// A right click on a sampler or wavetable panel itself opens its slot menu.
TEST_F (PyxEditorTest, ARightClickOnAnOscillatorPanelOpensItsSlotMenu)
{
    const auto rightClick = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    for (auto* group : { &editor->samplers, &editor->oscillators })
    {
        // The event comes from the panel itself and not from a control on it. Both groups go
        // through the same handler.
        editor->mouseDownAnywhere (pyx::test::makeMouseEvent (*group->panels.getFirst(), { 5.0f, 5.0f }, rightClick));
        // JUCE returns true here only if a menu was open, so this both proves that the menu
        // appeared and closes it before the next group is tried.
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        pyx::test::runMessageLoopFor (20);
    }
}

TEST_F (PyxEditorTest, OnlyOneMultisamplePatchIsTakenAndBesideSamplesItIsSkipped)
{
    // Two patches together are refused, but one beside a sample is accepted because the sample can
    // be used. The check ignores the case of the extension, as LOUD.WAV shows, and two files of
    // the .owmsc kind are refused like two patches.
    const std::pair<juce::StringArray, bool> drags[] = {
        { { "/a/one.MSPr" }, true },          { { "/a/one.MSPr", "/a/two.MSPr" }, false },
        { { "/a/one.MSPr", "/a/b.wav" }, true }, { { "/a/LOUD.WAV" }, true },
        { { "/a/notes.txt" }, false },         { { "/a/box.owmsc", "/a/c.owmsc" }, false },
    };

    for (const auto& [files, wanted] : drags)
        EXPECT_EQ (editor->isInterestedInFileDrag (files), wanted) << files.joinIntoString (",");

    // A drop onto the sampler area: only the sample becomes a zone.
    auto* samplerArea = editor->samplers.panels.getFirst();
    samplerArea->setVisible (true);
    // Gives the area known bounds, so that the point 20, 20 used for the drag and the drop lies
    // inside it.
    samplerArea->setBounds (10, 10, 100, 100);

    const auto folder = pyx::test::makeTestFolder ("drop");
    const auto wav = pyx::test::writeMonoFile (folder.getChildFile ("Drop_C4.wav"), std::vector<float> (1024, 0.1f));
    editor->fileDragEnter ({ wav.getFullPathName() }, 20, 20);
    EXPECT_TRUE (findChild (*editor, "samplerDragWindow")->isVisible());

    editor->filesDropped ({ folder.getChildFile ("patch.MSPr").getFullPathName(), wav.getFullPathName() }, 20, 20);

    // Samples from outside the user's folders ask whether to copy them
    // first (no), then how to map them (around their root keys).
    auto& question = editor->getImportSamplesDialog();
    ASSERT_TRUE (question.isVisible());
    // triggerClick only posts the click, so the mapping question appears once messages have run;
    // hence the wait before its button is used.
    question.noButton.triggerClick();
    auto& mapping = editor->getMapAroundDialog();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&mapping] { return mapping.isVisible(); }));
    mapping.mapAroundButton.triggerClick();
    auto& slot = processor->synth.samplerSlots[0];
    // The zone appears some time after the answer, and an exact count of 1 also shows that the
    // patch file added no zone.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&slot] { return slot.getNumLoadedZones() == 1; }));
    EXPECT_TRUE (slot.zones[0]->getTable()->servesRequestFor (wav));
    EXPECT_EQ (editor->lastMultiSampleFolder, folder);
    EXPECT_FALSE (findChild (*editor, "samplerDragWindow")->isVisible());
}

// The central display's top tabs open the editor's pages.
TEST_F (PyxEditorTest, TheDisplaysTopTabsOpenTheirPages)
{
    auto& lcd = dynamic_cast<PyxLcdComponent&> (*findChild (*editor, "lcd"));
    auto* arpSlot = pyx::test::findNamed (*editor, "arpEditor");
    ASSERT_NE (arpSlot, nullptr);

    // For each tab, names the page that has to become visible. The arpeggiator and the chord
    // memory share the page arpQordCombo, so for them the slot inside it is checked as well.
    for (const auto& [tab, page] : { std::pair { PyxLcdComponent::arpTab, "arpQordCombo" },
                                     { PyxLcdComponent::oscMixTab, "oscEditor" }, { 4, "modEditor" },
                                     { 5, "settingsComponent" } })
    {
        lcd.getTopTabs().setCurrentTabIndex (tab, true);
        pyx::test::runMessageLoopFor (20);
        EXPECT_TRUE (findChild (*editor, page)->isVisible()) << page;

        if (tab == PyxLcdComponent::arpTab)
            EXPECT_TRUE (arpSlot->isVisible());
    }

    // The master panel's "EDIT EQ" chooses the display's EQ tab.
    dynamic_cast<juce::Button&> (*pyx::test::findNamed (*editor, "masterEditEQButton")).triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (lcd.getTopTabs().getCurrentTabIndex(), PyxLcdComponent::eqTab);
    EXPECT_TRUE (findChild (*editor, "eqEditor")->isVisible());

    auto* qordSlot = pyx::test::findNamed (*editor, "qordEditor");
    ASSERT_NE (qordSlot, nullptr);
    lcd.getTopTabs().setCurrentTabIndex (PyxLcdComponent::qordTab, true);
    pyx::test::runMessageLoopFor (20);
    EXPECT_TRUE (findChild (*editor, "arpQordCombo")->isVisible());
    EXPECT_TRUE (qordSlot->isVisible());
    // The two slots of the shared page exclude each other: showing the chord memory hides the
    // arpeggiator.
    EXPECT_FALSE (arpSlot->isVisible());
}

// The EQ page and the mixer close from their own close marks back to the
// first insert, as the other pages do; hiding them otherwise does not.
TEST_F (PyxEditorTest, TheEqAndMixerPagesCloseBackToTheFirstInsert)
{
    auto& lcd = dynamic_cast<PyxLcdComponent&> (*findChild (*editor, "lcd"));
    auto& insertTabs = lcd.getInsertTabs().getTabbedButtonBar();

    for (const auto& [tab, page, close] : { std::tuple { PyxLcdComponent::eqTab, "eqEditor", "eqEditorCloseButton" },
                                            { PyxLcdComponent::oscMixTab, "oscEditor", "oscMixerCloseButton" } })
    {
        lcd.showTopTab (tab);
        ASSERT_TRUE (findChild (*editor, page)->isVisible()) << page;
        // -1 is the tab bar's value for no selection: while a page is up, none of the inserts is
        // chosen.
        ASSERT_EQ (insertTabs.getCurrentTabIndex(), -1) << page;

        dynamic_cast<juce::Button&> (*pyx::test::findNamed (*editor, close)).triggerClick();
        pyx::test::runMessageLoopFor (20);
        EXPECT_FALSE (findChild (*editor, page)->isVisible()) << page;
        EXPECT_EQ (insertTabs.getCurrentTabIndex(), 0) << page;
        EXPECT_TRUE (lcd.getInsertPanel (0).isVisible()) << page;
        // The top tab must be released too; a tab left selected would not change when it is chosen
        // again.
        EXPECT_EQ (lcd.getTopTabs().getCurrentTabIndex(), -1) << page;
    }
}

// Choosing a display tab closes the editor's pop-ups; while the about box is
// up, closing a page leaves the display's tabs unselected instead of FX1.
TEST_F (PyxEditorTest, TheDisplayClosesThePopupsAndHonoursTheAboutBox)
{
    auto& lcd = dynamic_cast<PyxLcdComponent&> (*findChild (*editor, "lcd"));
    auto* bigEnvelope = findChild (*editor, "gEnvBigComponent");
    ASSERT_NE (bigEnvelope, nullptr);
    bigEnvelope->setVisible (true);
    // Chooses a page tab while the big envelope editor is up; the envelope editor has to give way.
    lcd.getTopTabs().setCurrentTabIndex (4, true);
    pyx::test::runMessageLoopFor (20);
    EXPECT_FALSE (bigEnvelope->isVisible());

    auto* about = findChild (*editor, "AboutComponent");
    ASSERT_NE (about, nullptr);
    about->setVisible (true);
    // Hides the page while the about box is visible. Without the box the display would go back to
    // its first insert, but here it must stay without a selection.
    findChild (*editor, "modEditor")->setVisible (false);
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (lcd.getInsertTabs().getTabbedButtonBar().getCurrentTabIndex(), -1);
    EXPECT_FALSE (lcd.getInsertPanel (0).isVisible());
}

// The front panel's Edit opens the chord-memory page over the other pages and
// closes it again; the page's close button closes it too; the button shows
// which. Closed either way, the display shows its first insert.
TEST_F (PyxEditorTest, TheChordNameShowsWhatTheLoadedSoundHas)
{
    // Saves the state before a chord is set, so loading it later has to take the chord away again.
    juce::MemoryBlock withoutChords;
    processor->getStateInformation (withoutChords);
    auto& label = dynamic_cast<juce::Label&> (*findChild (*editor, "qordChordNameLabel"));

    // The notes D, F, A and C, from 62 to 72, form a D minor seventh. The label follows through
    // the message loop.
    processor->qord->setChord ({ 62, 65, 69, 72 });
    pyx::test::runMessageLoopFor (30);
    ASSERT_EQ (label.getText(), "Dm7");

    // Loading a state without a chord has to clear the label as well; otherwise the name of the
    // previous sound would remain.
    processor->setStateInformation (withoutChords.getData(), (int) withoutChords.getSize());
    pyx::test::runMessageLoopFor (30);
    EXPECT_EQ (label.getText(), "");
}

// The big G-Env editor lies over the EQ page without closing it: the display
// names it while it is up, and the EQ page again once it is closed.
TEST_F (PyxEditorTest, TheDisplayNamesTheGEnvEditorOverTheEqPage)
{
    auto& lcd = dynamic_cast<PyxLcdComponent&> (*findChild (*editor, "lcd"));
    // A reference to the display's own notice, so the checks below read the title as it is at that
    // moment.
    const auto& notice = lcd.getPageNotice();
    lcd.showTopTab (PyxLcdComponent::eqTab);
    ASSERT_EQ (notice.getTitle().getText(), "MASTER EQ");

    dynamic_cast<juce::Button&> (*findChild (*editor, "showGenvEditorButton")).triggerClick();
    pyx::test::runMessageLoopFor (20);
    ASSERT_TRUE (findChild (*editor, "gEnvBigComponent")->isVisible());
    EXPECT_TRUE (notice.isVisible());
    EXPECT_EQ (notice.getTitle().getText(), "G-ENV EDITOR");
    // The hint names the page underneath, which shows that the display still remembers the EQ page
    // while the envelope editor covers it.
    EXPECT_EQ (notice.getHint().getText(), "Close it to return to MASTER EQ");

    dynamic_cast<juce::Button&> (*pyx::test::findNamed (*editor, "genvEditorCloseButton")).triggerClick();
    pyx::test::runMessageLoopFor (20);
    // The EQ page was covered but never closed, so it and its tab are still there without being
    // chosen again.
    EXPECT_TRUE (findChild (*editor, "eqEditor")->isVisible());
    EXPECT_EQ (lcd.getTopTabs().getCurrentTabIndex(), PyxLcdComponent::eqTab);
    EXPECT_EQ (notice.getTitle().getText(), "MASTER EQ");
}

TEST_F (PyxEditorTest, TheFrontPanelsEditOpensAndClosesTheChordMemoryPage)
{
    auto& edit = dynamic_cast<juce::Button&> (*pyx::test::findNamed (*editor, "qordFrontPanelEditButton"));
    auto& qordSlot = dynamic_cast<PyxSlotComponent&> (*pyx::test::findNamed (*editor, "qordEditor"));
    auto& lcd = dynamic_cast<PyxLcdComponent&> (*findChild (*editor, "lcd"));
    auto* stack = findChild (*editor, "arpQordCombo");
    auto* mixer = findChild (*editor, "oscEditor");
    // Opens the mixer first, so that its closing shows that Edit puts the chord page in place of
    // the others.
    mixer->setVisible (true);

    // The state wanted after each way of closing: first insert selected and visible, no page
    // notice and no top tab. The text names the way in a failure message, since the same checks
    // run three times.
    const auto showsFirstInsert = [&] (const char* how)
    {
        EXPECT_EQ (lcd.getInsertTabs().getTabbedButtonBar().getCurrentTabIndex(), 0) << how;
        EXPECT_TRUE (lcd.getInsertPanel (0).isVisible()) << how;
        EXPECT_FALSE (lcd.getPageNotice().isVisible()) << how;
        EXPECT_EQ (lcd.getTopTabs().getCurrentTabIndex(), -1) << how;
    };

    edit.triggerClick();
    // Both the click and the page changes it causes arrive as messages, so the state may be read
    // only after this.
    pyx::test::runMessageLoopFor (20);
    EXPECT_TRUE (stack->isVisible());
    EXPECT_TRUE (qordSlot.isVisible());
    EXPECT_FALSE (mixer->isVisible());
    EXPECT_TRUE (edit.getToggleState());

    edit.triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_FALSE (qordSlot.isVisible());
    // Closing the chord slot also hides the page that holds it, so no empty page is left over the
    // display.
    EXPECT_FALSE (stack->isVisible());
    EXPECT_FALSE (edit.getToggleState());
    showsFirstInsert ("edit off");

    // Opens the page again, as the previous click closed it, to try the second way of closing.
    edit.triggerClick();
    pyx::test::runMessageLoopFor (20);
    qordSlot.getCloseButton().triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_FALSE (qordSlot.isVisible());
    // The button was not clicked this time, so its state has to follow the slot's visibility
    // rather than its own clicks.
    EXPECT_FALSE (edit.getToggleState());
    showsFirstInsert ("the page's close button");

    // The arpeggiator's slot is the other one on the shared page and must lead back to the first
    // insert in the same way.
    lcd.showTopTab (PyxLcdComponent::arpTab);
    auto& arpSlot = dynamic_cast<PyxSlotComponent&> (*pyx::test::findNamed (*editor, "arpEditor"));
    arpSlot.getCloseButton().triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_FALSE (arpSlot.isVisible());
    showsFirstInsert ("the arpeggiator's close button");
}
} // namespace
