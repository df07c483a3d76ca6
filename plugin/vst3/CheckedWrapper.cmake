# The framework's VST3 wrapper ends each state with a trailer: a size, then
# "JUCEPrivateData". It trusts that size, so a state with one damaged byte
# there reads far outside itself and takes the host down. The VST3 bundle
# compiles a copy of the wrapper with the size checked instead: a trailer
# whose size reaches outside the state is left out and the plug-in's own
# state before it loads as usual.
#
# The copy is made at configure time; the configure fails when the
# framework's wrapper no longer holds the lines this replaces.

set(PYX_VST3_WRAPPER_DIR ${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3)
set(PYX_VST3_WRAPPER ${PYX_VST3_WRAPPER_DIR}/juce_VST3_Wrapper.cpp)

set(trusted_trailer [==[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
]==])

set(checked_trailer [==[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= jucePrivDataIdentifierSize + sizeof (uint64);

                // The zero before the private data and the data itself must
                // lie inside what is left of the state.
                if (size >= sizeof (uint64) && privateDataSize <= size - sizeof (uint64))
                {
                    size -= privateDataSize;

                    if (privateDataSize > 0)
                        setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                    size -= sizeof (uint64);
                }
]==])

file(READ ${PYX_VST3_WRAPPER} wrapper_text)
string(FIND "${wrapper_text}" "${trusted_trailer}" trailer_at)

if(trailer_at EQUAL -1)
    message(FATAL_ERROR "${PYX_VST3_WRAPPER} no longer reads the state trailer as "
                        "plugin/vst3/StateTrailerCheck.cmake expects; the check must be redone for it.")
endif()

string(REPLACE "${trusted_trailer}" "${checked_trailer}" wrapper_text "${wrapper_text}")

set(PYX_CHECKED_VST3_WRAPPER ${CMAKE_BINARY_DIR}/vst3-wrapper/juce_VST3_Wrapper.cpp)
file(WRITE ${PYX_CHECKED_VST3_WRAPPER}.new "${wrapper_text}")
file(COPY_FILE ${PYX_CHECKED_VST3_WRAPPER}.new ${PYX_CHECKED_VST3_WRAPPER} ONLY_IF_DIFFERENT)
file(REMOVE ${PYX_CHECKED_VST3_WRAPPER}.new)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PYX_VST3_WRAPPER})

# The copy's own includes ("../utility/...") resolve from the framework's folder.
set_source_files_properties(${PYX_CHECKED_VST3_WRAPPER} PROPERTIES INCLUDE_DIRECTORIES ${PYX_VST3_WRAPPER_DIR})

# The VST3 wrapper's sources with the copy in place of the framework's file.
get_target_property(wrapper_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
set(framework_wrapper ${wrapper_sources})
list(FILTER framework_wrapper INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")

if(NOT framework_wrapper)
    message(FATAL_ERROR "The framework's VST3 wrapper target no longer compiles juce_audio_plugin_client_VST3.cpp; "
                        "plugin/vst3/StateTrailerCheck.cmake must be redone for it.")
endif()

list(REMOVE_ITEM wrapper_sources ${framework_wrapper})
list(APPEND wrapper_sources ${PYX_CHECKED_VST3_WRAPPER})
set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${wrapper_sources}")
