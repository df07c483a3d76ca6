// Opens the editor headless with the Default skin and a representative sound
// and writes a PNG of each page at UI scale 1 and 1.5, so the editor can be
// looked at as a musician sees it.
//
//   pyx_editor_snapshots <shared data folder> <output folder>
//
// The shared data folder is the built one (tables, skins); the editor reads it
// through a temporary shared root, and its settings go to a temporary user root.

#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "effects/modules/convolution/ConvolutionAudioProcessor.h"
#include "effects/rack/EffectTypes.h"
#include "support/ComponentSearch.h"
#include "support/DesktopWindow.h"
#include "support/MessageLoop.h"
#include "support/SlotSignal.h"
#include "tools/PngFile.h"
#include "presets/browser/PyxPresetBarComponent.h"
#include "ui/editor/PyxEditor.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/editor/settings/PyxSettingsComponent.h"
#include "ui/editor/update/UpdatesNotificationComponent.h"
#include "ui/notes/arpeggiator/ArpEditor.h"
#include "ui/effects/display/PyxLcdComponent.h"
#include "ui/effects/editors/convolution/ImpulseFileIndex.h"
#include "ui/effects/eq/EqComponent.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>

namespace juce
{
// The framework's per-platform dispatch step (juce_events' native messaging).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// One picture: its file name, how to bring its page to the front and, for a
// close-up, the component whose area it shows (else the whole window).
struct Page
{
    const char* name;
    std::function<void (PyxEditor&)> show;
    std::function<juce::Component* (PyxEditor&)> closeUp = {};
};

// Brings the editor's direct child of that name to the front, shown.
juce::Component* showPage (PyxEditor& editor, const juce::String& name)
{
    for (auto* child : editor.getChildren())
        if (child->getName() == name)
        {
            child->setVisible (true);
            child->toFront (false);
            return child;
        }

    return nullptr;
}

void showUpdatePopup (PyxEditor& editor)
{
    if (auto* notifier = dynamic_cast<UpdatesNotificationComponent*> (showPage (editor, "whatever")))
    {
        auto& popup = notifier->getPopup();
        popup.changeLogText.setText ("Version 2.6.0\n\n- Two new filter models\n- Faster preset browser\n"
                                     "- The arpeggiator follows the host's swing\n- Many small fixes",
                                     false);
        popup.setVisible (true);
        popup.toFront (false);
        notifier->getIndicator().setVisible (true);
    }
}

// The chord memory learning, a chord already named.
void showChordMemoryLearning (PyxEditor& editor)
{
    if (auto* panel = dynamic_cast<PyxQordFrontPanel*> (showPage (editor, "PyxQordFrontPanelComponent")))
        panel->learnButton.setToggleState (true, juce::sendNotificationSync);
}


// The browser page with its last chooser column showing the authors.
void showBrowserWithAuthorColumn (PyxEditor& editor)
{
    auto& bar = editor.getPresetBar();
    bar.presetComboBox.triggerClick();
    bar.browser.setTagEditMode (false);
    bar.browser.presetChooser.chooseColumnKind (3, 4);
}

// The browser page in tag-edit mode, its last column "User Tags" (1) or "Author" (2).
void showTagEditor (PyxEditor& editor, int lastColumn)
{
    auto& browser = editor.getPresetBar().browser;
    editor.getPresetBar().presetComboBox.triggerClick();
    browser.setTagEditMode (true);
    browser.editLastColCombobox.setSelectedId (lastColumn, juce::sendNotificationSync);
}

// The question before a user tag is removed from the presets.
void showUserTagRemoval (PyxEditor& editor)
{
    auto& browser = editor.getPresetBar().browser;
    showTagEditor (editor, 1);
    browser.userTagToRemove = "Warm";
    browser.removeUserTagComp.tagNameLabel.setText ("\"Warm\"", juce::dontSendNotification);
    browser.removeUserTagComp.setVisible (true);
    browser.removeUserTagComp.toFront (false);
}

// The table browser on a slot (the oscillators', then the samplers'), in its
// column or tree view, once its folders are read.
void showTablesBrowser (PyxEditor& editor, bool tree, int slot = 0)
{
    // The tab clicks the editor's own tabs made at opening land first.
    pyx::test::runMessageLoopFor (300);
    auto& browser = editor.getTablesBrowser();
    browser.getViewToggle().setToggleState (tree, juce::sendNotificationSync);
    browser.getTabButton (slot).setToggleState (true, juce::sendNotificationSync);
    browser.setVisible (true);
    browser.toFront (false);
    pyx::test::runMessageLoopUntil ([&browser] { return ! browser.isScanning(); }, 5000);
}

PyxLcdComponent& findDisplay (PyxEditor& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* lcd = dynamic_cast<PyxLcdComponent*> (child))
            return *lcd;

