/*
 * Shows a failure as a warning box and returns at once, before the user closes it.
 */
#include "ui/controls/dialogs/FailureReport.h"

namespace pyx::dialogs
{
void warnInAlert (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
}
} // namespace pyx::dialogs
