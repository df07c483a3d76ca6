/*
 * Checks that effect editors connect their controls to the right slot controls and show values in
 * the module's units. A table pairs each effect type with a function that makes its editor and
 * with the knobs expected in it, and one test walks through that table. Two further tests move a
 * value in each direction, from knob to control and from control to editor. Each case gets a fresh
 * rig, which loads the module and must outlive the editor made on it.
 */
#include "effects/rack/EffectTypes.h"
#include "support/ComponentSearch.h"
#include "support/FxEditorRig.h"
#include "support/MessageLoop.h"
#include "ui/effects/editors/convolution/ConvolutionEditor.h"
#include "ui/effects/editors/delay/Pyxv2delayAudioProcessorEditor.h"
#include "ui/effects/editors/dynamics/PyxLimiterEditor.h"
#include "ui/effects/editors/modulation/ChorusFxModuleEditor.h"
#include "ui/effects/editors/modulation/EnsembleFxModuleEditor.h"
#include "ui/effects/editors/modulation/PhaserFxModuleEditor.h"
#include "ui/effects/editors/reverb/FdnAudioProcessorEditor.h"
#include "ui/effects/editors/reverb/LumivexAudioProcessorEditor.h"
#include "ui/effects/editors/reverb/TallowmereReverbAudioProcessorEditor.h"
#include "ui/effects/editors/spatial/DisperserFxModuleEditor.h"
#include "ui/effects/editors/spatial/Pyxv2dimensionExpanderAudioProcessorEditor.h"

#include <functional>

