/*
 * Turns clicks, typing and dialog answers on the preset page into calls on the shared PresetsList,
 * and turns the library's callbacks back into what the page shows. A tag click travels from
 * tagEditor through applyTagEdit into the current preset, while adding or removing a value goes
 * through a small dialog that answers with a change message. The edit mode has no flag of its own:
 * the visibility of tagEditor is the mode, and setTagEditMode switches it together with the
 * controls that belong to it. makeState and restoreState are a pair and must agree on names and
 * attributes.
 */
#include "presets/browser/PyxPresetsBrowserComponent.h"

#include "core/PyxAudioProcessor.h"
#include "presets/browser/ProtectedPresets.h"
#include "presets/browser/TextFieldFont.h"
#include "ui/controls/Palette.h"

namespace
{
// The page width at which the scale given to the tables is 1; resized divides the real width by
// it.
constexpr int designWidth = 632;
// The kinds a chooser header offers, by kind code.
const char* const kindTexts[] = { "BANK", "USER TAGS", "GENRE", "SUB CATEGORY", "AUTHOR" };

// The columns' titles, labels and kind headers alike.
const juce::Colour titleColour { 0xffffffff };

// A combo box in a column's title place, drawn like the titles with its arrow.
void showAsHeader (juce::ComboBox& box)
{
    box.setColour (juce::ComboBox::textColourId, titleColour);
    box.setColour (juce::ComboBox::arrowColourId, pyx::palette::textDim);
}
} // namespace

