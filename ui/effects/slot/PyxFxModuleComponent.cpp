/*
 * Shows one effect slot: its type menu, knobs, sends and meters, with either the module's own
 * editor or knobs for the controls it names. A menu choice goes to the slot and changes nothing
 * here directly. The slot's effectAboutToChange callback drops the old editor, and effectChanged
 * rebuilds the panel from the announced type and module. A rebuild ends in resized, which sets
 * default bounds and then lets the skin's layout for that type replace them.
 */
#include "ui/effects/slot/PyxFxModuleComponent.h"

#include "effects/rack/EffectModule.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/parameters/ParameterThreadRules.h"
#include "ui/skin/LayoutApplier.h"
#include "ui/skin/SkinData.h"
#include "ui/effects/editors/ModuleEditors.h"
#include "ui/effects/slot/FxTypeMenu.h"
#include "ui/panels/PanelControls.h"

namespace
{
constexpr int sendLabelWidth = 50, sendLabelHeight = 14;

// The label a module gave one of the slot's controls ("-" when unused).
juce::String controlLabelOf (const FloatParameterMod& control)
{
    // Takes the part after the last separator, so earlier dashes do no harm: "Slot 1 - Delay Time"
    // gives "Delay Time". A name without the separator comes back whole.
    return control.displayName.fromLastOccurrenceOf (" - ", false, false);
}

// The first word every used label shares names the effect, which the type
// menu shows already ("Delay Feedback", "Delay Offset" -> "FEEDBACK", ...).
juce::String sharedFirstWord (const juce::StringArray& labels)
{
    juce::String shared;

    for (const auto& label : labels)
    {
        // The space stays in the word, so "Delay Feedback" gives "Delay ". A one-word label equals
        // its own first word and cancels the prefix, since cutting it would leave nothing.
        const auto first = label.upToFirstOccurrenceOf (" ", true, false);

        if (first == label || (shared.isNotEmpty() && first != shared))
            return {};

        shared = first;
    }

    return labels.size() > 1 ? shared : juce::String();
}

void nameLabel (juce::Label& label, const juce::String& name)
{
    label.setName (name);
    label.setJustificationType (juce::Justification::centred);
    label.setInterceptsMouseClicks (false, false);
}
} // namespace

// The slot is held by reference and used again in the destructor, so it must outlive the panel.
// The knobs must exist before updateFromSlot, whose call to resized dereferences them.
PyxFxModuleComponent::PyxFxModuleComponent (FxModule& slotToShow, const juce::Array<PluginParameter*>& sendLevels,
                                            bool insert)
    : slot (slotToShow),
      isInsert (insert)
{
    pyx::fx::registerModuleEditors();
    setName ("FxModuleComponent");
    blankBackground.setName ("FxBlankBackground");
    blankBackground.setInterceptsMouseClicks (false, false);
    addChildComponent (blankBackground);
    blankBackground.toBack();
    emptyHint.setName ("FxEmptySlotHint");
    addChildComponent (emptyHint);

    pyx::fx::fillTypeMenu (typeComboBox);
    typeArrows.setName ("FxTypeComboBoxArrows");
    addAndMakeVisible (typeArrows);
    typeComboBox.setTextWhenNothingSelected ("Select an Fx Type");
    typeComboBox.addListener (this);
    typeComboBox.setName ("FxTypeComboBox");
    addAndMakeVisible (typeComboBox);
    nameLabel (indexLabel, "FxIndexLabel");
    addAndMakeVisible (indexLabel);

    auto& block = slot.getParameters();
    inputGainKnob = pyx::panels::makeKnob (block.inputGain, "FxInputGainKnob", 0.0, nullptr, *this);
    outputGainKnob = pyx::panels::makeKnob (block.outputGain, "FxOutputGainKnob", 0.0, nullptr, *this);
    dryWetKnob = pyx::panels::makeKnob (block.dryWet, "FxDryWetKnob", 0.0, nullptr, *this);

    for (int i = 0; i < numControls; ++i)
    {
        const auto number = juce::String (i + 1);
        controlKnobs[(size_t) i] = pyx::panels::makeKnob (block.ctrl[(size_t) i], "FxCtrlKnob" + number, 0.0,
                                                          nullptr, *this);
        controlLabels[(size_t) i] = std::make_unique<juce::Label>();
        nameLabel (*controlLabels[(size_t) i], "FxCtrlLabel" + number);
        controlLabels[(size_t) i]->setMinimumHorizontalScale (0.8f);
        controlLabels[(size_t) i]->setBorderSize ({}); // long names take a second line
        controlLabels[(size_t) i]->getProperties().set ("textColourId", (int) PyxLookAndFeel::sendsFxsTextColourId);
        addChildComponent (*controlLabels[(size_t) i]);
    }

    for (int i = 0; i < sendLevels.size(); ++i)
    {
        const auto number = juce::String (i + 1);
        auto* level = sendLevels[i];
        // A missing level leaves a null entry, so knob i and label i keep the same index. Code
        // that walks sendKnobs has to check for it.
        sendKnobs.add (level != nullptr ? pyx::panels::makeKnob (level, "FxSendKnob" + number, 0.0, nullptr, *this).release()
                                        : nullptr);

        auto* label = sendLabels.add (new juce::Label());
        nameLabel (*label, "FxSendKnobLabel" + number);
        label->getProperties().set ("textColourId", (int) PyxLookAndFeel::sendsFxsTextColourId);
        addAndMakeVisible (*label);
    }

    // Otherwise postSendParameter stays null, which updateSendsEnabled treats as feeding the
    // sends.
    if (isInsert && block.postSendStatus != nullptr)
    {
        postSendParameter = block.postSendStatus;
        postSendToggle = pyx::panels::makeSwitch ("FxPostSendToggle", postSendParameter, nullptr, *this);
        postSendLabel = std::make_unique<juce::Label> ("FxPostSendLabel", "POST");
        postSendLabel->setBorderSize ({});
        postSendLabel->getProperties().set ("textColourId", (int) PyxLookAndFeel::sendsFxsTextColourId);
        addAndMakeVisible (*postSendLabel);
        postSendParameter->addListener (this);
    }

    outputMeterL = std::make_unique<PeakMeterComponent> (&slot.meters[0]);
    outputMeterR = std::make_unique<PeakMeterComponent> (&slot.meters[1]);
    outputMeterL->setName ("FxOutputMeterL");
    outputMeterR->setName ("FxOutputMeterR");
    addAndMakeVisible (*outputMeterL);
    addAndMakeVisible (*outputMeterR);

    // Pulls the current state, because the listener added next hears of later changes only.
    updateFromSlot();
    slot.addListener (this);
    updateSendsEnabled();
}

