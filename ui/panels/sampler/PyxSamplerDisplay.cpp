/*
 * Draws a sample with its markers and turns mouse drags into parameter values. Parameter changes
 * may arrive on any thread, so they just raise two atomic flags; refresh, run by the timer, takes
 * over a new table, recomputes the marker pixels and repaints. The zone's parameters, table and
 * voice players are read under the lock that a zone rebuild holds, and painting works from copies
 * made there. attachToSampler binds six parameter pointers together, and detach or
 * multiSampleChanged clears them together, so a null start means that none is bound.
 */
#include "ui/panels/sampler/PyxSamplerDisplay.h"

#include "core/PyxAudioProcessor.h"
#include "engine/oscillators/SamplerVoiceOsc.h"
#include "engine/voice/PyxVoiceBase.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/panels/PanelControls.h"
#include "ui/controls/parameters/ParameterThreadRules.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"

#include <cmath>

namespace
{
// A marker's colour, halfway towards white while hovered.
juce::Colour markerColour (juce::Colour base, bool isHovered)
{
    return isHovered ? base.interpolatedWith (juce::Colours::white.withAlpha (base.getFloatAlpha()), 0.5f) : base;
}
} // namespace

PyxSamplerDisplay::PyxSamplerDisplay (PyxAudioProcessor& processor, int slot, int zone, SamplerZoneParameters& parameters,
                                      PyxMultiSamplerOscData& data, bool hideInMultisample)
    : orvane::utils::ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      synth (processor.synth),
      slotData (&data),
      samplerSlot (slot),
      zoneIndex (zone),
      thumbnail (128, formatManager, processor.thumbnailCache),
      hideInMultisampleMode (hideInMultisample)
{
    formatManager.registerBasicFormats();
    thumbnail.addChangeListener (this);

    playHead.setOpaque (true);
    playHead.setPaintingIsUnclipped (true);
    // Mouse events over the play head go to the display, so a marker beneath it can still be
    // hovered and dragged.
    playHead.setInterceptsMouseClicks (false, false);
    // Added without being made visible: refresh shows the play head once the play position is
    // above 0.
    addChildComponent (playHead);

    attachToSampler (slot, zone, parameters, data, false);

    infoButton.setTriggeredOnMouseDown (true);
    infoButton.addListener (this);
    infoButton.setEnabled (false);
    addChildComponent (infoButton);

    synth.addListenerWithInitialPaths (this);
}

PyxSamplerDisplay::~PyxSamplerDisplay()
{
    // The synth, thumbnail and parameter callbacks are cut off while the members they use still
    // exist.
    synth.removeListener (this);
    thumbnail.removeChangeListener (this);
    detach();
    infoButton.removeListener (this);
    stopTimer();
}

void PyxSamplerDisplay::attachToSampler (int slot, int zone, SamplerZoneParameters& parameters,
                                         PyxMultiSamplerOscData& data, bool detachFirst)
{
    {
        // Held over the whole switch, so a rebuild can't delete parameters between reading their
        // pointers and listening to them. detach and updateMarkers take the lock again inside,
        // which works because juce::CriticalSection is re-entrant.
        const juce::ScopedLock rebuilding (getZoneRebuildLock());

        // A zone without parameters leaves the present binding as it is.
        if (parameters.start == nullptr)
            return;

        // Without this step the pointers are overwritten while the old parameters still have this
        // listener, so detachFirst may be false only when nothing is bound, as in the constructor.
        if (detachFirst)
            detach();

        samplerSlot = slot;
        zoneIndex = zone;
        slotData = &data;
        start = parameters.start;
        end = parameters.end;
        loopStart = parameters.loopStart;
        crossfade = parameters.xFade;
        reverse = parameters.reverse;
        loop = parameters.loop;
        attach();
        markersDirty = true;
        updateMarkers();
    }

    // The sample shown is the new zone's from now on, whether the display is
    // showing or not: an empty zone shows as empty at once.
    if (! multisampleMode)
        takeZoneTable();

    repaint();
}

void PyxSamplerDisplay::attach()
{
    // All six pointers must be set here; dropParameters, in contrast, accepts nulls and can run
    // twice.
    for (auto* parameter : { start, end, loopStart, crossfade, reverse, loop })
        parameter->addListener (this);
}

void PyxSamplerDisplay::detach()
{
    const juce::ScopedLock rebuilding (getZoneRebuildLock());
    dropParameters();
    markersDirty = true;
    hovered = none;
    repaint();
}

// Takes no lock itself: detach locks before calling it, and multiSampleChanged is called with the
// lock already held.
void PyxSamplerDisplay::dropParameters()
{
    for (auto* parameter : { start, end, loopStart, crossfade, reverse, loop })
        if (parameter != nullptr)
            pyx::controls::stopListening (*parameter, *this);

    start = end = loopStart = crossfade = reverse = loop = nullptr;
}

