#include "ui/panels/lfo/PyxLfoComponent.h"

#include "core/PyxAudioProcessor.h"
#include "core/modulation/PyxModulationDestination.h"
#include "engine/modulation/LFOGenerator.h"
#include "engine/voice/PyxVoiceBase.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/panels/PanelControls.h"
#include "ui/panels/matrix/DestinationMenus.h"

namespace
{
constexpr const char* shapeNames[] = { "SINE",      "SQUARE",      "TRIANGLE",      "SAW-UP",      "SAW-DOWN",      "S/H",
                                       "SINE MONO", "SQUARE MONO", "TRIANGLE MONO", "SAW-UP MONO", "SAW-DOWN MONO", "S/H MONO" };

} // namespace

PyxLfoComponent::PyxLfoComponent (PyxAudioProcessor& p, int index, MatrixTree& modMatrix)
    : orvane::utils::ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      processor (p),
      undoManager (&p.undoManager),
      parameters (p.lfoParameters[(size_t) index]),
      tree (modMatrix),
      treeState (modMatrix.tree),
      lfoIndex (index),
      sourceName ("LFO " + juce::String (index + 1)),
      destinationNames (pyx::panels::getDestinationIdNames (modMatrix))
{
    setName ("PyxLfoComponent");

    for (auto* destination : tree.destinations)
        destination->addChangeListener (this);

    auto* shapes = new juce::ComboBox();

    for (int i = 0; i < LFOGenerator::numShapes; ++i)
        shapes->addItem (shapeNames[i], i + 1);

    typeMenu = std::make_unique<ParamComboBox> ("lfoTypeComboBox", shapes, parameters.type, undoManager);
    addAndMakeVisible (*typeMenu);
    typeArrows = std::make_unique<NavigationArrowsComp> (&typeMenu->getComboBox());
    typeArrows->setName ("lfoTypeComboBoxArrows");
    addAndMakeVisible (*typeArrows, 0);

    table = std::make_unique<LfoTableComp> (*parameters.type);
    table->setName ("lfoTable");
    addAndMakeVisible (*table);

    for (int i = 0; i < numTargets; ++i)
        buildTarget (i);

    refreshTargetMenus();

    using pyx::panels::makeKnob;
    delay = makeKnob (parameters.delay, "lfoDelayKnob", 0.01, undoManager, *this);
    rate = makeKnob (parameters.rate, "lfoRateKnob", 0.0, undoManager, *this);
    syncedRate = makeKnob (parameters.syncRate, "lfoSyncedRateKnob", 0.0, undoManager, *this);
    depth = makeKnob (parameters.depth, "lfoDepthKnob", 0.01, undoManager, *this);
    phase = makeKnob (parameters.phase, "lfoPhaseKnob", 0.01, undoManager, *this);

    using pyx::panels::makeSwitch;
    loop = makeSwitch ("lfoLoopButton", parameters.loop, undoManager, *this);
    retrigger = makeSwitch ("lfoRetrigButton", parameters.retrig, undoManager, *this);
    sync = makeSwitch ("lfoSyncButton", parameters.sync, undoManager, *this);

    treeState.addListener (this);
    updateTargetsFromMatrix();
    refresh();
}

PyxLfoComponent::~PyxLfoComponent()
{
    for (auto* destination : tree.destinations)
        destination->removeChangeListener (this);

    treeState.removeListener (this);
    cancelPendingUpdate();
    stopTimer();
}

void PyxLfoComponent::buildTarget (int index)
{
    const auto n = juce::String (index + 1);
    auto& target = targets[(size_t) index];

    target.menu = std::make_unique<juce::ComboBox> ("lfoTargetComboBox" + n);
    target.menu->setTextWhenNothingSelected (pyx::panels::noDestinationText);
    target.menu->addMouseListener (this, false);
    target.menu->addListener (this);
    addAndMakeVisible (*target.menu);

    target.arrows = std::make_unique<NavigationArrowsComp> (target.menu.get());
    target.arrows->setName ("lfoTargetComboBoxArrows" + n);
    addAndMakeVisible (*target.arrows);

    target.depth = std::make_unique<PercentageSlider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    target.depth->setRange (0.0, 1.0, 0.0);
    target.depth->setName ("lfoTargetSendKnob" + n);
    target.depth->addListener (this);
    target.depth->setPopupDisplayEnabled (true, false, this, 2000);
    target.depth->setTextValueSuffix ("%");
    addAndMakeVisible (*target.depth);
}