    std::abort();
}

// Chooses a top tab of the central display, or an insert tab (top = -1).
void showDisplayTab (PyxEditor& editor, int top, int insert = 0)
{
    auto& lcd = findDisplay (editor);
    auto& bar = top >= 0 ? static_cast<juce::TabbedButtonBar&> (lcd.getTopTabs())
                         : lcd.getInsertTabs().getTabbedButtonBar();
    bar.setCurrentTabIndex (top >= 0 ? top : insert, true);
    pyx::test::runMessageLoopFor (20);
}

// The arpeggiator page as its tab opens it, in the given view; with both
// editors stacked when asked.
void showArpPage (PyxEditor& editor, int view, bool both = false)
{
    showDisplayTab (editor, PyxLcdComponent::arpTab);

    if (auto* page = editor.getArpPage())
        page->setView (view);

    if (both)
        editor.getArpQordStack()->showAllButton.triggerClick();

    pyx::test::runMessageLoopFor (20);
}

// The EQ page as its tab opens it; without a window nothing is showing, so
// the page's polls run here.
void showEqPage (PyxEditor& editor)
{
    showDisplayTab (editor, PyxLcdComponent::eqTab);

    for (auto* child : editor.getChildren())
        if (auto* page = dynamic_cast<EqComponent*> (child))
        {
            page->pollBoxes();
            page->getGraph().pollBands();
        }
}

// The sample editor page on the first sampler slot, its sample loaded.
void showSampleEditor (PyxEditor& editor)
{
    editor.setMultisampleSlot (0);
    editor.showMultisamplePage (EditorImportHooks::sampleEditor);
}

// A mapper page over the second sampler slot, which plays a multisample,
// its second row selected and a note sounding in its third.
void showMapper (PyxEditor& editor, int mode)
{
    if (auto* page = editor.getMapperPage (mode))
    {
        page->setCurrentSlot (1);
        juce::SparseSet<int> second;
        second.addRange ({ 1, 2 });
        page->dataSources[1]->setSelectedRows (second);
        page->dataSources[1]->activeNoteCounts[2] = 1;
        editor.showMapperPage (mode);
    }
}

// An open menu closes while the application has no window in front, so the
// editor of a menu's picture is shown in one until the picture is taken.
std::unique_ptr<pyx::test::DesktopWindow> menuPictureWindow;

// A pop-up menu open over the editor as the app shows it, drawn inside the
// window here so that the picture holds it.
void showMenuOver (PyxEditor& editor, juce::PopupMenu menu, juce::Component& target)
{
    // A menu places itself on a display; without one the picture shows the editor alone.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << "No display: the menu pictures show the editor without their menu\n";
        return;
    }

    menuPictureWindow = std::make_unique<pyx::test::DesktopWindow> (editor);
    editor.toFront (true);
    pyx::test::runMessageLoopFor (100);
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withParentComponent (&editor)
                            .withTargetComponent (&target)
                            .withMinimumWidth (target.getWidth())
                            .withStandardItemHeight (15));
    pyx::test::runMessageLoopFor (300);
}

