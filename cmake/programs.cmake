set(QUILLET_SERVICE_HOST "quillet.invalid" CACHE STRING "Host of the web service: updates, reports and the phone link")
set(QUILLET_WEBVIEW2_HOST "go.microsoft.com" CACHE STRING "Host of the WebView2 runtime's download link")
set(QUILLET_APPLICATION_ID "app.quillet" CACHE STRING "Names the web view's data folder; never change it once shipped")
set(QUILLET_UPDATE_KEY "a32457de3bccc8f0796b0ccac655381f892099d94e7a7813510e986cc5a13657" CACHE STRING
    "The Ed25519 public key that signs updates, in hexadecimal")

# What a Windows user gets.
add_custom_target(dist_programs)

# quillet_program(<name> [SERVICE_HOST <host>] [UPDATE_KEY <hex>]) links the application with one set of build settings.
# Tests use it to link the same objects against a service and a key of their own.
function(quillet_program name)
    cmake_parse_arguments(arg "" "SERVICE_HOST;UPDATE_KEY" "" ${ARGN})
    foreach(setting IN ITEMS SERVICE_HOST UPDATE_KEY)
        if(DEFINED arg_${setting})
            set(QUILLET_${setting} "${arg_${setting}}")
        endif()
    endforeach()
    set(settings "${PROJECT_BINARY_DIR}/generated/${name}/build_settings.cpp")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/build_settings.cpp.in" "${settings}" @ONLY)

    add_executable(${name} WIN32 "${PROJECT_SOURCE_DIR}/app/main.cpp" "${settings}")
    target_link_libraries(${name} PRIVATE shell resources)
    target_link_options(${name} PRIVATE -municode)
endfunction()
