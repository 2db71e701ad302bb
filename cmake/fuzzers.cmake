option(QUILLET_LIBFUZZER "Link the fuzzers with libFuzzer instead of the driver that replays their cases" OFF)

add_custom_target(fuzzers)

# quillet_fuzzer(<name> SOURCES ... USES ...) makes the program <name>_fuzzer from sources that define `fuzz_one`
# (tests/fuzz/fuzz.hpp). It can reach RULES only.
#
# In the native preset it is a test that replays tests/fuzz/cases/<name>/. In the fuzz preset it searches for new cases.
function(quillet_fuzzer name)
    if(WIN32)
        return()
    endif()
    cmake_parse_arguments(arg "" "" "SOURCES;USES" ${ARGN})
    add_executable(${name}_fuzzer ${arg_SOURCES})
    target_link_libraries(${name}_fuzzer PRIVATE fuzz_driver ${arg_USES})
    target_precompile_headers(${name}_fuzzer REUSE_FROM precompiled)
    add_dependencies(fuzzers ${name}_fuzzer)
    if(NOT QUILLET_LIBFUZZER)
        add_test(NAME ${name}_fuzzer COMMAND ${name}_fuzzer "${PROJECT_SOURCE_DIR}/tests/fuzz/cases/${name}")
    endif()
endfunction()
