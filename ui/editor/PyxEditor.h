#pragma once

#include "core/PyxAudioProcessor.h"
#include "engine/tables/TableFolders.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/skin/ConfirmOverwriteMSComponent.h"
#include "ui/skin/SkinData.h"
#include "ui/editor/about/PyxAboutComp.h"
#include "ui/editor/import/EditorImportHooks.h"
#include "ui/import/PyxCopySamplesPopUp.h"
#include "ui/editor/panels/PyxKeyboardComponent.h"
#include "ui/controls/macros/PyxMacrosComponent.h"
#include "ui/editor/panels/PyxMasterComponent.h"
#include "ui/editor/panels/PyxOscMixerComponent.h"
#include "ui/editor/panels/ComponentsVerticalStack.h"
#include "ui/editor/panels/PyxPortamentoComponent.h"
#include "ui/editor/panels/PyxSlotComponent.h"
#include "ui/editor/settings/PyxSettingsComponent.h"
#include "ui/editor/update/UpdatesNotificationComponent.h"
#include "ui/multisampler/PyxMultiSamplerMapperComponent.h"
#include "ui/notes/PresetFileMenu.h"
#include "ui/multisampler/MultisamplerMapAroundRootKeysDialogueComponent.h"
#include "ui/multisampler/PyxCopyMultiSamplesPopUp.h"
#include "ui/notes/chordmemory/PyxQordFrontPanel.h"
#include "ui/panels/browser/OscsTablesBrowserComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class ArpEditor;
class QORDEditor;
class PyxAdsrComponent;
class PyxFiltersComponent;
class PyxGEnvBigComponent;
class PyxLookAndFeel;
class SkinFontNumberLookAndFeel;
class PyxModulationsMatricesComponent;
class PyxLcdComponent;
class EqComponent;
class PyxPresetBarComponent;
class PyxMultiSamplerEditorComponent;

