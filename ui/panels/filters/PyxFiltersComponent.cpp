/*
 * Builds the same set of controls for each of the two filters, then the master knobs and the
 * routing tab that both share. A filter takes its parameters from the processor's array by an
 * index from 0, while its component names count from 1. resized gives default places to the menus,
 * their arrows and the parallel toggle.
 */
#include "ui/panels/filters/PyxFiltersComponent.h"

#include "core/PyxAudioProcessor.h"
#include "ui/panels/PanelControls.h"

namespace
{
// Both ends of the range are included, and an inverted range adds nothing. StringArray returns an
// empty string for an index past its end. The + 1 avoids ID 0, which PopupMenu uses for a
// dismissed menu.
void addModels (juce::PopupMenu& menu, const juce::StringArray& names, int firstType, int lastType)
{
    for (int type = firstType; type <= lastType; ++type)
        menu.addItem (type + 1, names[type].toUpperCase());
}
} // namespace

juce::ComboBox* PyxFiltersComponent::makeModelMenu (const juce::StringArray& names)
{
    auto* box = new juce::ComboBox();
    // ComboBox::addItem makes a flat list, so submenus have to go in through the root menu.
    auto& root = *box->getRootMenu();
    addModels (root, names, 0, 0);

    juce::PopupMenu analog, vowel, other;
    addModels (analog, names, 1, 14);
    addModels (vowel, names, 15, 19);
    // With 25 names this takes types 20 to 24; with 20 names or fewer it stays empty.
    addModels (other, names, 20, names.size() - 1);
    root.addSubMenu ("ANALOG", analog);
    root.addSubMenu ("VOWEL", vowel);
    root.addSubMenu ("OTHER", other);
    return box;
}

PyxFiltersComponent::PyxFiltersComponent (PyxAudioProcessor& processor)
    : undoManager (&processor.undoManager)
{
    setName ("PyxFiltersComponent");

    for (int f = 0; f < numFilters; ++f)
        buildFilter (f, processor.filterParameters[(size_t) f], processor.filterTypeNames);

    masterCutoff = pyx::panels::makeKnob (processor.FilterMasterFreq, "masterFilterCutoffKnob", 0.0, undoManager, *this);
    masterResonance = pyx::panels::makeKnob (processor.FilterMasterRes, "masterFilterResKnob", 0.01, undoManager, *this);

    seriesToggle.setClickingTogglesState (true);
    parallelToggle.setClickingTogglesState (true);
    addAndMakeVisible (seriesToggle);
    addAndMakeVisible (parallelToggle);
    routing = std::make_unique<ParamTab> (juce::Array<juce::Button*> { &seriesToggle, &parallelToggle },
                                          processor.filtersParallel, 345678, undoManager);
}

PyxFiltersComponent::~PyxFiltersComponent()
{
    // The tab was given pointers to the two toggles, so it goes while both still exist.
    routing.reset();
}

void PyxFiltersComponent::buildFilter (int index, const FilterParameters& parameters, const juce::StringArray& names)
{
    const auto n = juce::String (index + 1);
    auto& f = filters[(size_t) index];

    f.menu = std::make_unique<ParamComboBox> ("filterTypeComboBox" + n, makeModelMenu (names), parameters.type,
                                              undoManager);
    addAndMakeVisible (*f.menu);
    // The arrows work on the combo box inside the menu, which therefore has to exist first.
    f.arrows = std::make_unique<NavigationArrowsComp> (&f.menu->getComboBox());
    addAndMakeVisible (*f.arrows, 0);
    f.arrows->setName ("filterTypeComboBoxArrows" + n);

    using pyx::panels::makeKnob;
    f.cutoff = makeKnob (parameters.freq, "cutoffKnob" + n, 0.0, undoManager, *this);
    f.resonance = makeKnob (parameters.res, "resKnob" + n, 0.01, undoManager, *this);
    f.drive = makeKnob (parameters.drive, "driveKnob" + n, 0.01, undoManager, *this);
    f.prePostGain = makeKnob (parameters.prePostGain, "prePostGainKnob" + n, 0.01, undoManager, *this);
    f.envelope = makeKnob (parameters.env, "envKnob" + n, 0.01, undoManager, *this);
    f.velocity = makeKnob (parameters.velocity, "filterVelocitySensitivityKnob" + n, 0.01, undoManager, *this);
    f.keyTrack = makeKnob (parameters.keyTrack, "filterKeyTrackKnob" + n, 0.01, undoManager, *this);
}

void PyxFiltersComponent::resized()
{
    const auto w8 = juce::jmax (0, getWidth() - 8);
    const auto h8 = juce::jmax (0, getHeight() - 8);
    // For a panel of 208 by 70, w8 is 200, h8 is 62, the menus are 140 wide and rowLimit is 26.
    // The first menu then sits at y 9 and the second at 5 + 26 + 5 + 4 = 40, both 20 high.
    const auto menuWidth = juce::jmin (juce::roundToInt (w8 * 0.7), w8);
    const auto rowLimit = (h8 - 10) / 2;

    const auto gap1 = juce::jmin (h8, 5);
    const auto row1 = juce::jmin (rowLimit, h8 - gap1);
    const juce::Rectangle<int> first (4, gap1 + 4, menuWidth, juce::jmin (row1, 20));

    const auto rest = h8 - gap1 - row1;
    const auto gap2 = juce::jmin (rest, 5);
    const auto row2 = juce::jmin (rest - gap2, rowLimit);
    const juce::Rectangle<int> second (4, gap1 + row1 + gap2 + 4, menuWidth, juce::jmin (row2, 20));

    for (auto [filter, bounds] : { std::pair { &filters[0], first }, { &filters[1], second } })
    {
        // Menu and arrows share one rectangle.
        filter->menu->setBounds (bounds);
        filter->arrows->setBounds (bounds);
    }

    // In the same example the toggle starts at x 149 and is 50 wide.
    parallelToggle.setBounds (menuWidth + 9, 9, juce::jmax (0, w8 - menuWidth - 10),
                              juce::jmin (h8 <= 10 ? 0 : getHeight() - 18, 20));
}
