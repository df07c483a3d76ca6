/*
 * Builds the processor and preset files that parameter and state tests work on. The constructor
 * registers four parameters and keeps typed references to them, while the extra-state hooks carry
 * one string through the saved state and count the reads. The free functions compare real values
 * and write a preset file by hand, so loading can be tested without saving first.
 */
#include "support/TestProcessor.h"

namespace pyx::test
{
namespace
{
// The processor takes ownership; the returned reference keeps the concrete type and is valid as
// long as the processor lives.
template <typename Parameter>
Parameter& add (juce::AudioProcessor& processor, Parameter* parameter)
{
    processor.addParameter (parameter);
    return *parameter;
}

FloatParameter* makeGain()
{
    auto* gain = new FloatParameter ("gain", "Gain", "dB", 0.0f, 10.0f, 5.0f);
    // The middle of the normalised range stands for 2, not for the linear midpoint 5.
    gain->setSkewForCentre (2.0f);
    return gain;
}
} // namespace

// Members are initialised in their declaration order, which therefore sets the host's parameter
// order.
TestProcessor::TestProcessor (const juce::String& nameToUse)
    : gain (add (*this, makeGain())),
      mode (add (*this, new IntParameter ("mode", "Mode", -3, 3, 0, 1, {}))),
      enabled (add (*this, new BoolParameter ("enabled", "Enabled", true))),
      hostOnly (add (*this, new juce::AudioParameterFloat ("hostOnly", "Host Only", 0.0f, 1.0f, 0.25f))),
      name (nameToUse)
{
}

void TestProcessor::writeExtraState (juce::XmlElement& root)
{
    root.setAttribute ("extra", extra);
}

void TestProcessor::readExtraState (const juce::XmlElement& root)
{
    ++extraStateReads;
    // A root without the attribute leaves extra empty. The callback below runs after this, so it
    // sees the new text.
    extra = root.getStringAttribute ("extra");

    if (onReadExtraState)
        onReadExtraState();
}

std::vector<float> TestProcessor::realValues() const
{
    return { gain.getRealValue(), mode.getRealValue(), enabled.getRealValue() };
}

void TestProcessor::setRealValues (float gainValue, float modeValue, float enabledValue)
{
    gain.setValue (gain.realToNormalised (gainValue));
    mode.setValue (mode.realToNormalised (modeValue));
    enabled.setValue (enabled.realToNormalised (enabledValue));
}

::testing::AssertionResult valuesNear (const std::vector<float>& actual, const std::vector<float>& expected)
{
    // Different sizes fail here, before the loop could index past the shorter vector.
    auto matches = actual.size() == expected.size();

    for (size_t i = 0; matches && i < actual.size(); ++i)
        matches = std::abs (actual[i] - expected[i]) <= 1.0e-5f;

    if (matches)
        return ::testing::AssertionSuccess();

    auto failure = ::testing::AssertionFailure() << "values";
    for (auto v : actual)   failure << " " << v;
    failure << " instead of";
    for (auto v : expected) failure << " " << v;
    return failure;
}

juce::File writePresetFile (const juce::File& file, float gainValue, float modeValue, float enabledValue,
                            const juce::String& extraValue)
{
    juce::XmlElement root ("PYX2");
    root.setAttribute ("extra", extraValue);
    auto* values = root.createNewChildElement ("pluginParameters");
    values->setAttribute ("gain", gainValue);
    values->setAttribute ("mode", modeValue);
    values->setAttribute ("enabled", enabledValue);

    file.getParentDirectory().createDirectory();
    root.writeTo (file);
    return file;
}
} // namespace pyx::test
