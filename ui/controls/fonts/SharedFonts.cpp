/*
 * Builds both fonts from embedded data on the first acquire and deletes them on the last release,
 * so acquires and releases must pair up. The count and the pointer change together under one lock.
 */
#include "ui/controls/fonts/SharedFonts.h"

#include "core/plugin/ScopedSpin.h"

#include <PyxFontData.h>

namespace
{
// Who holds the process's fonts, guarded by sharedFontsLock.
juce::SpinLock sharedFontsLock;
int sharedFontsUsers = 0;
SharedFonts* sharedFonts = nullptr;

juce::Font makeFont (const char* data, int size)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
}
} // namespace

SharedFonts::SharedFonts()
    : displayFont (makeFont (PyxFontData::LeagueSpartanRegular_otf, PyxFontData::LeagueSpartanRegular_otfSize)),
      pixelFont (makeFont (PyxFontData::ProggyTiny_ttf, PyxFontData::ProggyTiny_ttfSize))
{
}

SharedFonts::~SharedFonts() = default;

SharedFonts* acquireSharedFonts()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const ScopedSpin spin (sharedFontsLock);

    // At a count of 0 the pointer is null, as the last release reset it.
    if (sharedFontsUsers++ == 0)
    {
        delete sharedFonts;
        sharedFonts = new SharedFonts();
    }

    return sharedFonts;
}

void releaseSharedFonts()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const ScopedSpin spin (sharedFontsLock);
    jassert (sharedFontsUsers > 0);

    // The test keeps the count from reaching -1, after which the next acquire would build nothing
    // and return null.
    if (sharedFontsUsers > 0 && --sharedFontsUsers == 0)
    {
        delete sharedFonts;
        sharedFonts = nullptr;
    }
}
