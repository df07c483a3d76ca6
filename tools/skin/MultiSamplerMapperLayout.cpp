// The three mapper pages of the multisample editor inside their page
// (632 x 626, placed by the main layout): the page buttons and actions on
// top, the zone table of the shown slot, the key-range keyboard over keys
// 21..108, and the zone's knobs, switches and sample facts below.

#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
namespace
{
constexpr int pageWidth = 632;
// Offsets from the page's top edge, chosen so the bands stack without overlap: the table ends at
// 56 + 300 = 356, the remove button runs from 362 to 380, and the 72 high keyboard from 388 to
// 460. Moving one means checking its neighbours, since none is derived from another.
constexpr int buttonsY = 30, tableY = 56, tableH = 300, removeY = 362, keyboardY = 388;
// The switch column hangs from knobsY at -6, +16 and +38, so it spans 472 to 532 and must end
// above factsY. The second facts row starts 24 lower and ends at 604, inside the page's 626.
constexpr int knobsY = 478, factsY = 562;

struct PageButton
{
    const char* name;
    const char* label;
    // A mode of -1 matches none of the pages built below, so that button appears on all three.
    int mode; // the page that button opens; absent there
};

const PageButton pageButtons[] {
    { "MultisamplerMapperZoneButton", "KEY ZONES", 0 },
    { "MultisamplerMapperVelocityButton", "VELOCITY", 1 },
    { "MultisamplerMapperRootKeyButton", "ROOT KEYS", 3 },
    { "MultisamplerMapperSampleButton", "SAMPLE", -1 },
};

// Builds the rows of one page with p as their parent. The pages share these names apart from the
// title label, so the parent is what tells their rows apart. Any mode other than 0 or 1 gets the
// root-key label.
std::vector<LayoutRow> mapperRows (const juce::String& p, int mode)
{
    using K = Kind;
    std::vector<LayoutRow> rows {
        // name                                         parent  x    y        w    h        label        kind
        closeButtonRow ("MultisamplerMapperCloseButton", p, pageWidth),
        { mode == 0 ? "MultisamplerMapperZoneLabel" : mode == 1 ? "MultisamplerMapperVelocityLabel" : "MultisamplerMapperRootKeyLabel",
                                                        p,      200,   4,     200,  18,       "",          K::place },
        { "MultisamplerMapperImportButton",             p,      388, buttonsY,  72,  18,       "IMPORT",    K::button },
        { "MultisamplerMapperSaveButton",               p,      466, buttonsY,  72,  18,       "SAVE",      K::button },
        { "MultisamplerMapperClearButton",              p,      544, buttonsY,  80,  18,       "CLEAR ALL", K::button },
        { "MultisamplerMapperSampleList",               p,        8, tableY,   616, tableH,    "",          K::display },
        { "MultisamplerEditorClear",                    p,        8, removeY,   96,  18,       "REMOVE ZONE", K::button },
        { "MultisamplerMapperKeyboard",                 p,        4, keyboardY, 624, 72,       "",          K::keyboard },

        { "MultisamplerEditorOctaveKnob",               p,       16, knobsY,    40,  40,       "OCTAVE",    K::knob },
        { "MultisamplerEditorSemiKnob",                 p,       72, knobsY,    40,  40,       "SEMI",      K::knob },
        { "MultisamplerEditorFineKnob",                 p,      128, knobsY,    40,  40,       "FINE",      K::knob },
        { "MultisamplerEditorVelocitySensitivityKnob",  p,      184, knobsY,    40,  40,       "VEL",       K::knob },
        { "MultisamplerEditorKeyTrackAmountKnob",       p,      240, knobsY,    40,  40,       "KEY TRK",   K::knob },
        { "MultisamplerEditorPanKnob",                  p,      296, knobsY,    40,  40,       "PAN",       K::knob },
        { "MultisamplerEditorWidthKnob",                p,      352, knobsY,    40,  40,       "WIDTH",     K::knob },

        { "MultisamplerEditorLoopButton",               p,      428, knobsY - 6,  24, 16,      "LOOP",      K::toggle },
        { "MultisamplerEditorReverseButton",            p,      428, knobsY + 16, 24, 16,      "REVERSE",   K::toggle },
        { "MultisamplerEditorRetrigButton",             p,      428, knobsY + 38, 24, 16,      "RETRIG",    K::toggle },
        { "MultisamplerOneShotButton",                  p,      528, knobsY - 6,  24, 16,      "ONE SHOT",  K::toggle },
        { "MultisamplerNoteOffButton",                  p,      528, knobsY + 16, 24, 16,      "NOTE OFF",  K::toggle },

        { "MultisamplerEditorFileNameLabel",            p,       12, factsY,   608,  18,       "",          K::field },
        { "MultisamplerEditorSampleRateLabel",          p,       12, factsY + 24, 148, 18,     "",          K::field },
        { "MultisamplerEditorBitDepthLabel",            p,      168, factsY + 24, 148, 18,     "",          K::field },
        { "MultisamplerEditorRootNoteLabel",            p,      324, factsY + 24, 148, 18,     "",          K::field },
        { "MultisamplerEditorMidiLearnLabel",           p,      480, factsY + 24, 140, 18,     "",          K::field },
    };

    // Left edge of the next page button. It moves on only when a button is placed, so the row
    // closes up over the skipped one.
    int x = 12;

    for (const auto& button : pageButtons)
    {
        if (button.mode == mode)
            continue;

        // With mode 1 the buttons land at 12 (KEY ZONES), 98 (ROOT KEYS) and 184 (SAMPLE), ending
        // at 264, well left of IMPORT at 388. A fourth would still fit, ending at 350; a fifth
        // would run into IMPORT.
        rows.push_back ({ button.name, p, x, buttonsY, 80, 18, button.label, K::button });
        x += 86;
    }

    return rows;
}
} // namespace

LayoutTable multiSamplerMapperLayout()
{
    LayoutTable table { "layout.xml", {} };

    // The modes must match those in pageButtons, or a page would show the button that leads to
    // itself. The page names become the parents of the rows, so they must equal the names under
    // which the main layout places the pages.
    for (const auto& [page, mode] : { std::pair { "MultisamplerMapper", 0 }, std::pair { "MultisamplerVelocityMapper", 1 },
                                      std::pair { "MultisamplerRootKeyMapper", 3 } })
        for (auto& row : mapperRows (page, mode))
            table.rows.push_back (row);

    return table;
}
} // namespace pyx::skin
