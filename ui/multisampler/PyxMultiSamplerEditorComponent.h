#pragma once

#include "ui/controls/numbers/ArpLookAndFeel.h"
#include "ui/multisampler/SampleRegion.h"
#include "ui/multisampler/SamplerUIBase.h"

class PyxSamplerDisplay;

// The multisample editor's sample page ("MultisamplerEditor"): the current
// zone's waveform, zoomed from 100 % to 800 % and scrolled by the page's own
// bar, with the snap of marker drags to the root note's period; number
// boxes for the zone's start, loop start, end, loop position, loop length
// (shown only), cross-fade and gain in frames of its sample; buttons to the
// three mapper pages; and the base's zone knobs, switches and labels. Each
// slot has its sample list and key-range keyboard; the current slot's pair
// is shown. The editor chooses the slot; the zone follows the slot's row.
class PyxMultiSamplerEditorComponent : public SamplerUIBase,
                                       private PyxSynth::Listener,
                                       public PyxMultisamplerDataSource::Listener,
                                       private juce::ScrollBar::Listener,
                                       private juce::ComponentListener
{
public:
    explicit PyxMultiSamplerEditorComponent (PyxAudioProcessor& processor);
    ~PyxMultiSamplerEditorComponent() override;

    // Shows sampler slot index mod 3 at its current row.
    void setCurrentSlot (int index);
    // Binds the display, the controls and the boxes to the current zone.
    void showCurrentZone();
    // PyxMultisamplerDataSource::Listener: the zones changed (shown again),
    // the zone of a row became the current zone, a zone is to lose its sample.
    void zonesChanged() override;
    void selectedZoneChanged (PyxMultisamplerDataSource& source, int row) override;
    void zoneRemoved (PyxMultisamplerDataSource& source, int zoneIndex) override;

    // The display's base size (640 x 205) for the zoom level (1..4: 100 %
    // .. 800 %) and scale, and its size in the placed viewport: as wide as
    // the viewport times the zoom, as high as the viewport.
    static juce::Rectangle<int> getDisplayBounds (int zoomLevel, float uiScale);
    juce::Rectangle<int> getDisplayBounds() const;
    static juce::String makeZoomText (int zoomLevel);
    int getZoomLevel() const noexcept { return zoomLevel; }
    const SampleRegion& getRegion() const noexcept { return region; }
    // The number boxes' look, which the skin loader gives its colours, font and scale.
    ArpLookAndFeel& getNumberBoxLook() noexcept { return numberBoxLookAndFeel; }

    void listenToZoneParameters() override;
    void stopListeningToZoneParameters() override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;
    void visibilityChanged() override;
    void resized() override;

    // Wired by the editor: open the key-zone (0), velocity (1) or root-key (2) mapper page.
    std::function<void (int page)> onShowMapperPage;

    std::unique_ptr<PyxSamplerDisplay> sampleDisplay;
    juce::Viewport displayViewport;
    juce::TextButton zoomInButton, zoomOutButton, snapButton;
    juce::Label zoomLevelLabel, snapLabel;
    juce::ImageComponent sampleTitleImage { "MultisamplerMapperSampleLabel" };
    juce::ScrollBar displayScrollBar { false };

    juce::Slider startBox, loopStartBox, loopEndBox, loopPositionBox, loopLengthBox, loopFadeBox, gainBox;

private:
    // The zone's five region parameters: start, end, loop start, cross-fade, gain.
    enum RegionParameter { startParameter, endParameter, loopStartParameter, xFadeParameter, gainParameter, numRegionParameters };

    void makeNumberBox (juce::Slider& box, const juce::String& name, double maximum);
    void addSlotViews();
    void showRegion();
    void showRegionValues();
    void editRegion (juce::Slider& box);
    void applyRegion (const SampleRegion& edited);
    void writeRegionParameter (RegionParameter which, float normalised, const char* editName);
    void zoom (int step);
    void toggleSnap();
    void copyScrollRange();
    int getCurrentRow() const;

    void oscillatorFileChanged (int index, const juce::String& path, bool builtInPlace) override;
    void multiSampleChanged() override;
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void componentMovedOrResized (juce::Component& component, bool moved, bool resized) override;
    void fitDisplay();
    void colourNumberBoxes();

    std::array<PluginParameter*, numRegionParameters> regionParameters {};
    SampleRegion region;
    ArpLookAndFeel numberBoxLookAndFeel;
    pyx::controls::ControlUpdate regionReflection { [this] { showRegion(); } };
    pyx::controls::ControlUpdate zoneReflection { [this] { showCurrentZone(); } };
    bool writingRegion = false;
    int zoomLevel = 1;
    bool snapOn = false;
    float uiScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMultiSamplerEditorComponent)
};
