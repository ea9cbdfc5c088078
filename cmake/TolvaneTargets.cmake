# A folder's sources are found by globbing so that adding a file needs no edit here. RECURSE takes in
# the folder's subfolders (its rooms) too; a folder without it may hold another library below it.
function(tolvane_add_library name dir)
    cmake_parse_arguments(ARG "RECURSE" "" "LINKS" ${ARGN})
    set(glob GLOB)
    if(ARG_RECURSE)
        set(glob GLOB_RECURSE)
    endif()
    file(${glob} sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h
                                            ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    if(sources)
        add_library(tolvane_${name} STATIC ${sources})
        target_include_directories(tolvane_${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(tolvane_${name} PUBLIC ${ARG_LINKS})
    else()
        add_library(tolvane_${name} INTERFACE)
        target_include_directories(tolvane_${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(tolvane_${name} INTERFACE ${ARG_LINKS})
    endif()
endfunction()

# One test executable per folder of tests/; every GoogleTest case becomes its own CTest test.
function(tolvane_add_test_folder dir)
    cmake_parse_arguments(ARG "GUI" "" "LINKS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
                                                ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    if(NOT sources)
        return()
    endif()
    set(target tolvane_${dir}_tests)
    add_executable(${target} ${sources})
    if(ARG_GUI)
        target_link_libraries(${target} PRIVATE tolvane_test_gui_main)
    else()
        target_link_libraries(${target} PRIVATE tolvane_test_core_main)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        # Listing the tests can take seconds on a busy machine or in a sanitizer build.
        DISCOVERY_TIMEOUT 60
        # Suites named *OnX11Test need a real X server: they run only as end-to-end tests, inside a
        # rig, rather than showing as skipped in every plain run.
        TEST_FILTER "-*OnX11Test.*"
        # The properties reach set_tests_properties as one flat list, so ENVIRONMENT can hold only one
        # entry here; the widget tests' main chooses the offscreen platform itself.
        PROPERTIES ENVIRONMENT "TOLVANE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
                   LABELS ${dir})
endfunction()
