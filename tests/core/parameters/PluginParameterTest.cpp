/*
 * Checks how the float, integer, bool and decibel parameters convert between normalised and real
 * values, read and write texts, decide what counts as a change and report it. A typical test
 * builds a parameter on the stack, attaches a RecordingListener, calls setValue, then compares the
 * log and the stored value with numbers worked out by hand. The last group tests the notification
 * walk itself: its order, adding and removing listeners from inside a call, and registration on
 * one thread while another notifies. Listeners never outlive the parameter they watch, so the
 * tests remove them before the scope ends.
 */
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// Logs every call it receives into a log shared with other listeners, so a
// test can check the order; `during` runs inside the change call.
struct RecordingListener : PluginParameter::Listener
{
    struct Call
    {
        // Kept for identity: tests compare this pointer with the addresses of their own listeners.
        const RecordingListener* listener;
        double real, normalised;
    };

    // Holds a reference, so the log has to be declared before the listener and outlive it.
    explicit RecordingListener (std::vector<Call>& sharedLog) : log (sharedLog) {}

    void parameterChanged (PluginParameter*, double real, double normalised) override
    {
        // Logged before `during` runs, so a listener that removes itself or others still shows up
        // as called.
        log.push_back ({ this, real, normalised });

        // Calling an empty std::function throws std::bad_function_call, so listeners without an
        // action skip this.
        if (during)
            during();
    }

    // Changes of the default go to a list of the listener's own. That way a test can see that the
    // value was reset without a change call: the shared log stays empty while this list grows.
    void parameterDefaultChanged (PluginParameter*, double real, double normalised) override
    {
        defaults.push_back ({ this, real, normalised });
    }

    std::vector<Call>& log;
    std::vector<Call> defaults;
    std::function<void()> during;
};

// Reduces a log to who was called, in call order, so a walk can be compared with a plain list of
// addresses.
std::vector<const RecordingListener*> callers (const std::vector<RecordingListener::Call>& log)
{
    std::vector<const RecordingListener*> result;

    for (const auto& call : log)
        result.push_back (call.listener);

    return result;
}

// Moves to the neighbouring float `steps` times, upwards for an x below 2, the target given to
// nextafter. Floats lie closer together near zero: two steps from 0.5 add about 1.2e-7, two steps
// from 0.05 only about 7.5e-9.
float floatsAbove (float x, int steps)
{
    for (int i = 0; i < steps; ++i)
        x = std::nextafter (x, 2.0f);

    return x;
}
} // namespace

//==============================================================================
TEST (FloatParameter, MapsLinearlyWithoutSkewAndStartsAtItsDefault)
{
    // The range spans 200 Hz, so the default of 70 sits at (70 - 20) / 200 = 0.25 and 170 Hz at
    // 150 / 200 = 0.75.
    FloatParameter p ("cut", "Cutoff", "Hz", 20.0f, 220.0f, 70.0f);

    EXPECT_FLOAT_EQ (p.getDefaultValue(), 0.25f);
    EXPECT_FLOAT_EQ (p.getValue(), 0.25f);
    EXPECT_FLOAT_EQ (p.normalisedToReal (0.5f), 120.0f);
    EXPECT_FLOAT_EQ (p.realToNormalised (170.0f), 0.75f);
    EXPECT_TRUE (p.isAutomatable());
    EXPECT_FALSE (p.isMetaParameter());
    EXPECT_FALSE (p.isBoolean());
    EXPECT_FALSE (p.isDiscrete());
    // The length of 3 does not shorten the text, whereas getName does cut to the length it is
    // given.
    EXPECT_EQ (p.getText (0.5f, 3), "120.00 Hz");

    // Both flags are public fields that the getters consult when asked, so a change after
    // construction takes effect at once.
    p.automatable = false;
    p.meta = true;
    EXPECT_FALSE (p.isAutomatable());
    EXPECT_TRUE (p.isMetaParameter());
}

