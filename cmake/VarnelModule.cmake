# varnel_module(<name> DIR <dir> [RECURSE] [DEPS <targets...>] [TEST_DEPS <targets...>])
#
# One static library per module from the sources under <dir>, and one test executable
# test_<name> from the sources under tests/<dir>. Sources are globbed so that adding a file
# needs no edit here; CONFIGURE_DEPENDS makes the build notice new files.
#
# A module owns the files under <dir> (headers included, sub-folders too) except those under the
# folder of another module: engine/render/backend is its own module, not part of engine/render.
# DEPS names everything the module's files include: other modules and third-party targets. Its
# includes are checked against it on every build (varnel_check_modules below).
# Precompiled headers (VARNEL_PCH): the standard and third-party headers most of the tree
# includes, compiled once per build directory and reused by every module library (varnel_pch) and
# every test suite (varnel_test_pch, with GoogleTest) whose flags match. Project headers stay out,
# so the module include check sees every project include as written. A file must still include
# what it uses: the tree also builds with -DVARNEL_PCH=OFF.
set(VARNEL_PCH_HEADERS <algorithm> <array> <cmath> <cstddef> <cstdint> <filesystem> <fstream> <functional>
    <limits> <map> <memory> <optional> <string> <string_view> <utility> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
set(VARNEL_TEST_PCH_HEADERS ${VARNEL_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# varnel_pch_target(<target> <pch> <headers...>): an object library of one empty file that
# compiles the headers with the flags the reusing targets have: the same base libraries (their
# compile definitions must match, or the compiler ignores or refuses the precompiled header).
function(varnel_pch_target target)
    cmake_parse_arguments(P "" "" "HEADERS;LIBRARIES" ${ARGN})
    set(source "${CMAKE_BINARY_DIR}/pch/${target}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// The precompiled headers of ${target}.\n")
    add_library(${target} OBJECT "${source}")
    target_link_libraries(${target} PRIVATE ${P_LIBRARIES})
    target_precompile_headers(${target} PRIVATE ${P_HEADERS})
    varnel_target_options(${target})
endfunction()

# varnel_use_pch(<target> <pch target>): the target compiles with the given precompiled headers.
# Targets that bring their own preprocessor definitions for the system headers (SDL's
# _XOPEN_SOURCE, _REENTRANT) could not use them, and go without.
function(varnel_use_pch target pch)
    if(VARNEL_PCH)
        target_precompile_headers(${target} REUSE_FROM ${pch})
        # gcc 12 loses the system-header mark of code inlined from a precompiled libstdc++ and
        # then reports its own std::string internals: the known false positives of its object
        # size warnings at -O2. A build with VARNEL_PCH=OFF keeps them.
        target_compile_options(${target} PRIVATE
            "$<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-restrict>")
    endif()
endfunction()

function(varnel_module name)
    cmake_parse_arguments(M "RECURSE" "DIR" "DEPS;TEST_DEPS" ${ARGN})
    set(glob GLOB)
    if(M_RECURSE)
        set(glob GLOB_RECURSE)
    endif()
    file(${glob} sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp")
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${M_DEPS})
        varnel_target_options(${name})
        if(NOT "SDL2::SDL2" IN_LIST M_DEPS)
            varnel_use_pch(${name} varnel_pch)
        endif()
    else()
        # Header-only so far.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${M_DEPS})
    endif()

    set_property(GLOBAL APPEND PROPERTY VARNEL_MODULES ${name})
    set_property(GLOBAL PROPERTY VARNEL_MODULE_${name}_DIR "${M_DIR}")
    set_property(GLOBAL PROPERTY VARNEL_MODULE_${name}_DEPS "${M_DEPS}")

    if(VARNEL_BUILD_TESTS)
        file(${glob} tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${M_DIR}/*.cpp")
        if(tests)
            add_executable(test_${name} ${tests})
            target_link_libraries(test_${name} PRIVATE ${name} test_support ${M_TEST_DEPS}
                GTest::gtest GTest::gmock GTest::gtest_main)
            varnel_target_options(test_${name})
            if(NOT "SDL2::SDL2" IN_LIST M_DEPS)
                varnel_use_pch(test_${name} varnel_test_pch)
            endif()
            # Parameterised cases carry their generator's name; the printed parameter stays out.
            gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                PROPERTIES LABELS unit)
        endif()
    endif()
endfunction()

# The warnings every target of the project compiles with, errors with VARNEL_WERROR: each one the
# tree passes whole on gcc and on clang. Left out as too noisy for what they find: -Wconversion,
# -Wsign-conversion, -Wdouble-promotion, -Wnull-dereference, -Wuseless-cast,
# -Wzero-as-null-pointer-constant (the offsets of OpenGL's vertex attributes).
set(VARNEL_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override
    -Wcast-qual -Wold-style-cast -Wformat=2 -Wimplicit-fallthrough -Wundef -Wextra-semi -Wmismatched-tags
    # A function with external linkage and no earlier declaration (a missing header, or a helper
    # that belongs in an unnamed namespace): -Wmissing-declarations on gcc, -Wmissing-prototypes on clang.
    "$<$<CXX_COMPILER_ID:GNU>:-Wmissing-declarations;-Wduplicated-cond;-Wduplicated-branches;-Wlogical-op>"
    "$<$<CXX_COMPILER_ID:Clang,AppleClang>:-Wmissing-prototypes>")

function(varnel_target_options target)
    target_compile_options(${target} PRIVATE ${VARNEL_WARNINGS})
    if(VARNEL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# varnel_check_modules(): call once, after the last varnel_module.
#
# At configure time, the dependencies the modules declare on each other must form no cycle.
# At build time, before a module compiles, every `#include "..."` of its files must name a file
# of the module itself or of a module it declares in DEPS (cmake/CheckModuleIncludes.cmake); a
# module's check runs again whenever one of its files changes.
function(varnel_check_modules)
    get_property(modules GLOBAL PROPERTY VARNEL_MODULES)
    set(table "${CMAKE_BINARY_DIR}/varnel_modules.cmake")
    set(content "# The library modules, written by varnel_check_modules().\n")
    string(APPEND content "set(VARNEL_MODULES \"${modules}\")\n")
    foreach(module IN LISTS modules)
        get_property(dir GLOBAL PROPERTY VARNEL_MODULE_${module}_DIR)
        get_property(declared GLOBAL PROPERTY VARNEL_MODULE_${module}_DEPS)
        set(deps "")
        foreach(dep IN LISTS declared)
            if(dep IN_LIST modules)
                list(APPEND deps ${dep})
            endif()
        endforeach()
        set(module_deps_${module} "${deps}")
        string(APPEND content "set(VARNEL_MODULE_${module}_DIR \"${dir}\")\n")
        string(APPEND content "set(VARNEL_MODULE_${module}_DEPS \"${deps}\")\n")
    endforeach()
    file(CONFIGURE OUTPUT "${table}" CONTENT "${content}" @ONLY)

    # Cycles: peel off the modules whose dependencies are all peeled; what is left holds a cycle.
    set(left ${modules})
    set(progress TRUE)
    while(left AND progress)
        set(progress FALSE)
        set(still "")
        foreach(module IN LISTS left)
            set(ready TRUE)
            foreach(dep IN LISTS module_deps_${module})
                if(dep IN_LIST left)
                    set(ready FALSE)
                    break()
                endif()
            endforeach()
            if(ready)
                set(progress TRUE)
            else()
                list(APPEND still ${module})
            endif()
        endforeach()
        set(left ${still})
    endwhile()
    if(left)
        # Walk from a module that is left along dependencies that are left until one repeats.
        list(GET left 0 at)
        set(path ${at})
        while(TRUE)
            foreach(dep IN LISTS module_deps_${at})
                if(dep IN_LIST left)
                    set(at ${dep})
                    break()
                endif()
            endforeach()
            if(at IN_LIST path)
                list(FIND path ${at} first)
                list(SUBLIST path ${first} -1 cycle)
                list(APPEND cycle ${at})
                list(JOIN cycle " -> " shown)
                message(FATAL_ERROR "The modules' declared dependencies form a cycle: ${shown}\n"
                    "A module may depend only on modules below it: move the shared piece down, "
                    "or reach the higher module through an interface of the lower one.")
            endif()
            list(APPEND path ${at})
        endwhile()
    endif()

    # The include checks, one per module, run before the module's sources compile.
    set(script "${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake")
    foreach(module IN LISTS modules)
        get_property(dir GLOBAL PROPERTY VARNEL_MODULE_${module}_DIR)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/${dir}/*.h" "${PROJECT_SOURCE_DIR}/${dir}/*.hpp"
            "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        set(stamp "${CMAKE_BINARY_DIR}/module_includes/${module}.checked")
        add_custom_command(OUTPUT "${stamp}"
            COMMAND "${CMAKE_COMMAND}" -DMODULE=${module} "-DTABLE=${table}"
                "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DSTAMP=${stamp}" -P "${script}"
            DEPENDS ${files} "${table}" "${script}"
            COMMENT "Checking the includes of module ${module}"
            VERBATIM)
        add_custom_target(${module}_includes ALL DEPENDS "${stamp}")
        get_target_property(type ${module} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            add_dependencies(${module} ${module}_includes)
        endif()
    endforeach()
endfunction()

if(VARNEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
