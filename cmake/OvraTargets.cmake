# Helpers shared by the targets of this project.

# Warnings for our own code (never for the JUCE modules).
function(ovra_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
        -Wno-missing-field-initializers)
endfunction()

# ovra_add_library(name dir... [EXCLUDE file...]): a static library of every
# source file below the given folders.
function(ovra_add_library name)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/${dir}/*.cpp"
            "${PROJECT_SOURCE_DIR}/${dir}/*.h")
        list(APPEND sources ${found})
    endforeach()
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/${excluded}")
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    ovra_set_warnings(${name})
endfunction()
