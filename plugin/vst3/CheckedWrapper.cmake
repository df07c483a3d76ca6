# The framework's VST3 wrapper trusts what a host's state holds and reports
# to the host every parameter change it heard of off the message thread,
# whenever it was made. The VST3 bundle compiles a copy of the wrapper in
# which:
# - a state's trailer ("JUCEPrivateData") is split off and its private data
#   read by pyx::vst3 (plugin/vst3/HostState.h), every length checked: a
#   trailer that does not fit is left out and the plug-in's own state loads
#   whole; a state the plug-in cannot read is reported to the host as refused;
# - a restore drops the changes still waiting to be reported, and a change is
#   reported with the parameter's value at the time of the report, so nothing
#   set before a restore or before the host's own set reaches the host after it.
#
# The copy is made at configure time; the configure fails when the
# framework's wrapper no longer holds any of the lines this replaces.

set(PYX_VST3_WRAPPER_DIR ${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3)
set(PYX_VST3_WRAPPER ${PYX_VST3_WRAPPER_DIR}/juce_VST3_Wrapper.cpp)

file(READ ${PYX_VST3_WRAPPER} wrapper_text)
string(REPLACE "\r\n" "\n" wrapper_text "${wrapper_text}")

# Replaces the framework's lines `framework` with `checked`, failing the
# configure when they are not there.
function(pyx_replace_in_wrapper framework checked)
    string(FIND "${wrapper_text}" "${framework}" found_at)

    if(found_at EQUAL -1)
        message(FATAL_ERROR "${PYX_VST3_WRAPPER} no longer holds the lines plugin/vst3/CheckedWrapper.cmake "
                            "replaces:\n${framework}\nThe checks must be redone for it.")
    endif()

    string(REPLACE "${framework}" "${checked}" replaced "${wrapper_text}")
    set(wrapper_text "${replaced}" PARENT_SCOPE)
endfunction()

pyx_replace_in_wrapper([==[
#include <juce_audio_processors/format_types/juce_VST3Common.h>
]==] [==[
#include <juce_audio_processors/format_types/juce_VST3Common.h>
#include "plugin/vst3/HostState.h"
]==])

pyx_replace_in_wrapper([==[
                auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));
                setBypassed (static_cast<bool> (privateData.getProperty ("Bypass", var (false))));
]==] [==[
                if (const auto bypass = pyx::vst3::readPrivateBypass (data, static_cast<size_t> (sizeInBytes)))
                    setBypassed (*bypass);
]==])

pyx_replace_in_wrapper([==[
    void setStateInformation (const void* data, int sizeAsInt)
    {
        bool unusedState = false;
        auto& flagToSet = juceVST3EditController != nullptr ? juceVST3EditController->inSetState : unusedState;
        const ScopedValueSetter<bool> scope (flagToSet, true);

        auto size = (uint64) sizeAsInt;

        // Check if this data was written with a newer JUCE version
        // and if it has the JUCE private data magic code at the end
        auto jucePrivDataIdentifierSize = std::strlen (kJucePrivateDataIdentifier);

        if ((size_t) size >= jucePrivDataIdentifierSize + sizeof (int64))
        {
            auto buffer = static_cast<const char*> (data);

            String magic (CharPointer_UTF8 (buffer + size - jucePrivDataIdentifierSize),
                          CharPointer_UTF8 (buffer + size));

            if (magic == kJucePrivateDataIdentifier)
            {
                // found a JUCE private data section
                uint64 privateDataSize;

                std::memcpy (&privateDataSize,
                             buffer + ((size_t) size - jucePrivDataIdentifierSize - sizeof (uint64)),
                             sizeof (uint64));

                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
            }
        }

        if (size > 0)
            pluginInstance->setStateInformation (data, static_cast<int> (size));
    }
]==] [==[
    bool setStateInformation (const void* data, int sizeAsInt)
    {
        bool unusedState = false;
        auto& flagToSet = juceVST3EditController != nullptr ? juceVST3EditController->inSetState : unusedState;
        const ScopedValueSetter<bool> scope (flagToSet, true);

        const auto parts = pyx::vst3::splitState (data, sizeAsInt > 0 ? static_cast<size_t> (sizeAsInt) : 0);

        if (parts.privateSize > 0 && parts.privateSize <= (size_t) std::numeric_limits<int>::max())
            setJucePrivateStateInformation (parts.privateData, static_cast<int> (parts.privateSize));

        const auto restored = pyx::vst3::restoreOwnState (*pluginInstance, data, parts.ownSize);

        // What the host restores is the last word: changes heard before it
        // are not reported after it.
        comPluginInstance->forAllChangedParameters ([] (Vst::ParamID, float) {});
        return restored;
    }
]==])