PyxPresetsBrowserComponent::PyxPresetsBrowserComponent (PresetsList& l, PyxAudioProcessor& processor)
    : ImageBasedComponent ("PresetsBrowser"),
      presetListComponent (l),
      presetChooser (l),
      tagEditor (l, { "Categories", "Genres", "SubCategories", "UserTags", "Author" }, 146, 8),
      macrosComponent (processor),
      explainKeptTag (pyx::presets::explainTagKeptByShippedPresets),
      library (l)
{
    searchTextEditor.setName ("searchTextEditor");
    searchTextEditor.setTextToShowWhenEmpty ("Search", pyx::palette::textDim);
    searchTextEditor.onTextChange = [this] { searchChanged(); };
    addAndMakeVisible (searchTextEditor);

    // All six are added hidden. Close and refresh are shown just below, for good; the others get
    // their visibility from setTagEditMode.
    for (auto* button : { &presetsBrowserCloseButton, &refreshButton, &editOpenButton, &editCloseButton, &userTagPlusButton,
                          &userTagMinusButton })
    {
        button->setStripImage ({}, false);
        button->addListener (this);
        addChildComponent (*button);
    }

    presetsBrowserCloseButton.setVisible (true);
    refreshButton.setVisible (true);
    tagEditor.setName ("tagEditor");
    tagEditor.onEdited = [this] (const juce::String& column, const juce::StringArray& values) { applyTagEdit (column, values); };
    addChildComponent (tagEditor);
    addUserTagComp.setName ("addUserTagComp");
    addUserTagComp.addChangeListener (this);
    addChildComponent (addUserTagComp);
    removeUserTagComp.setName ("removeUserTagComp");
    removeUserTagComp.addChangeListener (this);
    addChildComponent (removeUserTagComp);

    // Box i heads chooser column i + 1, because column 0 is Categories, whose title is fixed. The
    // same offset returns in onChange and in showColumnKinds.
    for (size_t i = 0; i < selectableColumnComboBoxes.size(); ++i)
    {
        auto& background = comboboxBackgrounds[i];
        background.setName ("comboboxBackground" + juce::String (i + 1));
        background.setInterceptsMouseClicks (false, false);
        addChildComponent (background);

        auto& box = selectableColumnComboBoxes[i];
        box.setName ("selectableColumnComboBox" + juce::String (i + 1));
        // Ids start at 1 because a ComboBox reserves 0 for "nothing selected", so an id is the
        // kind code plus one: GENRE is kind 2 and id 3. The order of kindTexts therefore has to
        // match the codes from kindOf.
        box.addItemList (juce::StringArray (kindTexts, 5), 1);
        box.setJustificationType (juce::Justification::centredLeft);
        showAsHeader (box);
        // Capturing box by reference works because it is an element of a member array, whose
        // address stays the same as long as the page exists. The item index is the kind code
        // itself, without the offset of the ids.
        box.onChange = [this, i, &box] { presetChooser.chooseColumnKind ((int) i + 1, box.getSelectedItemIndex()); };
        addAndMakeVisible (box);
    }

    // getUserTagColumn depends on these ids: 2 means Author.
    editLastColCombobox.addItem ("User Tags", 1);
    editLastColCombobox.addItem ("Author", 2);
    editLastColCombobox.setJustificationType (juce::Justification::centredLeft);
    showAsHeader (editLastColCombobox);
    editLastColCombobox.setSelectedId (1, juce::dontSendNotification);
    editLastColCombobox.onChange = [this] { userTagColumnChanged(); };
    addChildComponent (editLastColCombobox);
    // The initial selection above sends no notification, so userTagColumnChanged has not run; the
    // Author column is hidden here by hand to match "User Tags".
    tagEditor.setColumnShown ("Author", false);

    // Titled by the page: its labels, and editLastColCombobox over the last column.
    for (const auto* column : { "Categories", "Genres", "SubCategories", "UserTags", "Author" })
        tagEditor.findColumn (column)->setTitleShown (false);

    presetListComponent.setName ("presetListComponent");
    addAndMakeVisible (presetListComponent);
    presetListComponent.onRowOpened = [this] { setVisible (false); };
    // The sort is part of what makeState stores, so a new sort has to be announced like a new
    // selection.
    presetListComponent.onSortChanged = [this] { sendChangeMessage(); };

    presetChooser.setName ("presetChooser");
    presetChooser.onChange = [this]
    {
        showColumnKinds();
        sendChangeMessage();
    };
    addChildComponent (presetChooser);
    // Comes after onChange is set, so that a change reported while the state is applied already
    // updates the headers.
    presetChooser.applyState();

    // Named apart from the main page's macros, so the skin places them on this page.
    macrosComponent.setName ("PresetBrowserMacrosComp");

    for (int i = 0; i < MacroManager::numMacros; ++i)
    {
        macrosComponent.getKnob (i).setName ("PresetBrowserMacroKnob" + juce::String (i + 1));
        macrosComponent.getNameLabel (i).setName ("PresetBrowserMacroNameLabel" + juce::String (i + 1));
    }

    addAndMakeVisible (macrosComponent);

    // Over the lists they title, taking no clicks from them.
    for (auto* label : { &categoryListLabel, &subCategoryListLabel, &genreListLabel })
    {
        label->setJustificationType (juce::Justification::centredLeft);
        label->setColour (juce::Label::textColourId, titleColour);
        label->setBorderSize ({}); // the text starts where the kind headers' does
        label->setInterceptsMouseClicks (false, false);
        addChildComponent (label);
    }

    categoryListLabel.setVisible (true);
    // Gives the children added hidden above their first visibility, and the tag editor its first
    // preset.
    setTagEditMode (false);
    // Registered last, so that a library callback finds the children set up.
    library.addListener (this);
}

PyxPresetsBrowserComponent::~PyxPresetsBrowserComponent()
{
    // The library is held by reference and not owned by the page; if it kept this listener it
    // would call a destroyed object.
    library.removeListener (this);
    addUserTagComp.removeChangeListener (this);
    removeUserTagComp.removeChangeListener (this);
}

// Can be called again in the same mode, since it sets each visibility outright instead of
// toggling. Either call also closes an open add or remove dialog.
void PyxPresetsBrowserComponent::setTagEditMode (bool editing)
{
    tagEditor.setPreset (library.getCurrentPreset().get());
    addUserTagComp.setVisible (false);
    removeUserTagComp.setVisible (false);

    // The list's type is spelled out because the pointers have different classes, from which a
    // plain braced list could not deduce a common one.
    for (auto* control : std::initializer_list<juce::Component*> { &tagEditor, &subCategoryListLabel, &genreListLabel,
                                                                   &editLastColCombobox, &userTagPlusButton,
                                                                   &userTagMinusButton, &editCloseButton })
        control->setVisible (editing);

    for (auto* control : std::initializer_list<juce::Component*> { &presetChooser, &editOpenButton })
        control->setVisible (! editing);

    for (size_t i = 0; i < selectableColumnComboBoxes.size(); ++i)
    {
        comboboxBackgrounds[i].setVisible (! editing);
        selectableColumnComboBoxes[i].setVisible (! editing);
    }
}

