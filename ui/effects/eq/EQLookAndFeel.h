#pragma once

#include "ui/controls/numbers/SkinFontNumberLookAndFeel.h"

// The master equaliser page's look: its number boxes, captions and graph
// texts in the skin's equaliser font at the UI scale, and the graph's
// colours until a skin gives its own (the band colours come only from a
// skin).
class EQLookAndFeel : public SkinFontNumberLookAndFeel
{
public:
    EQLookAndFeel();
    ~EQLookAndFeel() override;
};