// The multisample pages' displays show added zones, whose parameters the
// synth is about to delete. Called on the thread that rebuilds them, under the
// loader's sample-table lock, which the message thread holds wherever it
// reads the parameters: the display redraws at its next tick.
void PyxSamplerDisplay::multiSampleChanged()
{
    if (findParentComponentOfClass<PyxMultiSamplerEditorComponent>() != nullptr)
    {
        dropParameters();
        markersDirty = true;
        repaintPending = true;
    }
}

void PyxSamplerDisplay::parameterChanged (PluginParameter*, double, double)
{
    // Any thread: only flags; the message thread redraws.
    markersDirty = true;
    // Component::repaint belongs to the message thread, so the request waits in this flag until
    // refresh takes it.
    repaintPending = true;
}

int PyxSamplerDisplay::getMarkerX (Marker marker) const noexcept
{
    return marker == startMarker ? startX : marker == endMarker ? endX : marker == loopStartMarker ? loopStartX : 0;
}

const juce::CriticalSection& PyxSamplerDisplay::getZoneRebuildLock() const noexcept
{
    return synth.sharedWavetables->getSamplerTableLock();
}

// What paint and the mouse show is read here, under the lock a zone rebuild
// holds, so that neither reads a parameter the rebuild deletes.
void PyxSamplerDisplay::updateMarkers()
{
    // The flag is cleared before the values are read: a change that lands during the reading
    // raises it again and is picked up by the next call.
    if (! markersDirty.exchange (false))
        return;

    const juce::ScopedLock rebuilding (getZoneRebuildLock());
    shown.attached = start != nullptr;

    if (! shown.attached)
        return;

    // The last pixel stands for 1. With a width of 201, start 0.2, end 0.8 and loop start 0.5 give
    // the pixels 40, 160 and 100, as the loop start is a fraction of start..end.
    const auto span = (float) juce::jmax (0, getWidth() - 1);
    const auto s = start->getValue();
    const auto e = end->getValue();
    startX = juce::roundToInt (s * span);
    endX = juce::roundToInt (e * span);
    loopStartX = juce::roundToInt (((e - s) * loopStart->getValue() + s) * span);
    shown.loopOn = loop->isOn();
    shown.reversed = reverse->isOn();
    shown.crossfade = crossfade->getValue();
}

bool PyxSamplerDisplay::hasSound() const
{
    return thumbnail.getTotalLength() > 0.0 && thumbnail.getNumChannels() > 0;
}

void PyxSamplerDisplay::setInfoText (const juce::String& text)
{
    const auto newMode = text.isNotEmpty();

    if (newMode)
    {
        const auto buttonText = "Multisample mode: " + text + "\n(Click to open the editor)";

        if (infoButton.getButtonText() != buttonText)
            infoButton.setButtonText (buttonText);
    }

    infoButton.setEnabled (newMode);
    infoButton.setVisible (newMode);

    // Repaints only when the mode flips; a new text within the mode changes just the button.
    if (newMode != multisampleMode)
    {
        multisampleMode = newMode;
        repaint();
    }
}

void PyxSamplerDisplay::buttonClicked (juce::Button* button)
{
    if (button != &infoButton)
        return;

    // Runs backwards and checks the index again, since a listener may remove itself or others from
    // the list during the call.
    for (int i = listeners.size(); --i >= 0;)
        if (i < listeners.size())
            listeners.getUnchecked (i)->infoButtonClicked();
}

void PyxSamplerDisplay::componentShowingChanged (juce::Component&, bool isShowing)
{
    pyx::panels::runWhileShowing (*this, isShowing, [this] { refresh(); });
}

// Under the zone rebuild lock: a rebuild replaces the voices' zone players.
float PyxSamplerDisplay::readPlayPosition() const
{
    const juce::ScopedLock rebuilding (getZoneRebuildLock());
    // getLast gives null when no voice is held; that, an inactive voice and a missing player all
    // end as position 0, which hides the play head.
    auto* voice = synth.heldVoices.getLast();
    auto* player = voice != nullptr && voice->isVoiceActive() ? voice->getSamplerOsc (samplerSlot) : nullptr;

    if (player == nullptr || player->zonePlayers.isEmpty())
        return 0.0f;

    // The zone index is limited to the players that exist: index 5 with 3 players reads player 2.
    const auto* zone = player->zonePlayers[juce::jlimit (0, player->zonePlayers.size() - 1, zoneIndex)];
    return zone->active.load() ? (float) zone->position.load() : 0.0f;
}