// The right-click menu of a knob: learn and modulation items.
void showKnobMenu (PyxEditor& editor)
{
    auto& processor = static_cast<PyxAudioProcessor&> (*editor.getAudioProcessor());
    auto& cutoff = *processor.FilterMasterFreq;
    showMenuOver (editor, editor.buildParameterMenu (cutoff.getParameterID(), cutoff),
                  *pyx::test::findNamed<juce::Slider> (editor, "masterFilterCutoffKnob"));
}

// The first insert's effect type menu under its box.
void showEffectTypeMenu (PyxEditor& editor)
{
    showDisplayTab (editor, -1, 0);
    auto& lcd = findDisplay (editor);
    auto& panel = *dynamic_cast<PyxFxModuleComponent*> (lcd.getInsertTabs().getTabContentComponent (0));
    showMenuOver (editor, *panel.getTypeComboBox().getRootMenu(), panel.getTypeComboBox());
}

const Page pages[] = {
    { "main", [] (PyxEditor&) {} },
    { "main-sampler-empty", [] (PyxEditor& e) { pyx::test::findNamed<juce::Button> (e, "samplerOscButton3")->triggerClick(); } },
    { "presetbar", [] (PyxEditor&) {}, [] (PyxEditor& e) -> juce::Component* { return &e.getPresetBar(); } },
    { "presetbrowser", [] (PyxEditor& e) { e.getPresetBar().presetComboBox.triggerClick(); } },
    { "presetbrowser-tags", [] (PyxEditor& e) { e.getPresetBar().presetComboBox.triggerClick(); e.getPresetBar().browser.setTagEditMode (true); } },
    { "presetbrowser-author", showBrowserWithAuthorColumn },
    { "presetbrowser-tags-author", [] (PyxEditor& e) { showTagEditor (e, 2); } },
    { "presetbrowser-remove-tag", showUserTagRemoval },
    { "update-presets-offer", [] (PyxEditor& e) { showPage (e, "confirmUpdatePresets"); } },
    { "copy-samples-before-save", [] (PyxEditor& e)
      {
          auto& popUp = e.getPresetBar().sampleCheck.popUp;
          popUp.refreshFolderList();
          showPage (e, popUp.getName());
      } },
    { "copy-samples-before-save-new-folder", [] (PyxEditor& e)
      {
          auto& popUp = e.getPresetBar().sampleCheck.popUp;
          popUp.refreshFolderList();
          showPage (e, popUp.getName());
          popUp.newFolderButton.triggerClick();
      } },
    { "savepreset", [] (PyxEditor& e) { e.getPresetBar().saveAsPresetButton.triggerClick(); } },
    { "tageditor", [] (PyxEditor& e) { e.getPresetBar().saveAsPresetButton.triggerClick(); },
      [] (PyxEditor& e) -> juce::Component* { return &e.getPresetBar().saveDialog.tagEditor; } },
    { "chord-memory-front-panel", showChordMemoryLearning },
    { "chord-memory-from-front-panel", [] (PyxEditor& e) { pyx::test::findNamed<juce::Button> (e, "qordFrontPanelEditButton")->triggerClick(); } },
    // Edit switched off again: the display is back on its first insert.
    { "chord-memory-closed-from-front-panel", [] (PyxEditor& e)
      {
          auto* edit = pyx::test::findNamed<juce::Button> (e, "qordFrontPanelEditButton");
          edit->triggerClick();
          pyx::test::runMessageLoopFor (20);
          edit->triggerClick();
          pyx::test::runMessageLoopFor (20);
      } },
    { "lcd-fx3", [] (PyxEditor& editor) { showDisplayTab (editor, -1, 2); } },
    { "lcd-send2", [] (PyxEditor& editor)
      {
          findDisplay (editor).getSendButton (1)->triggerClick();
          pyx::test::runMessageLoopFor (20);
      } },
    { "lcd-arp", [] (PyxEditor& e) { showArpPage (e, ArpEditor::octaveZero); } },
    { "arpeggiator-lane", [] (PyxEditor& e) { showArpPage (e, ArpEditor::lane1); } },
    { "arpeggiator-and-chord-memory", [] (PyxEditor& e) { showArpPage (e, ArpEditor::octaveZero, true); } },
    { "lcd-qord", [] (PyxEditor& editor) { showDisplayTab (editor, PyxLcdComponent::qordTab); } },
    { "lcd-eq", showEqPage },
    { "lcd-osc-mix", [] (PyxEditor& editor) { showDisplayTab (editor, PyxLcdComponent::oscMixTab); } },
    { "lcd-mod", [] (PyxEditor& editor) { showDisplayTab (editor, PyxLcdComponent::modTab); } },
    { "lcd-settings", [] (PyxEditor& e) { e.getPresetBar().settingsButton.triggerClick(); } },
    // As a Standalone window too large for its display shows it.
    { "lcd-settings-size-too-large", [] (PyxEditor& e)
      {
          e.getPresetBar().settingsButton.triggerClick();
          pyx::test::findNamed<PyxSettingsComponent> (e, "settingsComponent")->showScaleAsked (4.0f);
      } },
    { "lcd-page-closed", [] (PyxEditor& editor)
      {
          showEqPage (editor);
          pyx::test::findNamed (editor, "eqEditor")->setVisible (false);
      } },
    { "genv-editor", [] (PyxEditor& e) { e.showGEnvEditor(); } },
    { "about", [] (PyxEditor& e) { showPage (e, "AboutComponent"); } },
    { "sample-editor", showSampleEditor },
    { "sample-editor-empty-slot", [] (PyxEditor& e)
      {
          e.setMultisampleSlot (2);
          e.showMultisamplePage (EditorImportHooks::sampleEditor);
      } },
    { "sample-editor-zoomed", [] (PyxEditor& e)
      {
          showSampleEditor (e);
          e.getSampleEditorPage()->buttonClicked (&e.getSampleEditorPage()->zoomInButton);
      } },
    { "save-patch", [] (PyxEditor& e) { showSampleEditor (e); e.showSaveMultisamplePatchPopUp (0); } },
    { "save-patch-new-folder", [] (PyxEditor& e)
      {
          showSampleEditor (e);
          e.showSaveMultisamplePatchPopUp (0);
          e.getSavePatchDialog().newFolderButton.triggerClick();
      } },
    { "collect-samples", [] (PyxEditor& e) { showSampleEditor (e); e.getCollectSamplesDialog().open(); } },
    { "map-around", [] (PyxEditor& e) { showSampleEditor (e); e.getMapAroundDialog().askFor (0); } },
    // The question a multisample Save asks before it replaces the slot's patch
    // file (the representative slots play samples, not patches).
    { "overwrite-patch", [] (PyxEditor& e) { showSampleEditor (e); showPage (e, "saveAsConfirmOverwriteMSComponent"); } },
    { "copy-wavetable", [] (PyxEditor& e) { e.wavetableFileChosen (0, juce::File ("/outside/Table.wav")); } },
    { "copy-wavetable-new-folder", [] (PyxEditor& e)
      {
          e.wavetableFileChosen (0, juce::File ("/outside/Table.wav"));

          for (auto* child : e.getChildren())
              if (auto* popUp = dynamic_cast<PyxCopySamplesPopUp*> (child); popUp != nullptr && popUp->isVisible())
                  popUp->newFolderButton.triggerClick();
      } },
    { "tables-browser-columns", [] (PyxEditor& e) { showTablesBrowser (e, false); } },
    { "tables-browser-tree", [] (PyxEditor& e) { showTablesBrowser (e, true); } },
    { "tables-browser-sampler", [] (PyxEditor& e) { showTablesBrowser (e, false, 3); } },
    { "mapper-key-zones", [] (PyxEditor& e) { showMapper (e, PyxMultiSamplerMapperComponent::keyZones); } },
    { "mapper-velocity-zones", [] (PyxEditor& e) { showMapper (e, PyxMultiSamplerMapperComponent::velocityZones); } },
    { "mapper-root-keys", [] (PyxEditor& e) { showMapper (e, PyxMultiSamplerMapperComponent::rootKeys); } },
    { "update-popup", showUpdatePopup },
    { "menu-knob", showKnobMenu },
    { "menu-effect-type", showEffectTypeMenu },
};