namespace
{
using pyx::test::FxEditorRig;

// One expected knob: the component name it is found by, the number of the slot control it must be
// bound to, and its text at the default value.
struct KnobCase
{
    const char* name;
    int control;
    // An empty text leaves the text unchecked, as for sliderDelayR; the knob's binding, style and
    // order are still checked.
    const char* textAtDefault; // what the fresh module's control shows
};

struct EditorCase
{
    int type;
    // A function instead of a finished editor, because the module exists only once the rig has
    // loaded the effect type.
    std::function<std::unique_ptr<FxModuleEditor> (FxEditorRig&)> make;
    // The order is that of creation and not of control numbers: the phaser starts with control 5
    // and goes on with control 1.
    std::vector<KnobCase> knobs; // in the order they are made
};

// Wraps the two steps every editor needs: load the module into the rig, then build the editor on
// what the rig returns. The type is captured by value because the function is called long after
// editorOf has returned.
template <typename Module, typename Editor>
std::function<std::unique_ptr<FxModuleEditor> (FxEditorRig&)> editorOf (int type)
{
    return [type] (FxEditorRig& rig) { return std::make_unique<Editor> (rig.choose<Module> (type)); };
}

std::vector<EditorCase> editorCases()
{
    namespace fx = pyx::effects;
    using Delay = Pyxv2delayAudioProcessor<DelayProcessorType::delay>;
    using DualDelay = Pyxv2delayAudioProcessor<DelayProcessorType::dualDelay>;
    // A new editor is covered by adding a row. Module and type appear together in each one and
    // have to match, since choose is told both.
    return {
        { fx::chorus, editorOf<ChorusFxModule, ChorusFxModuleEditor> (fx::chorus),
          { { "sliderRate", 1, "0.33 Hz" }, { "sliderDepth", 2, "30 ms" }, { "sliderMinDelay", 3, "1 ms" },
            { "sliderFeedback", 4, "5 %" }, { "sliderHpVol", 5, "-40 dB" }, { "sliderHiPass", 6, "26 Hz" } } },
        { fx::phaser, editorOf<PhaserFxModule, PhaserFxModuleEditor> (fx::phaser),
          { { "sliderPoles", 5, "12" }, { "sliderFreq", 1, "630 Hz" }, { "sliderFeedback", 6, "55 %" },
            { "sliderRate", 2, "0.46 Hz" }, { "sliderAmount", 3, "50 x" }, { "sliderSync", 8, "1/2 bar" },
            { "sliderPhase", 4, "180 \xc2\xb0" } } },
        { fx::ensemble, editorOf<EnsembleFxModule, EnsembleFxModuleEditor> (fx::ensemble),
          { { "sliderRate", 3, "0.7 Hz" }, { "sliderDepth", 2, "22 ms" }, { "sliderMinDelay", 1, "7.08 ms" },
            { "sliderFeedback", 4, "10 %" }, { "sliderVariations1", 5, "100 %" },
            { "sliderVariations2", 6, "100 %" } } },
        { fx::disperser, editorOf<DisperserFxModule, DisperserFxModuleEditor> (fx::disperser),
          { { "sliderNumPoles", 1, "35 %" }, { "sliderFrequency", 2, "21 %" }, { "sliderResonance", 3, "0.51" } } },
        { fx::dimensionExpander,
          editorOf<Pyxv2dimensionExpanderAudioProcessor, Pyxv2dimensionExpanderAudioProcessorEditor> (fx::dimensionExpander),
          { { "sliderLfoRate", 2, "0.25 Hz" }, { "sliderLfoDepth", 1, "1 %" }, { "sliderDelayLength", 3, "35 ms" } } },
        { fx::convolution, editorOf<ConvolutionAudioProcessor, ConvolutionEditor> (fx::convolution),
          { { "highPassSlider", 2, "10 Hz" }, { "lowPassSlider", 1, "20 kHz" } } },
        { fx::lumivex, editorOf<LumivexAudioProcessor, LumivexAudioProcessorEditor> (fx::lumivex),
          { { "sliderSize", 1, "1.16 x" }, { "sliderDiffusion", 2, "0.5" }, { "sliderDrive", 3, "Off" },
            { "sliderHighPass", 4, "50 %" }, { "sliderWidth", 5, "86 %" } } },
        { fx::hall, editorOf<FdnAudioProcessor, FdnAudioProcessorEditor> (fx::hall),
          { { "sizeSlider", 2, "1 x" }, { "earlyLateSlider", 3, "50 %" }, { "modAmountSlider", 4, "20 %" },
            { "highPassSlider", 5, "50 Hz" }, { "lowPassSlider", 6, "15 kHz" }, { "decaySlider", 1, "2.05 s" } } },
        { fx::plate, editorOf<TallowmereReverbAudioProcessor, TallowmereReverbAudioProcessorEditor> (fx::plate),
          { { "sizeSlider", 2, "1 x" }, { "earlyLevelSlider", 3, "50 %" }, { "modAmountSlider", 4, "0.2 %" },
            { "highPassSlider", 5, "16 kHz" }, { "lowPassSlider", 6, "10 Hz" }, { "decaySlider", 1, "2.05 s" } } },
        { fx::delay, editorOf<Delay, Pyxv2delayAudioProcessorEditor<DelayProcessorType::delay>> (fx::delay),
          { { "sliderDelayMs", 1, "250 ms" }, { "sliderSyncValue", 2, "1/8" }, { "sliderFeedback", 4, "50 %" },
            { "sliderOffset", 5, "50 %" }, { "sliderLowPass", 7, "20 kHz" }, { "sliderHighPass", 6, "20 Hz" },
            { "sliderSpread", 8, "100 %" } } },
        { fx::dualDelay, editorOf<DualDelay, Pyxv2delayAudioProcessorEditor<DelayProcessorType::dualDelay>> (fx::dualDelay),
          { { "sliderDelayL", 1, "250 ms" }, { "sliderDelayR", 2, "" }, { "sliderFeedback", 4, "50 %" },
            { "sliderOffset", 5, "50 %" }, { "sliderLowPass", 7, "20 kHz" }, { "sliderHighPass", 6, "20 Hz" },
            { "sliderSpread", 8, "100 %" } } },
    };
}
} // namespace

