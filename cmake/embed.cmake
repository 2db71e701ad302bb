# quillet_embed(<target> <name> <file>) compiles a file's bytes into a target. The header "embedded/<name>.hpp" then
# declares `std::string_view quillet::embedded::<name>()`. The file may be the output of a custom command.
function(quillet_embed target name file)
    cmake_path(ABSOLUTE_PATH file)
    if(WIN32)
        set(section [[.rdata,\"dr\"]])
    else()
        set(section .rodata)
    endif()
    set(stem "${PROJECT_BINARY_DIR}/generated/embedded/${name}")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embedded.hpp.in" "${stem}.hpp" @ONLY)
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embedded.cpp.in" "${stem}.cpp" @ONLY)
    # ccache does not see through .incbin. A header with the file's digest keeps it from handing out the old bytes.
    add_custom_command(OUTPUT "${stem}_digest.hpp" DEPENDS "${file}" VERBATIM
        COMMAND sh -c [[sha256sum <"$0" | sed 's|^|// |' >"$1"]] "${file}" "${stem}_digest.hpp")
    target_sources(${target} PRIVATE "${stem}.cpp" "${stem}_digest.hpp")
    set_source_files_properties("${stem}.cpp" TARGET_DIRECTORY ${target}
        PROPERTIES OBJECT_DEPENDS "${file};${stem}_digest.hpp" SKIP_PRECOMPILE_HEADERS ON)
endfunction()
