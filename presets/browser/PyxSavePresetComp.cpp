/*
 * Runs the save dialog: library callbacks fill the name, category and tag controls, and the save
 * button turns the name into targetFile. A free file name goes straight to the listeners; a taken
 * one first shows confirmOverwrite, whose answer comes back through changeListenerCallback().
 * targetFile therefore has to outlive save(), and currentPreset keeps the entry whose remaining
 * metadata getMetadata() adds to the user's choices.
 */
#include "presets/browser/PyxSavePresetComp.h"

#include "presets/PresetSaving.h"
#include "presets/browser/TextFieldFont.h"

namespace
{
// The tag editor's scale is the dialog's width over this: 780 wide gives 1.5.
constexpr int designWidth = 520;
} // namespace

// tagEditor is declared before library in the class and so is built first, which is why it takes
// the parameter l and not the member.
PyxSavePresetComp::PyxSavePresetComp (PresetsList& l)
    : tagEditor (l, { "Genres", "SubCategories", "UserTags" }, 143, 27),
      library (l)
{
    library.getPresetsRoot().getChildFile ("User/User Presets").createDirectory();

    nameEditor.setName ("SavePresetCompPresetNameTextEditor");
    nameEditor.setSelectAllWhenFocused (true);
    nameEditor.setOpaque (false);
    addAndMakeVisible (nameEditor);

    categoryBox.setName ("saveAsCategoriesComboBox");
    addAndMakeVisible (categoryBox);
    fillCategories();

    tagEditor.setName ("saveAsTagEditTable");
    addAndMakeVisible (tagEditor);

    for (auto* button : { &saveButton, &cancelButton, &clearTagsButton })
    {
        button->setStripImage ({}, true);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    addTitles();

    confirmOverwrite.setName ("saveAsConfirmOverwriteComponent");
    addChildComponent (confirmOverwrite);
    confirmOverwrite.addChangeListener (this);

    library.addListener (this);
    // The listener hears only later changes, so the entry that is current now is fed in by hand;
    // null leaves the fields as they are.
    currentPresetChanged (library, library.getCurrentPreset());
}

PyxSavePresetComp::~PyxSavePresetComp()
{
    library.removeListener (this);
    confirmOverwrite.removeChangeListener (this);
}

PresetMetadata PyxSavePresetComp::getMetadata() const
{
    auto metadata = currentPreset != nullptr ? PresetMetadata::of (*currentPreset) : PresetMetadata();
    metadata.category = categoryBox.getText();
    return tagEditor.applyTo (metadata);
}

void PyxSavePresetComp::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        save();
    else if (button == &cancelButton)
        setVisible (false);
    else if (button == &clearTagsButton)
        clearTags();
}

// currentPreset stays set, so the entry's author and rating still go with the save.
void PyxSavePresetComp::clearTags()
{
    tagEditor.setPreset (nullptr);
    categoryBox.setSelectedId (0, juce::dontSendNotification);
}

// The skin places the titles, which take no clicks from the columns under
// them; the tag editor's columns leave their own title row to them.
void PyxSavePresetComp::addTitles()
{
    const std::pair<const char*, const char*> named[] = {
        { "saveAsSubCategoryLabel", "SUB CATEGORY" }, { "saveAsGenresLabel", "GENRE" },
        { "saveAsUserTagsLabel", "USER TAGS" },       { "saveAsSaveAPresetLabel", "SAVE A PRESET" },
        { "saveAsPresetNameLabel", "PRESET NAME" },   { "saveAsCategoryLabel", "CATEGORY" },
    };

    for (const auto& [name, text] : named)
    {
        auto* title = titles.add (new juce::Label (name, text));
        title->setJustificationType (juce::Justification::centredLeft);
        title->setBorderSize ({});
        title->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (title);

        // Compared as a juce::String, since == on two const char* would compare addresses.
        if (juce::String (name) == "saveAsSaveAPresetLabel")
            title->setFont (title->getFont().withExtraKerningFactor (0.14f)); // spaced as every page's title
    }

    for (const auto* column : { "Genres", "SubCategories", "UserTags" })
        tagEditor.findColumn (column)->setTitleShown (false);
}

void PyxSavePresetComp::save()
{
    targetFile = pyx::presets::userPresetFileFor (library.getPresetsRoot(), nameEditor.getText(), library.getExtension());

    // An empty File means the name gave no usable file, so nothing is saved and the focus returns
    // to the name field.
    if (targetFile == juce::File())
    {
        nameEditor.grabKeyboardFocus();
        return;
    }

    if (targetFile.existsAsFile())
    {
        confirmOverwrite.toFront (false);
        confirmOverwrite.setVisible (true);
        return;
    }

    requestSave();
}

void PyxSavePresetComp::requestSave()
{
    // Counted down so that a listener may remove itself during the call without another being
    // skipped.
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->savePresetRequested (*this, targetFile);
}

void PyxSavePresetComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &confirmOverwrite)
        return;

    confirmOverwrite.setVisible (false);

    if (confirmOverwrite.confirmed)
        requestSave();
}

void PyxSavePresetComp::visibilityChanged()
{
    if (! isVisible())
        return;

    pyx::presets::fitTextFieldFont (nameEditor);
}

void PyxSavePresetComp::resized()
{
    ImageBasedComponent::resized();

    if (getWidth() > 0)
        tagEditor.setUiScale ((float) getWidth() / (float) designWidth);
}

// Leaves the name field alone, so a name being typed survives a change of the list; only the
// choices and the held entry are renewed.
void PyxSavePresetComp::presetsListChanged (PresetsList& list)
{
    fillCategories();
    tagEditor.refresh();
    currentPreset = list.getCurrentPreset();
}

void PyxSavePresetComp::currentPresetChanged (PresetsList&, const OnePreset::Ptr& preset)
{
    if (preset == nullptr)
        return;

    currentPreset = preset;
    nameEditor.setText (preset->name, true);
    tagEditor.setPreset (preset.get());

    // The box holds one category, so the first of the entry's is taken.
    const auto category = preset->categories.isEmpty() ? juce::String() : preset->categories[0];

    if (category.isEmpty())
        categoryBox.setSelectedId (0, juce::dontSendNotification);
    else
        categoryBox.setText (category, juce::dontSendNotification);
}

// Clearing the box also drops its text, so the text is kept and put back afterwards. Ids count
// from 1 because a ComboBox uses 0 for no selection, which clearTags() relies on.
void PyxSavePresetComp::fillCategories()
{
    const auto shown = categoryBox.getText();
    categoryBox.clear (juce::dontSendNotification);
    int id = 1;

    for (const auto& category : library.getAllValues ("Categories"))
        if (category.isNotEmpty())
            categoryBox.addItem (category, id++);

    categoryBox.setText (shown, juce::dontSendNotification);
}