// Each editor puts its background first, then knobs bound to the slot
// controls of its table, whose texts come from the module's own parameters
// (written in the editor's units).
TEST (FxModuleEditor, EveryEditorBindsItsKnobsToTheSlotControlsOfItsTable)
{
    for (const auto& c : editorCases())
    {
        // Declared before the editor, so that the editor is destroyed first, while its module and
        // controls still exist.
        FxEditorRig rig;
        const auto editor = c.make (rig);
        ASSERT_NE (editor, nullptr);
        SCOPED_TRACE (juce::String ("type ") + juce::String (c.type));

        ASSERT_GT (editor->getNumChildComponents(), 0);
        // Child 0 is painted first, so the background lies behind the other children.
        EXPECT_EQ (editor->getChildComponent (0)->getName(), "background");
        editor->setBounds (0, 0, 326, 268);
        // setBounds lays the editor out at once, so the background must already fill it.
        EXPECT_EQ (editor->getChildComponent (0)->getBounds(), editor->getLocalBounds());

        // Index 0 is the background's, so the first knob has to come after it.
        int previousIndex = 0;

        for (const auto& knob : c.knobs)
        {
            SCOPED_TRACE (knob.name);
            auto* slider = pyx::test::findNamed<FxSlider> (*editor, knob.name);
            ASSERT_NE (slider, nullptr);
            // Compares addresses: the knob must hold this very control of the slot, not another
            // one with the same value.
            EXPECT_EQ (slider->getParameter(), &rig.control (knob.control));
            EXPECT_EQ (slider->getSliderStyle(), juce::Slider::RotaryVerticalDrag);
            EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::NoTextBox);

            // The default value is passed in explicitly, so the text does not depend on where the
            // slider stands. The expected texts are read as UTF-8 because the phaser's degree sign
            // is written as bytes.
            if (juce::String (knob.textAtDefault).isNotEmpty())
                EXPECT_EQ (slider->getTextFromValue (rig.control (knob.control).getDefaultValue()),
                           juce::String::fromUTF8 (knob.textAtDefault));

            // The indices need only rise, not follow each other directly: 1, 2, 5 would pass, so
            // switches and labels may lie between the knobs, but 1, 3, 2 would fail.
            const auto index = editor->getIndexOfChildComponent (slider);
            EXPECT_GT (index, previousIndex) << "made out of order";
            previousIndex = index;
        }
    }
}

// A knob move sets the slot control directly: no undo step, the host told.
TEST (FxModuleEditor, AKnobMoveSetsItsControlWithoutAnUndoStep)
{
    FxEditorRig rig;
    ChorusFxModuleEditor editor (rig.choose<ChorusFxModule> (pyx::effects::chorus));
    auto* rate = pyx::test::findNamed<FxSlider> (editor, "sliderRate");
    ASSERT_NE (rate, nullptr);

    // Synchronous notification calls the listeners before setValue returns, so the control can be
    // read at once, without the message loop.
    rate->setValue (0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rig.control (1).getValue(), 0.5f);
    // The slider works in the control's 0 to 1 range and only the text is in the module's units:
    // 0.5 reads as 1 Hz here, while the default in the table reads as 0.33 Hz.
    EXPECT_EQ (rate->getTextFromValue (0.5), "1 Hz");
}

// A switch control at exactly 0.5 runs on in the delay (sync) and the limiter
// (soft clip): their editors show it on, and the delay its division knob.
TEST (FxModuleEditor, ASwitchAtHalfShowsWhatTheModuleRuns)
{
    {
        // The blocks keep the two rigs apart: the first editor and its module are gone before the
        // limiter is loaded.
        FxEditorRig rig;
        Pyxv2delayAudioProcessorEditor<DelayProcessorType::delay> editor {
            rig.choose<Pyxv2delayAudioProcessor<DelayProcessorType::delay>> (pyx::effects::delay) };
        // Exactly 0.5 is the edge case: a test for "greater than a half" in the editor would show
        // the switch off while the module runs it as on.
        rig.control (3).setValueNotifyingHost (0.5f);
        // The change comes from the control's side, so the editor gets time on the message loop to
        // take it over.
        pyx::test::runMessageLoopFor (50);
        EXPECT_TRUE (pyx::test::findNamed<ParamButton> (editor, "buttonSyncOn")->getButton().getToggleState());
        EXPECT_TRUE (pyx::test::findNamed (editor, "sliderSyncValue")->isVisible());
        // The time knob and the division knob exclude each other: with sync on only the division
        // is shown.
        EXPECT_FALSE (pyx::test::findNamed (editor, "sliderDelayMs")->isVisible());
    }
    {
        FxEditorRig rig;
        PyxLimiterEditor editor { rig.choose<PyxLimiter> (pyx::effects::limiter) };
        // The same edge value for the limiter, where just the button has to follow.
        rig.control (4).setValueNotifyingHost (0.5f);
        pyx::test::runMessageLoopFor (50);
        EXPECT_TRUE (pyx::test::findNamed<ParamButton> (editor, "buttonSoftclip")->getButton().getToggleState());
    }
}
