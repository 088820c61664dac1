# The last install rule of the release folder: its data.mdb, made fresh from our SQL
# (the build folder's own may hold the pupils of whoever tried the tutor there), the
# icon, and Setup/FileList.Dat (every file of the tutor, backslashes, CR LF).
set(DIST "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "release folder: ${ARGN} failed (${rc})")
    endif()
endfunction()

file(REMOVE ${DIST}/Tastora/data.mdb)
run(${MAKEDB} ${DIST}/Tastora/data.mdb ${SCHEMA} ${CONTENT})
run(${MAKEICON} ${DIST}/Tastora/Tastora.png)
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    run(${VALIDATE} ${DIST}/Setup/Tastora.desktop)
endif()

file(GLOB_RECURSE files RELATIVE ${DIST} LIST_DIRECTORIES false ${DIST}/Tastora/*)
list(SORT files)
set(text "")
foreach(f IN LISTS files)
    string(REPLACE "/" "\\" f "${f}")
    string(APPEND text "${f}\r\n")
endforeach()
file(WRITE ${DIST}/Setup/FileList.Dat "${text}")
list(LENGTH files count)
message(STATUS "Release folder ${DIST}: ${count} files")
