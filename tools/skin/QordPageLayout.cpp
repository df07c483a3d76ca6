// The chord-memory page's sub-layout, "QORD/layout.xml": learn, reset, the
// chord's name, the preset chooser and save on top; the chord keyboard; the
// input-key and transpose buttons with the multi-mode switch and the lock;
// the input keyboard; the strum switch, its four directions and two velocity
// amounts. The page fills one slot of the panel stack, as the arpeggiator's does.

#include "tools/skin/SkinLayoutTable.h"

#include "tools/DefaultSkinImages.h"

namespace pyx::skin
{
namespace
{
constexpr int pageWidth = pagesWidth, pageHeight = noteEditorHeight;
constexpr int keyboardX = 4, keyboardWidth = 52 * whiteKeyWidth; // keys 21 .. 108: 52 white keys
} // namespace

LayoutTable qordPageLayout()
{
    using K = Kind;
    constexpr auto arrows = "qordPresetsComboBoxArrows";

    LayoutTable table { "QORD/layout.xml",
             {
                 // name                         parent   x    y    w    h   label          kind
                 { "background",                 "",      0,   0, pageWidth, pageHeight, "Chord Memory", K::background },
                 { "qordLearnButton",            "",     12,  30,  52,  16, "LEARN",       K::button },
                 { "qordResetButton",            "",     68,  30,  52,  16, "RESET",       K::button },
                 { "chordNameLabel",             "",    196,  30, 140,  16, "CHORD",       K::field },
                 { "presetsComboBox",            "",    410,  30, 120,  16, "PRESET",      K::field },
                 { arrows,                       "",    534,  30,  28,  16, "",            K::place },
                 { "navigationLeftArrow",        arrows,  0,   2,  12,  12, "",            K::arrow },
                 { "navigationRightArrow",       arrows, 16,   2,  12,  12, "",            K::arrow },
                 { "qordSaveButton",             "",    568,  30,  52,  16, "SAVE AS...",  K::button },

                 { "mappingKeyboardComponent",   "", keyboardX,  54, keyboardWidth, whiteKeyHeight, "", K::keyboard },

                 { "qordLeftArrowButton",        "",     12, 134,  44,  16, "KEY -",       K::button },
                 { "qordRightArrowButton",       "",     60, 134,  44,  16, "KEY +",       K::button },
                 { "transposeNoteDownButton",    "",    128, 134,  56,  16, "KEYS -1",     K::button },
                 { "transposeNoteUpButton",      "",    188, 134,  56,  16, "KEYS +1",     K::button },
                 { "transposeChordDownButton",   "",    268, 134,  60,  16, "NOTES -1",    K::button },
                 { "transposeChordUpButton",     "",    332, 134,  60,  16, "NOTES +1",    K::button },
                 { "qordMulitModeOnButton",      "",    440, 134,  24,  16, "MULTI",       K::toggle },
                 { "qordPresetLockButton",       "",    530, 134,  24,  16, "LOCK",        K::toggle },

                 { "rootKeyboardComponent",      "", keyboardX, 156, keyboardWidth, whiteKeyHeight, "", K::keyboard },

                 { "chordStrumOnOff",            "",     12, 248,  24,  16, "STRUM",       K::toggle },
                 { "upDownButton",               "",     96, 248,  76,  16, "UP-DOWN",     K::tab },
                 { "downUpButton",               "",    176, 248,  76,  16, "DOWN-UP",     K::tab },
                 { "upUpButton",                 "",    256, 248,  76,  16, "UP-UP",       K::tab },
                 { "downDownButton",             "",    336, 248,  76,  16, "DOWN-DOWN",   K::tab },
                 { "velocityInputAmount",        "",    436, 238,  40,  40, "INPUT VEL",   K::knob },
                 { "modWheelVelocityAmount",     "",    506, 238,  40,  40, "WHEEL VEL",   K::knob },
             } };

    // The slot's switch and close spot, drawn in the title row.
    table.rows.push_back (noteSlotSwitchRow ("qord", false));
    table.rows.push_back (closeButtonRow ("", "", pageWidth));
    return table;
}
} // namespace pyx::skin
