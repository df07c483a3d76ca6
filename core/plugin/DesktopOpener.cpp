#include "core/plugin/DesktopOpener.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// Starts the program detached: a short-lived child forks the program and
// leaves at once, so the program is adopted (and reaped when it ends) by the
// system rather than left a zombie of the host. Only async-signal-safe calls
// run between fork and exec. False when no child could be made.
bool startDetached (const juce::StringArray& command)
{
    std::vector<std::string> arguments;

    for (const auto& argument : command)
        arguments.push_back (argument.toStdString());

    std::vector<char*> argv;

    for (auto& argument : arguments)
        argv.push_back (argument.data());

    argv.push_back (nullptr);

    const auto child = fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
        if (fork() == 0)
        {
            if (const auto nothing = ::open ("/dev/null", O_RDWR); nothing >= 0)
            {
                dup2 (nothing, STDIN_FILENO);
                dup2 (nothing, STDOUT_FILENO);
                dup2 (nothing, STDERR_FILENO);
            }

            execvp (argv[0], argv.data());
            _exit (127);
        }

        _exit (0);
    }

    int status = 0;

    while (waitpid (child, &status, 0) < 0)
        if (errno != EINTR)
            return false;

    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace

juce::StringArray DesktopOpener::commandFor (const juce::String& target)
{
    return { "xdg-open", target };
}

juce::File DesktopOpener::folderShowing (const juce::File& file)
{
    return file.isDirectory() ? file : file.getParentDirectory();
}

bool DesktopOpener::open (const juce::String& fileOrAddress)
{
    return startDetached (commandFor (fileOrAddress));
}

bool DesktopOpener::showInFolder (const juce::File& file)
{
    return open (folderShowing (file).getFullPathName());
}