PyxFxModuleComponent::~PyxFxModuleComponent()
{
    slot.removeListener (this);

    if (postSendParameter != nullptr)
        pyx::controls::stopListening (*postSendParameter, *this);

    typeComboBox.removeListener (this);
}

//==============================================================================
void PyxFxModuleComponent::updateFromSlot()
{
    const auto type = slot.getAnnouncedEffectType();
    // Silent, or comboBoxChanged would send the type straight back to the slot.
    typeComboBox.setSelectedId (type + 1, juce::dontSendNotification);

    auto* module = slot.getAnnouncedModule();

    for (auto* knob : { inputGainKnob.get(), outputGainKnob.get(), dryWetKnob.get() })
        knob->setEnabled (module != nullptr);

    hostedEditor.reset();

    // Each panel owns an editor of its own: two open plug-in windows show the
    // same slot, and the framework's one active editor would be owned twice.
    if (module != nullptr && module->hasEditor())
        hostedEditor.reset (module->createEditor());

    if (hostedEditor != nullptr)
    {
        addAndMakeVisible (*hostedEditor);
        // The editor fills the panel, so it goes behind the menu and knobs to leave them visible
        // and clickable.
        hostedEditor->toBack();
        blankBackground.setVisible (false);
    }
    else
    {
        blankBackground.setVisible (true);
        blankBackground.toBack();
    }

    showControls (module != nullptr && hostedEditor == nullptr);
    emptyHint.showWhenEmpty (module == nullptr);
    // Gives a new editor its bounds and applies the new type's layout even though the panel's size
    // is unchanged.
    resized();
}

// Without its own editor, a module is edited on the knobs of the controls it
// names; the rest stay hidden.
void PyxFxModuleComponent::showControls (bool show)
{
    // Two passes: the first gathers the used labels to find their shared word, the second cuts it
    // off and shows or hides the controls.
    auto& block = slot.getParameters();
    juce::StringArray used;

    for (auto* control : block.ctrl)
        if (const auto label = controlLabelOf (*control); label != "-")
            used.add (label);

    const auto prefix = sharedFirstWord (used);

    for (size_t i = 0; i < (size_t) numControls; ++i)
    {
        const auto label = controlLabelOf (*block.ctrl[i]);
        const auto isUsed = show && label != "-";
        // An empty prefix is found at position 0, so the whole label stays. With "Delay " as
        // prefix, "Delay Offset" becomes "OFFSET"; an unused "-" becomes empty, but is hidden
        // anyway.
        controlLabels[i]->setText (label.fromFirstOccurrenceOf (prefix, false, false).toUpperCase(),
                                   juce::dontSendNotification);
        controlLabels[i]->setVisible (isUsed);
        controlKnobs[i]->setVisible (isUsed);
    }
}

