/*
 * Runs a save at once, or hands it to a question whose callback runs it on yes.
 */
#include "ui/controls/dialogs/ReplaceQuestion.h"

namespace pyx::dialogs
{
void askToReplaceInAlert (const juce::File& file, std::function<void (bool replace)> answer)
{
    // The box reports 0 for Cancel, so any other result counts as yes.
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Replace File?",
                                        "\"" + file.getFileName() + "\" already exists. Replace it?", "Replace", "Cancel",
                                        nullptr, juce::ModalCallbackFunction::create ([answer] (int result)
                                                                                      { answer (result != 0); }));
}

void saveAskingBeforeReplacing (const juce::File& chosen, const juce::File& target, const ReplaceQuestion& ask,
                                std::function<void()> save)
{
    // With "a" chosen and an existing "a.x" as target the question comes up; with "a.x" itself
    // chosen it does not.
    if (target == chosen || ! target.exists())
    {
        save();
        return;
    }

    ask (target, [save = std::move (save)] (bool replace)
    {
        if (replace)
            save();
    });
}
} // namespace pyx::dialogs
