# vuta_add_type_library(<target> <Name>.idl): compiles the IDL into <Name>.h and <Name>.tlb, which are included by the
# path of the IDL's folder. Whatever links <target> finds them made.
find_program(WIDL ${VUTA_PROCESSOR}-w64-mingw32-widl REQUIRED)
file(GLOB VUTA_STANDARD_TYPES /usr/lib/*/wine/*-windows/stdole2.tlb)

function(vuta_add_type_library target idl)
    cmake_path(ABSOLUTE_PATH idl)
    cmake_path(GET idl STEM name)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name})
    list(GET VUTA_STANDARD_TYPES 0 standardTypes)
    cmake_path(GET standardTypes PARENT_PATH libraries)
    set(widl ${WIDL} -I/usr/include/wine/wine/windows -L${libraries})
    add_custom_command(OUTPUT ${output}.h ${output}.tlb DEPENDS ${idl}
        COMMAND ${widl} -h -o ${name}.h ${idl}
        COMMAND ${widl} -t -o ${name}.tlb ${idl})
    add_library(${target} INTERFACE ${output}.h ${output}.tlb)
    target_include_directories(${target} INTERFACE ${PROJECT_BINARY_DIR})
endfunction()
