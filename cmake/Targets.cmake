# The kinds of target in this project. Each takes the sources of its folder and of the folders below it.
set(VUTA_DIST ${PROJECT_BINARY_DIR}/dist)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Empty.cpp CONTENT "")

# vuta_add_precompiled(<target> <header>...): headers that other targets reuse in compiled form.
function(vuta_add_precompiled target)
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/Empty.cpp)
    target_precompile_headers(${target} PRIVATE <cmake/Precompiled.h> ${ARGN})
endfunction()
vuta_add_precompiled(precompiled)

# vuta_add_library(<target> SHARED|STATIC [LINK <library>...])
# A shared library goes into the program folder and is compiled with <TARGET>_EXPORTS defined.
function(vuta_add_library target kind)
    cmake_parse_arguments(arg "" "" LINK ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    add_library(${target} ${kind} ${sources})
    target_link_libraries(${target} PUBLIC ${arg_LINK})
    target_precompile_headers(${target} REUSE_FROM precompiled)
    if(kind STREQUAL SHARED)
        string(TOUPPER ${target}_EXPORTS exports)
        set_target_properties(${target} PROPERTIES
            PREFIX "" DEFINE_SYMBOL ${exports} RUNTIME_OUTPUT_DIRECTORY ${VUTA_DIST}/bin)
    endif()
endfunction()

# vuta_distribute(<file> <path in the program folder>)
function(vuta_distribute source destination)
    cmake_path(ABSOLUTE_PATH source)
    configure_file(${source} ${VUTA_DIST}/${destination} COPYONLY)
endfunction()

# Strings and containers cross the libraries, so all of them share one copy of the run-time.
function(vuta_distribute_runtime)
    if(VUTA_PROCESSOR STREQUAL i686)
        set(unwinder libgcc_s_dw2-1.dll)
    else()
        set(unwinder libgcc_s_seh-1.dll)
    endif()
    set(licences ${VUTA_DIST}/licenses)
    set(index "The libraries in bin that come with the compiler, and the files here that give their terms.\n\n")
    foreach(library libstdc++-6.dll libwinpthread-1.dll ${unwinder})
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        file(REAL_PATH ${path} path)
        if(NOT EXISTS ${VUTA_DIST}/bin/${library})
            file(MAKE_DIRECTORY ${VUTA_DIST}/bin)
            execute_process(COMMAND ${CMAKE_STRIP} -o ${VUTA_DIST}/bin/${library} ${path} COMMAND_ERROR_IS_FATAL ANY)
        endif()
        # The package that installed the library states its licence, with the run-time exception for GCC's own.
        execute_process(COMMAND dpkg-query --search ${path}
            OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE ":.*" "" package "${owner}")
        configure_file(/usr/share/doc/${package}/copyright ${licences}/${package}.txt COPYONLY)
        string(APPEND index "${library}: ${package}.txt\n")
    endforeach()
    configure_file(/usr/share/common-licenses/GPL-3 ${licences}/GPL-3.txt COPYONLY)
    string(APPEND index "\nGPL-3.txt is the licence that the GCC run-time library exception refers to.\n")
    file(CONFIGURE OUTPUT ${licences}/README.txt CONTENT "${index}")
endfunction()