void PyxPresetsBrowserComponent::applyTagEdit (const juce::String& column, const juce::StringArray& values)
{
    const auto preset = library.getCurrentPreset();

    if (preset == nullptr)
        return;

    // Tested before any setter runs, so a shipped preset stays unchanged. Handing the same preset
    // to the editor again makes it show the preset's own tags instead of the refused click.
    if (pyx::presets::isShippedPreset (*preset, library.getPresetsRoot()))
    {
        presetListComponent.refuseEdit (*preset);
        tagEditor.setPreset (preset.get());
        return;
    }

    // Category and author hold one value, so the first entry counts and an empty selection stores
    // an empty string; the other columns take the whole list. A column name that matches none of
    // these changes nothing.
    if (column == "Categories")
        preset->setCategory (values.isEmpty() ? juce::String() : values[0]);
    else if (column == "Genres")
        preset->setGenres (values);
    else if (column == "SubCategories")
        preset->setSubCategories (values);
    else if (column == "UserTags")
        preset->setUserTags (values);
    else if (column == "Author")
        preset->setAuthor (values.isEmpty() ? juce::String() : values[0]);

    presetListComponent.getTable().repaint();
}

void PyxPresetsBrowserComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &removeUserTagComp)
    {
        removeUserTagComp.setVisible (false);

        // Acts before userTagToRemove is cleared below, because removeChosenUserTag reads it.
        // Clearing follows a refusal too, so that no old name is left for a later answer.
        if (removeUserTagComp.confirmed)
            removeChosenUserTag();

        userTagToRemove.clear();
        return;
    }

    if (source != &addUserTagComp)
        return;

    addUserTagComp.setVisible (false);
    // Surrounding blanks are dropped: "  Dark " is added as "Dark", and a text of blanks alone
    // adds nothing.
    const auto tag = addUserTagComp.addTagNameEditor.getText().trim();

    if (tag.isNotEmpty())
        library.addValueToColumn (getUserTagColumn(), tag);
}

//==============================================================================
juce::String PyxPresetsBrowserComponent::getUserTagColumn() const
{
    // Any id other than 2, including 0 for no selection, counts as "UserTags".
    return editLastColCombobox.getSelectedId() == 2 ? "Author" : "UserTags";
}

void PyxPresetsBrowserComponent::userTagColumnChanged()
{
    const auto shown = getUserTagColumn();

    for (const auto* column : { "UserTags", "Author" })
        tagEditor.setColumnShown (column, shown == column);
}

juce::PopupMenu PyxPresetsBrowserComponent::buildRemoveUserTagMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("--Remove User Tags--");
    const auto values = library.getAllValues (getUserTagColumn());

    // Ids are the index plus one, as a PopupMenu returns 0 when it is dismissed;
    // userTagToRemoveChosen subtracts the one again.
    for (int i = 0; i < values.size(); ++i)
        menu.addItem (i + 1, values[i]);

    return menu;
}

void PyxPresetsBrowserComponent::userTagToRemoveChosen (int result)
{
    if (result <= 0)
        return;

    // The values as they are now: the list may have changed while the menu was open.
    userTagToRemove = library.getAllValues (getUserTagColumn())[result - 1];

    // A StringArray returns an empty string for an index past its end, so result 4 with three
    // values left stops here without a question.
    if (userTagToRemove.isEmpty())
        return;

    // The question names the value just looked up, so the user confirms what will be removed even
    // if the list shifted under the menu.
    removeUserTagComp.tagNameLabel.setText ("\"" + userTagToRemove + "\"", juce::dontSendNotification);
    removeUserTagComp.toFront (false);
    removeUserTagComp.setVisible (true);
}

// Shipped presets are never rewritten: they keep the value, and the column
// lists it while they do.
void PyxPresetsBrowserComponent::removeChosenUserTag()
{
    if (userTagToRemove.isEmpty())
        return;

    const auto root = library.getPresetsRoot();
    // The predicate picks the presets that must keep the value, and the result is how many did.
    // root is captured by reference and is a local, so the predicate is valid only during this
    // call.
    const auto kept = library.removeValueFromColumn (getUserTagColumn(), userTagToRemove, [&root] (const OnePreset& preset)
                                                     { return pyx::presets::isShippedPreset (preset, root); });
    // Reads the current preset's tags again, since it may have just lost the value.
    tagEditor.setPreset (library.getCurrentPreset().get());

    // The tag is passed as a reference to the member that changeListenerCallback clears right
    // afterwards; a handler that shows its message later needs its own copy.
    if (kept > 0 && explainKeptTag != nullptr)
        explainKeptTag (userTagToRemove, kept);
}