// Dispatches messages until the condition holds or the time is up.
void dispatchUntil (const std::function<bool()>& condition, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (! condition() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

void waitForMessages (int milliseconds)
{
    dispatchUntil ([] { return false; }, milliseconds);
}

// Loads the first factory sound once the library has scanned; the
// representative sound is made from it, so the bar shows it modified.
void loadFirstFactoryPreset (PyxAudioProcessor& processor)
{
    auto& library = *processor.presetsList;
    dispatchUntil ([&] { return ! library.getAllPresets().isEmpty(); }, 5000);

    if (auto first = library.getAllPresets().getFirst())
        processor.getPresetManager().setCurrentPresetFile (first->file);

    waitForMessages (500);
}

constexpr int scalesPercent[] = { 100, 150 };

// A plucked tone: a few decaying partials, one second long, at a frequency.
juce::File writePluckSample (const juce::File& folder, const juce::String& name = "Pluck_C4", double frequency = 261.63)
{
    constexpr double rate = 44100.0;
    juce::AudioBuffer<float> buffer (1, (int) rate);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const double t = i / rate;
        double v = 0.0;

        for (int partial = 1; partial <= 5; ++partial)
            v += std::sin (2.0 * juce::MathConstants<double>::pi * frequency * partial * t) * std::exp (-t * 3.0 * partial)
                 / partial;

        buffer.setSample (0, i, (float) (0.5 * v));
    }

    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".wav");
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), rate, 1, 24, {}, 0));

    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());

    return file;
}

