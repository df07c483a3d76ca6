// The multisample pages and their dialogs. Every page shares the controls of
// the page base (actions, the zone's labels, knobs and switches), placed by
// multisamplePageBaseRows in the page it is given; the sample editor page
// adds its waveform with zoom and snap, its number boxes, and the current
// slot's sample list and key-range keyboard. The dialogs sit centred on the
// pages' area, as the main page's rows place them; the new-folder dialog
// inside the folder pop-ups takes the rows of the preset bar's sample copy.
//
//   sample editor page (632 x 626):
//     34  actions and page switches     60  the zone's name, rate, depth, root, learn
//     84  waveform (600 x 196)         286  scroll bar, zoom, snap
//    330  number boxes                 376  zone knobs and switches
//    446  sample list                  560  key-range keyboard

#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
namespace
{
using K = Kind;
constexpr int pageW = 632;

std::vector<LayoutRow> sampleEditorRows()
{
    constexpr auto p = "MultisamplerEditor";
    std::vector<LayoutRow> rows {
        // name                                      parent x    y    w    h  label          kind
        { "MultisamplerMapperZoneButton",            p,  392,  34,  72,  18, "KEY ZONES",    K::button },
        { "MultisamplerMapperVelocityButton",        p,  470,  34,  72,  18, "VELOCITY",     K::button },
        { "MultisamplerMapperRootKeyButton",         p,  548,  34,  68,  18, "ROOT KEYS",    K::button },

        { "MultisamplerEditorSamplerDisplayViewPort", p,  16,  84, 600, 196, "",             K::display },
        { "MultisamplerEditorScrollBar",             p,   16, 284, 600,   8, "",             K::place },
        { "MultisamplerEditorZoomOutButton",         p,   16, 300,  24,  18, "-",            K::button },
        { "MultisamplerEditorZoomlLevelLabel",       p,   44, 300,  52,  18, "",             K::field },
        { "MultisamplerEditorZoomInButton",          p,  100, 300,  24,  18, "+",            K::button },
        { "",                                        p,  130, 302,  44,  14, "ZOOM",         K::text },
        { "MultisamplerEditorSnapButton",            p,  184, 300,  44,  18, "SNAP",         K::button },
        { "MultisamplerEditorSnapLabel",             p,  232, 300,  48,  18, "",             K::field },
        { "",                                        p,  436, 302, 180,  14, "SAMPLE REGION IN FRAMES", K::text },
        { "MultisamplerMapperSampleLabel",           p,  436, 302, 180,  14, "",             K::place },

        { "MultisamplerEditorStartTime",             p,   16, 344,  76,  18, "START",        K::number },
        { "MultisamplerEditorLoopStart",             p,  100, 344,  76,  18, "LOOP START",   K::number },
        { "MultisamplerEditorLoopEnd",               p,  184, 344,  76,  18, "END",          K::number },
        { "MultisamplerEditorLoopPosition",          p,  268, 344,  76,  18, "LOOP AT",      K::number },
        { "MultisamplerEditorLoopLength",            p,  352, 344,  76,  18, "LOOP LENGTH",  K::number },
        { "MultisamplerEditorLoopFade",              p,  448, 344,  76,  18, "X-FADE %",     K::number },
        { "MultisamplerEditorGain",                  p,  540, 344,  76,  18, "GAIN dB",      K::number },

        { "MultisamplerEditorSampleList",            p,   16, 446, 600, 108, "",             K::display },
        { "MultisamplerEditorKeyboard",              p,   16, 562, 600,  56, "",             K::keyboard },
    };

    for (auto& row : multisamplePageBaseRows (p))
        rows.push_back (row);

    return rows;
}

std::vector<LayoutRow> dialogRows()
{
    // Both 340 wide, so that the new-folder dialog the copy pop-ups share
    // fits inside them. The folder button lies under the folder list, which
    // takes its clicks: this skin gives it no face of its own.
    constexpr auto save = "MultisamplerSavePatchDialog";         // 340 x 200
    constexpr auto collect = "MultisamplerCollectSamplesDialog"; // 340 x 160
    constexpr auto mapAround = "MultisamplerMapAroundRootKeyDialog";
    std::vector<LayoutRow> rows {
        // name                                             parent    x    y    w    h  label                                  kind
        { "MultisamplerSavePatchPatchyNameEditor",          save,    86,  44, 238,  18, "NAME",                                K::field },
        { "MultisamplerSavePatchDialogFolderComboBox",      save,    86,  74, 186,  18, "",                                    K::place },
        { "fileListCb2",                                    save,    86,  74, 186,  18, "FOLDER",                              K::field },
        { "MultisamplerSavePatchDialogEnterNewDirectoryButton", save, 278, 74,  46,  18, "NEW",                                 K::button },
        { "MultisamplerSavePatchDialogCopySamplesButton",   save,    86, 106,  24,  16, "COPY",                                K::toggle },
        { "",                                               save,    16, 132, 308,  14, "Copy the samples into a folder beside it.", K::text },
        { "MultisamplerSavePatchDialogOkButton",            save,   180, 164,  68,  20, "SAVE",                                K::button },
        { "MultisamplerSavePatchDialogCancelButton",        save,   256, 164,  68,  20, "CANCEL",                              K::button },

        { "",                                               collect, 16,  40, 308,  14, "Copy the samples into a user folder?", K::text },
        { "MultisamplerSavePatchDialogFolderComboBox",      collect, 86,  70, 186,  18, "",                                    K::place },
        { "fileListCb2",                                    collect, 86,  70, 186,  18, "FOLDER",                              K::field },
        { "MultisamplerSavePatchDialogEnterNewDirectoryButton", collect, 278, 70, 46, 18, "NEW",                                K::button },
        { "MultisamplerCollectDialogYesButton",             collect, 180, 124,  68,  20, "COPY",                                K::button },
        { "MultisamplerCollectDialogNoButton",              collect, 256, 124,  68,  20, "DON'T",                               K::button },
        newFolderDialogRow (save, 26, 44),
        newFolderDialogRow (collect, 26, 24),

        { mapAround,                                        "",     174, 301, 300, 120, "Map Samples",                         K::page },
        { "",                                               mapAround, 16, 40, 268,  14, "Place each sample around its root key,", K::text },
        { "",                                               mapAround, 16, 56, 268,  14, "or spread them over the keyboard?",  K::text },
        { "MultisamplerSavePatchEnterNewDirectoryOkButtton", mapAround, 132, 84, 72, 20, "ROOT KEYS",                           K::button },
        { "MultisamplerSavePatchEnterNewDirectoryCancelButton", mapAround, 212, 84, 72, 20, "SPREAD",                           K::button },
    };

    for (auto& row : newFolderDialogContentRows())
        rows.push_back (row);

    return rows;
}

constexpr auto newFolderDialog = "MultisamplerSavePatchDialogEnterNewDirectoryDialog";
} // namespace

