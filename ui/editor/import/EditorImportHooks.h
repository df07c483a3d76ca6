#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// Where the editor's import operations reach the multisample pages and
// their dialogs, which are built apart from it. An
// empty hook is passed over, so each side works without the other.
struct EditorImportHooks
{
    //==============================================================================
    // The four multisample pages in the order the editor visits them: the
    // key-zone mapper, the sample editor, the velocity mapper and the
    // root-key mapper. Null until built.
    static constexpr int numPages = 4;
    enum Page { keyMapper, sampleEditor, velocityMapper, rootKeyMapper };
    std::array<juce::Component*, numPages> pages {};
    // The sampler slot a page shows, and the zone rows selected in it.
    std::function<int (int page)> getPageSlot;
    std::function<juce::SparseSet<int> (int page)> getSelectedRows;
    std::function<void (int page, const juce::SparseSet<int>& rows)> setSelectedRows;
    // Makes the key-zone mapper's map-around-root-keys dialog visible, in front.
    std::function<void()> showMapAroundDialog;

    //==============================================================================
    // The multisample dialogs: what one is asked to show, and the showing
    // (visible, folder list refreshed, its slot the sample editor page's, its
    // folder scan started, in front). When confirmed, the dialog answers
    // through PyxEditor::multiSampleDialogConfirmed.
    enum class Dialog { importSamples, collectSamples, savePatch };

    struct DialogRequest
    {
        juce::File singleFile;
        juce::Array<juce::File> files;
        bool singleFileMode = false;
    };

    std::function<void (Dialog dialog, const DialogRequest& request)> showMultiSampleDialog;
};
