# The plug-in's identity and its one shared-code library.
#
# "Pyx2" is the static library that holds every JUCE module and all of the
# synthesizer's own code; the VST3 bundle, the Standalone app, the tests and
# the benchmarks all link it, so JUCE compiles exactly once per build tree.
# The Audio Unit (macOS only) and VST 2 (interface not distributable) formats
# are not built here; format-dependent behaviour is chosen at run time.

juce_add_plugin(Pyx2
    PRODUCT_NAME "PYX 2"
    PLUGIN_NAME "PYX 2"
    COMPANY_NAME "Orvanelworks"
    PLUGIN_MANUFACTURER_CODE OrVn
    PLUGIN_CODE PYX2
    VERSION 2.5.0
    DESCRIPTION "PYX 2 polyphonic synthesizer"
    FORMATS VST3 Standalone
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    VST_NUM_MIDI_INS 16
    VST_NUM_MIDI_OUTS 16
    NEEDS_CURL TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Instrument Synth)

# The VST3 bundle's wrapper, compiled from a copy that checks what a host hands it.
include(${CMAKE_SOURCE_DIR}/plugin/vst3/CheckedWrapper.cmake)

file(GLOB_RECURSE PYX_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/core/*.cpp
    ${CMAKE_SOURCE_DIR}/engine/*.cpp
    ${CMAKE_SOURCE_DIR}/samples/*.cpp
    ${CMAKE_SOURCE_DIR}/effects/*.cpp
    ${CMAKE_SOURCE_DIR}/notes/*.cpp
    ${CMAKE_SOURCE_DIR}/ui/*.cpp
    ${CMAKE_SOURCE_DIR}/presets/*.cpp
    ${CMAKE_SOURCE_DIR}/plugin/*.cpp)

# The Standalone's own application is compiled into that target alone.
list(FILTER PYX_SOURCES EXCLUDE REGEX "/plugin/standalone/")
target_sources(Pyx2 PRIVATE ${PYX_SOURCES})
# The vector kernels round each multiply and add apart, as one sample at a
# time would; fused multiply-adds would move their results by a rounding.
set_source_files_properties(${CMAKE_SOURCE_DIR}/core/dsp/VectorOps.cpp PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
# So does the hall's late network in its AVX2 form.
set_source_files_properties(${CMAKE_SOURCE_DIR}/effects/modules/reverb/FdnAudioProcessor.cpp PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
target_sources(Pyx2_Standalone PRIVATE ${CMAKE_SOURCE_DIR}/plugin/standalone/PyxStandaloneApp.cpp)
target_include_directories(Pyx2_Standalone PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(Pyx2_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)

# The two faces the look-and-feels share, compiled in from Debian's font
# packages (the set-up installs them; their licences ship with the shared data).
set(PYX_DISPLAY_FONT /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Regular.otf)
set(PYX_PIXEL_FONT /usr/share/fonts/truetype/proggy/ProggyTiny.ttf)
juce_add_binary_data(PyxFontData
    HEADER_NAME PyxFontData.h
    NAMESPACE PyxFontData
    SOURCES ${PYX_DISPLAY_FONT} ${PYX_PIXEL_FONT})
set_target_properties(PyxFontData PROPERTIES POSITION_INDEPENDENT_CODE ON)

target_include_directories(Pyx2 PRIVATE ${CMAKE_SOURCE_DIR})

target_compile_definitions(Pyx2 PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

target_link_libraries(Pyx2
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_gui_extra
        juce::juce_recommended_warning_flags
        PyxFontData
    PUBLIC
        PkgConfig::PYX_CODECS
        PkgConfig::PYX_FFTW
        juce::juce_recommended_config_flags)

# JUCE's FFT takes FFTW when its module is built with the library linked in;
# only the module's own source needs to know, so nothing else recompiles.
set_property(SOURCE ${JUCE_MODULES_DIR}/juce_dsp/juce_dsp.cpp TARGET_DIRECTORY Pyx2
    APPEND PROPERTY COMPILE_DEFINITIONS JUCE_DSP_USE_STATIC_FFTW=1)

# Targets beyond the plug-in formats (tests, benchmarks, tools) compile our
# sources' headers with the same include paths and definitions as the shared
# code, without compiling any JUCE module themselves.
function(pyx_use_shared_code target)
    target_link_libraries(${target} PRIVATE Pyx2)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:Pyx2,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:Pyx2,COMPILE_DEFINITIONS>)
endfunction()