void PyxLfoComponent::refreshTargetMenus()
{
    for (auto& target : targets)
        pyx::panels::refreshDestinationMenu (*target.menu, tree, processor.synth);
}

void PyxLfoComponent::relinkTargetConnections()
{
    // A target left without a connection of its own is unbound rather than
    // kept on a slot that another source has taken since.
    juce::ValueTree bound;

    for (auto& target : targets)
    {
        target.connection = pyx::panels::findConnectionFor (tree, sourceName, bound);
        bound = target.connection;
    }
}

void PyxLfoComponent::updateTargetsFromMatrix()
{
    relinkTargetConnections();

    for (auto& target : targets)
    {
        if (! target.connection.isValid())
            continue;

        const auto ours = target.connection[matrixslot::source].toString() == sourceName;
        const auto dest = target.connection[matrixslot::dest].toString();
        target.menu->setSelectedId (ours ? pyx::panels::itemIdForDestination (destinationNames, dest)
                                         : ModulationTargetMenu::noDestinationId,
                                    juce::dontSendNotification);

        if (ours)
            target.depth->setValue ((double) (float) target.connection.getProperty (matrixslot::depth, 1.0),
                                    juce::dontSendNotification);
    }
}

void PyxLfoComponent::comboBoxChanged (juce::ComboBox* box)
{
    for (int i = 0; i < numTargets; ++i)
    {
        if (box != targets[(size_t) i].menu.get())
            continue;

        relinkTargetConnections();
        const auto& connection = targets[(size_t) i].connection;
        const auto dest = pyx::panels::destinationForItemId (destinationNames, box->getSelectedId());
        const auto depthValue = (float) connection.getProperty (matrixslot::depth, 1.0);
        // Without a connection to bind there is no slot to write: the tree
        // never grows from here.
        if (connection.isValid())
            tree.setConnection (treeState.indexOf (connection), sourceName, dest, depthValue);
        else
            box->setSelectedId (ModulationTargetMenu::noDestinationId, juce::dontSendNotification);
    }
}

void PyxLfoComponent::sliderValueChanged (juce::Slider* slider)
{
    for (auto& target : targets)
    {
        if (slider != target.depth.get())
            continue;

        relinkTargetConnections();

        if (target.connection.isValid())
            target.connection.setProperty (matrixslot::depth, (double) (float) slider->getValue(), nullptr);
    }
}

void PyxLfoComponent::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == matrixslot::source || property == matrixslot::dest || property == matrixslot::depth)
        followTree();
}

void PyxLfoComponent::followTree()
{
    pyx::panels::followOnMessageThread (*this, [this] { updateTargetsFromMatrix(); });
}

void PyxLfoComponent::mouseDown (const juce::MouseEvent&)
{
    refreshTargetMenus();
}

void PyxLfoComponent::componentShowingChanged (juce::Component&, bool isShowing)
{
    pyx::panels::runWhileShowing (*this, isShowing, [this] { refresh(); });
}

float PyxLfoComponent::readPlayPosition() const
{
    const auto* voice = processor.synth.heldVoices.getLast();
    const auto* lfo = voice != nullptr ? voice->getLfo (lfoIndex) : nullptr;

    if (lfo == nullptr || lfo->useCount.load() <= 0)
        return -1.0f;

    return lfo->getPhase();
}

void PyxLfoComponent::refresh()
{
    const auto synced = parameters.sync->isOn();
    rate->setVisible (! synced);
    syncedRate->setVisible (synced);

    table->setPlayPosition (readPlayPosition());
    table->setPhaseOffset (parameters.phase->getValue());
}

void PyxLfoComponent::resized()
{
    const auto width = juce::jmax (getWidth() - 4, 0);
    const auto height = juce::jmax (getHeight() - 4, 0);
    const auto margin = juce::jmin ((int) (0.05 * width), width);
    const auto pitch = juce::jmax (0, (height - 10) / 3);
    const auto gap = juce::jmin (pitch, 2);
    typeMenu->setBounds (margin + 2, 2 + 2 * pitch + gap, width - margin, juce::jmax (0, juce::jmin (pitch - gap, 15)));
}
