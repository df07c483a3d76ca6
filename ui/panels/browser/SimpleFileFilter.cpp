/*
 * Tests a file's extension first and then its name, working on a copy of the search text taken
 * under the lock.
 */
#include "ui/panels/browser/SimpleFileFilter.h"

SimpleFileFilter::SimpleFileFilter (const juce::String& filterDescription, const juce::String& extensionList, bool folders)
    : juce::FileFilter (filterDescription), extensions (extensionList), foldersSuitable (folders)
{
}

bool SimpleFileFilter::isFileSuitable (const juce::File& file) const
{
    if (! file.hasFileExtension (extensions))
        return false;

    const auto text = getSearchText();
    return text.isEmpty() || file.getFileNameWithoutExtension().containsIgnoreCase (text);
}

void SimpleFileFilter::setSearchText (const juce::String& text)
{
    {
        const juce::SpinLock::ScopedLockType lock (searchLock);

        if (searchText == text)
            return;

        searchText = text;
    }

    // The block above has released the lock, which is not re-entrant, before a call leaves the
    // class.
    sendChangeMessage();
}

juce::String SimpleFileFilter::getSearchText() const
{
    const juce::SpinLock::ScopedLockType lock (searchLock);
    return searchText;
}
