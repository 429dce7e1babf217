# Regenerates the schema sources into a scratch folder and fails when they
# differ in any way from the committed ones in generated/.
#
#   cmake -DPYTHON=<python3> -DSCRATCH=<folder> -P check_generated_schema.cmake

set(tree_dir "${CMAKE_CURRENT_LIST_DIR}")
set(committed_dir "${tree_dir}/generated")

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(
    COMMAND "${PYTHON}" "${tree_dir}/gen_schema.py" "${SCRATCH}"
    RESULT_VARIABLE generator_result)
if(NOT generator_result EQUAL 0)
    message(FATAL_ERROR "gen_schema.py failed (${generator_result})")
endif()

file(GLOB fresh RELATIVE "${SCRATCH}" "${SCRATCH}/*")
file(GLOB committed RELATIVE "${committed_dir}" "${committed_dir}/*")
list(SORT fresh)
list(SORT committed)
if(NOT fresh STREQUAL committed)
    message(FATAL_ERROR "generated/ holds [${committed}] but the generator writes [${fresh}]")
endif()

set(stale)
foreach(name IN LISTS fresh)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${name}" "${committed_dir}/${name}"
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND stale "${name}")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "out of date with the schema tables: ${stale}; run python3 src/tree/gen_schema.py and commit the result")
endif()
