# The tutor's layers, read from its includes: the windows (forms/) stand on the
# rules (games/) and on everything below, and nothing below includes a window.
# Run as: cmake -DTUTOR_DIR=<source>/tutor -P tst_layers.cmake
#
# An include is followed as the compiler follows it: a quoted path from the folder
# of the file that includes it, then from TUTOR_DIR (the tutor's one include
# folder); an angled path from TUTOR_DIR alone. So "../forms/X.h", "./../forms/X.h",
# <forms/X.h>, "forms//X.h" and a link to a window header are all caught. A path
# that names a forms/ folder is a fault even where it finds no file, and so is an
# include whose path cannot be read here (a macro, say).
if(NOT IS_DIRECTORY "${TUTOR_DIR}/forms")
    message(FATAL_ERROR "no tutor tree at '${TUTOR_DIR}'")
endif()
file(REAL_PATH "${TUTOR_DIR}" tutor)
set(windows "${tutor}/forms/")

# What `path`, included from the folder `from` (empty for an angled include),
# resolves to: its real path, or empty when it finds no file.
function(resolve path from out)
    set(${out} "" PARENT_SCOPE)
    foreach(dir ${from} "${tutor}")
        if(EXISTS "${dir}/${path}" AND NOT IS_DIRECTORY "${dir}/${path}")
            file(REAL_PATH "${dir}/${path}" found)
            set(${out} "${found}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

set(below games core data platform widgets)
set(faults "")
set(checked 0)
foreach(layer ${below})
    file(GLOB_RECURSE files "${tutor}/${layer}/*")
    if(NOT files)
        message(FATAL_ERROR "no sources under ${tutor}/${layer}")
    endif()
    foreach(f ${files})
        if(IS_DIRECTORY "${f}") # a link to a folder; an include through it resolves above
            continue()
        endif()
        math(EXPR checked "${checked} + 1")
        file(RELATIVE_PATH rel "${tutor}" "${f}")
        get_filename_component(folder "${f}" DIRECTORY)
        file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*(include|include_next|import)")
        foreach(line ${lines})
            string(STRIP "${line}" line)
            set(fault "")
            if(line MATCHES "^#[ \t]*[a-z_]+[ \t]*\"([^\"]*)\"")
                set(path "${CMAKE_MATCH_1}")
                set(from "${folder}")
            elseif(line MATCHES "^#[ \t]*[a-z_]+[ \t]*<([^>]*)>")
                set(path "${CMAKE_MATCH_1}")
                set(from "")
            else()
                list(APPEND faults "  ${rel}: ${line}   (cannot tell what it includes)")
                continue()
            endif()
            string(STRIP "${path}" path)
            resolve("${path}" "${from}" found)
            string(FIND "${found}" "${windows}" at)
            if(at EQUAL 0 OR path MATCHES "(^|[/\\])forms[/\\]")
                list(APPEND faults "  ${rel}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "a layer below the windows includes a window header:\n${text}")
endif()
message(STATUS "${checked} files of games/, core/, data/, platform/ and widgets/ include nothing from forms/")
