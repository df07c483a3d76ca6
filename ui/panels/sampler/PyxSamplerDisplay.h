#pragma once

#include "core/parameters/PluginParameter.h"
#include "engine/voice/PyxSynth.h"
#include "ui/controls/meters/ComponentVisibilityWatcher.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>

class PyxAudioProcessor;
class PyxMultiSamplerOscData;
struct SamplerZoneParameters;

// One sampler zone's sample: its waveform (read in the background), the
// start, end and loop-start markers to drag, the loop region with its
// crossfade and a play head following the newest voice. Given an info text it
// switches to multisample mode and shows a button that opens the multisample
// pages instead of the waveform. It reads the engine every 40 ms while shown.
class PyxSamplerDisplay : public juce::Component,
                          private juce::Timer,
                          private PluginParameter::Listener,
                          private juce::Button::Listener,
                          private orvane::utils::ComponentVisibilityWatcher,
                          private juce::ChangeListener,
                          private PyxSynth::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void infoButtonClicked() = 0;
    };

    enum Marker { none, startMarker, loopStartMarker, endMarker };

    PyxSamplerDisplay (PyxAudioProcessor& processor, int samplerSlot, int zoneIndex, SamplerZoneParameters& parameters,
                       PyxMultiSamplerOscData& slotData, bool hideInMultisampleMode);
    ~PyxSamplerDisplay() override;

    // Binds the display to another zone's parameters.
    void attachToSampler (int samplerSlot, int zoneIndex, SamplerZoneParameters& parameters,
                          PyxMultiSamplerOscData& slotData, bool detachFirst);
    // Lets go of the zone's parameters: nothing paints or drags with them
    // until the display is attached again.
    void detach();

    // Empty: the waveform; any other text: multisample mode with that text.
    void setInfoText (const juce::String& text);
    bool isInMultisampleMode() const noexcept { return multisampleMode; }

    // One tick of the display's timer, callable directly.
    void refresh();

    // The value a marker dragged to x stores: start and end as a fraction of
    // the width, the loop start as a fraction of start..end (0 without span).
    static float loopStartValueAt (int x, int startX, int endX) noexcept;
    // An end at fraction value of a sample of numSamples, moved down to a
    // whole number of cycles of period samples (unchanged without a period).
    static float snapEndToCycles (float value, int numSamples, int period) noexcept;

    int getMarkerX (Marker marker) const noexcept;
    // The table whose sample the display shows; null for an empty zone.
    const PyxSamplerTable* getShownTable() const noexcept { return currentTable.get(); }
    Marker getHoveredMarker() const noexcept { return hovered; }

    juce::Array<Listener*> listeners; // not owned
    bool snapToCycle = false;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    juce::MouseCursor getMouseCursor() override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    struct PlayHead : juce::Component
    {
        void paint (juce::Graphics& g) override;
    };

    void attach();
    void dropParameters();
    void updateMarkers();
    void setMarkerValue (PluginParameter& parameter, float value);
    float readPlayPosition() const;
    void takeZoneTable();
    void timerCallback() override { refresh(); }
    void componentShowingChanged (juce::Component&, bool isShowing) override;
    void parameterChanged (PluginParameter*, double, double) override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { repaint(); }
    void oscillatorFileChanged (int, const juce::String&, bool) override {}
    void multiSampleChanged() override;
    bool hasSound() const;
    const juce::CriticalSection& getZoneRebuildLock() const noexcept;

    PyxSynth& synth;
    PyxMultiSamplerOscData* slotData;
    int samplerSlot, zoneIndex;

    juce::AudioFormatManager formatManager;
    juce::AudioThumbnail thumbnail;
    PyxSamplerTable::Ptr currentTable;
    int currentRootKey = 60; // the zone's root key: one cycle of it is the snapping step

    PluginParameter* start = nullptr;
    PluginParameter* end = nullptr;
    PluginParameter* loopStart = nullptr;
    PluginParameter* crossfade = nullptr;
    PluginParameter* reverse = nullptr;
    PluginParameter* loop = nullptr;

    juce::TextButton infoButton { "MultisamplerInfoButton" };
    PlayHead playHead;
    float playPosition = 0.0f;
    int startX = 0, endX = 0, loopStartX = 0;

    // The parameter values paint and the mouse use, read with the markers.
    struct ShownValues
    {
        bool attached = false, loopOn = false, reversed = false;
        float crossfade = 0.0f;
    };

    ShownValues shown;
    Marker hovered = none;
    const bool hideInMultisampleMode;
    bool multisampleMode = false;
    std::atomic<bool> markersDirty { true }, repaintPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxSamplerDisplay)
};