void PyxPresetsBrowserComponent::currentPresetChanged (PresetsList&, const OnePreset::Ptr& preset)
{
    // With no current preset this passes a null pointer, which is how the editor learns that there
    // is nothing to edit.
    tagEditor.setPreset (preset.get());
}

// The headers follow the kinds and stay above the lists they name.
void PyxPresetsBrowserComponent::showColumnKinds()
{
    for (size_t i = 0; i < selectableColumnComboBoxes.size(); ++i)
    {
        const auto* shown = presetChooser.getShownColumn ((int) i + 1);
        // A missing column gives kind -1 and so id 0, which leaves the box with no selection; kind
        // 0 selects id 1, "BANK". Without dontSendNotification the box would call chooseColumnKind
        // for a choice the user did not make.
        const auto kind = shown != nullptr ? PresetChooserTableComponent::kindOf (shown->getColumnName()) : -1;
        selectableColumnComboBoxes[i].setSelectedId (kind + 1, juce::dontSendNotification);
        // Background first, then box: each toFront puts its component on top, so the reverse order
        // would cover the box.
        comboboxBackgrounds[i].toFront (false);
        selectableColumnComboBoxes[i].toFront (false);
    }

    // Raising the headers has put them above an open dialog too, so a visible dialog is raised
    // again last.
    for (auto* popUp : std::initializer_list<juce::Component*> { &addUserTagComp, &removeUserTagComp })
        if (popUp->isVisible())
            popUp->toFront (false);
}

void PyxPresetsBrowserComponent::searchChanged()
{
    auto& filter = library.getFilter();

    // An unchanged text ends here, which spares the filter's listeners a needless announcement.
    if (filter.searchText == searchTextEditor.getText())
        return;

    // Stored before the message goes out, so that a listener reads the new text.
    filter.searchText = searchTextEditor.getText();
    filter.sendChangeMessage();
}

void PyxPresetsBrowserComponent::buttonClicked (juce::Button* button)
{
    if (button == &presetsBrowserCloseButton)
    {
        setVisible (false);
        setTagEditMode (false); // the page opens again to browse
    }
    else if (button == &refreshButton)
        library.rescan ({}); // keeps the current entry; selections and sort stay in the filter
    else if (button == &editOpenButton || button == &editCloseButton)
        setTagEditMode (button == &editOpenButton);
    else if (button == &userTagMinusButton)
    {
        // The menu hangs from the column's header, or from the button when the header is not on
        // screen. The cast gives both branches of the conditional a common pointer type.
        auto* target = editLastColCombobox.isShowing() ? static_cast<juce::Component*> (&editLastColCombobox) : button;
        const auto options = juce::PopupMenu::Options()
                                 .withTargetComponent (target)
                                 .withItemThatMustBeVisible (1)
                                 .withMaximumNumColumns (1)
                                 .withStandardItemHeight (editLastColCombobox.getHeight());
        // The menu is asynchronous and the page may be deleted while it is open; the SafePointer
        // then reads as null and the result is dropped.
        buildRemoveUserTagMenu().showMenuAsync (options, [safe = juce::Component::SafePointer<PyxPresetsBrowserComponent> (this)] (int r)
        {
            if (safe != nullptr)
                safe->userTagToRemoveChosen (r);
        });
    }
    else if (button == &userTagPlusButton)
    {
        addUserTagComp.addTagNameEditor.clear();
        // The field has just been emptied, so there is nothing to confirm yet.
        addUserTagComp.addUserTagOkButton.setEnabled (false);
        addUserTagComp.toFront (true);
        addUserTagComp.setVisible (true);
        // Has to follow setVisible, because a hidden component cannot take the keyboard focus.
        addUserTagComp.addTagNameEditor.grabKeyboardFocus();
    }
}

void PyxPresetsBrowserComponent::presetsListChanged (PresetsList&)
{
    tagEditor.refresh();
    sendChangeMessage();
}

void PyxPresetsBrowserComponent::columnValuesChanged (PresetsList&, const juce::String&)
{
    // No change message here: the values a column offers are not part of makeState.
    tagEditor.refresh();
}

