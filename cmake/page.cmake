# quillet_embed_page(<target>) builds the page with Vite and embeds its files in a target, deflated.
function(quillet_embed_page target)
    set(folder "${PROJECT_BINARY_DIR}/page")
    set(pack "${PROJECT_BINARY_DIR}/page.pack")
    set(packer "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pack-page.mjs")

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/ui/*")
    list(FILTER sources EXCLUDE REGEX "\\.test\\.tsx?$")

    add_custom_command(OUTPUT "${pack}"
        COMMAND "${CMAKE_COMMAND}" -E env "VITE_SERVICE_HOST=${QUILLET_SERVICE_HOST}"
            npm run --silent build -- --outDir "${folder}"
        COMMAND node "${packer}" "${folder}" "${pack}"
        DEPENDS ${sources} "${packer}" "${PROJECT_SOURCE_DIR}/package-lock.json"
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        COMMENT "Building the page"
        VERBATIM)
    target_sources(${target} PRIVATE "${pack}")
    quillet_embed(${target} page "${pack}")
endfunction()
