#include "core/plugin/DesktopOpener.h"

#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace
{
// A stand-in "xdg-open" first on the PATH that writes its arguments, one a
// line, to a file, so the test sees what the desktop would have been given.
class FakeDesktopHandler
{
public:
    explicit FakeDesktopHandler (const juce::File& folder) : log (folder.getChildFile ("arguments.txt"))
    {
        const auto script = folder.getChildFile ("xdg-open");
        script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                    + log.getFullPathName() + "'\n",
                                false, false, "\n");
        script.setExecutePermission (true);
        oldPath = std::getenv ("PATH");
        setenv ("PATH", (folder.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }

    ~FakeDesktopHandler() { setenv ("PATH", oldPath.toRawUTF8(), 1); }

    juce::String waitForArguments() const
    {
        for (int i = 0; i < 200 && ! log.existsAsFile(); ++i)
            juce::Thread::sleep (10);

        juce::Thread::sleep (20);
        return log.loadFileAsString();
    }

private:
    juce::File log;
    juce::String oldPath;
};

TEST (DesktopOpenerTest, ShowInFolderHandsTheFoldersPathOverAsOneArgumentAndRunsNoShell)
{
    const auto root = pyx::test::makeTestFolder ("desktop");
    const auto folder = root.getChildFile ("Kit $(touch pwned) `touch pwned2`; 'q\" & x");
    ASSERT_TRUE (folder.createDirectory());
    const auto patch = folder.getChildFile ("Keys.MSPr");
    ASSERT_TRUE (patch.replaceWithText ("<patch/>"));

    EXPECT_EQ (DesktopOpener::commandFor (folder.getFullPathName()),
               juce::StringArray ("xdg-open", folder.getFullPathName()));
    EXPECT_EQ (DesktopOpener::folderShowing (patch), folder);
    EXPECT_EQ (DesktopOpener::folderShowing (folder), folder);

    const FakeDesktopHandler handler (root);
    root.setAsCurrentWorkingDirectory();
    ASSERT_TRUE (DesktopOpener::showInFolder (patch));
    EXPECT_EQ (handler.waitForArguments(), folder.getFullPathName() + "\n");
    EXPECT_FALSE (root.getChildFile ("pwned").exists());
    EXPECT_FALSE (root.getChildFile ("pwned2").exists());
}

// Each "Show in folder" would otherwise leave an ended handler behind as a
// zombie child of the host until the host quits.
TEST (DesktopOpenerTest, AnEndedHandlerLeavesNoZombieChild)
{
    const auto root = pyx::test::makeTestFolder ("desktop-reaped");
    const FakeDesktopHandler handler (root);
    ASSERT_TRUE (DesktopOpener::open (root.getFullPathName()));
    handler.waitForArguments();
    juce::Thread::sleep (100);

    int status = 0;
    EXPECT_LE (waitpid (-1, &status, WNOHANG), 0);
}
} // namespace
