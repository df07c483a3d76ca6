/*
 * Formats the real value as percent, so 0.125 reads 12.50.
 */
#include "notes/arpeggiator/FloatParameterPercentage.h"

juce::String FloatParameterPercentage::getText (float normalised, int) const
{
    return juce::String (normalisedToReal (normalised) * 100.0f, 2) + " " + getLabel();
}