void PyxFxModuleComponent::comboBoxChanged (juce::ComboBox* box)
{
    // With nothing selected the id is 0, which the maximum raises to 1 and so to type 0; id 27
    // gives type 26.
    if (box == &typeComboBox)
        slot.setEffectType (juce::jmax (box->getSelectedId(), 1) - 1);
}

void PyxFxModuleComponent::effectAboutToChange (FxModule*)
{
    // The editor was made by the outgoing module, so it is destroyed before the change, not after
    // it.
    hostedEditor.reset();
}

void PyxFxModuleComponent::effectChanged (FxModule*, int)
{
    updateFromSlot();
}

void PyxFxModuleComponent::parameterChanged (PluginParameter* parameter, double, double)
{
    // Touches no component here and only files a request with followPostSend, since a plug-in's
    // parameters may change on another thread.
    if (parameter == postSendParameter)
        followPostSend.request();
}

// A post-send insert feeds no send: its send controls are greyed.
void PyxFxModuleComponent::updateSendsEnabled()
{
    const auto feedsSends = postSendParameter == nullptr || postSendParameter->getValue() < 0.5f;

    for (auto* knob : sendKnobs)
        if (knob != nullptr)
            knob->setEnabled (feedsSends);

    for (auto* label : sendLabels)
        label->setEnabled (feedsSends);
}

//==============================================================================
void PyxFxModuleComponent::applySkin (const SkinData* skinToUse)
{
    // Keeps the pointer, not a copy, so the skin must stay alive until another is applied. Null
    // leaves the current layout bounds alone.
    skin = skinToUse;
    applySkinLayout();
}

void PyxFxModuleComponent::applySkinLayout()
{
    if (skin != nullptr && skin->skinName.isNotEmpty())
    {
        // The file follows the type the slot announced, so a type change picks another layout.
        // Without a layout the bounds from resized stand.
        const auto file = pyx::fx::getEffectLayoutFile (*skin, pyx::fx::getEffectTypeName (slot));

        if (const auto* layout = skin->getSubLayout (file))
            for (auto* root : { static_cast<juce::Component*> (this), static_cast<juce::Component*> (hostedEditor.get()) })
                if (root != nullptr)
                    applyLayoutToChildren (*root, *layout, file.getParentDirectory(), skin->getImages(), skin->hd,
                                           skin->scale);
    }

    // Comes last, because the layout may have moved the knobs the labels sit under.
    placeSendLabels();
}

// Each send label sits centred under its knob, 50 x 14 at UI scale 1.
void PyxFxModuleComponent::placeSendLabels()
{
    const auto scale = pyx::panels::uiScaleOf (*this);
    const auto w = juce::roundToInt ((float) sendLabelWidth * scale), h = juce::roundToInt ((float) sendLabelHeight * scale);

    // A knob at x = 110, 40 wide, puts a label 50 wide at 110 + (40 - 50) / 2 = 105. A label
    // without a knob isn't placed.
    for (int i = 0; i < sendLabels.size(); ++i)
        if (auto* knob = sendKnobs[i])
            sendLabels[i]->setBounds (knob->getX() + (knob->getWidth() - w) / 2, knob->getBottom(), w, h);
}

void PyxFxModuleComponent::resized()
{
    // Fixed defaults. applySkinLayout must run after them, or they would overwrite the skin's
    // positions.
    typeComboBox.setBounds (10, 10, 100, 20);
    indexLabel.setBounds (0, 10, 10, 20);
    inputGainKnob->setBounds (10, 40, 40, 40);
    outputGainKnob->setBounds (60, 40, 40, 40);
    dryWetKnob->setBounds (110, 40, 40, 40);

    for (auto* knob : sendKnobs)
        if (knob != nullptr)
            knob->setBounds (110, 140, 40, 40);

    blankBackground.setBounds (getLocalBounds());

    if (hostedEditor != nullptr)
        hostedEditor->setBounds (getLocalBounds());

    applySkinLayout();
}

// JUCE calls no resized when only the parent changes, so the layout and the send labels are placed
// again here.
void PyxFxModuleComponent::parentHierarchyChanged()
{
    applySkinLayout();
}