TEST (FloatParameter, ParsesTheLeadingNumberAsARealValue)
{
    FloatParameter p ("amt", "Amount", "%", 0.0f, 100.0f, 0.0f);

    // Blanks before the number and a unit after it are skipped, and a text without a number reads
    // as 0. The -3 comes back as it is although the range starts at 0: this call does not clamp,
    // getValueForText does.
    const std::pair<const char*, float> cases[] = { { "50", 50.0f }, { "  12.5 %", 12.5f }, { "-3", -3.0f }, { "abc", 0.0f }, { "", 0.0f } };

    for (const auto& [text, expected] : cases)
        EXPECT_FLOAT_EQ (p.getRealValueForText (text), expected) << text;
}

// What a host reads back for a typed text: the normalised value.
TEST (PluginParameter, TypedTextsGiveTheNormalisedValueWithinTheRange)
{
    FloatParameter linear ("amt", "Amount", "%", 0.0f, 100.0f, 0.0f);
    FloatParameter skewed ("freq", "Freq", "Hz", 20.0f, 20000.0f, 500.0f);
    // Puts 500 Hz at 0.5, on which the expected result for the text "500" depends.
    skewed.setSkewForCentre (500.0f);
    IntParameter integer ("poly", "Poly", 1, 32, 32, 1, {});
    BoolParameter toggle ("on", "On", false);
    DecibelsParameterMod decibels ("g", "Gain", "g", "Gain", "dB", 0.0f, 2.0f, 1.0f, true);
    // The text "nan" is expected to give the current value. Moving that value off the default of 0
    // tells the two apart.
    linear.setValue (0.3f);

    struct Case
    {
        const PluginParameter* parameter;
        const char* text;
        float normalised;
    };

    // Numbers outside the range land on its ends: 150 of 100 gives 1, and 5 Hz under a minimum of
    // 20 gives 0. The integer 17 in 1 to 32 is 16 of 31 steps up. For the decibel parameter,
    // -6.0206 dB is a factor of 0.5 and the result is that factor itself, not its place in 0 to 2,
    // which would be 0.25. A level of -80 dB would be 0.0001, more than the tolerance of 1.0e-5
    // lets through, so very low levels have to end at exactly or nearly 0.
    const Case cases[] = {
        { &linear, "50", 0.5f },   { &linear, "150", 1.0f },  { &linear, "-10", 0.0f },  { &linear, "nan", 0.3f },
        { &skewed, "500", 0.5f },  { &skewed, "5", 0.0f },    { &skewed, "1e9", 1.0f },
        { &integer, "17", 16.0f / 31.0f }, { &integer, "0", 0.0f },
        { &toggle, "1", 1.0f },    { &toggle, "0", 0.0f },
        { &decibels, "-6.0206", 0.5f }, { &decibels, "-80", 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.parameter->getValueForText (c.text), c.normalised, 1.0e-5f)
            << c.parameter->getParameterID() << " \"" << c.text << "\"";
}

// A difference of one float step is ignored and one of two steps counts. With Pro Tools as host
// the difference must also reach a certain size: starting from 0.05, about 7.5e-9 is ignored there
// while 2.0e-8 still passes.
TEST (FloatParameter, ChangeThresholdFollowsFloatPrecisionAndTheProToolsRule)
{
    struct Case
    {
        float from, to;
        bool proTools, changes;
    };

    const Case cases[] = {
        { 0.5f, floatsAbove (0.5f, 1), false, false },
        { 0.5f, floatsAbove (0.5f, 2), false, true },
        { 0.05f, floatsAbove (0.05f, 2), false, true },
        { 0.05f, floatsAbove (0.05f, 2), true, false },
        { 0.05f, 0.05f + 2.0e-8f, false, true },
        { 0.05f, 0.05f + 2.0e-8f, true, true },
        { 0.0f, 1.0e-39f, false, false }, // below the smallest normal float
        { 0.3f, 0.3f, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.from << " -> " << c.to << (c.proTools ? " (Pro Tools)" : ""));
        // The range is 0 to 1 and `from` is the default, so the parameter starts at exactly that
        // value without a setValue call that the threshold might swallow.
        FloatParameter p ("x", "X", {}, 0.0f, 1.0f, c.from);
        // The host type is set by hand, so both rules can be tested whatever program runs the
        // tests.
        p.hostType.type = c.proTools ? juce::PluginHostType::AvidProTools : juce::PluginHostType::UnknownHost;

        std::vector<RecordingListener::Call> log;
        RecordingListener listener (log);
        p.addListener (&listener);
        p.setValue (c.to);
        p.removeListener (&listener);

        EXPECT_EQ (log.size(), c.changes ? 1u : 0u);
        // An ignored value is not stored either. The old one must remain exactly, hence the
        // comparison without tolerance.
        EXPECT_EQ (p.getValue(), c.changes ? c.to : c.from);
    }
}

// Whatever a host or a damaged file hands over, a parameter never holds a
// value that is not finite: such a value is refused and nobody hears of it.
TEST (PluginParameter, NonFiniteValuesAreRefused)
{
    FloatParameter skewed ("freq", "Freq", "Hz", 20.0f, 20000.0f, 1000.0f);
    skewed.setSkewForCentre (1000.0f);
    IntParameter choice ("type", "Type", 0, 63, 3, 1, {});
    BoolParameter toggle ("on", "On", true);

    for (auto* p : std::vector<PluginParameter*> { &skewed, &choice, &toggle })
    {
        // Comparisons with NaN are false, so a range or difference check written as a comparison
        // may not catch it. Both signs are tried for NaN and infinity alike.
        for (const auto value : { std::nanf (""), -std::nanf (""), INFINITY, -INFINITY })
        {
            SCOPED_TRACE (testing::Message() << p->getParameterID() << " given " << value);
            // The first two parameters start inside their range, so an infinity clamped to an end
            // instead of refused would show up as a different value.
            const auto before = p->getValue();
            std::vector<RecordingListener::Call> log;
            RecordingListener listener (log);
            p->addListener (&listener);
            p->setValue (value);
            p->removeListener (&listener);

            EXPECT_EQ (p->getValue(), before);
            EXPECT_TRUE (log.empty());
        }
    }
}

// A real value as a state stores it (the value a normalised one reads as)
// gives back that very normalised reading: a sound saved and restored again
// and again never drifts. Numbers that are not finite read as the default.
TEST (PluginParameter, StoredRealValuesReadBackExactly)
{
    FloatParameter linear ("pan", "Pan", {}, -50.0f, 50.0f, 0.0f);
    FloatParameter cutoff ("freq", "Freq", "Hz", 20.0f, 20000.0f, 1000.0f);
    cutoff.setSkewForCentre (1000.0f);
    FloatParameter attack ("attack", "Attack", "sec", 0.0f, 32.0f, 0.001f);
    attack.setSkewForCentre (0.5f);
    FloatParameter release ("release", "Release", "sec", 0.02f, 32.0f, 0.02f);
    release.setSkewForCentre (0.5f);
    IntParameter octave ("octave", "Octave", -3, 3, 0, 1, {});

    // A fixed seed, so each run tests the same values and a failure can be repeated.
    juce::Random random (51);

    for (auto* p : std::vector<PluginParameter*> { &linear, &cutoff, &attack, &release, &octave })
    {
        SCOPED_TRACE (p->getParameterID().toStdString());
        // Both ends, plus a real value of 0.002, which lies close to the bottom of the attack
        // range. Where the minimum is higher, jmax lifts it to that minimum: 20 for cutoff and
        // 0.02 for release.
        std::vector<float> normalised { 0.0f, 1.0f, p->realToNormalised (juce::jmax (p->getMinimum(), 0.002f)) };

        for (int i = 0; i < 2000; ++i)
            normalised.push_back (random.nextFloat());

        for (const auto n : normalised)
        {
            const auto written = p->normalisedToReal (n);
            const auto readBack = p->normalisedForStoredValue ((double) written);
            // The real values are compared, not n with readBack, which may differ. For octave, all
            // the n that round to the same step share one real value, and a single normalised
            // value comes back for them.
            ASSERT_EQ (p->normalisedToReal (readBack), written) << "written from " << n;
            ASSERT_GE (readBack, 0.0f);
            ASSERT_LE (readBack, 1.0f);
        }

        for (const auto stored : { (double) NAN, -(double) NAN, (double) INFINITY, -(double) INFINITY })
            EXPECT_EQ (p->normalisedForStoredValue (stored), p->getDefaultValue()) << stored;

        EXPECT_EQ (p->normalisedForStoredValue (1.0e9), p->realToNormalised (p->getMaximum())) << "held inside the range";
        EXPECT_EQ (p->normalisedForStoredValue (-1.0e9), 0.0f);
    }

    EXPECT_EQ (octave.normalisedForStoredValue (1.4), octave.realToNormalised (1.0f)) << "on the nearest step";
}

TEST (FloatParameter, ListenersReceiveTheRealAndNormalisedValue)
{
    FloatParameter p ("g", "Gain", "dB", -24.0f, 24.0f, 0.0f);
    std::vector<RecordingListener::Call> log;
    RecordingListener listener (log);
    p.addListener (&listener);

    // 0.75 of the 48 dB range is 36, and -24 + 36 = 12. The second call sets an equal value, which
    // is no change and must not add an entry.
    p.setValue (0.75f);
    p.setValue (0.75f);

    ASSERT_EQ (log.size(), 1u);
    EXPECT_DOUBLE_EQ (log[0].real, 12.0);
    EXPECT_DOUBLE_EQ (log[0].normalised, 0.75);
    p.removeListener (&listener);
}

TEST (FloatParameter, SkewForCentreKeepsTheDefaultAndResetsTheValue)
{
    FloatParameter p ("f", "Freq", "Hz", 20.0f, 20000.0f, 440.0f);
    std::vector<RecordingListener::Call> log;
    RecordingListener listener (log);
    p.addListener (&listener);
    // Moves the value away from the default so that the coming reset is visible. This call is
    // logged as well, which is why the log is cleared afterwards.
    p.setValue (0.9f);
    log.clear();

    // A new skew gives each normalised value between the ends another real meaning. The default is
    // therefore placed anew so that it still reads 440 Hz, and the value returns to it. Listeners
    // hear of this through parameterDefaultChanged alone.
    p.setSkewForCentre (1000.0f);

    EXPECT_NEAR (p.normalisedToReal (0.5f), 1000.0f, 1000.0f * 1e-5f);
    EXPECT_NEAR (p.normalisedToReal (p.getDefaultValue()), 440.0f, 440.0f * 1e-5f);
    EXPECT_EQ (p.getValue(), p.getDefaultValue());
    EXPECT_TRUE (log.empty()) << "the reset to the default is silent";
    ASSERT_EQ (listener.defaults.size(), 1u);
    EXPECT_NEAR (listener.defaults[0].real, 440.0, 440.0 * 1e-5);
    EXPECT_DOUBLE_EQ (listener.defaults[0].normalised, p.getDefaultValue());

    for (const float real : { 20.0f, 150.0f, 1000.0f, 7000.0f, 20000.0f })
        EXPECT_NEAR (p.normalisedToReal (p.realToNormalised (real)), real, real * 1e-5f);

    // Values outside 0..1 are not clamped: a negative one maps linearly below the minimum.
    EXPECT_FLOAT_EQ (p.normalisedToReal (-0.1f), 20.0f - 1998.0f);

    // The same centre again changes nothing.
    p.setValue (0.2f);
    // Had the reset run for an unchanged centre, the 0.2 would be lost and a second default call
    // recorded.
    p.setSkewForCentre (1000.0f);
    EXPECT_FLOAT_EQ (p.getValue(), 0.2f);
    EXPECT_EQ (listener.defaults.size(), 1u);

    // Another centre maps a value converted just before anew.
    EXPECT_NEAR (p.normalisedToReal (0.5f), 1000.0f, 1000.0f * 1e-5f);
    // The input 0.5 is converted right before and right after this call, so a result remembered
    // from the old mapping would show as 1000 instead of 3000.
    p.setSkewForCentre (3000.0f);
    EXPECT_NEAR (p.normalisedToReal (0.5f), 3000.0f, 3000.0f * 1e-5f);
    p.removeListener (&listener);
}

TEST (FloatParameter, ValueTextsReplaceTheNumberForEveryValueRoundingToTheirKey)
{
    FloatParameter p ("v", "Volume", "dB", -61.0f, 0.0f, 0.0f);
    // Keys are whole real values, and a value is rounded before the lookup: -60.6 becomes -61 and
    // finds this text, while -60.4 becomes -60 and shows as a number.
    p.valueTexts[-61] = "-inf";
    p.valueTexts[-30] = "";

    EXPECT_EQ (p.getText (p.realToNormalised (-61.0f), 0), "-inf");
    EXPECT_EQ (p.getText (p.realToNormalised (-60.6f), 0), "-inf");
    EXPECT_EQ (p.getText (p.realToNormalised (-60.4f), 0), "-60.40 dB");
    EXPECT_EQ (p.getText (p.realToNormalised (-30.0f), 0), "-30.00 dB") << "an empty text falls back to the number";
}

TEST (PluginParameter, NameIsCutToTheRequestedLength)
{
    FloatParameter p ("cut", "Cutoff", {}, 0.0f, 1.0f, 0.0f);

    // A length may be zero or negative, and one beyond the end returns the whole name.
    const std::pair<int, const char*> cases[] = { { -1, "" }, { 0, "" }, { 3, "Cut" }, { 100, "Cutoff" } };

    for (const auto& [length, expected] : cases)
        EXPECT_EQ (p.getName (length), expected) << length;
}

//==============================================================================
TEST (IntParameter, StepsTextAndParsing)
{
    // Seven values leave six intervals, so the default of 1 lies four intervals above -3, at 4 /
    // 6.
    IntParameter p ("semi", "Semitones", -3, 3, 1, 1, "st");

    EXPECT_EQ (p.getNumSteps(), 7);
    EXPECT_FLOAT_EQ (p.getDefaultValue(), 4.0f / 6.0f);
    EXPECT_FLOAT_EQ (p.getValue(), 4.0f / 6.0f);
    EXPECT_EQ (p.getText (0.5f, 0), "0 st");
    // 0.45 maps to -3 + 0.45 * 6 = -0.3. Rounding that can leave a negative zero, whose sign must
    // not reach the text.
    EXPECT_EQ (p.getText (0.45f, 0), "0 st") << "a value rounding to 0 from below shows no minus sign";
    EXPECT_EQ (p.getText (0.0f, 0), "-3 st");
    // With a step of 2 the values are 0, 2, 4, 6, 8 and 10.
    EXPECT_EQ (IntParameter ("n", "N", 0, 10, 0, 2, {}).getNumSteps(), 6);
    EXPECT_EQ (IntParameter ("down", "Down", 18, 0, 10, 1, {}).getNumSteps(), 19) << "a range running downwards";

    // Typed text loses its fraction, so 1.9 reads as 1. A stored real value is treated
    // differently: normalisedForStoredValue goes to the nearest step.
    const std::pair<const char*, float> cases[] = {
        { "2", 2.0f }, { "  -2 st", -2.0f }, { "+3", 3.0f }, { "1.9", 1.0f }, { "st", 0.0f }, { "", 0.0f },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_FLOAT_EQ (p.getRealValueForText (text), expected) << text;
}

TEST (IntParameter, RoundsHalvesToEven)
{
    // The factors 0.125 and 0.375 are exact in binary, so times 4 they give true halves. Rounding
    // halves up would turn 0.5 into 1, and cutting the fraction off would turn 1.5 into 1, so the
    // two cases together rule out both.
    IntParameter p ("i", "I", 0, 4, 0, 1, {});

    EXPECT_EQ (p.normalisedToReal (0.125f), 0.0f); // 0.5
    EXPECT_EQ (p.normalisedToReal (0.375f), 2.0f); // 1.5
    EXPECT_EQ (p.normalisedToReal (0.4f), 2.0f);   // 1.6
}

TEST (IntParameter, AnyDifferentFloatIsAChangeEvenForTheSameInteger)
{
    // FloatParameter ignores a difference of one float step, but this type reports it. The last
    // two calls below are therefore both logged, although 0.52 * 10 = 5.2 reads as 5 just like the
    // value before.
    IntParameter p ("i", "I", 0, 10, 5, 1, {});
    std::vector<RecordingListener::Call> log;
    RecordingListener listener (log);
    p.addListener (&listener);

    p.setValue (0.5f);                      // the stored value exactly
    p.setValue (floatsAbove (0.5f, 1));     // still 5
    p.setValue (0.52f);                     // still 5

    ASSERT_EQ (log.size(), 2u);
    EXPECT_DOUBLE_EQ (log[0].real, 5.0);
    EXPECT_DOUBLE_EQ (log[1].real, 5.0);
    EXPECT_FLOAT_EQ (p.getValue(), 0.52f) << "the stored value is not snapped";
    p.removeListener (&listener);
}

//==============================================================================
TEST (BoolParameter, HalfIsOffAndOnlyCrossingItIsAChange)
{
    BoolParameter p ("on", "On", false);
    std::vector<RecordingListener::Call> log;
    RecordingListener listener (log);
    p.addListener (&listener);

    // On means above 0.5, so these three values all leave the parameter off, and moving between
    // them is no change.
    p.setValue (0.5f);
    p.setValue (0.2f);
    p.setValue (0.4f);
    EXPECT_TRUE (log.empty());

    p.setValue (0.51f);
    ASSERT_EQ (log.size(), 1u);
    // The listener receives 0.51 while getValue returns 1, so code that listens cannot expect the
    // reported real value to be 0 or 1.
    EXPECT_DOUBLE_EQ (log[0].real, (double) 0.51f) << "the real value comes from the normalised value given";
    EXPECT_EQ (p.getValue(), 1.0f);
    EXPECT_EQ (p.getNumSteps(), 2);
    EXPECT_FALSE (p.isBoolean());
    p.removeListener (&listener);

    BoolParameter on ("on", "On", true);
    EXPECT_EQ (on.getValue(), 1.0f);
    EXPECT_EQ (on.getDefaultValue(), 1.0f);
}

TEST (BoolParameter, TextAndParsing)
{
    BoolParameter p ("on", "On", false);
    EXPECT_EQ (p.getText (0.0f, 0), "0");
    EXPECT_EQ (p.getText (0.7f, 0), "1");

    p.valueTexts[1] = "On";
    EXPECT_EQ (p.getText (1.0f, 0), "On");
    EXPECT_EQ (p.getText (0.5f, 0), "0") << "0.5 rounds to 0, which has no text";

    // The number in the text is held against the same limit as a value: 0.6 is on and 0.5 is off.
    // The word "on" contains no number and reads as off, even though 1 has the text "On" by now.
    const std::pair<const char*, float> cases[] = { { "1", 1.0f }, { "0.6", 1.0f }, { "0.5", 0.0f }, { "on", 0.0f } };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (p.getRealValueForText (text), expected) << text;
}

//==============================================================================
TEST (PluginParameterListeners, CalledLastToFirstAndToleratingRemovalDuringTheWalk)
{
    struct Scenario
    {
        const char* name;
        // Listeners a, b, c registered in that order; `setUp` may give them actions.
        std::function<void (PluginParameter&, RecordingListener&, RecordingListener&, RecordingListener&)> setUp;
        std::vector<int> expectedOrder; // indices into { a, b, c }
    };

    // The walk runs from the last registered listener to the first. One that is removed before its
    // turn is not called, and removing one that was already called, or is being called, makes no
    // other be skipped or called twice. So when c removes a the order is c, b, and when c removes
    // all of them only c is heard.
    const Scenario scenarios[] = {
        { "plain", [] (auto&, auto&, auto&, auto&) {}, { 2, 1, 0 } },
        { "last removes itself", [] (auto& p, auto&, auto&, auto& c) { c.during = [&p, &c] { p.removeListener (&c); }; }, { 2, 1, 0 } },
        { "middle removes itself", [] (auto& p, auto&, auto& b, auto&) { b.during = [&p, &b] { p.removeListener (&b); }; }, { 2, 1, 0 } },
        { "last removes the first", [] (auto& p, auto& a, auto&, auto& c) { c.during = [&p, &a] { p.removeListener (&a); }; }, { 2, 1 } },
        { "last removes the middle", [] (auto& p, auto&, auto& b, auto& c) { c.during = [&p, &b] { p.removeListener (&b); }; }, { 2, 0 } },
        { "middle removes the first", [] (auto& p, auto& a, auto& b, auto&) { b.during = [&p, &a] { p.removeListener (&a); }; }, { 2, 1 } },
        { "first removes all", [] (auto& p, auto& a, auto& b, auto& c)
          { a.during = [&p, &a, &b, &c] { p.removeListener (&a); p.removeListener (&b); p.removeListener (&c); }; }, { 2, 1, 0 } },
        { "last removes all", [] (auto& p, auto& a, auto& b, auto& c)
          { c.during = [&p, &a, &b, &c] { p.removeListener (&c); p.removeListener (&b); p.removeListener (&a); }; }, { 2 } },
    };

    for (const auto& scenario : scenarios)
    {
        SCOPED_TRACE (scenario.name);
        // Built anew for each scenario, because the actions capture these objects by reference and
        // change who is registered.
        FloatParameter p ("x", "X", {}, 0.0f, 1.0f, 0.0f);
        std::vector<RecordingListener::Call> log;
        RecordingListener a (log), b (log), c (log);
        const RecordingListener* all[] = { &a, &b, &c };

        for (auto* l : { &a, &b, &c })
            p.addListener (l);

        scenario.setUp (p, a, b, c);
        p.setValue (0.5f);

        std::vector<const RecordingListener*> expected;

        for (const int index : scenario.expectedOrder)
            expected.push_back (all[index]);

        EXPECT_EQ (callers (log), expected);

        // Some listeners are gone by now. Removing one that is not registered has no effect, so
        // the same loop serves all scenarios.
        for (auto* l : { &a, &b, &c })
            p.removeListener (l);
    }
}

TEST (PluginParameterListeners, AddedOnceAndAddedDuringAWalkHeardFromTheNextChange)
{
    FloatParameter p ("x", "X", {}, 0.0f, 1.0f, 0.0f);
    std::vector<RecordingListener::Call> log;
    RecordingListener a (log), late (log);
    RecordingListener stranger (log);

    p.addListener (&a);
    // Registering twice must not lead to two calls, which the single entry for `a` below confirms.
    p.addListener (&a);
    p.removeListener (&stranger);
    // Runs in the middle of a notification. `late` joins the list behind `a`, and the walk under
    // way does not go back for it.
    a.during = [&] { p.addListener (&late); };

    p.setValue (0.25f);
    EXPECT_EQ (callers (log), (std::vector<const RecordingListener*> { &a }));

    log.clear();
    // Stops the action, so the second change tests the list as the first one left it. There `late`
    // was added last and is called first.
    a.during = nullptr;
    p.setValue (0.75f);
    EXPECT_EQ (callers (log), (std::vector<const RecordingListener*> { &late, &a }));

    p.removeListener (&a);
    p.removeListener (&late);
}

// One thread changes the value without pause while this one keeps adding and removing eight
// listeners. The point is that the run ends without a crash or a deadlock; the final count only
// confirms that notifications took place.
TEST (PluginParameterListeners, NotificationOnAnotherThreadSurvivesRegistrationChanges)
{
    struct Counter : PluginParameter::Listener
    {
        void parameterChanged (PluginParameter*, double, double) override { ++calls; }
        // Atomic, because the audio thread counts while the test thread reads.
        std::atomic<int> calls { 0 };
    };

    FloatParameter p ("x", "X", {}, 0.0f, 1.0f, 0.0f);
    Counter resident, transient[8];
    p.addListener (&resident);

    std::atomic<bool> stop { false };
    std::thread audio ([&]
    {
        // Alternating between 0 and 1 makes each call a change, and so a walk, except the first,
        // which sets the starting value of 0 again.
        for (int i = 0; ! stop.load(); ++i)
            p.setValue ((i & 1) != 0 ? 1.0f : 0.0f);
    });

    // Registration changes must overlap running notifications.
    while (resident.calls.load() == 0)
        std::this_thread::yield();

    // The transient counters live until the end of the test, so a call already on its way to one
    // while it is being removed still meets a live object.
    for (int round = 0; round < 2000; ++round)
    {
        for (auto& t : transient)
            p.addListener (&t);

        for (auto& t : transient)
            p.removeListener (&t);
    }

    // The thread must have finished before the parameter and the counters are destroyed. No ASSERT
    // is used while it runs, since its early return would destroy a joinable std::thread, which
    // terminates the program.
    stop = true;
    audio.join();

    EXPECT_GT (resident.calls.load(), 0);
    p.removeListener (&resident);
}
