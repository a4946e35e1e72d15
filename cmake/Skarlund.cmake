# Build conventions shared by every folder: warnings, sanitizers, the simulated device tree,
# deliverables under their device names, tests, fuzzers and benchmarks.

set(SKARLUND_DEVICE_ROOT "${CMAKE_BINARY_DIR}/device" CACHE PATH
    "The simulated device's file tree the build lays out")
set(SKARLUND_INSTALL_DIR "${SKARLUND_DEVICE_ROOT}/Program Files/Skarlund")
set(SKARLUND_SURFACES_DIR "${SKARLUND_INSTALL_DIR}/Surfaces")
set(SKARLUND_RESOURCES_DIR "${SKARLUND_INSTALL_DIR}/Resources")
set(SKARLUND_WINDOWS_DIR "${SKARLUND_DEVICE_ROOT}/Windows")
# The package the device's installer receives, laid out as the device tree.
set(SKARLUND_PACKAGE_ROOT "${CMAKE_BINARY_DIR}/package")
file(MAKE_DIRECTORY "${SKARLUND_WINDOWS_DIR}" "${SKARLUND_SURFACES_DIR}" "${SKARLUND_RESOURCES_DIR}")

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

add_compile_options(-Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports std::basic_string copies it inlined at -O2 as overlapping (its bug 105329).
  add_compile_options(-Wno-restrict)
endif()
if(SKARLUND_WERROR)
  add_compile_options(-Werror)
endif()
if(SKARLUND_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(SKARLUND_FUZZ)
  # Coverage in the libraries too, so the fuzzers are guided through the code they call.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Tests and tools find the build's device tree without a path of one machine.
add_compile_definitions(SKARLUND_BUILD_DEVICE_ROOT="${SKARLUND_DEVICE_ROOT}"
                        SKARLUND_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
include_directories(${CMAKE_SOURCE_DIR})

# A deliverable keeps the file name the device knows it by ("Lorimbe.dll", "Kickwell.exe") and is
# built straight into its installed place in the device tree, and copied to the same place in the
# package.
#   skarlund_deliverable(TARGET FILE <name> DIR <folder below the device root>)
function(skarlund_deliverable target)
  cmake_parse_arguments(ARG "" "FILE;DIR" "" ${ARGN})
  get_filename_component(stem "${ARG_FILE}" NAME_WLE)
  get_filename_component(ext "${ARG_FILE}" LAST_EXT)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${stem}" PREFIX "" SUFFIX "${ext}"
    LIBRARY_OUTPUT_DIRECTORY "${SKARLUND_DEVICE_ROOT}/${ARG_DIR}"
    RUNTIME_OUTPUT_DIRECTORY "${SKARLUND_DEVICE_ROOT}/${ARG_DIR}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${SKARLUND_PACKAGE_ROOT}/${ARG_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:${target}>" "${SKARLUND_PACKAGE_ROOT}/${ARG_DIR}/"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY SKARLUND_PACKAGE_PARTS ${target})
endfunction()

# Data files the build lays into the device tree (surfaces, dictionaries) join the package at the
# same place. Only what the build makes is packaged: the device tree also gathers files the
# keyboard writes at run time (the user's words), which no package ships.
#   skarlund_package_files(NAME <target> FILES <files below the device root>...)
function(skarlund_package_files)
  cmake_parse_arguments(ARG "" "NAME" "FILES" ${ARGN})
  set(copies "")
  foreach(file IN LISTS ARG_FILES)
    file(RELATIVE_PATH relative "${SKARLUND_DEVICE_ROOT}" "${file}")
    set(copy "${SKARLUND_PACKAGE_ROOT}/${relative}")
    get_filename_component(folder "${copy}" DIRECTORY)
    add_custom_command(OUTPUT "${copy}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${file}" "${copy}"
      DEPENDS "${file}" VERBATIM)
    list(APPEND copies "${copy}")
  endforeach()
  add_custom_target(${ARG_NAME} ALL DEPENDS ${copies})
  set_property(GLOBAL APPEND PROPERTY SKARLUND_PACKAGE_PARTS ${ARG_NAME})
endfunction()

# The target that makes the whole package, once every folder has added its parts.
function(skarlund_add_package_target)
  get_property(parts GLOBAL PROPERTY SKARLUND_PACKAGE_PARTS)
  add_custom_target(skarlund_package ALL)
  add_dependencies(skarlund_package ${parts} ${ARGN})
endfunction()

include(GoogleTest)
#   skarlund_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(skarlund_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SKARLUND_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# A libFuzzer target, built only in the fuzz configuration. scripts/fuzz starts it from the files
# of its SEEDS folder and replays every input of its REGRESSIONS folder (inputs that once found a
# fault) before fuzzing.
#   skarlund_add_fuzzer(NAME SOURCES f.cpp LIBS lib1 [SEEDS folder] [REGRESSIONS folder])
function(skarlund_add_fuzzer name)
  if(NOT SKARLUND_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SEEDS;REGRESSIONS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  foreach(kind IN ITEMS SEEDS REGRESSIONS)
    if(ARG_${kind})
      string(TOLOWER "${kind}" folder)
      file(REMOVE_RECURSE "${CMAKE_BINARY_DIR}/${folder}/${name}")
      file(COPY "${ARG_${kind}}/" DESTINATION "${CMAKE_BINARY_DIR}/${folder}/${name}")
    endif()
  endforeach()
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzzers")
  add_dependencies(fuzzers ${name})
endfunction()

#   skarlund_add_benchmark(NAME SOURCES b.cpp LIBS lib1)
function(skarlund_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# Folders made of independent areas add every subfolder that has a CMakeLists.txt, so areas can
# be added without touching their parent.
function(skarlund_add_area_folders)
  file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

if(SKARLUND_FUZZ)
  add_custom_target(fuzzers)
endif()

# A deliverable made of several area libraries: each area declares a static library (hidden
# symbols, like everything in the DLLs) and joins it to the deliverable. Parts may link each other.
# The deliverable's own sources hold its exports; they pull in what they use from the parts.
#   skarlund_add_part_library(NAME DELIVERABLE <Lorimbe|skarlund> SOURCES ... LIBS ...)
function(skarlund_add_part_library name)
  cmake_parse_arguments(ARG "" "DELIVERABLE" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY SKARLUND_PARTS_OF_${ARG_DELIVERABLE} ${name})
endfunction()

# Makes the deliverable module from its own sources (the exports) and the parts joined to it.
# A deliverable whose exports are not written yet is not built.
#   skarlund_add_module_of_parts(<Lorimbe|skarlund> FILE <device name> DIR <device folder>
#                                SOURCES <export sources> [EXPORTS <version script>])
function(skarlund_add_module_of_parts deliverable)
  cmake_parse_arguments(ARG "" "FILE;DIR;EXPORTS" "SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  get_property(parts GLOBAL PROPERTY SKARLUND_PARTS_OF_${deliverable})
  add_library(${deliverable} MODULE ${ARG_SOURCES})
  set_target_properties(${deliverable} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${deliverable} PRIVATE platform ${parts})
  if(ARG_EXPORTS)
    target_link_options(${deliverable} PRIVATE "-Wl,--version-script=${ARG_EXPORTS}")
    set_property(TARGET ${deliverable} APPEND PROPERTY LINK_DEPENDS "${ARG_EXPORTS}")
  endif()
  skarlund_deliverable(${deliverable} FILE "${ARG_FILE}" DIR "${ARG_DIR}")
endfunction()