void setReal (PluginParameter* parameter, float real)
{
    parameter->setValueNotifyingHost (parameter->realToNormalised (real));
}

// The slot panel of every effect type, nine to a sheet, three across.
int writeEffectSheets (PyxEditor& editor, const juce::File& output, int percent)
{
    auto& lcd = findDisplay (editor);
    showDisplayTab (editor, -1, 0);
    auto& panel = *dynamic_cast<PyxFxModuleComponent*> (lcd.getInsertTabs().getTabContentComponent (0));
    const auto cell = lcd.getBounds();
    constexpr int perSheet = 9, across = 3;
    juce::Array<int> types;

    for (int type = 0; type < pyx::effects::numEffectTypes; ++type)
        if (juce::String (effectTypeNames[type]).isNotEmpty())
            types.add (type);

    int failures = 0;

    for (int first = 0; first < types.size(); first += perSheet)
    {
        juce::Image sheet (juce::Image::RGB, cell.getWidth() * across, cell.getHeight() * (perSheet / across), true);
        juce::Graphics g (sheet);

        for (int i = 0; i < perSheet && first + i < types.size(); ++i)
        {
            panel.getSlot().setEffectType (types[first + i]);
            pyx::test::runMessageLoopFor (30);
            // The display alone: no page left open over the main page covers it.
            g.drawImageAt (lcd.createComponentSnapshot (lcd.getLocalBounds(), true, 1.0f), (i % across) * cell.getWidth(),
                           (i / across) * cell.getHeight());
        }

        const auto file = output.getChildFile ("fx-types-" + juce::String (first / perSheet + 1) + "-"
                                               + juce::String (percent) + ".png");
        failures += writePngFile (sheet, file) ? 0 : 1;
    }

    panel.getSlot().setEffectType (pyx::effects::noEffect);
    pyx::test::runMessageLoopFor (30);
    return failures;
}

// The first factory impulse chosen in a convolution slot, once the editor's
// list is in.
void chooseFirstImpulse (FxModule& slot)
{
    auto& impulses = *ImpulseFileIndex::getInstance();
    pyx::test::runMessageLoopUntil ([&impulses] { return ! impulses.isRefreshing(); });

    if (auto* convolution = dynamic_cast<ConvolutionAudioProcessor*> (slot.getModule()))
        if (const auto& files = impulses.getFiles(); ! files.isEmpty())
            convolution->loadImpulse (files.getFirst());
}

