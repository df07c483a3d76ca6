#include "presets/browser/PyxPresetsBrowserComponent.h"

#include "presets/browser/TextFieldFont.h"
#include "ui/controls/Palette.h"

namespace
{
constexpr int designWidth = 632;
} // namespace

juce::String PyxPresetsBrowserComponent::columnForKind (int kind)
{
    static const char* const names[] = { "Bank", "UserTags", "Genres", "SubCategories", "Author" };
    return juce::isPositiveAndBelow (kind, 5) ? names[kind] : "";
}

PyxPresetsBrowserComponent::PyxPresetsBrowserComponent (PresetsList& l)
    : ImageBasedComponent ("PresetsBrowser"), table (l), library (l)
{
    searchBox.setName ("presetsSearchBox");
    searchBox.setTextToShowWhenEmpty ("Search", pyx::palette::textDim);
    searchBox.onTextChange = [this] { searchChanged(); };
    addAndMakeVisible (searchBox);

    closeButton.setStripImage ({}, false);
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);

    addAndMakeVisible (table);
    table.onRowOpened = [this] { setVisible (false); };

    setColumnKinds (kinds);
    library.addListener (this);
}

PyxPresetsBrowserComponent::~PyxPresetsBrowserComponent()
{
    library.removeListener (this);
}

void PyxPresetsBrowserComponent::setColumnKinds (const std::array<int, numColumns - 1>& newKinds)
{
    kinds = newKinds;

    for (int i = 0; i < numColumns; ++i)
    {
        const auto column = i == 0 ? juce::String ("Categories") : columnForKind (kinds[(size_t) i - 1]);
        auto& chooser = choosers[(size_t) i];

        if (chooser != nullptr && chooser->getColumnName() == column)
            continue;

        const auto bounds = chooser != nullptr ? chooser->getBounds() : juce::Rectangle<int>();

        if (chooser != nullptr)
            chooser->setSelectedValues ({}); // the column it showed is no longer filtered

        chooser = std::make_unique<OneChooserList> (library, column);
        chooser->setBounds (bounds);
        chooser->setName ("presetChooserColumn" + juce::String (i));
        addAndMakeVisible (*chooser);
    }

    resized();
}

void PyxPresetsBrowserComponent::searchChanged()
{
    auto& filter = library.getFilter();

    if (filter.searchText == searchBox.getText())
        return;

    filter.searchText = searchBox.getText();
    filter.sendChangeMessage();
}

void PyxPresetsBrowserComponent::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
        setVisible (false);
}

void PyxPresetsBrowserComponent::presetsListChanged (PresetsList&)
{
    for (auto& chooser : choosers)
        chooser->refresh();
}

void PyxPresetsBrowserComponent::visibilityChanged()
{
    if (! isVisible())
        return;

    pyx::presets::fitTextFieldFont (searchBox);
    table.showCurrentRow();
    table.getTable().grabKeyboardFocus();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> PyxPresetsBrowserComponent::makeState() const
{
    auto state = std::make_unique<juce::XmlElement> ("editorState");
    auto* chooserState = state->createNewChildElement ("chooserState");

    for (int i = 0; i < numColumns; ++i)
    {
        auto* column = chooserState->createNewChildElement ("Column" + juce::String (i));

        if (i > 0)
            column->setAttribute ("type", kinds[(size_t) i - 1]);

        if (const auto selected = choosers[(size_t) i]->getSelectedValues(); ! selected.isEmpty())
            column->setAttribute ("selectedRows", selected.joinIntoString (";"));
    }

    auto& header = const_cast<PresetListComponent&> (table).getTable().getHeader();
    auto* listState = state->createNewChildElement ("presetListState");
    listState->setAttribute ("sortColumnId", header.getSortColumnId());
    listState->setAttribute ("isSortedForwards", header.isSortedForwards() ? 1 : 0);
    return state;
}

void PyxPresetsBrowserComponent::restoreState (const juce::XmlElement* state)
{
    const auto* chooserState = state != nullptr ? state->getChildByName ("chooserState") : nullptr;
    std::array<int, numColumns - 1> restored { 2, 3, 0 };

    for (int i = 1; chooserState != nullptr && i < numColumns; ++i)
        if (const auto* column = chooserState->getChildByName ("Column" + juce::String (i)))
            restored[(size_t) i - 1] = column->getIntAttribute ("type", restored[(size_t) i - 1]);

    setColumnKinds (restored);

    for (int i = 0; i < numColumns; ++i)
    {
        const auto* column = chooserState != nullptr ? chooserState->getChildByName ("Column" + juce::String (i)) : nullptr;
        const auto selected = column != nullptr ? column->getStringAttribute ("selectedRows") : juce::String();
        choosers[(size_t) i]->setSelectedValues (juce::StringArray::fromTokens (selected, ";", {}));
    }

    const auto* listState = state != nullptr ? state->getChildByName ("presetListState") : nullptr;
    auto& header = table.getTable().getHeader();

    if (listState != nullptr && listState->getIntAttribute ("sortColumnId") > 0)
        header.setSortColumnId (listState->getIntAttribute ("sortColumnId"), listState->getBoolAttribute ("isSortedForwards", true));
}

//==============================================================================
void PyxPresetsBrowserComponent::resized()
{
    ImageBasedComponent::resized();

    if (getWidth() == 0)
        return;

    const auto scale = (float) getWidth() / (float) designWidth;
    table.setUiScale (scale);

    for (auto& chooser : choosers)
        if (chooser != nullptr)
            chooser->setUiScale (scale);
}
