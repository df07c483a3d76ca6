/*
 * Checks that the shared fonts are counted by their users: two acquires yield one instance holding
 * two different, working typefaces, and an acquire after the matching releases yields usable fonts
 * again.
 */
#include "ui/controls/fonts/SharedFonts.h"

#include <gtest/gtest.h>

namespace
{
TEST (SharedFontsTest, UsersShareOneInstanceOfTheEmbeddedFaces)
{
    auto* first = acquireSharedFonts();
    auto* second = acquireSharedFonts();
    EXPECT_EQ (first, second);
    EXPECT_NE (first->displayFont.getTypefaceName(), first->pixelFont.getTypefaceName());
    EXPECT_GT (first->displayFont.getStringWidthFloat ("PYX"), 0.0f);
    EXPECT_GT (first->pixelFont.getStringWidthFloat ("PYX"), 0.0f);
    releaseSharedFonts();
    releaseSharedFonts();

    // A later user builds them again.
    auto* again = acquireSharedFonts();
    EXPECT_GT (again->displayFont.getStringWidthFloat ("PYX"), 0.0f);
    releaseSharedFonts();
}
} // namespace