// A close-up of the slot panel hosting each module editor, with a loud tone
// run through the slot and its meters polled, so the levels and the gain
// reduction show; the modulation, reverb and delay editors in their other
// states (synced, unsynced, an impulse chosen).
int writeEditorCloseUps (PyxEditor& editor, const juce::File& output, int percent)
{
    struct CloseUp
    {
        const char* name;
        int type;
        std::vector<std::pair<int, float>> controls; // Ctrl index, normalised value
        void (*prepare) (FxModule&) = nullptr;
    };

    namespace fx = pyx::effects;
    const CloseUp closeUps[] = {
        { "comp", fx::compressor, { { 0, 0.5f } } },
        { "limiter", fx::limiter, { { 0, 0.75f } } },
        { "multi-lim", fx::multibandLimiter, { { 3, 0.4f }, { 4, 0.6f }, { 5, 0.8f } } },
        { "multi-comp", fx::multibandCompressor, { { 3, 0.4f }, { 4, 0.6f }, { 5, 0.8f } } },
        { "pumpwise", fx::volumeShaper, { { 0, 0.5f }, { 2, 1.0f } } },
        { "wshaper", fx::firstDistortion, {} },
        { "bitcrusher", fx::firstDistortion + 3, {} },
        { "highgain", fx::firstDistortion + 5, { { 6, 1.0f } } },
        { "chorus", fx::chorus, {} },
        { "phaser-synced", fx::phaser, { { 6, 1.0f } } },
        { "ensemble", fx::ensemble, {} },
        { "swirlane", fx::disperser, {} },
        { "dimexp", fx::dimensionExpander, {} },
        { "convolution", fx::convolution, {}, chooseFirstImpulse },
        { "lumivex", fx::lumivex, { { 2, 0.5f } } },
        { "hall", fx::hall, {} },
        { "plate", fx::plate, { { 0, 0.8f } } },
        { "delay-unsynced", fx::delay, { { 2, 0.0f } } },
        { "ping-pong", fx::pingPong, { { 1, 1.0f } } },
        { "dual-delay-synced", fx::dualDelay, { { 2, 1.0f } } },
    };

    auto& lcd = findDisplay (editor);
    showDisplayTab (editor, -1, 0);
    auto& panel = *dynamic_cast<PyxFxModuleComponent*> (lcd.getInsertTabs().getTabContentComponent (0));
    auto& slot = panel.getSlot();
    constexpr double rate = 44100.0;
    constexpr int blockSize = 512;
    slot.prepareToPlay (rate, blockSize);
    slot.getParameters().active->setValueNotifyingHost (1.0f);
    int failures = 0;

    for (const auto& closeUp : closeUps)
    {
        slot.setEffectType (closeUp.type);
        pyx::test::runMessageLoopFor (30);

        for (auto [index, value] : closeUp.controls)
            slot.getParameters().ctrl[(size_t) index]->setValueNotifyingHost (value);

        if (closeUp.prepare != nullptr)
        {
            closeUp.prepare (slot);
            pyx::test::runMessageLoopFor (30);
        }

        // A second of a loud tone, the meters polled as their timers would.
        pyx::test::playToneThroughSlot (slot, 0.7f, (int) rate / blockSize, blockSize, rate);
        pyx::test::pollMeters (panel);

        const auto area = editor.getLocalArea (panel.getParentComponent(), panel.getBounds());
        const auto file = output.getChildFile ("fx-editor-" + juce::String (closeUp.name) + "-" + juce::String (percent)
                                               + ".png");
        failures += writePngFile (editor.createComponentSnapshot (area, true, 1.0f), file) ? 0 : 1;
    }

    slot.setEffectType (fx::noEffect);
    pyx::test::runMessageLoopFor (30);
    return failures;
}

