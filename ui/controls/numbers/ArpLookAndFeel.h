#pragma once

#include "ui/controls/numbers/SkinFontNumberLookAndFeel.h"

// The number boxes of the arpeggiator and the sample editor pages: light
// text, a dark-blue editor, and a value colour a box may take from the panel
// it sits in. The skin loader sets the font and the scale.
class ArpLookAndFeel : public SkinFontNumberLookAndFeel
{
public:
    ArpLookAndFeel();
    ~ArpLookAndFeel() override;
};