void PyxSamplerDisplay::takeZoneTable()
{
    PyxSamplerTable::Ptr table;
    {
        const juce::ScopedLock rebuilding (getZoneRebuildLock());
        auto* zone = slotData->findZone (zoneIndex);

        // An index without a zone falls back to zone 0, and without that one the table is null and
        // the root key 60.
        if (zone == nullptr)
            zone = slotData->findZone (0);

        table = zone != nullptr ? zone->getTable() : PyxSamplerTable::Ptr();
        currentRootKey = zone != nullptr ? zone->rootKey : 60;
    }

    // The same table on every tick must not start reading the file again. The counted pointer also
    // keeps the table alive after the lock is released, for mouseDrag to use.
    if (table == currentTable)
        return;

    currentTable = table;
    const auto file = table != nullptr ? table->getFile() : juce::File();

    // The thumbnail takes ownership of the source and reads it in the background; its change
    // messages then repaint the display.
    if (file.existsAsFile())
        thumbnail.setSource (new juce::FileInputSource (file));
    else
        thumbnail.clear();
}

void PyxSamplerDisplay::refresh()
{
    const auto position = readPlayPosition();

    if (position != playPosition)
    {
        playPosition = position;

        // Moving this one-pixel child avoids redrawing the whole waveform for each step of the
        // position.
        if (position > 0.0f)
            playHead.setBounds (juce::roundToInt (position * (float) getWidth()), 0, 1, getHeight());

        playHead.setVisible (position > 0.0f);
    }

    // In multisample mode the table stays as it was; the first refresh after leaving the mode
    // catches up.
    if (! multisampleMode)
        takeZoneTable();

    updateMarkers();

    if (repaintPending.exchange (false))
        repaint();
}

void PyxSamplerDisplay::resized()
{
    // Marker positions are kept in pixels, so a new width makes them stale even though no
    // parameter changed.
    markersDirty = true;
    updateMarkers();

    if (playPosition > 0.0f)
        playHead.setBounds (juce::roundToInt (playPosition * (float) getWidth()), 0, 1, getHeight());

    // The button covers the whole display, so while visible it takes the mouse from the markers.
    infoButton.setBounds (getLocalBounds());
    refresh();
}

void PyxSamplerDisplay::mouseMove (const juce::MouseEvent& e)
{
    updateMarkers();
    const auto x = juce::jlimit (0, getWidth(), e.x);
    // At x 100 this accepts markers from 97 to 102.
    const auto near = [x] (int m) { return x - 3 <= m && m < x + 3; };

    auto now = none;

    if (shown.attached)
    {
        // The loop start is tested first: at value 0 it lies exactly on the start marker and could
        // not be reached otherwise.
        if (shown.loopOn && near (loopStartX))
            now = loopStartMarker;
        else if (near (startX))
            now = startMarker;
        else if (near (endX))
            now = endMarker;
    }

    if (now != hovered)
    {
        hovered = now;
        repaint();
    }
}

float PyxSamplerDisplay::loopStartValueAt (int x, int fromX, int toX) noexcept
{
    // Between markers at 100 and 300, x 150 stores 0.25; positions outside them are limited to 0
    // or 1.
    return fromX < toX ? juce::jlimit (0.0f, 1.0f, (float) (x - fromX) / (float) (toX - fromX)) : 0.0f;
}

float PyxSamplerDisplay::snapEndToCycles (float value, int numSamples, int period) noexcept
{
    if (period <= 0 || numSamples <= 0)
        return value;

    // An end of 0.5 in 1000 samples with a period of 150 is sample 500; the remainder 50 is
    // dropped, leaving 450 and a value of 0.45.
    const auto samples = (double) value * numSamples;
    return (float) ((samples - std::fmod (samples, (double) period)) / numSamples);
}

void PyxSamplerDisplay::setMarkerValue (PluginParameter& parameter, float value)
{
    // The oscillator's own zone is a host parameter; added zones are not.
    if (zoneIndex == 0)
        parameter.setValueNotifyingHost (value);
    else
        parameter.setValue (value);
}

void PyxSamplerDisplay::mouseDrag (const juce::MouseEvent& e)
{
    // Held until the value is set, so that the parameter can't be deleted between the null test
    // and the write.
    const juce::ScopedLock rebuilding (getZoneRebuildLock());

    // hovered picks the marker being dragged. It can outlast the parameters, as multiSampleChanged
    // leaves it set, hence the test of start.
    if (start == nullptr || hovered == none || getWidth() <= 0)
        return;

    // The loop start is stored relative to startX and endX, so both must be current before the
    // conversion.
    updateMarkers();
    const auto x = juce::jlimit (0, getWidth(), e.x);
    const auto fraction = (float) x / (float) getWidth();

    if (hovered == startMarker)
        setMarkerValue (*start, fraction);
    else if (hovered == loopStartMarker)
        setMarkerValue (*loopStart, loopStartValueAt (x, startX, endX));
    else if (snapToCycle && currentTable != nullptr)
        setMarkerValue (*end, snapEndToCycles (fraction, currentTable->getNumSamples(),
                                               juce::roundToInt (currentTable->getSampleRate()
                                                                 / juce::MidiMessage::getMidiNoteInHertz (currentRootKey))));
    else
        setMarkerValue (*end, fraction);

    updateMarkers();
    repaint();
}

