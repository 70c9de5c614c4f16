# cmake -DMODULE=<name> -DTABLE=<varnel_modules.cmake> -DSOURCE_DIR=<source dir> -DSTAMP=<file>
#       -P CheckModuleIncludes.cmake
#
# Fails, naming the file and the include, when a file of MODULE includes a file of a module that
# MODULE does not declare in its DEPS, or a project file that belongs to no library module (the
# app's, the tests'). Quoted includes of files outside the project (third-party headers) pass.
# On success it touches STAMP.
cmake_minimum_required(VERSION 3.25)
include("${TABLE}")

# The module owning a path relative to SOURCE_DIR: the one whose folder is its longest prefix.
function(owner_of path out)
    set(best "")
    set(best_length 0)
    foreach(module IN LISTS VARNEL_MODULES)
        set(dir "${VARNEL_MODULE_${module}_DIR}")
        string(LENGTH "${dir}" length)
        if(length GREATER best_length)
            string(FIND "${path}" "${dir}/" at)
            if(at EQUAL 0)
                set(best ${module})
                set(best_length ${length})
            endif()
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(dir "${VARNEL_MODULE_${MODULE}_DIR}")
set(allowed ${MODULE} ${VARNEL_MODULE_${MODULE}_DEPS})
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${dir}/*.h" "${SOURCE_DIR}/${dir}/*.hpp" "${SOURCE_DIR}/${dir}/*.cpp")
list(SORT files)

set(faults "")
foreach(file IN LISTS files)
    owner_of("${file}" file_owner)
    if(NOT file_owner STREQUAL MODULE)
        continue()  # a file of a module nested in this one's folder
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
        if(NOT EXISTS "${SOURCE_DIR}/${included}")
            continue()
        endif()
        owner_of("${included}" included_owner)
        if(included_owner STREQUAL "")
            string(APPEND faults "  ${file}: #include \"${included}\": "
                "that file belongs to no library module\n")
        elseif(NOT included_owner IN_LIST allowed)
            string(APPEND faults "  ${file}: #include \"${included}\": "
                "module ${MODULE} does not declare a dependency on module ${included_owner}\n")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Module ${MODULE} includes what it does not depend on:\n${faults}"
        "Add the module to the DEPS of varnel_module(${MODULE} ...) in CMakeLists.txt if it may "
        "depend on it (the configure step then refuses any cycle), or move the code so that it "
        "does not need the include.")
endif()
get_filename_component(stamp_dir "${STAMP}" DIRECTORY)
file(MAKE_DIRECTORY "${stamp_dir}")
file(TOUCH "${STAMP}")