pyx_replace_in_wrapper([==[
    void loadStateData (const void* data, int size)
    {
       #if JUCE_VST3_CAN_REPLACE_VST2
        if (loadVST2CompatibleState ((const char*) data, size))
            return;
       #endif
        setStateInformation (data, size);
    }
]==] [==[
    bool loadStateData (const void* data, int size)
    {
       #if JUCE_VST3_CAN_REPLACE_VST2
        if (loadVST2CompatibleState ((const char*) data, size))
            return true;
       #endif
        return setStateInformation (data, size);
    }
]==])

pyx_replace_in_wrapper([==[
            loadStateData (block.getData(), (int) block.getSize());
            return true;
]==] [==[
            return loadStateData (block.getData(), (int) block.getSize());
]==])

pyx_replace_in_wrapper([==[
        loadStateData (allData.getData(), (int) dataSize);
        return true;
]==] [==[
        return loadStateData (allData.getData(), (int) dataSize);
]==])

pyx_replace_in_wrapper([==[
            comPluginInstance->forAllChangedParameters ([&] (Vst::ParamID paramID, float value)
                                                        {
                                                            Steinberg::int32 queueIndex = 0;
]==] [==[
            comPluginInstance->forAllChangedParameters ([&] (Vst::ParamID paramID, float changedValue)
                                                        {
                                                            const auto value = pyx::vst3::reportedValue (comPluginInstance->getParamForVSTParamID (paramID),
                                                                                                         changedValue);
                                                            Steinberg::int32 queueIndex = 0;
]==])

set(PYX_CHECKED_VST3_WRAPPER ${CMAKE_BINARY_DIR}/vst3-wrapper/juce_VST3_Wrapper.cpp)
file(WRITE ${PYX_CHECKED_VST3_WRAPPER}.new "${wrapper_text}")
file(COPY_FILE ${PYX_CHECKED_VST3_WRAPPER}.new ${PYX_CHECKED_VST3_WRAPPER} ONLY_IF_DIFFERENT)
file(REMOVE ${PYX_CHECKED_VST3_WRAPPER}.new)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PYX_VST3_WRAPPER})

# The copy's own includes ("../utility/...") resolve from the framework's
# folder, ours from the source tree.
set_source_files_properties(${PYX_CHECKED_VST3_WRAPPER} PROPERTIES
    INCLUDE_DIRECTORIES "${PYX_VST3_WRAPPER_DIR};${CMAKE_SOURCE_DIR}")

# The VST3 wrapper's sources with the copy in place of the framework's file.
get_target_property(wrapper_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
set(framework_wrapper ${wrapper_sources})
list(FILTER framework_wrapper INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")

if(NOT framework_wrapper)
    message(FATAL_ERROR "The framework's VST3 wrapper target no longer compiles juce_audio_plugin_client_VST3.cpp; "
                        "plugin/vst3/CheckedWrapper.cmake must be redone for it.")
endif()

list(REMOVE_ITEM wrapper_sources ${framework_wrapper})
list(APPEND wrapper_sources ${PYX_CHECKED_VST3_WRAPPER})
set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${wrapper_sources}")