// The synthesizer's editor window, created by the processor when the host
// shows the user interface and destroyed when it hides it. Its constructor
// builds every panel at once, hidden pages included, in a fixed order; each
// component carries the name the skin's layout file places it by. Panels are
// never built later. The editor hears the rest of the system through change
// messages, the processor's skin notifications and its own 100 ms timer, and
// everything it does runs on the message thread.
//
// Its handlers live in four more files: PyxEditorEvents.cpp (paint, size,
// timer, settings, buttons, change messages, the window state),
// PyxEditorSkin.cpp (loading the skin), PyxEditorMenus.cpp (hover help and
// right-click menus), PyxEditorFileDrop.cpp (dropped files) and
// PyxEditorBrowser.cpp (the table browser and the user-added folders).
class PyxEditor : public juce::AudioProcessorEditor,
                  public juce::Button::Listener,
                  public OscsTablesBrowserComponent::Listener,
                  public juce::Timer,
                  public juce::ChangeListener,
                  public juce::ChangeBroadcaster,
                  public juce::FileDragAndDropTarget,
                  public PyxAudioProcessor::SkinListener,
                  public juce::AsyncUpdater
{
public:
    class DefaultLookAndFeel;
    class SimplePanel;

private:
    // One editor's use of the look-and-feel it shares with the editors that
    // show the same skin: the first member, so that it is let go after every
    // component of the editor.
    struct SharedLookAndFeel
    {
        SharedLookAndFeel();
        ~SharedLookAndFeel();

        // Moves the editor to the look of skinKey when its own look is
        // shared with editors of another skin.
        void follow (const juce::String& skinKey, juce::Component& editor);

        DefaultLookAndFeel* instance;
    };

    SharedLookAndFeel sharedLookAndFeel;

public:

    // The editor's size at UI scale 1.
    static constexpr int designWidth = 1054, designHeight = 785;
    // The largest UI scale a setting can ask for.
    static constexpr float maximumScale = 10.0f;

    // One tab group: its toggles (one radio group), the panels they switch,
    // which share one component name and so one place in the skin, and the
    // index of the tab that is on.
    struct TabGroup
    {
        explicit TabGroup (int radioGroupId) : radioGroup (radioGroupId) {}

        const int radioGroup;
        juce::OwnedArray<StripImageToggle> buttons;
        juce::OwnedArray<juce::Component> panels;
        int current = 0;
    };

    // How the hover text describes a parameter.
    enum class ControlInfoForm { normal, multisampleZone };

    explicit PyxEditor (PyxAudioProcessor& processor);
    ~PyxEditor() override;

    // The shared look-and-feel this editor draws with, the one the skin fills.
    PyxLookAndFeel& getEditorLookAndFeel() const noexcept;

    //==============================================================================
    // Painting and size (PyxEditorEvents.cpp).
    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void handleAsyncUpdate() override;

    //==============================================================================
    // The skin (PyxEditorSkin.cpp).
    // Re-reads the processor's current skin and pushes it into every panel.
    void loadSkin();
    const SkinData& getSkin() const noexcept { return skin; }

    // The preset bar ("PresetBarComponent"), built with the editor.
    PyxPresetBarComponent& getPresetBar() const noexcept { return *presetBar; }

    // The UI scale that the setting "defaultUIscaleOption" asks for: v / 100
    // from 51 on, the legacy indices 0..3 as 1.5, 1.25, 1.0 and 0.75, else
    // 1.0; a scale above limit keeps the smaller of limit and current.
    static float scaleForSetting (int settingValue, float currentScale, float limit);

    float getUiScale() const noexcept { return uiScale; }
    // Whether the window takes the UI scale (the standalone app's must fit its display).
    bool fitsDisplay (float scale);
    bool isHiResDisplay() const noexcept { return hiResDisplay; }

    //==============================================================================
    // Timer, settings, buttons and change messages (PyxEditorEvents.cpp).
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    // Puts a chosen file into oscillator slot 0..5 (3..5: the sampler slots).
    void fileChosen (int slot, const juce::String& path);
    // Opens the large G-Env editor on the current G-Env tab, in front.
    void showGEnvEditor();

    // The voice readout: active voices × oscillators per voice, then
    // oscillators per voice × polyphony. It walks the sampler zones: called
    // with the loader's sample-table lock held when another thread may
    // rebuild them.
    juce::String makeVoiceCountText() const;

    void skinChanged (const juce::String& skinName, bool fromPreset) override;
    void presetSkinChanged (const juce::String&) override {}
    void themeChanged (const juce::String&) override {}
    void presetSkinsAllowedChanged (bool) override {}

    //==============================================================================
    // Window state kept by the processor between two editors (PyxEditorEvents.cpp).
    std::unique_ptr<juce::XmlElement> makeWindowState() const;
    void restoreWindowState (const juce::XmlElement& state);
    juce::String frontPageName() const;
    void reopenFrontPage (const juce::String& name);

    //==============================================================================
    // Hover help and right-click menus (PyxEditorMenus.cpp). Each menu is
    // shown asynchronously; its result goes to the handler beside it, which
    // the tests call directly.
    void showControlInfo (juce::Component* component, bool leaving);
    void setControlInfoText (PluginParameter* parameter, ControlInfoForm form);
    // What the window's mouse listener does with every press inside it: a
    // click closes the about box (the display back on the first insert), a
    // right click opens the menu of what is under it.
    void mouseDownAnywhere (const juce::MouseEvent& e);

    juce::PopupMenu buildParameterMenu (const juce::String& parameterId, const PyxModulationDestination& destination);
    void parameterMenuResult (int result, const juce::String& parameterId, const juce::String& destinationId);

    juce::PopupMenu buildSourceMenu (const juce::String& sourceId);
    void sourceMenuResult (int result, const juce::String& sourceId);

    static juce::PopupMenu buildGEnvMenu (int envelope);
    void genvMenuResult (int result, int envelope);

    static juce::PopupMenu buildUiScaleMenu();
    void uiScaleMenuResult (int result);

    //==============================================================================
    // The table browser (PyxEditorBrowser.cpp).
    OscsTablesBrowserComponent& getTablesBrowser() const noexcept { return *tablesBrowser; }
    void tableFileChosen (int slot, const juce::File& file) override;
    // Lets the user choose a folder to add to one side's user folders.
    void addUserFolder (bool samplerSide);
    // The folder chooser's completion, callable directly.
    void userFolderChosen (const juce::File& folder, bool samplerSide);
    // Removes the index-th folder of readUserFolders from the settings.
    void removeUserFolder (int index, bool samplerSide);
    // Hands the user-added folders of the settings to the browser; with
    // rescanSamplerFolders (after an import) the sampler folders are read afresh.
    void updateAdditionalFolders (bool rescanSamplerFolders);
    // The user-added folders of one side, as the settings hold them.
    juce::Array<juce::File> readUserFolders (bool samplerSide) const;

    //==============================================================================
    // Dropped files (PyxEditorFileDrop.cpp).
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    //==============================================================================
    // Importing samples, wavetables and patches (PyxEditorImport.cpp). Every
    // chooser completion is a member of its own, called with the chosen file.

    // Keeps the library copy of a ".MSPr" file, installs it in sampler slot
    // 0..2 and reports by name the samples it lacks.
    void loadSamplerSlotFile (int slot, const juce::String& path, bool samplesNextToPatch);
    // The report of the samples a patch lacks, by file name; empty when it lacks none.
    static juce::String describeMissingSamples (const juce::String& patchPath, const MultiSamplePatchRecord& patch);
    // One file chosen or dropped for a sampler slot: a patch (".MSPr" as
    // written) loads; a sample of the user's sampler folders loads in place;
    // any other goes through the copy dialog.
    void importSamplerFile (int slot, const juce::File& file);
    // Several sample files for one multisample: kept in pendingSampleFiles
    // and offered for copying.
    void importDroppedSamples (const juce::StringArray& paths);
    // Copies the files into folder when copy is set (numbered names where
    // the folder has a file of that name; one error box per failed file,
    // which is left out), keeps the paths in pendingSampleFiles and opens
    // the map-around-root-keys dialog.
    void copyFilesWithReport (const juce::Array<juce::File>& files, const juce::File& folder, bool copy);
    // Copies source into folder (a numbered name where the folder has a file
    // of that name) and loads the copy into sampler slot index (isSampler)
    // or main oscillator index.
    void copyFileToSlot (bool isSampler, int index, const juce::File& source, const juce::File& folder);
    // Collects the samples of sampler slot into folder itself.
    void saveSlotToTempPatch (int slot, const juce::File& folder);
    // A wavetable for main oscillator osc: one from the user's folders loads
    // at once, any other goes through the wavetable copy dialog.
    void importWavetableFile (int osc, const juce::File& file);
    void importMultiSamplePatchClicked (int slot);
    void multiSamplePatchChosen (int slot, const juce::File& file);
    void sampleFileChosen (int slot, const juce::File& file);
    void wavetableFileChosen (int osc, const juce::File& file);

    // The sampler slot the selector shows, -1 with no selector on.
    int getSelectedSamplerOsc() const;
    // Opens or closes the multisample editor, carrying the zone selection of
    // the page in view to all four pages.
    void showMultiSampleEditor (bool show);
    juce::SparseSet<int> getVisiblePageSelection() const;
    void setPagesSelection (const juce::SparseSet<int>& rows);

    // The answer of a multisample dialog: the folder chosen, and whether
    // its copy option is on.
    void multiSampleDialogConfirmed (EditorImportHooks::Dialog dialog, const juce::File& folder, bool copy);

    //==============================================================================
    // Multisample containers (PyxEditorContainers.cpp).
    void createMultiSampleContainerClicked (int slot);
    void importMultiSampleContainerClicked (int);
    // Writes the container of sampler slot at target (the save chooser's completion).
    void writeMultiSampleContainer (int slot, const juce::File& target);
    // Unpacks a container into the imported-patch library and loads its
    // patch into the selected sampler slot; a refused container is reported.
    void installMultiSampleContainer (const juce::String& containerPath);

    //==============================================================================
    // The sampler and oscillator slot menus (PyxEditorSlotMenus.cpp).
    juce::PopupMenu buildSlotMenu (int slot, bool isSampler) const;
    void showSamplerMenu (int slot, bool isSampler, juce::Component* target);
    void samplerMenuItemChosen (int result, int slot);
    void oscMenuItemChosen (int result, int osc);
    // Hides the preset bar's pop-ups, the browser, the multisample pages and
    // the editor's other pop-up panels.
    void hideAllPopups();
    // Hides every pop-up, then shows the about box in front.
    void showAboutBox();

    // The multisample pages and their dialogs, joined in when they are built.
    EditorImportHooks importHooks;

    //==============================================================================
    // The multisample pages and their pop-ups (PyxEditorMultiSampler.cpp).

    // Shows multisample page 0..3 (in the hooks' order) in front and hides
    // the others, carrying the zone selection of the page in view over.
    void showMultisamplePage (int page);
    // Shows sampler slot 0..2 on every multisample page.
    void setMultisampleSlot (int slot);
    // Chooses sample files ("*.wav;*.aif;*.aiff") for a multisample of the
    // sample editor page's slot; samplesChosen is the chooser's completion.
    void showImportSamplesDialog();
    void samplesChosen (const juce::Array<juce::File>& files);
    // "Save As": the save-patch pop-up, for the slot.
    void showSaveMultisamplePatchPopUp (int slot);
    // "Save": asks before the slot's ".MSPr" file (any case) is written over,
    // and writes it only while the slot still holds that file.
    void confirmMultisamplePatchOverwrite (int slot);
    // The save-patch pop-up's OK: saveMultisamplePatchAs, asking first when
    // the patch file of that name exists. Either save warns when it fails.
    void saveMultisamplePatchAsking (int slot, const juce::File& folder, const juce::String& typedName, bool copySamples);
    // Writes the slot's patch as "<name>.MSPr" in folder, its samples copied
    // into "<name>.samples" beside it when asked, and plays the saved patch.
    // A typed ".MSPr" is not doubled; a name without a legal file name saves
    // nothing. Returns whether it was saved.
    bool saveMultisamplePatchAs (int slot, const juce::File& folder, const juce::String& typedName, bool copySamples);

    PyxMultiSamplerEditorComponent* getSampleEditorPage() const noexcept { return sampleEditorPage.get(); }
    // The pop-ups over "Sampler Osc/Imported" (collecting a slot's samples,
    // and importing sample files) and over "Sampler Osc/Multisample" (saving a patch).
    PyxCopyMultiSamplesPopUp& getCollectSamplesDialog() noexcept { return collectSamplesDialog; }
    PyxCopyMultiSamplesPopUp& getImportSamplesDialog() noexcept { return importSamplesDialog; }
    PyxCopyMultiSamplesPopUp& getSavePatchDialog() noexcept { return savePatchDialog; }
    ConfirmOverwriteMSComponent& getOverwriteDialog() noexcept { return overwriteDialog; }
    // Asks how waiting sample files are mapped; its answer loads them.
    MultisamplerMapAroundRootKeysDialogueComponent& getMapAroundDialog() noexcept { return mapAroundDialog; }
    // Posts a warning box (title, message) without waiting for it.
    std::function<void (const juce::String&, const juce::String&)> postWarning =
        [] (const juce::String& title, const juce::String& message)
        { juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message); };

    // What the import dialogs were last asked to show, and the slot they act on.
    EditorImportHooks::DialogRequest dialogRequest;
    int dialogSlot = 0;

    // Where the file choosers open: the documents folder until a choice or a drop moves them.
    juce::File lastMultiSampleFolder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    juce::File lastWavetableFolder = lastMultiSampleFolder;
    juce::StringArray pendingSampleFiles;
    int pendingWavetableOsc = 0;
    juce::File pendingWavetableFile;
    juce::SparseSet<int> pageSelection;
    std::unique_ptr<juce::FileChooser> activeFileChooser;

    // The copy pop-ups: a wavetable into the user "Main Osc" folders, a
    // sample into the user "Sampler Osc" folders.
    PyxCopySamplesPopUp copyWavetableDialog { getUserMainOscFolder() }, copySampleDialog { getUserSamplerOscFolder() };

    // The sample files an import takes, compared without case.
    static constexpr const char* sampleFileExtensions = ".wav;.aif;.wave;.aiff";

    // Whether long file work shows a progress window; below this many bytes it runs at once.
    static constexpr juce::int64 progressWindowThreshold = 64 * 1024 * 1024;

    //==============================================================================
    // The five tab groups (radio groups 1 to 5).
    TabGroup oscillators { 1 }, samplers { 2 }, modEnvelopes { 3 }, gEnvelopes { 4 }, lfos { 5 };
    int lastSelectedOsc = 0;

    juce::Label controlInfoLabel, voiceCountLabel, qordChordNameLabel;