// Oscillators, a sample, filters, modulation, effects in three inserts and a send.
void makeRepresentativeSound (PyxAudioProcessor& processor, const juce::File& scratch)
{
    for (auto [slot, type] : { std::pair { 0, pyx::effects::hall }, std::pair { 1, pyx::effects::delay },
                               std::pair { 2, pyx::effects::compressor } })
        processor.rack->inserts[slot]->setEffectType (type);

    processor.rack->sends[1]->setEffectType (pyx::effects::plate);

    for (auto [band, gain] : { std::pair { 0, 4.0 }, std::pair { 2, -6.0 } })
        processor.rack->setEqBandGainFromUi (band, std::pow (10.0, gain / 20.0));

    setReal (processor.mainOscParameters[0].numVoices, 3);
    setReal (processor.mainOscParameters[0].sub, 0.4f);

    auto& zone = *processor.synth.samplerSlots[0].zones[0];
    processor.synth.loadSamplerFile (0, writePluckSample (scratch).getFullPathName());

    for (int waited = 0; ! zone.hasTable() && waited < 5000; waited += 10)
        juce::Thread::sleep (10);

    // Its loop over the tail, faded in.
    auto& region = processor.samplerOscData[0].getZoneParameters (0);

    for (auto [parameter, value] : { std::pair { region.end, 0.9f }, { region.loopStart, 0.45f }, { region.xFade, 0.3f } })
        parameter->setValueNotifyingHost (value);

    // The second slot: a multisample of four plucks an octave apart, and one
    // played softer, layered over the top octave.
    juce::StringArray plucks;

    for (auto [name, frequency] : { std::pair { "Pluck_C2", 65.41 }, std::pair { "Pluck_C3", 130.81 },
                                    std::pair { "Pluck_C4", 261.63 }, std::pair { "Pluck_C5", 523.25 } })
        plucks.add (writePluckSample (scratch.getChildFile ("multi"), name, frequency).getFullPathName());

    processor.synth.loadMultiSampleFiles (1, plucks, true);

    for (int waited = 0; processor.synth.samplerSlots[1].getNumLoadedZones() < plucks.size() && waited < 5000; waited += 10)
        waitForMessages (10);

    processor.qord->setChord (juce::Array<int> { 60, 63, 67, 70 });

    // A pattern over two bars, one note past a 20-step sequence, a rising lane.
    auto& arp = *processor.arp;
    setReal (arp.seqLength, 20);
    for (auto [step, pitch, octave, length] : { std::array { 0, 0, 0, 2 }, std::array { 2, 2, 0, 1 }, std::array { 4, 1, 0, 3 },
                                                 std::array { 8, 3, 0, 1 }, std::array { 10, 5, 0, 2 }, std::array { 12, 4, 0, 4 },
                                                 std::array { 14, 0, 0, 8 }, std::array { 6, 2, 1, 1 } })
        arp.noteModel.addNote (step, pitch, octave, length);
    arp.currentStep = 4;
    auto lane = arp.modulationDataTree.getChildWithName ("modData0");
    for (int step = 0; step < 16; ++step)
        lane.setProperty ("step" + juce::String (step), (step + 1) / 16.0f, nullptr);

    auto& matrix = *processor.synth.modMatrixTree;

    if (auto* cutoff = processor.FilterMasterFreq)
    {
        matrix.setConnection (matrix.findFreeSlot(), "Mod Wheel", cutoff->idName, 0.5f);
        matrix.setConnection (matrix.findFreeSlot(), "Arp 1", cutoff->idName, 0.6f); // the first lane's target
    }

    arp.arpNoteCount = 2; // two held notes light two rows

    // A shaped graphical envelope routed to the first oscillator's morph, and
    // the first LFO on its pulse width.
    auto& envelope = *processor.graphicalEnvelopes[0];
    envelope.addNode (0, true, 0.15f, 1.0f, 0.6f);
    envelope.addNode (0, true, 0.55f, 0.3f, -0.4f);
    envelope.setNodeValue (envelope.getNode (0), 0.0f);
    matrix.setConnection (matrix.findFreeSlot(), envelope.idName, processor.mainOscParameters[0].morph->idName, 0.7f);
    matrix.setConnection (matrix.findFreeSlot(), "LFO 1", processor.mainOscParameters[0].pulseWidth->idName, 0.4f);
}

