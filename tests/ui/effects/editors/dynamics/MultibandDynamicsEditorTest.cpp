/*
 * Opens the multiband limiter's editor in a rack slot and compares what three faders display with
 * two candidate texts, one from the slot's control and one from the module's own parameter. A
 * fader must match the one and differ from the other.
 */
#include "effects/rack/EffectTypes.h"
#include "support/HostedEditorRig.h"
#include "ui/controls/numbers/ValueText.h"
#include "ui/effects/editors/dynamics/MultibandDynamicsEditor.h"

#include <gtest/gtest.h>

#include <tuple>

// The ratio and rate faders show their Ctrl parameter's own text, the band
// faders the module's settings.
TEST (MultibandDynamicsEditor, TheRatioAndRateFadersShowTheirControlsOwnText)
{
    pyx::test::HostedEditorRig rig (pyx::effects::multibandLimiter);
    auto* module = dynamic_cast<MultibandDynamics*> (rig.slot.getModule());
    ASSERT_NE (module, nullptr);
    const auto& ctrl = rig.slot.getParameters().ctrl;

    const std::tuple<const char*, size_t, PluginParameter*> faders[] = {
        { "sliderRatio", 6, module->ratio }, { "sliderRate", 7, module->rate }, { "gainSlider1", 0, module->bandGains[0] }
    };
    for (const auto& [name, index, setting] : faders)
    {
        ctrl[index]->setValue (0.25f);
        auto* slider = dynamic_cast<juce::Slider*> (rig.child (name));
        ASSERT_NE (slider, nullptr) << name;
        const auto shown = slider->getTextFromValue (slider->getValue());
        // Indexes 6 and 7 expect the control's text. Index 0 expects the text of bandGains[0],
        // although ctrl[0] was the one moved.
        const auto* texts = index >= 6 ? ctrl[index] : setting;
        EXPECT_EQ (shown, pyx::valuetext::forDisplay (texts->getText (0.25f, 0))) << name;
        // If both parameters wrote 0.25 alike, the equality above could not tell which of them the
        // fader uses.
        EXPECT_NE (shown, pyx::valuetext::forDisplay ((index >= 6 ? setting : ctrl[index])->getText (0.25f, 0))) << name;
    }
}
