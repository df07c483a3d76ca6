/*
 * Draws one oscillator's waveform as an outline and rebuilds it only when something visible has
 * changed. A new table is stored under the lock by takeTable(), and the dirty flag carries that
 * news to refresh(). refresh() takes its values from the last held voice or else from the
 * parameters, picks the frame and calls rebuild() if the frame, the shape values, the table or the
 * size differ. paint() draws the finished path and so needs neither the table nor the lock.
 */
#include "ui/panels/oscillators/PyxWavetableDisplay.h"

#include "core/PyxAudioProcessor.h"
#include "engine/oscillators/WavetableVoiceOsc.h"
#include "engine/voice/PyxVoiceBase.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/panels/PanelControls.h"

#include <cmath>

namespace
{
float wrapPhase (float cycles)
{
    // fmod keeps the sign of its input, so -0.25 becomes 0.75 through the added 1; the outer fmod
    // brings 1.25 back to 0.25.
    return std::fmod (std::fmod (cycles, 1.0f) + 1.0f, 1.0f);
}
} // namespace

PyxWavetableDisplay::PyxWavetableDisplay (PyxAudioProcessor& processor, int index, OscParameters& parameters,
                                          PyxWavetableOscData& oscData)
    : orvane::utils::ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      synth (processor.synth),
      data (oscData),
      oscillatorIndex (index),
      pulseWidth (parameters.pulseWidth),
      sync (parameters.sync),
      morph (parameters.morph),
      phase (parameters.phase)
{
    setInterceptsMouseClicks (false, false);

    // Reading the table and registering under one hold of the lock leaves no gap in which another
    // holder could swap the table unnoticed.
    const juce::ScopedLock sl (data.lock);
    takeTable (data.wavetable);
    data.listeners.addIfNotAlreadyThere (this);
}

PyxWavetableDisplay::~PyxWavetableDisplay()
{
    {
        const juce::ScopedLock sl (data.lock);
        data.listeners.removeAllInstancesOf (this);
    }

    stopTimer();
}

void PyxWavetableDisplay::componentShowingChanged (juce::Component&, bool isShowing)
{
    pyx::panels::runWhileShowing (*this, isShowing, [this] { refresh(); });
}

void PyxWavetableDisplay::wavetableChanged (PyxWavetableOscData&, juce::ReferenceCountedObjectPtr<PyxWavetable>& newTable)
{
    takeTable (newTable);
}

void PyxWavetableDisplay::takeTable (const PyxWavetable::Ptr& newTable)
{
    // Declared outside the locked scope so that the old table, if this was its last reference, is
    // destroyed after the lock is released.
    PyxWavetable::Ptr released;
    {
        const juce::ScopedLock sl (lock);
        released = std::exchange (table, newTable);
        numFrames = newTable != nullptr ? newTable->getNumFrames() : 0;
        threeD = newTable != nullptr && newTable->isThreeD();
    }
    // Set after the swap, so a refresh() that sees the flag also finds the new table.
    dirty = true;
}

void PyxWavetableDisplay::resized()
{
    // The outline depends on both the width (its columns) and the height.
    outline.setNumColumns (getWidth());
    dirty = true;
    refresh();
}

std::optional<PyxWavetableDisplay::View> PyxWavetableDisplay::readVoiceView() const
{
    auto* voice = synth.heldVoices.getLast();

    if (voice == nullptr || ! voice->isVoiceActive())
        return {};

    auto* osc = voice->getWavetableOsc (oscillatorIndex);

    if (osc == nullptr)
        return {};

    {
        // If the lock is busy this gives up at once, and refresh() uses the parameters for that
        // tick. The lock covers only the table check; the values below are loaded one by one after
        // it is released.
        const juce::ScopedTryLock tl (osc->lock);

        if (! tl.isLocked() || osc->table == nullptr || osc->table->getFrameSize() <= 0)
            return {};
    }

    const auto is3D = threeD.load();
    // Whichever of morph and phase the table does not use is held at 0, so moving it cannot cause
    // a rebuild.
    return View { osc->syncValue.load(), osc->pulseWidthComplement.load(),
                  is3D ? osc->morphValue.load() : 0.0f,
                  is3D ? 0.0f : wrapPhase (osc->phaseValue.load()) };
}

PyxWavetableDisplay::View PyxWavetableDisplay::readParameterView() const
{
    const auto is3D = threeD.load();
    return View { sync->getValue(), 1.0f - pulseWidth->getValue(), is3D ? morph->getValue() : 0.0f,
                  is3D ? 0.0f : phase->getValue() };
}

void PyxWavetableDisplay::refresh()
{
    const auto view = readVoiceView().value_or (readParameterView());

    // Morph counts only through the frame it selects: a move within the same frame leaves the
    // outline as it is.
    const auto newFrame = WavetableOutline::frameIndexFor (numFrames.load(), view.morph);

    if (newFrame != frameIndex)
    {
        frameIndex = newFrame;
        dirty = true;
    }

    if (view.sync != drawn.sync || view.pulseFactor != drawn.pulseFactor || view.phase != drawn.phase)
        dirty = true;

    // Must precede rebuild(), which reads its shape values from drawn.
    drawn = view;

    // The flag is cleared before the rebuild, so a table that arrives meanwhile sets it again and
    // the next tick picks it up.
    if (dirty.exchange (false))
        rebuild();
}

void PyxWavetableDisplay::rebuild()
{
    path.clear();
    outline.setNumColumns (getWidth());
    {
        const juce::ScopedLock sl (lock);

        // The table may have been swapped since refresh() chose the frame, so the index is checked
        // again under the lock. If a check fails, the path stays empty and paint() draws nothing.
        if (table != nullptr && outline.getNumColumns() > 0 && frameIndex < table->getNumFrames()
            && table->getFrameSize() > 0)
        {
            outline.build (table->getLevel (frameIndex, 0), table->getFrameSize(), drawn.pulseFactor, drawn.sync,
                           drawn.phase);
            path = outline.makePath (getHeight());
        }
    }
    repaint();
}

void PyxWavetableDisplay::paint (juce::Graphics& g)
{
    if (path.isEmpty())
        return;

    const auto colour = findColour (PyxLookAndFeel::wavetableWaveformColourId);
    g.setColour (colour.withMultipliedAlpha (0.35f));
    g.fillPath (path);
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (0.5f));
}
