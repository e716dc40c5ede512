# Precompiles cmake/Precompiled.h as the interface library `name`.
# CMake's own support gives each target a copy and puts absolute paths into it, which defeats ccache.
function(zandrel_precompiled name)
    add_library(${name} INTERFACE)
    target_compile_definitions(${name} INTERFACE ${ARGN})
    set(header ${name}/Precompiled.h)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/Precompiled.h ${header} COPYONLY)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    get_directory_property(options COMPILE_OPTIONS)
    list(TRANSFORM ARGN PREPEND -D OUTPUT_VARIABLE definitions)
    set(compile ${CMAKE_CXX_COMPILER} -std=c++20 ${flags} ${options} ${definitions} -DFMT_SHARED -x c++-header)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # g++ never writes the same file twice, so it has to come from the cache.
        set(output ${header}.gch)
        set(compile ${CMAKE_CXX_COMPILER_LAUNCHER} ${compile} -c ${header})
        target_compile_options(${name} INTERFACE "SHELL:-include ${header}" -fpch-preprocess)
    else()
        # Read from standard input, the header leaves no path of this checkout in the result.
        set(output ${header}.pch)
        set(compile ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -working-directory /
                    - < ${header})
        target_compile_options(${name} INTERFACE "SHELL:-include-pch ${output}")
    endif()
    add_custom_command(OUTPUT ${output} DEPENDS ${PROJECT_BINARY_DIR}/${header}
        COMMAND ${compile} -o ${PROJECT_BINARY_DIR}/${output})
    add_custom_target(${name}_header DEPENDS ${output})
    add_dependencies(${name} ${name}_header)
endfunction()

zandrel_precompiled(precompiled)
if(ZANDREL_DEVELOP)
    zandrel_precompiled(precompiled_test ZANDREL_TEST GTEST_HAS_PTHREAD=1)
endif()

