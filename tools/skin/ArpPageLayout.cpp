// The arpeggiator page's sub-layout, "Arp/layout.xml": view and bar tabs,
// the note grid's window with the playing-step strip above it, the copy and
// paste buttons under each bar, the editing and preset row, and the tempo,
// gate, swing, beat, length and order controls with the three switches. The
// page fills one slot of the panel stack, so it keeps to the stack's slot height.

#include "tools/skin/SkinLayoutTable.h"

#include "ui/controls/Palette.h"

namespace pyx::skin
{
namespace
{
// Both background rows take this full size and the close button is placed from the width. The
// lowest control, noteOrder, ends at y 284 (268 + 16), so the height has to stay at least that
// large.
constexpr int pageWidth = pagesWidth, pageHeight = noteEditorHeight;
// Only rows written in terms of gridX and gridY move with these; the button rows below the grid
// have literal y positions. There is little slack: the grid ends at y 166, the length indicator
// covers 167 to 169 and the C and P buttons start at 170. A rowHeight of 18 would already push the
// grid down to 172, over those buttons.
constexpr int gridX = 12, gridY = 58, stepWidth = 37, stepGap = 1, rowHeight = 17, rowGap = 1;
// Each of the 16 columns and 6 rows carries its own trailing gap, so the size is 16 * 38 = 608 by
// 6 * 18 = 108, and column i starts at exactly gridX + i * 38.
constexpr int gridWidth = 16 * (stepWidth + stepGap), gridHeight = 6 * (rowHeight + rowGap);

// Builds one row's attribute set. The value type is a juce::String so that literals and computed
// numbers can stand in the same list; a key given twice keeps its later value.
juce::StringPairArray values (std::initializer_list<std::pair<const char*, juce::String>> pairs)
{
    juce::StringPairArray result;
    for (const auto& [key, value] : pairs)
        result.set (key, value);
    return result;
}
} // namespace

// Fixed rows come first, then the computed ones for the slot, lanes and bars, and last the
// attributes, which are keyed by row name. Renaming a row therefore means renaming its attribute
// key as well, or the entry no longer matches.
LayoutTable arpPageLayout()
{
    using K = Kind;
    // Used both as the holder's name and as its arrows' parent, so the two can't drift apart.
    constexpr auto presetArrows = "presetNavArrows";
    LayoutTable table { "Arp/layout.xml", {}, "arpSequencerlayout", {} };
    auto& rows = table.rows;

    // This assignment replaces whatever the list held, so it has to come before every push_back.
    // Rows with a parent are placed relative to it: a 12 px arrow at y 2 sits centred in its 16 px
    // holder. The arrow names repeat, and only the parent tells one pair from another. The note
    // matrix and the three slider lanes share one rectangle, so a step keeps its x in all of them.
    rows = {
        // name                     parent        x    y    w    h   label         kind
        { "background",             "",           0,   0, pageWidth, pageHeight, "Arpeggiator", K::background },
        { "backgroundMod",          "",           0,   0, pageWidth, pageHeight, "Arpeggiator", K::background },
        { "octaveButtonPlus1",      "",          12,  30,  52,  16, "OCT +1",      K::tab },
        { "octaveButton0",          "",          68,  30,  52,  16, "OCT 0",       K::tab },
        { "octaveButtonMinus1",     "",         124,  30,  52,  16, "OCT -1",      K::tab },
        { "modButton1",             "",         180,  30,  52,  16, "ARP 1",       K::tab },
        { "modButton2",             "",         236,  30,  52,  16, "ARP 2",       K::tab },
        { "arpVelocityModButton",   "",         292,  30,  52,  16, "VELO",        K::tab },
        { "currentStep",            "",       gridX,  50, gridWidth, 6, "",        K::place },
        { "activeNotes",            "",           2, gridY,   8, gridHeight, "",     K::place },
        { "sequenceLengthIndicator","",       gridX, gridY + gridHeight + 1, gridWidth, 2, "", K::place },
        { "noteMatrix",             "",       gridX, gridY, gridWidth, gridHeight, "", K::display },
        { "modSliders1",            "",       gridX, gridY, gridWidth, gridHeight, "", K::place },
        { "modSliders2",            "",       gridX, gridY, gridWidth, gridHeight, "", K::place },
        { "velocitySliders",        "",       gridX, gridY, gridWidth, gridHeight, "", K::place },

        { "copyFirstHalf",          "",          12, 190,  90,  16, "COPY 8->16",  K::button },
        { "clearButton",            "",         108, 190,  56,  16, "CLEAR",       K::button },
        { "presetList",             "",         240, 190, 170,  16, "PRESET",      K::field },
        { presetArrows,             "",         414, 190,  28,  16, "",            K::place },
        { "navigationLeftArrow",    presetArrows, 0,   2,  12,  12, "",            K::arrow },
        { "navigationRightArrow",   presetArrows,16,   2,  12,  12, "",            K::arrow },
        { "saveAsPreset",           "",         448, 190,  70,  16, "SAVE AS...",  K::button },
        { "arpPresetLockButton",    "",         528, 190,  24,  16, "LOCK",        K::toggle },

        { "bpmSlider",              "",          16, 212,  52,  68, "TEMPO",       K::knob },
        { "bpmArrows",              "",          74, 240,  28,  16, "",            K::place },
        { "navigationLeftArrow",    "bpmArrows",  0,   2,  12,  12, "",            K::arrow },
        { "navigationRightArrow",   "bpmArrows", 16,   2,  12,  12, "",            K::arrow },
        { "gateLength",             "",         112, 222,  40,  40, "GATE",        K::knob },
        { "swingValue",             "",         166, 222,  40,  40, "SWING",       K::knob },
        { "beatValueSelector",      "",         220, 220,  44,  56, "BEAT",        K::knob },
        { "sequenceLength",         "",         278, 220,  44,  56, "LENGTH",      K::knob },
        { "noteOrder",              "",         392, 268, 108,  16, "ORDER",       K::field },
        { "holdOnButton",           "",         560, 222,  24,  16, "HOLD",        K::toggle },
        { "hostSyncButton",         "",         560, 242,  24,  16, "SYNC",        K::toggle },
        { "retriggerButton",        "",         560, 262,  24,  16, "RETRIG",      K::toggle },
    };

    // The slot's switch and close spot, drawn in the title row.
    rows.push_back (noteSlotSwitchRow ("arp", false));
    rows.push_back (closeButtonRow ("", "", pageWidth));

    // Each lane's destination in the matrix and its send depth.
    for (int lane = 1; lane <= 2; ++lane)
    {
        const auto n = juce::String (lane);
        // Lane 1 starts at y 212 and lane 2 at 240. The second lane's knob ends at 264, just clear
        // of the ORDER field at 268.
        const int y = 212 + (lane - 1) * 28;
        // Numbered per lane because both lanes use the same two arrow names, so their holders must
        // differ.
        const auto arrows = "arpTargetComboBoxArrows" + n;
        // The 4 px offset centres the 16 px field on the lane's 24 px knob.
        rows.push_back ({ "arpTargetComboBox" + n, "", 392, y + 4, 108, 16, "ARP " + n, K::field });
        rows.push_back ({ arrows, "", 504, y + 4, 28, 16, "", K::place });
        rows.push_back ({ "navigationLeftArrow", arrows, 0, 2, 12, 12, "", K::arrow });
        rows.push_back ({ "navigationRightArrow", arrows, 16, 2, 12, 12, "", K::arrow });
        // Fits between the arrow holder, which ends at x 532, and the switches, which start at
        // 560: 534 + 24 = 558.
        rows.push_back ({ "arpTargetSendKnob" + n, "", 534, y, 24, 24, "", K::smallKnob });
    }

    for (int bar = 0; bar < 4; ++bar)
    {
        const auto n = juce::String (bar + 1);
        // A bar is four columns, 608 / 4 = 152 px, so the bars start at x 12, 164, 316 and 468.
        const int x = gridX + bar * gridWidth / 4;
        // The tabs follow the 56 px pitch of the view tabs in the same row, not the bar's position
        // over the grid.
        rows.push_back ({ "barButton" + n, "", 356 + bar * 56, 30, 52, 16, "BAR " + n, K::tab });
        // The C and P buttons are placed from the bar's left edge, and together span 42 to 108 of
        // its 152 px, which leaves them roughly in the middle.
        rows.push_back ({ "copyButton" + n, "", x + 42, 170, 30, 14, "C", K::button });
        rows.push_back ({ "pasteButton" + n, "", x + 78, 170, 30, 14, "P", K::button });
    }

    const auto accent = palette::accent;
    // The background takes the accent as three decimal channels, while activeNotes and currentStep
    // take it as a single hex string with alpha. backgroundMod is given no attributes here.
    table.attributes["background"] = values ({ { "r", juce::String (accent.getRed()) },
                                                { "g", juce::String (accent.getGreen()) },
                                                { "b", juce::String (accent.getBlue()) } });
    // Note size and gaps come from the constants that size the grid, so a cell plus its gap is 38
    // by 18 px and the cells fill the noteMatrix row exactly.
    table.attributes["noteMatrix"] = values ({ { "padding", "1" }, { "borderThickness", "1" },
                                                { "noteTransparency", "0.7" }, { "borderTransparency", "1" },
                                                { "inactiveTransparency", "0.2" }, { "inactiveBorderTransparency", "0.45" },
                                                { "noteWidth", juce::String (stepWidth) },
                                                { "noteHeight", juce::String (rowHeight) },
                                                { "verticalGap", juce::String (rowGap) },
                                                { "horizontalGap", juce::String (stepGap) } });
    table.attributes["activeNotes"] = values ({ { "blockTransparency", "0.5" }, { "borderTransparency", "1" },
                                                 { "borderThickness", "1" },
                                                 { "colour", accent.toDisplayString (true) } });
    table.attributes["currentStep"] = values ({ { "blockTransparency", "0.85" }, { "borderTransparency", "1" },
                                                 { "borderThickness", "1" },
                                                 { "colour", accent.toDisplayString (true) } });

    for (auto* lane : { "modSliders1", "modSliders2", "velocitySliders" })
        table.attributes[lane] = values ({ { "blockTransparency", "0.6" }, { "borderTransparency", "1" },
                                            { "borderThickness", "1" } });
    return table;
}
} // namespace pyx::skin
