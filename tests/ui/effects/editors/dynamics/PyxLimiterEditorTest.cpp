#include "effects/rack/EffectTypes.h"
#include "support/HostedEditorRig.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/effects/editors/dynamics/PyxLimiterEditor.h"

#include <gtest/gtest.h>

namespace
{
// How many pixels of the colour the component paints at the size.
int pixelsOf (juce::Component& component, juce::Colour colour, int width, int height)
{
    component.setBounds (0, 0, width, height);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);

    auto count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            count += image.getPixelAt (x, y) == colour ? 1 : 0;
    return count;
}
} // namespace

// The editor and its controls draw with the editor's own look-and-feel; the
// threshold takes the look around the editor, which draws it as the two
// markers the compressor's and the multiband's thresholds show.
TEST (PyxLimiterEditor, DrawsWithItsOwnLookAndFeelButItsThresholdAsMarkersOfTheLookAroundIt)
{
    PyxLookAndFeel around;
    pyx::test::HostedEditorRig rig (pyx::effects::limiter);
    auto* editor = rig.editor<PyxLimiterEditor>();
    ASSERT_NE (editor, nullptr);
    rig.panel.setLookAndFeel (&around);

    auto& own = editor->getLookAndFeel();
    EXPECT_NE (dynamic_cast<OrvaneLookAndFeel*> (&own), nullptr);
    EXPECT_EQ (dynamic_cast<PyxLookAndFeel*> (&own), nullptr);
    for (const auto* name : { "sliderRelease", "sliderLookahead", "buttonSoftclip", "meterL", "meterR" })
        EXPECT_EQ (&rig.child (name)->getLookAndFeel(), &own) << name;

    auto& threshold = *rig.child ("sliderThreshold");
    EXPECT_EQ (&threshold.getLookAndFeel(), &around);
    EXPECT_GT (pixelsOf (threshold, juce::Colour (0xff598da8), 20, 120), 10) << "the markers";

    rig.panel.setLookAndFeel (nullptr);
}
