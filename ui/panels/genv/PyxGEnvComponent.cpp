/*
 * Connects one envelope's panel to three places: the knobs and switches to the parameter record,
 * the grid size and snap to the envelope itself, and the target menu to the matrix tree. Changes
 * in the envelope or the tree's destinations come back through changeListenerCallback. What sends
 * no message here, the sync state and the newest held voice's position, is read by refresh on each
 * timer tick.
 */
#include "ui/panels/genv/PyxGEnvComponent.h"

#include "core/PyxAudioProcessor.h"
#include "core/modulation/PyxModulationDestination.h"
#include "engine/voice/PyxVoiceBase.h"
#include "ui/panels/PanelControls.h"
#include "ui/panels/matrix/DestinationMenus.h"

PyxGEnvComponent::PyxGEnvComponent (const juce::String& name, PyxAudioProcessor& p, GEnvParameters& record,
                                    PyxGEnv& env, int envelopeIndex, const juce::String& childPrefix)
    : orvane::utils::ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      processor (p),
      undoManager (&p.undoManager),
      parameters (record),
      envelope (env),
      index (envelopeIndex),
      prefix (childPrefix),
      tree (*p.synth.modMatrixTree),
      nodeEditor (env)
{
    setName (name);

    // A change in any destination rebuilds the target menu.
    for (auto* destination : tree.destinations)
        destination->addChangeListener (this);

    addChild (nodeEditor, "Function");

    gridSize.setPopupDisplayEnabled (false, false, nullptr);
    gridSize.setRange (1.0, (double) maxGridSize, 0.0);
    gridSize.addListener (this);
    addChild (gridSize, "GridSizeHKnob");

    for (auto [button, role] : { std::pair { &gridIncrease, "GridSizeHIncButton" }, { &gridDecrease, "GridSizeHDecButton" } })
    {
        addChild (*button, role);
        button->addListener (this);
    }

    using pyx::panels::makeKnob;
    amount = makeKnob (record.amount, prefix + "AmountKnob", 0.01, undoManager, *this);
    rate = makeKnob (record.rate, prefix + "RateKnob", 0.0, undoManager, *this);
    syncedRate = makeKnob (record.syncRate, prefix + "SyncedRateKnob", 0.01, undoManager, *this);
    phase = makeKnob (record.phase, prefix + "PhaseKnob", 0.01, undoManager, *this);

    using pyx::panels::makeSwitch;
    loop = makeSwitch (prefix + "LoopButton", record.loop, undoManager, *this);
    retrigger = makeSwitch (prefix + "RetrigButton", record.retrig, undoManager, *this);
    sync = makeSwitch (prefix + "SyncButton", record.sync, undoManager, *this);

    snap.setClickingTogglesState (true);
    snap.addListener (this);
    addChild (snap, "SnapButton");

    // Presses on the combo box arrive in this panel's mouseDown, which rebuilds the menu; false
    // leaves out the box's own child components.
    target.addMouseListener (this, false);
    target.setTextWhenNothingSelected (pyx::panels::noDestinationText);
    // Fills the menu before the attachment is created, which is why refreshTargetMenu tests for a
    // null attachment.
    refreshTargetMenu();
    addChild (targetArrows, "TargetComboBoxArrows");
    addChild (target, "TargetComboBox");
    targetAttachment = std::make_unique<ModulationComboboxAttachement> (tree, envelope.idName, target);

    envelope.addChangeListener (this);
    // Registering as a listener sends nothing, so the grid knob and snap switch take their first
    // values from this direct call.
    changeListenerCallback (&envelope);
    refresh();
}

// The destinations and the envelope are held by reference, not owned, so the panel must take
// itself off their listener lists before it goes.
PyxGEnvComponent::~PyxGEnvComponent()
{
    for (auto* destination : tree.destinations)
        destination->removeChangeListener (this);

    envelope.removeChangeListener (this);
    targetAttachment.reset();
    stopTimer();
}

void PyxGEnvComponent::addChild (juce::Component& child, const juce::String& role)
{
    child.setName (prefix + role);
    addAndMakeVisible (child);
}

void PyxGEnvComponent::refreshTargetMenu()
{
    pyx::panels::refreshDestinationMenu (target, tree, processor.synth);

    // Comes after the rebuild so that the attachment works on the new items.
    if (targetAttachment != nullptr)
        targetAttachment->updateFromMatrix();
}

void PyxGEnvComponent::mouseDown (const juce::MouseEvent&)
{
    refreshTargetMenu();
}

void PyxGEnvComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The constructor registers only with the destinations and the envelope, so any other source
    // is a destination.
    if (source != &envelope)
    {
        refreshTargetMenu();
        return;
    }

    // Set without notification, otherwise the listeners below would write the same values back to
    // the envelope.
    gridSize.setValue ((double) envelope.getGridSizeH(), juce::dontSendNotification);
    snap.setToggleState (envelope.getSnap(), juce::dontSendNotification);
}

void PyxGEnvComponent::sliderValueChanged (juce::Slider* slider)
{
    // The knob moves without steps, so its value is rounded here: 4.4 sets a grid of 4.
    if (slider == &gridSize)
        envelope.setGridSizeH (juce::jmax (1, juce::roundToInt (gridSize.getValue())));
}

void PyxGEnvComponent::buttonClicked (juce::Button* button)
{
    // The grid buttons don't touch the envelope directly. They move the knob by one, which calls
    // sliderValueChanged before setValue returns, and the knob's range stops them at 1 and
    // maxGridSize.
    if (button == &snap)
        envelope.setSnap (snap.getToggleState());
    else if (button == &gridIncrease || button == &gridDecrease)
        gridSize.setValue (gridSize.getValue() + (button == &gridIncrease ? 1.0 : -1.0), juce::sendNotificationSync);
}

void PyxGEnvComponent::componentShowingChanged (juce::Component&, bool isShowing)
{
    pyx::panels::runWhileShowing (*this, isShowing, [this] { refresh(); });
}

void PyxGEnvComponent::refresh()
{
    // Exactly one of the two rate knobs is visible, chosen anew on each tick, so the panel follows
    // the sync parameter whatever changed it.
    const auto synced = parameters.sync->isOn();
    rate->setVisible (! synced);
    syncedRate->setVisible (synced);

    // The last held voice is taken as the newest. With no voice, or no such envelope in it, -1
    // hides the marker; an envelope that isn't running puts it at 0, and a running one at its
    // position limited to 0..1, so 1.2 shows at 1.
    const auto* voice = processor.synth.heldVoices.getLast();
    const auto* voiceEnvelope = voice != nullptr ? voice->getGEnv (index) : nullptr;

    if (voiceEnvelope == nullptr)
        nodeEditor.setPlayHeadPosition (-1.0f);
    else
        nodeEditor.setPlayHeadPosition (voiceEnvelope->isRunning() ? juce::jlimit (0.0f, 1.0f, voiceEnvelope->getPosition())
                                                                   : 0.0f);
}
