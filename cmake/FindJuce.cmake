# Locates JUCE 8 and adds it to the build. By default this is the tree that
# scripts/setup.sh unpacks from Debian's source package; QUILLANDROME_JUCE_DIR
# points the build at any other JUCE 8 checkout.
if(DEFINED ENV{QUILLANDROME_CACHE})
    set(_quillandrome_cache "$ENV{QUILLANDROME_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(_quillandrome_cache "$ENV{XDG_CACHE_HOME}/quillandrome")
else()
    set(_quillandrome_cache "$ENV{HOME}/.cache/quillandrome")
endif()

set(QUILLANDROME_JUCE_DIR "${_quillandrome_cache}/juce-8.0.6+ds-2" CACHE PATH "JUCE 8 source tree")

if(NOT EXISTS "${QUILLANDROME_JUCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "JUCE not found at ${QUILLANDROME_JUCE_DIR}: run scripts/setup.sh, "
                        "or set QUILLANDROME_JUCE_DIR to a JUCE 8 checkout")
endif()

add_subdirectory("${QUILLANDROME_JUCE_DIR}" "${CMAKE_BINARY_DIR}/juce" EXCLUDE_FROM_ALL)

# Warnings for the project's own code only; JUCE's headers come in as system headers below.
add_library(quillandrome_warnings INTERFACE)
target_link_libraries(quillandrome_warnings INTERFACE juce::juce_recommended_warning_flags)