void PyxPresetsBrowserComponent::visibilityChanged()
{
    // JUCE calls this on hiding as well, when there is nothing to prepare and the focus should not
    // be taken.
    if (! isVisible())
        return;

    pyx::presets::fitTextFieldFont (searchTextEditor);
    pyx::presets::fitTextFieldFont (addUserTagComp.addTagNameEditor);
    // Copies the font fitted on the line before, so the order of these calls matters.
    removeUserTagComp.tagNameLabel.setFont (addUserTagComp.addTagNameEditor.getFont());
    presetListComponent.showCurrentRow();
    presetListComponent.getTable().grabKeyboardFocus();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> PyxPresetsBrowserComponent::makeState() const
{
    auto state = std::make_unique<juce::XmlElement> ("editorState");
    // A ValueTree is a handle to shared data; without createCopy, the removals below would strip
    // the live chooser's own properties.
    auto chooserState = presetChooser.getState().createCopy();

    for (auto column : chooserState)
        if (column["selectedRows"].toString().isEmpty())
            column.removeProperty ("selectedRows", nullptr);

    // addChildElement takes ownership of the raw pointer, hence release.
    state->addChildElement (chooserState.createXml().release());

    // The cast is needed because getTable is not const; the header is only read here.
    auto& header = const_cast<PresetListComponent&> (presetListComponent).getTable().getHeader();
    auto* listState = state->createNewChildElement ("presetListState");
    listState->setAttribute ("sortColumnId", header.getSortColumnId());
    listState->setAttribute ("isSortedForwards", header.isSortedForwards() ? 1 : 0);
    return state;
}

void PyxPresetsBrowserComponent::restoreState (const juce::XmlElement* state)
{
    // A null state becomes an invalid ValueTree, which makes the chooser fall back to its
    // defaults.
    presetChooser.restoreState (state != nullptr ? juce::ValueTree::fromXml (*state) : juce::ValueTree());

    const auto* listState = state != nullptr ? state->getChildByName ("presetListState") : nullptr;
    auto& header = presetListComponent.getTable().getHeader();

    // A missing attribute reads as 0 and, like a stored 0 for "not sorted", leaves the table's
    // sort alone. Id 3 with isSortedForwards 0 sorts by column 3 backwards; without a direction,
    // forwards is assumed.
    if (listState != nullptr && listState->getIntAttribute ("sortColumnId") > 0)
        header.setSortColumnId (listState->getIntAttribute ("sortColumnId"), listState->getBoolAttribute ("isSortedForwards", true));

    // Done last, as the restored filter and sort can move the current preset to another row.
    presetListComponent.showCurrentRow();
}

//==============================================================================
void PyxPresetsBrowserComponent::resized()
{
    ImageBasedComponent::resized();

    // Before the first layout the width is 0, which would hand the tables a scale of 0.
    if (getWidth() == 0)
        return;

    // A page 948 wide gives 1.5, one 316 wide gives 0.5.
    const auto scale = (float) getWidth() / (float) designWidth;
    presetListComponent.setUiScale (scale);
    tagEditor.setUiScale (scale);
    presetChooser.setUiScale (scale);
}

// The column headers that open a menu carry its arrow at their right end.
void PyxPresetsBrowserComponent::paintOverChildren (juce::Graphics& g)
{
    g.setColour (pyx::palette::textDim);

    // These boxes are direct children, so their bounds are already in the coordinates painted
    // here. Skipping hidden ones leaves three arrows while browsing and one in tag-edit mode.
    for (auto* box : { &selectableColumnComboBoxes[0], &selectableColumnComboBoxes[1], &selectableColumnComboBoxes[2],
                       &editLastColCombobox })
    {
        if (! box->isVisible())
            continue;

        const auto area = box->getBounds().toFloat();
        // Everything scales with the header's height. For height 20, right edge 200 and centre 50,
        // size is 6 and the tip lies at (191, 52.1); the upper corners are at x 187.4 and 194.6, y
        // 47.9, so the arrow is centred vertically.
        const auto size = area.getHeight() * 0.3f;
        const juce::Point<float> tip { area.getRight() - size * 1.5f, area.getCentreY() + size * 0.35f };
        juce::Path arrow;
        arrow.addTriangle (tip.translated (-size * 0.6f, -size * 0.7f), tip.translated (size * 0.6f, -size * 0.7f), tip);
        g.fillPath (arrow);
    }
}
