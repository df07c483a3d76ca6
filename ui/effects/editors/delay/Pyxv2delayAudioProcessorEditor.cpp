/*
 * Shows either the time knobs or the division knobs of a delay, depending on whether it runs
 * synced. Controls 2 and 3 are followed, so a change to either ends in refreshFromControls, which
 * selects the matching sync button, where the type has them, and swaps the knobs. A click on a
 * sync button only sets those two controls and leaves the swap to that path.
 */
#include "ui/effects/editors/delay/Pyxv2delayAudioProcessorEditor.h"

#include "ui/controls/parameters/ModifyParamAction.h"
#include "ui/panels/PanelControls.h"

namespace
{
// JUCE applies a radio group among the children of one parent, so several open editors can use the
// same number without switching each other's buttons.
constexpr int syncButtonsRadioGroup = 10101;
} // namespace

template <DelayProcessorType type>
Pyxv2delayAudioProcessorEditor<type>::Pyxv2delayAudioProcessorEditor (Pyxv2delayAudioProcessor<type>& moduleToEdit)
    : FxModuleEditor (moduleToEdit),
      delay (moduleToEdit)
{
    // Every knob is made in every type; a type adds only its own.
    constexpr auto isDual = type == DelayProcessorType::dualDelay;
    // Several knobs share a control, and a left or right time knob also shares its name with its
    // division knob. A layout by name therefore treats both alike, and visibility decides which
    // one is seen. None is a child yet; the type's branch below adds the ones it uses.
    auto& single = addKnob ({ "sliderDelayMs", 1, "delay_ms" }, false);
    auto& singleDivision = addKnob ({ "sliderSyncValue", 2, "delay_sub_division" }, false);
    auto& left = addKnob ({ "sliderDelayL", 1, "delay_ms" }, false);
    auto& right = addKnob ({ "sliderDelayR", 2, "delay_ms" }, false);
    auto& leftDivision = addKnob ({ "sliderDelayL", 1, "delay_sub_division" }, false);
    auto& rightDivision = addKnob ({ "sliderDelayR", 2, "delay_sub_division" }, false);
    // Kept aside so that these knobs can be added after the time and division knobs, and so lie in
    // front of them.
    juce::Array<FxSlider*> shared;

    for (const auto& knob : { Knob { "sliderFeedback", 4, "delay_feeback" },
                              Knob { "sliderOffset", 5, "delay_offset" },
                              Knob { "sliderLowPass", 7, "delay_low_pass" },
                              Knob { "sliderHighPass", 6, "delay_high_pass" },
                              Knob { "sliderSpread", 8, "delay_spread" } })
        shared.add (&addKnob (knob, false));

    syncSwitch = pyx::panels::makeSwitch ("buttonSyncOn", &control (3), nullptr, *this);
    syncSwitch->showOnFromHalf(); // the delay runs synced from 0.5

    if constexpr (hasSyncButtons)
    {
        for (int k = 0; k < numSyncButtons; ++k)
        {
            auto& button = syncButtons[(size_t) k];
            button = std::make_unique<StripImageToggle> ("syncButton" + juce::String (k + 1));
            button->setClickingTogglesState (true);
            button->setRadioGroupId (syncButtonsRadioGroup);
            button->addListener (this);
        }
    }

    if constexpr (isDual)
    {
        timeKnobs = { &left, &right };
        divisionKnobs = { &leftDivision, &rightDivision };

        for (auto* knob : { &left, &leftDivision, &right, &rightDivision })
            addAndMakeVisible (*knob);
    }
    else
    {
        // refreshFromControls walks these two lists, so it needs no case for the type: one knob in
        // each here, two in each for the dual delay.
        timeKnobs = { &single };
        divisionKnobs = { &singleDivision };
        addAndMakeVisible (single);
        addAndMakeVisible (singleDivision);

        for (auto& button : syncButtons)
            addAndMakeVisible (*button);
    }

    for (auto* knob : shared)
        addAndMakeVisible (*knob);

    addAndMakeVisible (*syncSwitch); // last, in front of the knobs

    follow (control (2));
    follow (control (3));
    // Following reports later changes only, so the first state is set by hand, once the knob lists
    // and buttons exist.
    refreshFromControls();
}

template <DelayProcessorType type>
Pyxv2delayAudioProcessorEditor<type>::~Pyxv2delayAudioProcessorEditor()
{
    // The entries stay null in a type without sync buttons.
    for (auto& button : syncButtons)
        if (button != nullptr)
            button->removeListener (this);
}

template <DelayProcessorType type>
void Pyxv2delayAudioProcessorEditor<type>::refreshFromControls()
{
    if constexpr (hasSyncButtons)
    {
        // The control holds a normalised value; the real value, rounded, is the button's index. A
        // real value of 2 selects index 2, the button named "syncButton3".
        const auto division = juce::roundToInt (delay.subDivision->normalisedToReal (control (2).getValue()));

        // The limit keeps the index inside the array. Without notification, showing the state does
        // not come back as a click that would set the controls again.
        if (auto* button = syncButtons[(size_t) juce::jlimit (0, numSyncButtons - 1, division)].get())
            button->setToggleState (true, juce::dontSendNotification);
    }

    const auto synced = isSynced();

    for (auto* knob : divisionKnobs)
        knob->setVisible (synced);

    for (auto* knob : timeKnobs)
        knob->setVisible (! synced);
}

template <DelayProcessorType type>
void Pyxv2delayAudioProcessorEditor<type>::buttonClicked (juce::Button* button)
{
    // The radio group switches the previous button off with a click message
    // of its own, which chooses nothing.
    if (! button->getToggleState())
        return;

    // The button's index is its division: a click on "syncButton4" finds k = 3, and 3 is converted
    // to the normalised value that control 2 takes.
    for (int k = 0; k < numSyncButtons; ++k)
    {
        if (syncButtons[(size_t) k].get() != button)
            continue;

        // The division is set before sync is switched on, so the delay does not go synced with the
        // previous division.
        PluginParameter::ModifyParamAction::apply (control (2), delay.subDivision->realToNormalised ((float) k), nullptr);
        PluginParameter::ModifyParamAction::apply (control (3), 1.0f, nullptr);
        return;
    }
}

// The member templates are defined in this .cpp, so other sources can link only to the types
// instantiated here; a further delay type needs its own line.
template class Pyxv2delayAudioProcessorEditor<DelayProcessorType::delay>;
template class Pyxv2delayAudioProcessorEditor<DelayProcessorType::pingPong>;
template class Pyxv2delayAudioProcessorEditor<DelayProcessorType::dualDelay>;
