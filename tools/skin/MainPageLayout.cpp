// The main window at its design size: the top bar, the sections of the
// synthesizer in three rows and a bottom row, the overlay pages over the
// left two columns, and the dialogs centred on them.
//
//   columns   A 8..352   B 360..640   C 648..982   D 990..1046
//   rows      top 4..40   1: 48..248   2: 256..456   3: 464..674   bottom 682..766

#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
namespace
{
// The pages and closeButtonRow take their size from these, while the dialogs further down carry
// plain numbers worked out from the same area. With a page area of 632 by 626 starting at 8, 48,
// the centre is 8 + 316 = 324 across and 48 + 313 = 361 down. A change of the shared constants
// therefore moves the pages but leaves the dialogs behind, and the page width in
// MultiSamplerLayout.cpp is a separate number that has to follow as well.
constexpr int pageX = pagesX, pageY = pagesY, pageW = pagesWidth, pageH = pagesHeight;

// Lists the top bar and the three rows of sections as fixed numbers; nothing is computed, so
// moving one edge means editing its neighbours by hand. Neighbouring blocks keep 8 pixels apart:
// column A ends at 8 + 344 = 352 and B starts at 360. The display and the master EQ strip share
// the height of rows 1 and 2, split differently from the columns beside them: 344 + 8 + 56 = 408,
// the same as 200 + 8 + 200.
std::vector<LayoutRow> windowRows()
{
    using K = Kind;
    // A row that names a parent counts from that parent's corner, the others from the window's.
    // The tab bar at 4, 4 in "lcd" thus lands at 652, 52. Most section contents sit 8 in from the
    // sides and bottom with the title and tabs above: the oscillators start at 48 + 28 = 76 and
    // end at 240, 8 short of 248. The EQ strip is too low for a title line, so its component
    // starts 112 to the right of the frame instead. In the display, the page notice ends at 40 +
    // 268 = 308, where fxDisplayLayout puts the send buttons.
    return {
        // name                       parent            x     y     w     h  label            kind
        { "",                         "",               0,    0, mainWidth, mainHeight, "",  K::background },

        // Top bar: the mark, the preset bar, the hover help and the voices.
        { "",                         "",               8,    4, 1038,   36, "",               K::section },
        { "",                         "",              20,   10,  108,   24, "PYX 2",          K::text },
        { "PresetBarComponent",       "",             136,    8,  472,   28, "",               K::place },
        { "controlInfoLabel",         "",             612,   10,  252,   24, "",               K::field },
        { "voiceCountLabel",          "",             924,   10,   64,   24, "VOICES",         K::field },

        // Row 1: oscillators, filters, the central display, the output.
        { "",                         "",               8,   48,  344,  200, "Oscillators",    K::section },
        { "oscButton1",               "",             120,   52,   40,   16, "1",              K::tab },
        { "oscButton2",               "",             164,   52,   40,   16, "2",              K::tab },
        { "oscButton3",               "",             208,   52,   40,   16, "3",              K::tab },
        { "wavetableMenuButton",      "",             296,   52,   48,   16, "MENU",           K::button },
        { "PyxWavetableOscComponent", "",              16,   76,  328,  164, "",               K::place },

        { "",                         "",             360,   48,  280,  200, "Filters",        K::section },
        { "PyxFiltersComponent",      "",             368,   76,  264,  164, "",               K::place },

        { "lcd",                      "",             648,   48,  334,  344, "",               K::display },
        // Its page tabs ("ARP" .. "SETTINGS") on top, the effect slots below;
        // the pages they open lie over columns A and B (pageRows).
        { "topTabbedButtonBar",       "lcd",            4,    4,  326,   32, "",               K::place },
        { "insertsFxsTabbedComponent","lcd",            4,   40,  326,  300, "",               K::place },
        // What the display shows while a page is open: above the insert tabs' row.
        { "lcdPageNotice",            "lcd",            4,   40,  326,  268, "",               K::place },

        { "",                         "",             990,   48,   56,  344, "Out",            K::section },
        { "outGainFader",             "",             998,   80,   40,   40, "GAIN",           K::knob },
        { "masterMeterL",             "",            1007,  144,    8,  228, "L",              K::meter },
        { "masterMeterR",             "",            1021,  144,    8,  228, "R",              K::meter },

        // Row 2: sampler, amplitude and filter envelopes; the master EQ strip.
        { "",                         "",               8,  256,  344,  200, "Sampler",        K::section },
        { "samplerOscButton1",        "",              96,  260,   40,   16, "1",              K::tab },
        { "samplerOscButton2",        "",             140,  260,   40,   16, "2",              K::tab },
        { "samplerOscButton3",        "",             184,  260,   40,   16, "3",              K::tab },
        { "samplerOpenEditorButton",  "",             244,  260,   48,   16, "EDIT",           K::button },
        { "samplerMenuButton",        "",             296,  260,   48,   16, "MENU",           K::button },
        { "PyxSamplerOscComponent",   "",              16,  284,  328,  164, "",               K::place },
        { "samplerDragWindow",        "",               8,  256,  344,  200, "",               K::highlight },

        { "",                         "",             360,  256,  136,  200, "Amp Env",        K::section },
        { "AmpEnv",                   "",             368,  280,  120,  168, "",               K::place },
        { "",                         "",             504,  256,  136,  200, "Filter Env",     K::section },
        { "FiltEnv",                  "",             512,  280,  120,  168, "",               K::place },

        { "",                         "",             648,  400,  398,   56, "Master EQ",      K::section },
        { "MasterComponent",          "",             760,  400,  280,   56, "",               K::place },
        { "eqKnob1",                  "MasterComponent",  8,  6,   24,   24, "LOW",            K::smallKnob },
        { "eqKnob2",                  "MasterComponent", 52,  6,   24,   24, "LO MID",         K::smallKnob },
        { "eqKnob3",                  "MasterComponent", 96,  6,   24,   24, "HI MID",         K::smallKnob },
        { "eqKnob4",                  "MasterComponent",140,  6,   24,   24, "HIGH",           K::smallKnob },
        { "masterBypassEQButton",     "MasterComponent",188,  8,   24,   16, "BYPASS",         K::toggle },
        { "masterEditEQButton",       "MasterComponent",188, 32,   72,   16, "EDIT EQ",        K::button },

        // Row 3: LFOs, modulation envelopes, graphical envelopes.
        { "",                         "",               8,  464,  344,  210, "LFO",            K::section },
        { "lfoButton1",               "",              64,  468,   40,   16, "1",              K::tab },
        { "lfoButton2",               "",             108,  468,   40,   16, "2",              K::tab },
        { "lfoButton3",               "",             152,  468,   40,   16, "3",              K::tab },
        { "PyxLfoComponent",          "",              16,  492,  328,  174, "",               K::place },

        { "",                         "",             360,  464,  280,  210, "Mod Env",        K::section },
        { "ModEnvButton1",            "",             440,  468,   40,   16, "1",              K::tab },
        { "ModEnvButton2",            "",             484,  468,   40,   16, "2",              K::tab },
        { "ModEnvButton3",            "",             528,  468,   40,   16, "3",              K::tab },
        { "ModEnvButton4",            "",             572,  468,   40,   16, "4",              K::tab },
        { "ModEnv",                   "",             368,  492,  264,  174, "",               K::place },

        { "",                         "",             648,  464,  398,  210, "G-Env",          K::section },
        { "GEnvButton1",              "",             712,  468,   40,   16, "1",              K::tab },
        { "GEnvButton2",              "",             756,  468,   40,   16, "2",              K::tab },
        { "GEnvButton3",              "",             800,  468,   40,   16, "3",              K::tab },
        { "showGenvEditorButton",     "",             966,  468,   72,   16, "EDITOR",         K::button },
        { "GEnv",                     "",             656,  492,  382,  174, "",               K::place },
    };
}

// Four blocks, 84 high, again 8 apart: 8..292, 300..536, 544..900 and 908..1046. The first two are
// components that are also their own section, so their controls count from the frame's corner,
// title line included. The Qord component is a separate row inside its frame, starting 20 lower,
// which leaves the title line for the chord name; that label is placed in window coordinates and
// does not move along with the component.
std::vector<LayoutRow> bottomRows()
{
    using K = Kind;
    // Serves both as the component's own name and as the parent of its controls. A rename here
    // changes both sides together; a control whose parent matches no row would have no corner to
    // count from.
    constexpr auto porta = "PyxPortamentoComponent";
    // The four macros repeat every 56 pixels. Each name label is 52 wide under a 40 wide knob and
    // so starts 6 further left to share its centre: 12 + 20 = 32 and 6 + 26 = 32. Labels are then
    // only 4 apart, so a wider one would run into the next.
    constexpr auto macros = "MacrosComponent";
    // This block is 138 wide and its row of three buttons nearly fills it: they take 4..50, 52..84
    // and 86..134. A longer caption in one of them has to be paid for by the other two.
    constexpr auto qord = "PyxQordFrontPanelComponent";
    // The arrows are nested two deep, so their place is the sum of three corners: the right arrow
    // is at 908 + 102 + 16 = 1026 across and 702 + 2 + 2 = 706 down. The effect slot panel uses
    // the same two arrow names under a parent of its own, so the parent is what tells the pairs
    // apart.
    constexpr auto arrows = "qordFrontPanelPresetArrows";
    // The row ends at 766: the window's version text takes the strip below.
    return {
        // name                       parent   x    y    w    h  label       kind
        { porta,                      "",      8, 682, 284,  84, "Play",     K::section },
        { "pitchWheel",               porta,  12,  20,  20,  50, "PITCH",    K::wheel },
        { "modWheel",                 porta,  44,  20,  20,  50, "MOD",      K::wheel },
        { "portamentoKnob",           porta,  80,  38,  52,  18, "GLIDE",    K::number },
        { "bendRangeKnob",            porta, 144,  26,  24,  24, "BEND",     K::smallKnob },
        { "polyKnob",                 porta, 180,  26,  24,  24, "POLY",     K::smallKnob },
        { "legatoButton",             porta, 208,  20,  24,  16, "LEGATO",   K::toggle },
        { "slideButton",              porta, 208,  40,  24,  16, "SLIDE",    K::toggle },
        { "monoButton",               porta, 208,  60,  24,  16, "MONO",     K::toggle },

        { macros,                     "",    300, 682, 236,  84, "Macros",   K::section },
        { "macroKnob1",               macros, 12,  20,  40,  40, "",         K::knob },
        { "macroKnob2",               macros, 68,  20,  40,  40, "",         K::knob },
        { "macroKnob3",               macros,124,  20,  40,  40, "",         K::knob },
        { "macroKnob4",               macros,180,  20,  40,  40, "",         K::knob },
        { "macroNameLabel1",          macros,  6,  61,  52,  20, "",         K::place },
        { "macroNameLabel2",          macros, 62,  61,  52,  20, "",         K::place },
        { "macroNameLabel3",          macros,118,  61,  52,  20, "",         K::place },
        { "macroNameLabel4",          macros,174,  61,  52,  20, "",         K::place },

        { "",                         "",    544, 682, 356,  84, "",         K::section },
        { "keyboard",                 "",    548, 688, 348,  72, "",         K::keyboard },

        { "",                         "",    908, 682, 138,  84, "Qord",     K::section },
        { "qordChordNameLabel",       "",    956, 686,  84,  14, "",         K::field },
        { qord,                       "",    908, 702, 138,  62, "",         K::place },
        { "qordFrontPanelPresetsCb",  qord,    8,   2,  92,  16, "",         K::field },
        { arrows,                     qord,  102,   2,  28,  16, "",         K::place },
        { "navigationLeftArrow",      arrows,  0,   2,  12,  12, "",         K::arrow },
        { "navigationRightArrow",     arrows, 16,   2,  12,  12, "",         K::arrow },
        { "qordFrontPanelLearnButton",qord,    4,  22,  46,  14, "LEARN",    K::button },
        { "qordFrontPanelEditButton", qord,   52,  22,  32,  14, "EDIT",     K::button },
        { "qordFrontPanelResetButton",qord,   86,  22,  48,  14, "RESET",    K::button },
        { "qordFrontPanelButton",     qord,    8,  42,  24,  16, "ON",       K::toggle },
        { "qordFrontPanelSingleButton",qord,  64,  42,  24,  16, "MULTI",    K::toggle },
    };
}

// The pages share one rectangle and cover each other exactly; the display, the output and the
// bottom row stay in view beside and below them. For the multisample pages and two of their
// dialogs only the frame is given here, while their contents are in MultiSamplerLayout.cpp and
// count from these corners. A new size for such a frame means checking the rows there too.
std::vector<LayoutRow> pageRows()
{
    using K = Kind;
    // Names the dialog's frame and is the parent of its text and two buttons, so the three move
    // with the frame when it is placed elsewhere.
    constexpr auto overwrite = "saveAsConfirmOverwriteMSComponent";
    // Used only as the parent of the pop-up's contents. The row of the pop-up itself spells the
    // name out, so the two strings have to be changed together.
    constexpr auto copyPopup = "copySamplesPopup";
    // Each dialog's corner is the centre of the pages' area less half its own size: the copy
    // pop-up, 320 by 200, starts at 324 - 160 = 164 and 361 - 100 = 261. Resizing one means
    // working out its corner again. Inside that pop-up the new-folder dialog, 288 by 112 at 16,
    // 44, covers the text, the list and the folder button but ends at 156, 8 above COPY and
    // CANCEL. Its contents are added once, by dialogRows in MultiSamplerLayout.cpp, for all the
    // pop-ups that hold it.
    return {
        // Pages over columns A and B; each owner puts its close button at
        // closeButtonRow's spot.
        // name                               parent  x      y      w      h     label                 kind
        { "TablesBrowser",                    "", pageX, pageY, pageW, pageH, "Tables",             K::page },
        { "MultisamplerMapper",               "", pageX, pageY, pageW, pageH, "Key Zones",          K::page },
        { "MultisamplerVelocityMapper",       "", pageX, pageY, pageW, pageH, "Velocity Zones",     K::page },
        { "MultisamplerRootKeyMapper",        "", pageX, pageY, pageW, pageH, "Root Keys",          K::page },
        { "MultisamplerEditor",               "", pageX, pageY, pageW, pageH, "Sample Editor",      K::page },
        { "settingsComponent",                "", pageX, pageY, pageW, pageH, "Settings",           K::page },
        closeButtonRow ("settingsCloseButton", "settingsComponent", pageW),
        { "modEditor",                        "", pageX, pageY, pageW, pageH, "Modulation Matrix",  K::page },
        closeButtonRow ("ModMatricesCloseButton", "modEditor", pageW),
        { "eqEditor",                         "", pageX, pageY, pageW, pageH, "Master EQ",          K::page },
        closeButtonRow ("eqEditorCloseButton", "eqEditor", pageW),
        { "gEnvBigComponent",                 "", pageX, pageY, pageW, pageH, "G-Env Editor",       K::page },
        { "oscEditor",                        "", pageX, pageY, pageW, pageH, "",                   K::place },
        { "samplerUIDragWindow",              "", pageX, pageY, pageW, pageH, "",                   K::highlight },

        // Dialogs, centred on the pages' area.
        { "copySamplesPopup",                 "", 164,   261,   320,   200,   "Copy to Library",    K::page },
        { "",                          copyPopup,  16,    44,   288,    14,   "Copy the file into this folder of your library:", K::text },
        { "fileListCb",                copyPopup,  16,    64,   288,    20,   "",                   K::field },
        { "SamplerSavePatchDialogEnterNewDirectoryButton", copyPopup, 16, 94, 96, 20, "NEW FOLDER", K::button },
        { "copySampleOkButton",        copyPopup, 160,   164,    68,    20,   "COPY",               K::button },
        { "copySampleCancelButton",    copyPopup, 236,   164,    68,    20,   "CANCEL",             K::button },
        newFolderDialogRow (copyPopup, 16, 44),
        { "MultisamplerCollectSamplesDialog", "", 154,   281,   340,   160,   "Collect Samples",    K::page },
        { "MultisamplerSavePatchDialog",      "", 154,   261,   340,   200,   "Save Patch",         K::page },
        { overwrite,                          "", 174,   301,   300,   120,   "Overwrite Patch",    K::page },
        { "",                         overwrite,   16,    44,   268,    14,   "A patch of this name exists. Replace it?", K::text },
        { "confirmSaveButton",        overwrite,  140,    84,    68,    20,   "REPLACE",            K::button },
        { "confirmCancelButton",      overwrite,  216,    84,    68,    20,   "CANCEL",             K::button },
    };
}
} // namespace

// Joins the three blocks into one table. fxDisplayLayout and multiSamplerLayout give their tables
// the same file name, and their rows refer to parents defined here, such as "lcd" and
// "MultisamplerEditor", so renaming one of those frames affects the other two files.
LayoutTable mainPageLayout()
{
    // The window's rows go in first, which puts the background at the head of the table and the
    // pages after the sections they lie over.
    LayoutTable table { "layout.xml", windowRows() };

    // The list holds the functions themselves, called one after the other in the inner loop. A
    // further block of rows needs the same signature, no arguments and a vector of LayoutRow, and
    // must be named here to reach the table; its position in the list decides where its rows come.
    for (auto* rows : { bottomRows, pageRows })
        for (auto& row : rows())
            table.rows.push_back (row);

    return table;
}
} // namespace pyx::skin
