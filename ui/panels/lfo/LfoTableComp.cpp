/*
 * Draws one cycle of a shape table as a filled silhouette, with a small dot riding on it. The
 * shape parameter and the phase offset feed updatePreview(), which fills the preview samples;
 * rebuildOutline() turns those and the component's size into the path that paint() fills. A resize
 * redoes only the path. The dot is a child component placed from the same preview samples, so
 * moving it does not rebuild the path.
 */
#include "ui/panels/lfo/LfoTableComp.h"

#include "engine/modulation/LFOGenerator.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/parameters/ParameterThreadRules.h"

#include <algorithm>
#include <cmath>

LfoTableComp::LfoTableComp (PluginParameter& shapeParameter)
    : shape (shapeParameter)
{
    setPaintingIsUnclipped (true);
    setInterceptsMouseClicks (false, false);
    marker.setPaintingIsUnclipped (true);
    marker.setOpaque (false);
    addChildComponent (marker);

    shape.addListener (this);
    updatePreview();
}

LfoTableComp::~LfoTableComp()
{
    pyx::controls::stopListening (shape, *this);
}

void LfoTableComp::setPhaseOffset (float normalisedOffset)
{
    if (normalisedOffset == phaseOffset)
        return;

    phaseOffset = normalisedOffset;
    updatePreview();
}

void LfoTableComp::updatePreview()
{
    preview.clear();
    const auto shapeIndex = juce::jlimit (0, LFOGenerator::numShapes - 1, (int) shape.getRealValue());

    if (const auto* values = LFOGenerator::getShapeValues (shapeIndex))
    {
        constexpr auto steps = LFOGenerator::tableSteps;
        // If the table had 64 steps, an offset of 0.25 would make entry 16 the first sample, and
        // an offset of 1 would give 64 % 64 = 0, the unrotated shape. The offset must not be
        // negative, or the index could fall before the table.
        const auto rotation = juce::roundToInt (phaseOffset * (float) steps) % steps;
        preview.resize ((size_t) steps);

        for (int i = 0; i < steps; ++i)
            preview[(size_t) i] = values[(i + rotation) % steps];
    }

    rebuildOutline();
}

void LfoTableComp::rebuildOutline()
{
    outline.clear();
    const auto count = (int) preview.size();
    const auto width = getWidth();

    if (count > 0 && width > 0)
    {
        const auto step = (float) count / (float) width;
        const auto span = std::max (1, (int) step);
        const auto middle = getHeight() / 2;
        const auto scale = (float) (middle - 2);
        std::vector<float> lows ((size_t) width);

        for (int i = 0; i < width; ++i)
        {
            const auto start = std::min (count - 1, juce::roundToInt ((float) i * step));
            // Start stops at the last sample and span is at least one, so the range is never empty
            // and both iterators can be dereferenced. With 200 samples on 100 pixels, column 10
            // covers samples 20 and 21.
            const auto end = std::min (count, start + span);
            const auto [lo, hi] = std::minmax_element (preview.begin() + start, preview.begin() + end);
            lows[(size_t) i] = *lo;
            // At a height of 42, middle is 21 and scale 19, so a high of 1 lands at 0.5 and a low
            // of -1 at 39.5. The lower edge sits one pixel further down for equal values, which
            // keeps a flat stretch visible.
            const auto top = ((float) middle - 1.5f) - *hi * scale;

            if (i == 0)
                outline.startNewSubPath (0.0f, top);
            else
                outline.lineTo ((float) i, top);
        }

        for (int i = width - 1; i >= 0; --i)
            outline.lineTo ((float) i, ((float) middle - 0.5f) - lows[(size_t) i] * scale);

        outline.closeSubPath();
    }

    repaint();
}

void LfoTableComp::setPlayPosition (float position)
{
    if (position == playPosition)
        return;

    playPosition = position;

    if (position >= 0.0f)
    {
        const auto index = (size_t) (position * (float) LFOGenerator::tableSteps);
        // A position of exactly 1, or an empty preview, has no sample to read and puts the dot at
        // mid height.
        const auto sample = index < preview.size() ? preview[index] : 0.0f;
        const auto cx = juce::roundToInt ((float) getWidth() * position);
        const auto cy = (int) std::floor ((float) (getHeight() - 2) * (0.5f - 0.5f * sample)) + 1;
        marker.setBounds (cx - 2, cy - 2, 4, 4);
    }

    marker.setVisible (position >= 0.0f);
}

void LfoTableComp::resized()
{
    rebuildOutline();
}

void LfoTableComp::paint (juce::Graphics& g)
{
    if (outline.isEmpty())
        return;

    g.setColour (findColour (PyxLookAndFeel::lfoWaveformColourId));
    g.fillPath (outline);
}

void LfoTableComp::Marker::paint (juce::Graphics& g)
{
    g.setColour (findColour (PyxLookAndFeel::lfoWaveformColourId));
    g.fillEllipse (getLocalBounds().toFloat());
}