private:
    class HoverListener;

    // The construction steps, in the order the constructor runs them.
    void listenToSkins();
    void nameEditor();
    void addAboutHotspots();
    void addOutputFader();
    void addOutputMeters();
    void addInfoLabels();
    void addPresetBar();
    void addTablesBrowser();
    void connectBrowserToPanels();
    void browserChanged();
    void followTabInBrowser (TabGroup& group);
    void addOscillatorTabs();
    void addSamplerTabs();
    void addFilterPanel();
    void addLfoTabs();
    void addEnvelopeTabs();
    void addGEnvTabs();
    void addModulationMatrices();
    void addEqualiserPage();
    void addMapperPages();
    void addCentralDisplay();
    void listenToChordMemory();
    void addChordNameLabel();
    void addChordMemoryFrontPanel();
    // The note editors' pages (PyxEditorNoteEditors.cpp).
    void addChordMemoryPage();
    void addArpQordStack();
    void skinNoteEditors (bool hd);
    void skinNumberLook (SkinFontNumberLookAndFeel& numberLook, SkinData::FontIndex font);
    juce::String describeSkinLook() const;
    void fixWindowSize();
    void addDropHighlights();
    void addOverwriteDialog();
    void addCopyDialogsAndHoverHelp();
    void checkDisplay();
    void listenToSettings();
    void openFirstTabs();
    // The shell's own panels (PyxEditorShellPanels.cpp).
    void addAboutBox();
    void addPerformancePanels();
    void addMasterPanel();
    void addSettingsPanel();
    void addKeyboard();
    void addOscillatorMixer();
    void addUpdateNotifier();
    void skinShellPanels (bool hd);

    void addTabButtons (TabGroup& group, const juce::String& namePrefix, int count);
    void addTabPanelsHidden (TabGroup& group);
    void showTab (TabGroup& group, int index);
    void selectTab (TabGroup& group, int index);
    TabGroup* findTabGroup (juce::Button* button);
    static int findOnButton (const TabGroup& group);

    bool isStandalone() const noexcept;
    float scaleLimit();
    // The scale the setting asks for, held to what the window takes.
    float scaleFromSettings (bool opening);
    void takeScale (float scale);
    void showScaleAskedOnSettingsPage();
    void settingsChanged();
    void updateDisplayDensity();
    void dismissMenusOnFocusOrMove();
    void showChordMemoryState();
    void chordMemoryEditClicked();
    void closeChordMemoryPage();
    // A display page's own close: the page goes and the display returns to
    // its first insert, whichever page it was.
    void closeDisplayPage (juce::Component& page);
    bool isChordMemoryPageOpen() const;
    // Shows the overwrite question; a "Save" answer runs save.
    void askBeforeOverwriting (std::function<void()> save);
    void overwriteDialogClosed();
    // Warns that the patch named so could not be written into folder.
    void reportUnsavedPatch (const juce::String& name, const juce::File& folder);
    // The display whose area holds the point, else the one whose centre is
    // nearest (ties: the later one); null without displays.
    static const juce::Displays::Display* findDisplayFor (juce::Point<int> screenPoint);
    juce::Point<int> getScreenCentre() const;

    void showParameterMenu (FloatParameterMod& parameter);
    void showMenu (juce::PopupMenu menu, std::function<void (PyxEditor&, int)> handler,
                   juce::Component* target = nullptr);
    MatrixTree& getMatrix (bool macroMatrix) const;
    static void clearConnections (MatrixTree& matrix, const juce::Array<int>& slots);
    static void toggleConnection (MatrixTree& matrix, const juce::Identifier& keyProperty, const juce::String& key,
                                  const juce::String& source, const juce::String& destination);

    bool isMultisamplePageVisible() const;
    // The lowest selected zone row of the first multisample page shown; 0
    // stands for the whole slot.
    // The lowest selected row of the multisample page shown first, counted
    // from 1; 0 with none (the slot as a whole).
    int getSelectedZoneRow() const;
    PluginParameter* findZoneParameterOf (const juce::Component& control) const;
    PluginParameter* findTabParameter (const juce::Button& button) const;
    void showDropHighlights (bool entering, int x, int y);
    void hideDropHighlights();
    bool acceptsDropAt (int x, int y) const;
    void dropIntoSlot (int slot, const juce::StringArray& files);
    void copyDialogClosed (PyxCopySamplesPopUp& dialog);
    void addMultisamplePages();
    void joinMultisamplePages();
    void wireMultisamplePages();
    void sortZonesOnEveryPage (int slot);
    void addMultisampleDialogs();
    void multisampleDialogClosed (PyxCopyMultiSamplesPopUp& dialog);
    void mapAroundDialogClosed();
    PyxCopyMultiSamplesPopUp* findMultisampleDialog (EditorImportHooks::Dialog dialog);
    void showImportDialog (EditorImportHooks::Dialog dialog);
    void selectInBrowser (int oscIndex, const juce::File& file);
    // Loads one sample file into a sampler slot and selects it in the browser.
    void loadSampleIntoSlot (int slot, const juce::File& file);
    int getSampleEditorSlot() const;
    void launchChooser (const juce::String& title, const juce::File& start, const juce::String& pattern, bool saving,
                        std::function<void (PyxEditor&, const juce::File&)> chosen);
    // The warning box of the import paths, titled "Error", posted asynchronously.
    void showErrorMessage (const juce::String& message);

    // Dismissing menus when the host loses focus or the window moves.
    bool wasForeground = false;
    juce::Point<float> lastScreenPosition;

    PyxAudioProcessor& processor;
    juce::PropertiesFile& settings;
    juce::Point<int> rememberedSize;

    PyxAboutComp aboutBox;

    std::unique_ptr<ParamSlider> outGainFader;
    std::unique_ptr<PeakMeterComponent> masterMeterL, masterMeterR;

    std::unique_ptr<PyxSettingsComponent> settingsPanel;

    std::array<juce::TextButton, 2> aboutHotspots;

    std::unique_ptr<PyxKeyboardComponent> keyboard;
    std::unique_ptr<PyxOscMixerComponent> oscillatorMixer;

    StripImageButton wavetableMenuButton { "wavetableMenuButton" };
    std::unique_ptr<StripImageButton> samplerMenuButton;
    std::unique_ptr<StripImageToggle> samplerOpenEditorButton;
    std::unique_ptr<StripImageButton> showGenvEditorButton;

    std::unique_ptr<PyxFiltersComponent> filterPanel;
    std::unique_ptr<PyxAdsrComponent> ampEnvPanel, filterEnvPanel;
    std::unique_ptr<PyxModulationsMatricesComponent> modulationMatrices; // "modEditor", hidden until asked for
    std::unique_ptr<EqComponent> equaliserPage;                          // "eqEditor", shown from the display's "EQ"
    std::unique_ptr<PyxLcdComponent> lcd;                                // "lcd", the central display
    std::unique_ptr<PyxGEnvBigComponent> genvBigEditor;                  // "gEnvBigComponent", hidden until opened
    // "MultisamplerMapper", "MultisamplerVelocityMapper", "MultisamplerRootKeyMapper", hidden until opened.
    std::array<std::unique_ptr<PyxMultiSamplerMapperComponent>, 3> mapperPages;

    PresetFileMenu qordPresets; // the chord-memory preset files, for the page and the front panel
    std::unique_ptr<PyxQordFrontPanel> qordFrontPanel;

    // "arpQordCombo", hidden until a page opens, and its two slots, the
    // chord memory's "qordEditor" (panel 0) and the arpeggiator's
    // "arpEditor" (panel 1), destroyed before the stack.
    std::unique_ptr<ComponentsVerticalStack> arpQordStack;
    std::unique_ptr<PyxSlotComponent> qordSlot, arpSlot;
    QORDEditor* qordPage = nullptr;
    ArpEditor* arpPage = nullptr;

