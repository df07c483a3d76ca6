#pragma once

#include "ui/multisampler/SamplerUIBase.h"

// A mapper page of the multisample editor, where a sampler slot's zones are
// laid out over the keyboard and the velocity scale. The editor builds one per
// mode: 0 key zones ("MultisamplerMapper"), 1 velocity zones
// ("MultisamplerVelocityMapper"), 3 root keys ("MultisamplerRootKeyMapper").
// The mode chooses the zone tables' wide column, the mode's title image and
// the page buttons: each page offers the other two mapper pages and the
// sample editor page. The base's knobs, switches and labels edit the current
// zone, which follows the current slot's row; the tables, their slider
// cells and the keyboards edit the ranges. Message thread; the skin places
// every child by its name.
class PyxMultiSamplerMapperComponent : public SamplerUIBase,
                                       private PyxSynth::Listener,
                                       public PyxMultisamplerDataSource::Listener,
                                       private juce::AsyncUpdater
{
public:
    enum Mode { keyZones = 0, velocityZones = 1, rootKeys = 3 };
    // The entries of the base's pageButtons.
    enum PageButton { zoneButton, velocityButton, rootKeyButton, sampleButton };

    PyxMultiSamplerMapperComponent (PyxAudioProcessor& processor, int mode);
    ~PyxMultiSamplerMapperComponent() override;

    int getMode() const noexcept { return mode; }
    // The component name the editor gives the page of a mode.
    static juce::String getPageName (int mode);

    // Shows sampler slot index mod 3 at its current row.
    void setCurrentSlot (int index);
    // Binds the base's controls to (currentSlot, currentZone).
    void showCurrentZone();
    // The answer to the map-around-root-keys question: the waiting sample
    // files become the zones of the slot this page shows, and the list empties.
    void mapWaitingFiles (juce::StringArray& waitingFiles, bool mapAroundRootKeys);

    void buttonClicked (juce::Button* button) override;
    void visibilityChanged() override;
    void resized() override;

    // PyxMultisamplerDataSource::Listener
    void zonesChanged() override;
    void selectedZoneChanged (PyxMultisamplerDataSource& source, int row) override;
    void zoneRemoved (PyxMultisamplerDataSource& source, int zoneIndex) override;

    // Wired by the editor: open the mapper page of a mode, or the sample editor page.
    std::function<void (int mode)> onShowMapper;
    std::function<void()> onShowSampleEditor;

    juce::ImageComponent modeLabel;

private:
    void addPageButton (PageButton entry, const juce::String& name);
    void addSlotViews();
    int findSlotOf (const PyxMultisamplerDataSource& source) const;

    // PyxSynth::Listener; a load may report from another thread, which only
    // asks for the zone to be bound again on the message thread.
    void oscillatorFileChanged (int index, const juce::String& path, bool builtInPlace) override;
    void multiSampleChanged() override;
    void handleAsyncUpdate() override;
    void showFirstZone();

    const int mode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMultiSamplerMapperComponent)
};
