# varnel_module(<name> DIR <dir> [RECURSE] [DEPS <targets...>])
#
# One static library per module from the sources under <dir>, and one test executable
# test_<name> from the sources under tests/<dir>. Sources are globbed so that adding a file
# needs no edit here; CONFIGURE_DEPENDS makes the build notice new files.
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
    else()
        # Header-only so far.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${M_DEPS})
    endif()

    if(VARNEL_BUILD_TESTS)
        file(${glob} tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${M_DIR}/*.cpp")
        if(tests)
            add_executable(test_${name} ${tests})
            target_link_libraries(test_${name} PRIVATE ${name} test_support ${M_TEST_DEPS}
                GTest::gtest GTest::gmock GTest::gtest_main)
            varnel_target_options(test_${name})
            # Parameterised cases carry their generator's name; the printed parameter stays out.
            gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                PROPERTIES LABELS unit)
        endif()
    endif()
endfunction()

function(varnel_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(VARNEL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(VARNEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