public:
    static constexpr int qordStackPanel = 0, arpStackPanel = 1;

    ComponentsVerticalStack* getArpQordStack() const noexcept { return arpQordStack.get(); }

    // The mapper pages (PyxEditorMapperPages.cpp), by mode: 0 key zones, 1
    // velocity zones, 3 root keys; null for any other mode.
    PyxMultiSamplerMapperComponent* getMapperPage (int mode) const noexcept;
    // Shows the mapper page of mode in front as its page button does
    // (showMultisamplePage).
    void showMapperPage (int mode);
    ArpEditor* getArpPage() const noexcept { return arpPage; }
    QORDEditor* getQordPage() const noexcept { return qordPage; }

private:

    PyxMacrosComponent macrosPanel;
    PyxPortamentoComponent portamentoPanel;
    std::unique_ptr<PyxMasterComponent> masterPanel;

    SkinData skin { *this };

    // The drop highlights: the sampler area, and the multisample pages' area.
    std::unique_ptr<SimplePanel> samplerDragWindow, samplerUIDragWindow;

    ConfirmOverwriteMSComponent overwriteDialog;
    std::function<void()> pendingOverwrite; // what the overwrite question's "Save" writes

    // The user's multisample patch folder, "Sampler Osc/Multisample", with
    // its "General" folder made when missing.
    static juce::File getUserMultisampleFolder();

    PyxCopyMultiSamplesPopUp collectSamplesDialog { getUserSamplerOscFolder().getChildFile ("Imported") };
    PyxCopyMultiSamplesPopUp importSamplesDialog { getUserSamplerOscFolder().getChildFile ("Imported") };
    PyxCopyMultiSamplesPopUp savePatchDialog { getUserMultisampleFolder() };
    MultisamplerMapAroundRootKeysDialogueComponent mapAroundDialog;
    std::unique_ptr<PyxMultiSamplerEditorComponent> sampleEditorPage; // "MultisamplerEditor"

    bool hiResDisplay = false;
    float uiScale = 1.0f;

    UpdatesNotificationComponent updateNotifier;

    std::unique_ptr<PyxPresetBarComponent> presetBar;
    std::unique_ptr<HoverListener> hoverListener;
    std::unique_ptr<OscsTablesBrowserComponent> tablesBrowser; // "TablesBrowser", hidden until an oscillator opens it
    std::unique_ptr<juce::FileChooser> folderChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxEditor)
};