LayoutRow newFolderDialogRow (const juce::String& parent, int x, int y)
{
    return { newFolderDialog, parent, x, y, 288, 112, "New Folder", Kind::page };
}

std::vector<LayoutRow> newFolderDialogContentRows()
{
    const auto* d = newFolderDialog;
    return {
        // name                                                   parent x    y    w    h  label     kind
        { "MultisamplerSavePatchEnterNewDirectoryAddDirectoryNameEditor", d, 12, 40, 264, 20, "",       Kind::field },
        { "MultisamplerSavePatchEnterNewDirectoryOkButtton",      d,   132,  76,  68,  20, "OK",     Kind::button },
        { "MultisamplerSavePatchEnterNewDirectoryCancelButton",   d,   208,  76,  68,  20, "CANCEL", Kind::button },
    };
}

std::vector<LayoutRow> multisamplePageBaseRows (const juce::String& page)
{
    const auto& p = page;
    return {
        // name                                       parent x    y    w    h  label        kind
        closeButtonRow ("MultisamplerMapperCloseButton", p, pageW),
        { "MultisamplerMapperImportButton",            p,   16,  34,  64,  18, "IMPORT",     K::button },
        { "MultisamplerMapperSaveButton",              p,   86,  34,  64,  18, "SAVE",       K::button },
        { "MultisamplerMapperClearButton",             p,  156,  34,  72,  18, "CLEAR ALL",  K::button },

        { "MultisamplerEditorFileNameLabel",           p,   16,  60, 232,  18, "",           K::field },
        { "MultisamplerEditorSampleRateLabel",         p,  254,  60,  96,  18, "",           K::field },
        { "MultisamplerEditorBitDepthLabel",           p,  356,  60,  80,  18, "",           K::field },
        { "MultisamplerEditorRootNoteLabel",           p,  442,  60,  84,  18, "",           K::field },
        { "MultisamplerEditorMidiLearnLabel",          p,  532,  60,  84,  18, "",           K::field },

        { "MultisamplerEditorOctaveKnob",              p,   20, 380,  40,  40, "OCTAVE",     K::knob },
        { "MultisamplerEditorSemiKnob",                p,   76, 380,  40,  40, "SEMI",       K::knob },
        { "MultisamplerEditorFineKnob",                p,  132, 380,  40,  40, "FINE",       K::knob },
        { "MultisamplerEditorVelocitySensitivityKnob", p,  188, 380,  40,  40, "VELOCITY",   K::knob },
        { "MultisamplerEditorKeyTrackAmountKnob",      p,  244, 380,  40,  40, "KEY TRACK",  K::knob },
        { "MultisamplerEditorPanKnob",                 p,  300, 380,  40,  40, "PAN",        K::knob },
        { "MultisamplerEditorWidthKnob",               p,  356, 380,  40,  40, "WIDTH",      K::knob },

        { "MultisamplerEditorReverseButton",           p,  416, 380,  24,  16, "REVERSE",    K::toggle },
        { "MultisamplerEditorRetrigButton",            p,  416, 404,  24,  16, "RETRIG",     K::toggle },
        { "MultisamplerEditorLoopButton",              p,  504, 380,  24,  16, "LOOP",       K::toggle },
        { "MultisamplerOneShotButton",                 p,  504, 404,  24,  16, "ONE SHOT",   K::toggle },
        { "MultisamplerNoteOffButton",                 p,  504, 428,  24,  16, "NOTE OFF",   K::toggle },
        { "MultisamplerEditorClear",                   p,  416, 426,  72,  18, "REMOVE",     K::button },
    };
}

LayoutTable multiSamplerLayout()
{
    LayoutTable table { "layout.xml", sampleEditorRows() };

    for (auto& row : dialogRows())
        table.rows.push_back (row);

    return table;
}
} // namespace pyx::skin
