#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

// One automatable value of the synthesizer. The only stored value is the
// normalised one (0..1, kept atomically by each subclass); the value in the
// parameter's own units (the real value) is always derived from it.
//
// Listeners hear every change synchronously, on the thread that made it, from
// the last registered to the first. They are added and removed on the message
// thread, while a change may be announced on the audio thread at the same time.
class PluginParameter : public juce::AudioProcessorParameterWithID
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) = 0;
        virtual void parameterDefaultChanged (PluginParameter* parameter, double realDefault, double normalisedDefault);
    };

    // The undoable edit that controls perform on the processor's undo manager.
    class ModifyParamAction;

    ~PluginParameter() override;

    // Stores the value and, when it changed, tells every listener. A value
    // that is not finite is refused: the parameter keeps the one it has.
    void setValue (float normalised) override;
    float getDefaultValue() const override;
    // Makes normalisedDefault the default and tells the listeners when it differs.
    void setDefaultValue (float normalisedDefault);
    juce::String getName (int maximumStringLength) const override;
    juce::String getText (float normalised, int maximumStringLength) const override;
    bool isAutomatable() const override;
    bool isMetaParameter() const override;

    // The real value a text stands for (its leading number, read the way each
    // class shows its values), for our own callers. It is not clamped.
    virtual float getRealValueForText (const juce::String& text) const = 0;
    // The framework's form, which hosts use for typed values: the normalised
    // value of that text, its real value first kept inside the range.
    float getValueForText (const juce::String& text) const final;

    // Returns true when the stored value changed.
    virtual bool storeNormalisedValue (float normalised) = 0;
    virtual float normalisedToReal (float normalised) const;
    virtual float realToNormalised (float real) const;

    // The normalised value that a real value stored in a state or preset
    // gives this parameter: the default for a number that is not finite,
    // otherwise the number held inside the range (for an integer parameter,
    // the nearest whole number), chosen so that it reads back as exactly that
    // real value wherever one does. So a value saved and restored comes back
    // as it was written, however often the round trip is made.
    float normalisedForStoredValue (double storedReal) const;

    // The framework's own listeners stay reachable beside ours.
    using juce::AudioProcessorParameter::addListener;
    using juce::AudioProcessorParameter::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    // Returns once no change announced on another thread is still calling
    // listeners. A listener about to be destroyed calls it after removing
    // itself, so a change walking the old list never reaches a deleted object.
    // Message thread only.
    void waitForOtherThreadsNotifications() const;

    // The value in the parameter's own units, and that value truncated to a
    // whole number (integer and choice parameters).
    float getRealValue() const { return normalisedToReal (getValue()); }
    int getIntegerValue() const { return (int) getRealValue(); }

    // A switch reads as on from the normalised value 0.5 upwards.
    bool isOn() const { return getValue() >= 0.5f; }

    float getMinimum() const noexcept { return minimum; }
    float getMaximum() const noexcept { return maximum; }

    // Text to show for an integer real value (choice names, special values).
    std::map<int32_t, juce::String> valueTexts;
    int32_t decimalPlaces = 2;
    bool automatable = true;
    bool meta = false;
    // While set, loading a state or a preset leaves this parameter alone.
    bool keepOnStateLoad = false;

protected:
    PluginParameter (const juce::String& parameterID, const juce::String& parameterName,
                     const juce::String& parameterLabel, float minimumReal, float maximumReal);

    // The value text for the integer nearest to real, or an empty string.
    juce::String findValueText (float real) const;

    // The nearest real value the parameter holds: real itself, or for an
    // integer parameter the nearest whole number.
    virtual float nearestHeldReal (float real) const;

private:
    // An immutable snapshot of the listener pointers. The message thread
    // replaces it on every add or remove; a snapshot that a notification may
    // still be reading is freed only once no notification is running.
    using ListenerArray = std::vector<Listener*>;

    template <typename Callback>
    void callListeners (Callback&& callback);
    void publish (std::unique_ptr<ListenerArray> replacement);

    float defaultValue = 0.0f;
    const float minimum;
    const float maximum;

    std::atomic<const ListenerArray*> listeners { new ListenerArray() };
    std::atomic<int> runningNotifications { 0 };
    std::vector<std::unique_ptr<const ListenerArray>> retiredListenerArrays; // message thread only

    JUCE_DECLARE_NON_COPYABLE (PluginParameter)
};
