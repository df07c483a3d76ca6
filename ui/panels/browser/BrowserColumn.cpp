/*
 * Joins a folder list, scanned on a background thread, to the component that shows its rows. While
 * scanning, the list asks a filter that wraps the shared one and can turn all sub-folders away.
 * Row clicks arrive through the file list: a right click opens a one-item menu whose answer goes
 * up to the enclosing browser, and a double click hides the enclosing panel.
 */
#include "ui/panels/browser/BrowserColumn.h"

#include "ui/skin/ImageBasedComponent.h"
#include "ui/panels/browser/OscsTablesBrowserComponent.h"

bool folderListsFilesOnly (const juce::File& folder)
{
    if (folder.getChildFile ("HD").exists())
        return true;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        if (entry.getFile().hasFileExtension (".MSPr"))
            return true;

    return false;
}

juce::PopupMenu::Options oneItemMenuOptions()
{
    return juce::PopupMenu::Options()
        .withItemThatMustBeVisible (1)
        .withMinimumWidth (100)
        .withMaximumNumColumns (1)
        .withStandardItemHeight (12);
}

bool BrowserColumn::ColumnFilter::isDirectorySuitable (const juce::File& folder) const
{
    if (! shared.isDirectorySuitable (folder))
        return false;

    // -1 stands for undecided. The first folder to pass the shared filter settles the answer by
    // its parent, and later folders reuse it without reading the disk again.
    if (listsFilesOnly.load() < 0)
        listsFilesOnly.store (folderListsFilesOnly (folder.getParentDirectory()) ? 1 : 0);

    return listsFilesOnly.load() == 0;
}

BrowserColumn::BrowserColumn (SimpleFileFilter& filter, juce::TimeSliceThread& thread)
    : columnFilter (filter), list (&columnFilter, thread), fileList (list)
{
    // After the file list, so that it is told before the file list is.
    list.addChangeListener (this);
    addAndMakeVisible (fileList);
    fileList.addListener (this);
}

BrowserColumn::~BrowserColumn()
{
    fileList.removeListener (this);
    list.removeChangeListener (this);
}

void BrowserColumn::forgetRememberedUnlessRescanning()
{
    // A list without entries keeps the remembered file too, so that a later scan can still find
    // it.
    if (! list.isStillLoading() && list.getNumFiles() > 0)
        rememberedFile = {};
}

void BrowserColumn::resized()
{
    fileList.getViewport()->setScrollBarThickness (getLookAndFeel().getDefaultScrollbarWidth());
    fileList.setBounds (getLocalBounds());
}

void BrowserColumn::fileClicked (const juce::File& file, const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;

    juce::PopupMenu menu;
    menu.addItem (1, "Show in Folder");
    // The answer comes after this method has returned, when the column may be gone; the safe
    // pointer is then null and the answer is dropped. The file is captured by value because the
    // reference ends with this call.
    menu.showMenuAsync (oneItemMenuOptions(),
                        [safe = juce::Component::SafePointer<BrowserColumn> (this), file] (int result) {
                            if (safe != nullptr)
                                safe->contextMenuResult (result, file);
                        });
}

void BrowserColumn::contextMenuResult (int result, const juce::File& file)
{
    if (result != 1)
        return;

    if (auto* browser = findParentComponentOfClass<OscsTablesBrowserComponent>(); browser != nullptr && browser->onShowInFolder)
        browser->onShowInFolder (file);
}

void BrowserColumn::fileDoubleClicked (const juce::File&)
{
    if (auto* panel = findParentComponentOfClass<ImageBasedComponent>())
        panel->setVisible (false);
}
