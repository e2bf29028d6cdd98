# The help file help/vu-ta.chm beside the program folder, compiled from the Markdown manual in docs/manual.
find_program(VUTA_CHMCMD chmcmd REQUIRED)
# Debian's own Python, which has the markdown module of python3-markdown.
find_program(VUTA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VUTA_PYTHON python3 REQUIRED)

function(vuta_add_help_file)
    set(manual ${PROJECT_SOURCE_DIR}/docs/manual)
    set(topics ${PROJECT_SOURCE_DIR}/vu-ta/controls/HelpTopics.h)
    set(script ${PROJECT_SOURCE_DIR}/cmake/HelpFile.py)
    set(chm ${VUTA_DIST}/help/vu-ta.chm)
    file(GLOB pages CONFIGURE_DEPENDS ${manual}/*.md ${manual}/*.css)
    add_custom_command(OUTPUT ${chm}
        COMMAND ${VUTA_PYTHON} ${script} ${manual} ${topics} ${VUTA_CHMCMD} ${PROJECT_BINARY_DIR}/help ${chm}
        DEPENDS ${script} ${topics} ${pages}
        COMMENT "Compiling the help file"
        VERBATIM)
    add_custom_target(help_file ALL DEPENDS ${chm})
    add_dependencies(vu-ta help_file) # so that the program's folder is whole after scripts/run too
endfunction()
