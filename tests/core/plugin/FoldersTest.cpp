/*
 * Checks that the data folders lie under the test's overridden roots, and that asking for the user
 * or shared folder creates it while asking for the presets folder does not.
 */
#include "core/plugin/Folders.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST (Folders, MapToTheOverriddenRootsAndCreateWhatTheyPromise)
{
    const auto user = getUserDataFolder ("Orvanelworks", "PYX 2");
    EXPECT_EQ (user, pyx::test::userSupportRoot().getChildFile ("Orvanelworks/PYX 2"));
    EXPECT_TRUE (user.isDirectory());

    const auto shared = getSharedDataFolder ("Orvanelworks", "PYX 2");
    EXPECT_EQ (shared, pyx::test::sharedSupportRoot().getChildFile ("Orvanelworks/PYX 2"));
    EXPECT_TRUE (shared.isDirectory());

    // Another test of this process may have made the folder already.
    shared.getChildFile ("Presets").deleteRecursively();
    const auto presets = getPresetsFolder();
    EXPECT_EQ (presets, shared.getChildFile ("Presets"));
    EXPECT_FALSE (presets.exists()) << "the presets folder itself is not created";

    // Asking for the support root must not create folders nobody named.
    EXPECT_FALSE (getUserApplicationSupportFolder().getChildFile ("Other").exists());
}
