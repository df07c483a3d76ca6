/*
 * Builds the controls of one LFO and keeps the ones that depend on live state up to date. The
 * constructor binds each control to its parameter and makes two modulation targets for the same
 * source. After that refresh() does the polling: it swaps the two rate knobs and passes the play
 * position and phase to the shape view. It runs on the timer and once at the end of construction.
 */
#include "ui/panels/lfo/PyxLfoComponent.h"

#include "core/PyxAudioProcessor.h"
#include "engine/modulation/LFOGenerator.h"
#include "engine/voice/PyxVoiceBase.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/panels/PanelControls.h"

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
      lfoIndex (index)
{
    setName ("PyxLfoComponent");

    auto* shapes = new juce::ComboBox();

    // Item IDs start at 1 because a combo box uses 0 for nothing selected; shape 0 is item 1.
    // shapeNames needs an entry for every index below numShapes.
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

    // Index 0 gives "LFO 1". Connections are found by comparing this text with their source
    // property, so it must match the matrix's name for the LFO. Passing it twice makes two
    // targets, each looking for its own connection.
    const auto source = "LFO " + juce::String (index + 1);
    targets = std::make_unique<ModulationTargetControls> (modMatrix, p.synth, juce::StringArray { source, source }, *this,
                                                          "lfoTarget");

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

    // Must come after the rate knobs, the switches and the table exist, since refresh()
    // dereferences them.
    refresh();
}

PyxLfoComponent::~PyxLfoComponent()
{
    stopTimer();
}

void PyxLfoComponent::mouseDown (const juce::MouseEvent&)
{
    targets->refreshMenus();
}

void PyxLfoComponent::componentShowingChanged (juce::Component&, bool isShowing)
{
    pyx::panels::runWhileShowing (*this, isShowing, [this] { refresh(); });
}

float PyxLfoComponent::readPlayPosition() const
{
    const auto* voice = processor.synth.heldVoices.getLast();
    const auto* lfo = voice != nullptr ? voice->getLfo (lfoIndex) : nullptr;

    // A voice can hold an LFO that nothing uses at the moment; like having no voice, that returns
    // a value below zero, which hides the dot.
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
    // The table returns early when position or offset is unchanged, so an idle tick rebuilds
    // nothing.
    table->setPhaseOffset (parameters.phase->getValue());
}

void PyxLfoComponent::resized()
{
    const auto width = juce::jmax (getWidth() - 4, 0);
    const auto height = juce::jmax (getHeight() - 4, 0);
    const auto margin = juce::jmin ((int) (0.05 * width), width);
    // For a height of 100, pitch is 28 and gap 2, so the menu starts at 2 + 56 + 2 = 60 and is 15
    // high. The clamps keep sizes from going negative in a tiny panel.
    const auto pitch = juce::jmax (0, (height - 10) / 3);
    const auto gap = juce::jmin (pitch, 2);
    typeMenu->setBounds (margin + 2, 2 + 2 * pitch + gap, width - margin, juce::jmax (0, juce::jmin (pitch - gap, 15)));
}