// A clicked button shows itself pressed until it has been painted once, as a
// window would have done by now.
void paintOnce (PyxEditor& editor)
{
    juce::Image scratch (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (scratch);
    editor.paintEntireComponent (g, false);
    waitForMessages (200);
}

// The representative sound as the processor stores it.
juce::MemoryBlock saveSound (PyxAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

// Puts the sound back when a picture changed it (an effect sheet, a chord
// learnt), and leaves the chord memory out of learning, which no sound stores.
void restoreSound (PyxAudioProcessor& processor, const juce::MemoryBlock& sound)
{
    processor.qord->setLearning (false);

    if (saveSound (processor) == sound)
        return;

    processor.setStateInformation (sound.getData(), (int) sound.getSize());
    dispatchUntil ([&processor] { return processor.synth.samplerSlots[0].getNumLoadedZones() > 0
                                         && processor.synth.samplerSlots[1].getNumLoadedZones() >= 4; },
                   5000);
    waitForMessages (100);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: pyx_editor_snapshots <shared data folder> <output folder>\n";
        return 2;
    }

    const auto sharedData = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
    const auto scratch = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getNonexistentChildFile ("pyx-editor-snapshots", {}, false);

    // The editor finds the built shared data through a temporary shared root.
    const auto sharedRoot = scratch.getChildFile ("shared");
    const auto userRoot = scratch.getChildFile ("user");
    sharedRoot.getChildFile (pyx::folders::makerName).createDirectory();
    userRoot.createDirectory();
    sharedData.createSymbolicLink (sharedRoot.getChildFile (pyx::folders::makerName).getChildFile (pyx::folders::productName), true);
    ::setenv (pyx::folders::sharedSupportOverrideVariable, sharedRoot.getFullPathName().toRawUTF8(), 1);
    ::setenv (pyx::folders::userSupportOverrideVariable, userRoot.getFullPathName().toRawUTF8(), 1);
    output.createDirectory();

    int failures = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        std::unique_ptr<PyxAudioProcessor> processor (static_cast<PyxAudioProcessor*> (createPluginFilter()));
        loadFirstFactoryPreset (*processor);
        makeRepresentativeSound (*processor, scratch);
        waitForMessages (100);

        const auto sound = saveSound (*processor);

        for (const int percent : scalesPercent)
        {
            // The editor reads the scale when it opens.
            processor->settings.setValue ("defaultUIscaleOption", percent);

            for (const auto& page : pages)
            {
                // Each picture is of a newly opened editor on the same sound.
                restoreSound (*processor, sound);
                processor->editorWindowsState.reset();
                processor->settings.removeValue (PyxPresetBarComponent::browserStateKey);
                PyxEditor editor (*processor);
                editor.timerCallback(); // the voice readout
                waitForMessages (50);

                page.show (editor);
                waitForMessages (50);
                paintOnce (editor);
                auto* closeUp = page.closeUp ? page.closeUp (editor) : nullptr;
                const auto area = closeUp != nullptr ? editor.getLocalArea (closeUp->getParentComponent(), closeUp->getBounds())
                                                     : editor.getLocalBounds();
                const auto image = editor.createComponentSnapshot (area, true, 1.0f);
                const auto file = output.getChildFile (juce::String (page.name) + "-" + juce::String (percent) + ".png");

                if (! writePngFile (image, file))
                {
                    std::cerr << "cannot write " << file.getFullPathName() << "\n";
                    ++failures;
                }

                juce::PopupMenu::dismissAllActiveMenus();
                waitForMessages (20);
                menuPictureWindow.reset();
            }

            restoreSound (*processor, sound);
            processor->editorWindowsState.reset();
            PyxEditor editor (*processor);
            failures += writeEffectSheets (editor, output, percent);
            failures += writeEditorCloseUps (editor, output, percent);
        }

        processor->editorWindowsState.reset();
    }

    scratch.deleteRecursively();
    return failures == 0 ? 0 : 1;
}
