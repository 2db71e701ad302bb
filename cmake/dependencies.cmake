# Debian's header-only libraries get an include folder of their own: /usr/include would bring glibc's headers into a
# Windows build.
set(library_headers "${PROJECT_BINARY_DIR}/include")
file(MAKE_DIRECTORY "${library_headers}")
foreach(name IN ITEMS asio asio.hpp fmt nlohmann)
    if(NOT EXISTS "/usr/include/${name}")
        message(FATAL_ERROR "/usr/include/${name} is missing: scripts/build installs what the project needs")
    endif()
    file(CREATE_LINK "/usr/include/${name}" "${library_headers}/${name}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${library_headers}")

# Neither library may pull in iostreams or locales: the hook helper has to start in no time.
add_compile_definitions(JSON_NO_IO JSON_USE_IMPLICIT_CONVERSIONS=0 FMT_STATIC_THOUSANDS_SEPARATOR=44)

set(googletest "/usr/src/googletest")
add_library(googletest STATIC EXCLUDE_FROM_ALL
    "${googletest}/googletest/src/gtest-all.cc"
    "${googletest}/googlemock/src/gmock-all.cc"
    "${googletest}/googlemock/src/gmock_main.cc")
target_include_directories(googletest SYSTEM
    PUBLIC "${googletest}/googletest/include" "${googletest}/googlemock/include"
    PRIVATE "${googletest}/googletest" "${googletest}/googlemock")
target_compile_options(googletest PRIVATE -w -O0)
