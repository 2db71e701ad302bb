# Every folder is one module, and has one test program.
#
# RULES are sources that need no Windows; they are built by both presets. SOURCES are built for Windows only.
# USES names the modules that this one may include; LINKS names Windows libraries.

set(standard_headers
    <algorithm> <array> <atomic> <chrono> <condition_variable> <cstdint> <expected> <functional> <map> <memory> <mutex>
    <optional> <set> <span> <string> <string_view> <thread> <unordered_map> <variant> <vector>
    <fmt/format.h> <nlohmann/json.hpp>)

file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/generated/empty.cpp" CONTENT "")
add_library(precompiled OBJECT "${PROJECT_BINARY_DIR}/generated/empty.cpp")
target_precompile_headers(precompiled PRIVATE ${standard_headers})

# Tests are not optimised: they compile several times faster so.
set(test_options -O0)
if(WIN32)
    list(APPEND test_options -Wa,-mbig-obj)
endif()
add_library(precompiled_for_tests OBJECT EXCLUDE_FROM_ALL "${PROJECT_BINARY_DIR}/generated/empty.cpp")
target_precompile_headers(precompiled_for_tests PRIVATE ${standard_headers} <gmock/gmock.h> <gtest/gtest.h>
    [["tests/support/printing.hpp"]])
target_link_libraries(precompiled_for_tests PRIVATE googletest)
target_compile_options(precompiled_for_tests PRIVATE ${test_options})

macro(parse_module_arguments)
    cmake_parse_arguments(arg "" "" "RULES;SOURCES;USES;LINKS" ${ARGN})
    set(sources ${arg_RULES})
    set(libraries ${arg_USES})
    if(WIN32)
        list(APPEND sources ${arg_SOURCES})
        list(APPEND libraries ${arg_LINKS})
    endif()
endmacro()

# quillet_module(<name> [RULES ...] [SOURCES ...] [USES ...] [LINKS ...])
function(quillet_module name)
    parse_module_arguments(${ARGN})
    add_library(${name} STATIC ${sources} "${PROJECT_BINARY_DIR}/generated/empty.cpp")
    target_link_libraries(${name} PUBLIC ${libraries})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# For test programs and stand-ins. The target links `googletest`.
function(quillet_compile_as_test target)
    target_compile_options(${target} PRIVATE ${test_options})
    target_precompile_headers(${target} REUSE_FROM precompiled_for_tests)
    if(WIN32)
        # Unoptimised C++23 code defines type_info's operator==, and GCC 12's static library does so again.
        target_link_options(${target} PRIVATE -Wl,--allow-multiple-definition)
    endif()
endfunction()

# quillet_tests(<module> [RULES ...] [SOURCES ...] [USES ...] [LINKS ...]) makes the program <module>_tests.
function(quillet_tests module)
    parse_module_arguments(${ARGN})
    if(NOT sources)
        return()
    endif()
    add_executable(${module}_tests ${sources})
    target_link_libraries(${module}_tests PRIVATE ${module} ${libraries} test_support googletest)
    quillet_compile_as_test(${module}_tests)
    add_test(NAME ${module}_tests COMMAND ${module}_tests)
    set_tests_properties(${module}_tests PROPERTIES TIMEOUT 600)
endfunction()