juce::MouseCursor PyxSamplerDisplay::getMouseCursor()
{
    return hovered != none ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor;
}

void PyxSamplerDisplay::paint (juce::Graphics& g)
{
    if (multisampleMode)
        return;

    updateMarkers();
    g.setColour (findColour (PyxLookAndFeel::samplerWaveformColourId));
    const auto w = getWidth();
    const auto h = getHeight();

    if (! hasSound())
    {
        // Without a sample a flat line one pixel high marks the middle.
        if (w > 0)
            g.fillRect (0, juce::roundToInt (h * 0.5) - 1, w, 1);

        return;
    }

    const juce::Graphics::ScopedSaveState state (g);

    // Maps x to width - x. The saved state confines this to the waveform; the markers, drawn in
    // paintOverChildren, are not mirrored.
    if (shown.attached && shown.reversed)
        g.addTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated ((float) w, 0.0f));

    const auto channels = thumbnail.getNumChannels();

    for (int c = 0; c < channels; ++c)
    {
        // Taking each height as the difference of two edges leaves no gap: 101 pixels for two
        // channels split into 50 and 51.
        const auto top = c * h / channels;
        thumbnail.drawChannel (g, { 0, top, w, (c + 1) * h / channels - top }, 0.0, thumbnail.getTotalLength(), c, 1.0f);
    }
}

void PyxSamplerDisplay::paintOverChildren (juce::Graphics& g)
{
    updateMarkers();

    // Multisample mode needs no thumbnail for its markers, but hideInMultisampleMode suppresses
    // them there.
    if (! shown.attached || (! multisampleMode && ! hasSound()) || (multisampleMode && hideInMultisampleMode))
        return;

    const auto base = findColour (PyxLookAndFeel::samplerMarkersColourId);
    const auto h = (float) getHeight();

    // The markers grow with the editor's scale, as the rest of it does.
    const auto s = pyx::panels::uiScaleOf (*this);
    const auto line = (float) juce::jmax (1, juce::roundToInt (s));

    const auto drawMarker = [&] (Marker marker, int x, float flagWidth)
    {
        g.setColour (markerColour (base, hovered == marker));
        g.fillRect ((float) x, 0.0f, line, h);
        juce::Path flag;
        flag.addTriangle ((float) x, 0.0f, (float) x + flagWidth * s, 3.0f * s, (float) x, 6.0f * s);
        g.fillPath (flag);
    };

    drawMarker (startMarker, startX, 6.0f);
    // The negative width turns the flag to the left, into the region between the markers.
    drawMarker (endMarker, endX, -6.0f);

    if (! shown.loopOn)
        return;

    g.setColour (markerColour (base, hovered == loopStartMarker));
    g.fillRect ((float) loopStartX, 0.0f, line, h);
    g.fillRect ((float) loopStartX, 0.0f, 3.0f * s, 2.0f * s);

    const auto fade = shown.crossfade;
    const auto from = (float) loopStartX;
    const auto to = (float) endX;
    g.setColour (base.withAlpha ((juce::uint8) 0x4c));

    if (fade == 0.0f)
    {
        g.fillRect (from, 0.0f, to - from, h);
        return;
    }

    // The fade can't reach back before the start marker: with start 40, loop start 100, end 200
    // and a crossfade of 0.8, the 80 pixels are cut to 60.
    const auto d = (float) juce::jmin ((int) (fade * (float) (endX - loopStartX)), loopStartX - startX);
    juce::Path region;
    // The region's right edge slopes down over the last d pixels, and the second triangle below
    // fills exactly the corner this leaves.
    region.addQuadrilateral (from, 0.0f, to - d, 0.0f, to, h, from, h);
    g.fillPath (region);

    juce::Path fades;
    // The first triangle rises towards the loop start, over the d pixels before it; the second
    // falls towards the end.
    fades.addTriangle (from - d, h, from, h, from, 0.0f);
    fades.addTriangle (to - d, 0.0f, to, 0.0f, to, h);
    g.setColour (base.withAlpha ((juce::uint8) 0x33));
    g.fillPath (fades);
}

void PyxSamplerDisplay::PlayHead::paint (juce::Graphics& g)
{
    g.fillAll (findColour (PyxLookAndFeel::samplerPlayheadColourId));
}
