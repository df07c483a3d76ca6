#include "presets/browser/PyxPresetsBrowserComponent.h"

#include "presets/browser/ProtectedPresets.h"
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
    : ImageBasedComponent ("PresetsBrowser"),
      table (l),
      tagEditor (l, { "Categories", "Genres", "SubCategories", "UserTags" }, 146, 8),
      library (l)
{
    searchBox.setName ("presetsSearchBox");
    searchBox.setTextToShowWhenEmpty ("Search", pyx::palette::textDim);
    searchBox.onTextChange = [this] { searchChanged(); };
    addAndMakeVisible (searchBox);

    for (auto* button : { &closeButton, &editTagsButton, &userTagPlusButton })
    {
        button->setStripImage ({}, false);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    editTagsButton.setClickingTogglesState (true);
    tagEditor.setName ("presetsTagEditTable");
    tagEditor.onEdited = [this] (const juce::String& column, const juce::StringArray& values) { applyTagEdit (column, values); };
    addChildComponent (tagEditor);
    addUserTag.setName ("addUserTagComp");
    addUserTag.addChangeListener (this);
    addChildComponent (addUserTag);

    addAndMakeVisible (table);
    table.onRowOpened = [this] { setVisible (false); };

    setColumnKinds (kinds);
    setTagEditMode (false);
    library.addListener (this);
}

PyxPresetsBrowserComponent::~PyxPresetsBrowserComponent()
{
    library.removeListener (this);
    addUserTag.removeChangeListener (this);
}

void PyxPresetsBrowserComponent::setTagEditMode (bool editing)
{
    editTagsButton.setToggleState (editing, juce::dontSendNotification);
    tagEditor.setPreset (library.getCurrentPreset().get());
    tagEditor.setVisible (editing);
    addUserTag.setVisible (false);

    for (auto& chooser : choosers)
        if (chooser != nullptr)
            chooser->setVisible (! editing);
}

void PyxPresetsBrowserComponent::applyTagEdit (const juce::String& column, const juce::StringArray& values)
{
    const auto preset = library.getCurrentPreset();

    if (preset == nullptr)
        return;

    if (pyx::presets::isShippedPreset (*preset, library.getPresetsRoot()))
    {
        table.refuseEdit (*preset);
        tagEditor.setPreset (preset.get());
        return;
    }

    if (column == "Categories")
        preset->setCategory (values.isEmpty() ? juce::String() : values[0]);
    else if (column == "Genres")
        preset->setGenres (values);
    else if (column == "SubCategories")
        preset->setSubCategories (values);
    else if (column == "UserTags")
        preset->setUserTags (values);

    table.getTable().repaint();
}

void PyxPresetsBrowserComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &addUserTag)
        return;

    addUserTag.setVisible (false);
    const auto tag = addUserTag.addTagNameEditor.getText().trim();

    if (tag.isNotEmpty())
        library.addValueToColumn ("UserTags", tag);
}

void PyxPresetsBrowserComponent::currentPresetChanged (PresetsList&, const OnePreset::Ptr& preset)
{
    tagEditor.setPreset (preset.get());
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
        addChildComponent (*chooser);
        chooser->setVisible (! tagEditor.isVisible());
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
    else if (button == &editTagsButton)
        setTagEditMode (editTagsButton.getToggleState());
    else if (button == &userTagPlusButton)
    {
        addUserTag.addTagNameEditor.clear();
        addUserTag.addUserTagOkButton.setEnabled (false);
        addUserTag.toFront (true);
        addUserTag.setVisible (true);
        addUserTag.addTagNameEditor.grabKeyboardFocus();
    }
}

void PyxPresetsBrowserComponent::presetsListChanged (PresetsList&)
{
    for (auto& chooser : choosers)
        chooser->refresh();

    tagEditor.refresh();
}

void PyxPresetsBrowserComponent::visibilityChanged()
{
    if (! isVisible())
        return;

    pyx::presets::fitTextFieldFont (searchBox);
    pyx::presets::fitTextFieldFont (addUserTag.addTagNameEditor);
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
            if (const auto kind = column->getIntAttribute ("type", -1); columnForKind (kind).isNotEmpty())
                restored[(size_t) i - 1] = kind;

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
    tagEditor.setUiScale (scale);

    for (auto& chooser : choosers)
        if (chooser != nullptr)
            chooser->setUiScale (scale);
}
