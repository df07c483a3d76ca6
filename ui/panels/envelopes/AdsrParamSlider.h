#pragma once

#include "ui/controls/parameters/ParamSlider.h"

// An envelope time fader: shows and reads seconds as milliseconds, or as
// seconds above a tenth of a second unless it keeps whole milliseconds.
class AdsrParamSlider : public ParamSlider
{
public:
    AdsrParamSlider (PluginParameter* parameter, juce::UndoManager* undoManager, bool wholeMilliseconds);

    // "0.5000 ms", "250 ms" with whole milliseconds; "50.00 ms", "2.00 sec" without.
    juce::String getTextFromValue (double seconds) override;
    // "12" (whole milliseconds) or "12 ms" is 0.012; "1.5" or "1.5 sec" is 1.5.
    double getValueFromText (const juce::String& text) override;

private:
    const bool wholeMilliseconds;
};
