# Locates JUCE 8 and adds it to the build. By default this is the tree that scripts/setup.sh
# unpacks from Debian's source package and patches with cmake/patches; QUILLANDROME_JUCE_DIR
# points the build at any other JUCE 8 checkout, which is used as it is.
if(DEFINED ENV{QUILLANDROME_CACHE})
    set(_quillandrome_cache "$ENV{QUILLANDROME_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(_quillandrome_cache "$ENV{XDG_CACHE_HOME}/quillandrome")
else()
    set(_quillandrome_cache "$ENV{HOME}/.cache/quillandrome")
endif()

# The key of the patch set, as scripts/setup.sh puts it in the tree's directory name.
set(_quillandrome_patches "${CMAKE_CURRENT_LIST_DIR}/patches")
file(STRINGS "${_quillandrome_patches}/series" _quillandrome_series)
file(SHA256 "${_quillandrome_patches}/series" _quillandrome_hash)
set(_quillandrome_hashes "${_quillandrome_hash}\n")
foreach(_quillandrome_patch IN LISTS _quillandrome_series)
    if(_quillandrome_patch STREQUAL "" OR _quillandrome_patch MATCHES "^#")
        continue()
    endif()
    file(SHA256 "${_quillandrome_patches}/${_quillandrome_patch}" _quillandrome_hash)
    string(APPEND _quillandrome_hashes "${_quillandrome_hash}\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_quillandrome_patches}/${_quillandrome_patch}")
endforeach()
string(SHA256 _quillandrome_key "${_quillandrome_hashes}")
string(SUBSTRING "${_quillandrome_key}" 0 12 _quillandrome_key)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_quillandrome_patches}/series")

# The newest Debian revision unpacked with this patch set.
file(GLOB _quillandrome_trees LIST_DIRECTORIES true "${_quillandrome_cache}/juce-8.0.6+ds-*-q${_quillandrome_key}")
if(_quillandrome_trees)
    list(SORT _quillandrome_trees COMPARE NATURAL ORDER DESCENDING)
    list(GET _quillandrome_trees 0 _quillandrome_default_juce)
else()
    set(_quillandrome_default_juce "${_quillandrome_cache}/juce-8.0.6+ds-REVISION-q${_quillandrome_key}")
endif()

set(QUILLANDROME_JUCE_DIR "${_quillandrome_default_juce}" CACHE PATH "JUCE 8 source tree")

# A tree from the cache that an earlier configure chose follows the patch set; a checkout named
# by hand stays.
string(FIND "${QUILLANDROME_JUCE_DIR}" "${_quillandrome_cache}/juce-" _quillandrome_in_cache)
if(_quillandrome_in_cache EQUAL 0 AND NOT QUILLANDROME_JUCE_DIR STREQUAL _quillandrome_default_juce)
    message(STATUS "JUCE: ${_quillandrome_default_juce} in place of ${QUILLANDROME_JUCE_DIR}")
    set(QUILLANDROME_JUCE_DIR "${_quillandrome_default_juce}" CACHE PATH "JUCE 8 source tree" FORCE)
endif()

if(NOT EXISTS "${QUILLANDROME_JUCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "JUCE not found at ${QUILLANDROME_JUCE_DIR}: run scripts/setup.sh, "
                        "or set QUILLANDROME_JUCE_DIR to a JUCE 8 checkout (used without this project's patches)")
endif()

# JUCE's own tools keep a build of their own, configured from one tree: after a change of tree
# they are configured and built again from the new one.
if(NOT QUILLANDROME_JUCE_DIR STREQUAL _QUILLANDROME_JUCE_BUILT_FROM)
    file(REMOVE_RECURSE "${CMAKE_BINARY_DIR}/juce")
    set(_QUILLANDROME_JUCE_BUILT_FROM "${QUILLANDROME_JUCE_DIR}" CACHE INTERNAL "")
endif()

add_subdirectory("${QUILLANDROME_JUCE_DIR}" "${CMAKE_BINARY_DIR}/juce" EXCLUDE_FROM_ALL)

# Warnings for the project's own code only; JUCE's headers come in as system headers below.
add_library(quillandrome_warnings INTERFACE)
target_link_libraries(quillandrome_warnings INTERFACE juce::juce_recommended_warning_flags)
