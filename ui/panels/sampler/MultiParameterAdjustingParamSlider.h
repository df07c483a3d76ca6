#pragma once

#include "ui/controls/parameters/ParamSlider.h"

struct MultiSamplePatchData;
struct SamplerZoneParameters;

// A sampler knob that also moves the same parameter of every other zone of a
// loaded multisample: the zones follow without undo or host notification,
// the knob's own parameter takes the one undoable edit.
class MultiParameterAdjustingParamSlider : public ParamSlider
{
public:
    // Which zone parameter follows the knob; any other value: none.
    enum ZoneTarget
    {
        pan, oscGain, hiPass, velocity, keyTrack, filter, octave, semi, fine,
        MSpan, MSGain, MSoctave, MSsemi, MSfine, noZoneTarget
    };

    MultiParameterAdjustingParamSlider (PluginParameter* parameter, juce::UndoManager* undoManager,
                                        MultiSamplePatchData& patchData, int zoneTarget);

    void valueChanged() override;
    void updateFromParameter() override;

    // The zone's parameter that the target names, or null.
    static PluginParameter* findZoneParameter (SamplerZoneParameters& zone, int zoneTarget);

private:
    MultiSamplePatchData& patchData;
    const int zoneTarget;
};
