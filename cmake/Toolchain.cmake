set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Designated initialisers that leave members at their defaults are this code base's way to pass options.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 raises these two falsely inside std::string and std::optional when it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

if(ZANDREL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(ZANDREL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ZANDREL_SHARED)
    # The precompiled header is built with the directory's options, so every object is built alike.
    add_compile_options(-fPIC)
endif()

# Objects name the checkout's files relative to its folder (in __FILE__, which the tests' failures print, and in debug
# details), so that one taken from a cache that another checkout filled names this checkout's files. The build folder's
# own files, the include roots among them, are named by their place in the checkout too, and the debug details' folder
# is the checkout's as seen from the build folder, so that a debugger started in either finds the sources. The most
# particular map comes last: g++ takes the last that matches, clang the longest.
cmake_path(RELATIVE_PATH PROJECT_BINARY_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE build_folder)
cmake_path(RELATIVE_PATH PROJECT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_BINARY_DIR} OUTPUT_VARIABLE checkout_folder)
string(REGEX REPLACE "/$" "" checkout_folder "${checkout_folder}")
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}=${checkout_folder}
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=${build_folder}/)

find_program(CCACHE ccache)
if(CCACHE)
    # With paths made relative, checkouts in different folders share one cache. The working folder is hashed as the
    # debug details name it, the same in every checkout whose build folder lies where this one's does.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