# The sources in and below `folder`. A main.cpp belongs to a program, not to the folder's library.
function(zandrel_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A library's include root: a folder of the build that holds a link to the library's own folder alone, under the name
# by which others include it (src/foundation as foundation/, tools/drive as tools/drive/). The root is passed on along
# the links, so a file sees the headers of its own library and of those that its links pass on, and the compiler finds
# no other: a wrong include fails the build, whichever quotes it is written with.
set(ZANDREL_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/roots)

# zandrel_include_root(target name folder [links...]): gives `target` the root of `name`, which links `folder` (relative
# to the checkout) and the other folders given.
function(zandrel_include_root target name)
    set(root ${ZANDREL_INCLUDE_ROOTS}/${name})
    foreach(folder IN LISTS ARGN)
        string(REGEX REPLACE "^src/" "" spelling ${folder})
        cmake_path(GET spelling PARENT_PATH parent)
        file(MAKE_DIRECTORY ${root}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${spelling} SYMBOLIC)
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# zandrel_library_folder(name [folder]): enters the library, whose sources lie in `folder`, into the link graph and
# gives it that folder's include root. The developers' tools also see the tests' header-only helpers.
function(zandrel_library_folder name)
    set(path "")
    if(ARGC GREATER 1)
        cmake_path(ABSOLUTE_PATH ARGV1 NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
        string(REGEX REPLACE "/$" "" path "${path}")
        set(helpers)
        if(path MATCHES "^tools/")
            set(helpers tests/support)
        endif()
        zandrel_include_root(${name} ${name} ${path} ${helpers})
    endif()
    set_property(GLOBAL APPEND PROPERTY zandrel_libraries ${name})
    set_property(GLOBAL PROPERTY zandrel_folder_${name} "${path}")
endfunction()

# zandrel_library(name folder [PUBLIC libraries...] [PRIVATE libraries...]): one folder as one library.
function(zandrel_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PUBLIC;PRIVATE")
    zandrel_sources(sources ${folder})
    if(sources)
        if(ZANDREL_SHARED)
            add_library(${name} SHARED ${sources})
        else()
            add_library(${name} STATIC ${sources})
        endif()
        target_link_libraries(${name} PUBLIC fmt::fmt ${arg_PUBLIC} PRIVATE precompiled ${arg_PRIVATE})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE fmt::fmt ${arg_PUBLIC})
    endif()
    zandrel_library_folder(${name} ${folder})
endfunction()

# zandrel_program(name source libraries...)
function(zandrel_program name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE precompiled ${ARGN})
endfunction()

# zandrel_tests(folder libraries...): the tests in tests/`folder` as the program test_`folder`.
# Every test runs in this folder, which starts empty and must end so; nor may a test add a file to the source tree.
# A test writes only inside a temporary folder of its own (tests/scripts/stray_files.py checks it).
set(ZANDREL_TEST_FOLDER ${PROJECT_BINARY_DIR}/test-folder)

# zandrel_test_properties(TEST...): runs these tests, added by add_test, under that check.
function(zandrel_test_properties)
    set_tests_properties(${ARGN} PROPERTIES WORKING_DIRECTORY ${ZANDREL_TEST_FOLDER} FIXTURES_REQUIRED stray_files)
endfunction()

file(MAKE_DIRECTORY ${ZANDREL_INCLUDE_ROOTS}/tests)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${ZANDREL_INCLUDE_ROOTS}/tests/tests SYMBOLIC)

function(zandrel_tests folder)
    string(REPLACE "/" "_" name test_${folder})
    zandrel_sources(sources ${folder})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set_property(GLOBAL APPEND PROPERTY zandrel_test_sources ${sources})
    # Besides what they link, tests see the tests' own headers.
    target_include_directories(${name} PRIVATE ${ZANDREL_INCLUDE_ROOTS}/tests)
    target_link_libraries(${name} PRIVATE precompiled_test ${ARGN} engine_backend sandbox GTest::gmock_main)
    add_dependencies(${name} assets)
    gtest_discover_tests(${name} TEST_PREFIX "${folder}:" DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${ZANDREL_TEST_FOLDER} NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED stray_files)
endfunction()

# zandrel_layer(result library): the line of cmake/Layers.txt, counted from the bottom, that names `library`.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/Layers.txt)
function(zandrel_layer result library)
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/Layers.txt lines REGEX "^[^#]")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        string(REPLACE " " ";" patterns "${line}")
        foreach(pattern IN LISTS patterns)
            string(REPLACE "*" ".*" pattern "${pattern}")
            if(library MATCHES "^${pattern}$")
                set(${result} ${number} PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endforeach()
    message(FATAL_ERROR "The library ${library} is in no layer of cmake/Layers.txt: add it to the layer it belongs to")
endfunction()

# zandrel_link_graph(file): writes each entered library's folder, the libraries that it links and those that it passes
# on to whoever links it, as JSON. scripts/check_includes.py reads it, so an include follows the build's own link graph.
function(zandrel_link_graph file)
    get_property(libraries GLOBAL PROPERTY zandrel_libraries)
    set(entries)
    foreach(library IN LISTS libraries)
        get_property(folder GLOBAL PROPERTY zandrel_folder_${library})
        get_target_property(type ${library} TYPE)
        get_target_property(passed ${library} INTERFACE_LINK_LIBRARIES)
        if(type STREQUAL "INTERFACE_LIBRARY")
            set(links ${passed})
        else()
            get_target_property(links ${library} LINK_LIBRARIES)
        endif()
        zandrel_layer(layer ${library})
        foreach(item IN LISTS links)
            if(item IN_LIST libraries)
                zandrel_layer(below ${item})
                if(NOT below LESS layer)
                    message(FATAL_ERROR "${library} links ${item}, which is not in a layer below its own in "
                                        "cmake/Layers.txt: a link goes only downwards, so the graph has no cycle")
                endif()
            endif()
        endforeach()
        foreach(list IN ITEMS links passed)
            set(names)
            foreach(item IN LISTS ${list})
                if(item IN_LIST libraries)
                    list(APPEND names "\"${item}\"")
                endif()
            endforeach()
            list(JOIN names ", " ${list})
        endforeach()
        string(CONCAT entry "  \"${library}\": "
                            "{\"folder\": \"${folder}\", \"links\": [${links}], \"passes\": [${passed}]}")
        list(APPEND entries "${entry}")
    endforeach()
    list(JOIN entries ",\n" entries)
    file(CONFIGURE OUTPUT ${file} CONTENT "{\n${entries}\n}\n")
    # Building this target brings the file up to date with the build's files.
    add_custom_target(link_graph)
endfunction()
