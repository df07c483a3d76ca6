#pragma once

#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/parameters/ParamTab.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/controls/strips/StripImageToggle.h"

#include <array>

class PyxAudioProcessor;
struct FilterParameters;

// The panel of the two voice filters: per filter a model menu with arrows and
// knobs for cutoff, resonance, drive, pre/post gain, envelope, velocity and
// key tracking; for both a master cutoff and resonance and the series or
// parallel routing.
class PyxFiltersComponent : public juce::Component
{
public:
    static constexpr int numFilters = 2;

    explicit PyxFiltersComponent (PyxAudioProcessor& processor);
    ~PyxFiltersComponent() override;

    // The model menu: the model of type 0 at the top, then "ANALOG" (types
    // 1..14), "VOWEL" (15..19) and "OTHER" (20 on), names in capitals, item ID
    // type + 1, so an item's place in menu order is its type.
    static juce::ComboBox* makeModelMenu (const juce::StringArray& modelNames);

    // Places the model menus and the routing toggle when the skin does not.
    void resized() override;

    const ParamTab* getRoutingTab() const noexcept { return routing.get(); }

private:
    struct FilterControls
    {
        std::unique_ptr<ParamComboBox> menu;
        std::unique_ptr<NavigationArrowsComp> arrows;
        std::unique_ptr<ParamSlider> cutoff, resonance, drive, prePostGain, envelope, velocity, keyTrack;
    };

    void buildFilter (int index, const FilterParameters& parameters, const juce::StringArray& modelNames);

    juce::UndoManager* const undoManager;
    std::array<FilterControls, numFilters> filters;
    std::unique_ptr<ParamSlider> masterCutoff, masterResonance;
    StripImageToggle seriesToggle { "seriesFilterButton" };
    StripImageToggle parallelToggle { "parallelFilterButton" };
    std::unique_ptr<ParamTab> routing;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxFiltersComponent)
};
