/*
 * Formats the slider's time in milliseconds: 250.4 reads "250 ms" and 1500 reads "1.50 s".
 */
#include "ui/controls/parameters/PortamentoParamSlider.h"

juce::String PortamentoParamSlider::getTextFromValue (double milliseconds)
{
    if (milliseconds >= 1000.0)
        return juce::String (milliseconds / 1000.0, 2) + " s";

    return juce::String (juce::roundToInt (milliseconds)) + " ms";
}
