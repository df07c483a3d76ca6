// The central display's effect rows: the send buttons and switches inside
// "lcd" on the main page, the switches of the tab rows (image only: the tabs
// place them), and one sub-layout per effect type ("FX/<folder>/layout.xml")
// that lays out the slot panel, named in the main layout's "FxLayoutFolders".

#include "effects/rack/EffectTypes.h"
#include "tools/skin/SkinLayoutTable.h"
#include "ui/effects/slot/FxTypeMenu.h"

namespace pyx::skin
{
namespace
{
constexpr int panelWidth = 326, panelHeight = 268;
constexpr int controlColumns = 4, controlTop = 112, controlRowStep = 74, controlColumnStep = 72;
// Where a module's editor frames its controls, under the gains.
constexpr int emptyAreaX = 8, emptyAreaY = 98, emptyAreaW = 288, emptyAreaH = 164;

// The slot panel's controls: type menu, gains, sends, meters and the knobs
// of the eight controls a module names (their labels are set by the panel).
std::vector<LayoutRow> slotPanelRows (const juce::String& typeName)
{
    using K = Kind;
    const juce::String arrows ("FxTypeComboBoxArrows");
    std::vector<LayoutRow> rows {
        // name                      parent  x    y    w    h    label      kind
        { "FxBlankBackground",       "",     0,   0, panelWidth, panelHeight, "", K::background },
        { "FxIndexLabel",            "",     8,   8,  16,  20, "",          K::place },
        { "FxTypeComboBox",          "",    28,   8, 176,  20, "",          K::field },
        { arrows,                    "",   208,  10,  28,  16, "",          K::place },
        { "navigationLeftArrow",     arrows, 0,   2,  12,  12, "",          K::arrow },
        { "navigationRightArrow",    arrows,16,   2,  12,  12, "",          K::arrow },
        { "FxPostSendToggle",        "",   246,  10,  24,  16, "",          K::toggle },
        { "FxPostSendLabel",         "",   272,  10,  28,  16, "",          K::place },
        { "FxInputGainKnob",         "",    16,  40,  40,  40, "INPUT",     K::knob },
        { "FxDryWetKnob",            "",    72,  40,  40,  40, "DRY/WET",   K::knob },
        { "FxOutputGainKnob",        "",   128,  40,  40,  40, "OUTPUT",    K::knob },
        { "FxSendKnob1",             "",   196,  40,  40,  40, "",          K::knob },
        { "FxSendKnob2",             "",   248,  40,  40,  40, "",          K::knob },
        { "FxOutputMeterL",          "",   302,  40,   6, 196, "L",         K::meter },
        { "FxOutputMeterR",          "",   314,  40,   6, 196, "R",         K::meter },
    };

    for (int i = 0; i < 8; ++i)
    {
        const auto number = juce::String (i + 1);
        const auto x = 16 + (i % controlColumns) * controlColumnStep;
        const auto y = controlTop + (i / controlColumns) * controlRowStep;
        rows.push_back ({ "FxCtrlKnob" + number, "", x, y, 40, 40, "", K::knob });
        rows.push_back ({ "FxCtrlLabel" + number, "", x - 14, y + 42, controlColumnStep - 4, 22, "", K::place });
    }

    // An empty slot shows where the effect's controls will be, and how to fill it.
    if (typeName == effectTypeNames[pyx::effects::noEffect])
    {
        rows.push_back ({ "", "", emptyAreaX, emptyAreaY, emptyAreaW, emptyAreaH, "", K::display });
        rows.push_back ({ "FxEmptySlotHint", "", emptyAreaX + 8, emptyAreaY + emptyAreaH / 2 - 12, emptyAreaW - 16, 24,
                          "", K::place });
    }

    return rows;
}
} // namespace

std::vector<FxLayoutFolder> fxLayoutFolders()
{
    std::vector<FxLayoutFolder> folders;

    for (const auto* name : effectTypeNames)
        if (const auto key = pyx::fx::layoutKeyOf (name); key.isNotEmpty())
            folders.push_back ({ key, key, name });

    return folders;
}

LayoutTable fxDisplayLayout()
{
    using K = Kind;
    return { "layout.xml",
             {
                 // name                    parent x    y    w   h   label kind
                 { "send1LcdButton",        "lcd", 238, 308, 44, 16, "",   K::place },
                 { "send2LcdButton",        "lcd", 284, 308, 44, 16, "",   K::place },
                 // Each send's switch, captioned, under its tab.
                 { "send1OffOnLcdButton",   "lcd", 241, 326, 20, 12, "ON", K::toggle },
                 { "send2OffOnLcdButton",   "lcd", 287, 326, 20, 12, "ON", K::toggle },
                 { "sendsFxs",              "lcd",   4,  40, panelWidth, panelHeight, "", K::place },
                 // The switches of the tabs above (ARP, QORD, EQ) and of the
                 // insert tabs, each with its caption, inside their tab: in the
                 // top row's upper half, in the insert row's lower half.
                 { "lcdOnOffTop",           "",      7,   2, 20, 12, "",   K::toggle },
                 { "lcdOnOffTopCaption",    "",     29,   3, 18, 11, "ON", K::caption },
                 { "lcdOnOffBottom",        "",      3,  18, 20, 12, "",   K::toggle },
                 { "lcdOnOffBottomCaption", "",     25,  19, 18, 11, "ON", K::caption },
             } };
}

std::vector<LayoutTable> fxSlotLayouts()
{
    std::vector<LayoutTable> tables;

    for (const auto& entry : fxLayoutFolders())
        tables.push_back ({ "FX/" + entry.folder + "/layout.xml", slotPanelRows (entry.typeName) });

    return tables;
}
} // namespace pyx::skin
