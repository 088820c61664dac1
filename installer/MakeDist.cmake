# make dist: the release folder. setup, Setup/FileList.Dat (every file of the tutor,
# backslashes, CR LF), Setup/Tastora.desktop, and the tutor's files under Tastora/.
# The release's data.mdb is made fresh from our SQL: the build folder's own may hold
# the pupils of whoever tried the tutor there.
foreach(var DIST PROGRAM_DIR PROGRAM SETUP MAKEDB MAKEICON SCHEMA CONTENT DESKTOP)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "MakeDist.cmake needs -D${var}=...")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "make dist: ${ARGN} failed (${rc})")
    endif()
endfunction()

file(REMOVE_RECURSE ${DIST})
file(MAKE_DIRECTORY ${DIST}/Setup ${DIST}/Tastora)
file(COPY ${SETUP} DESTINATION ${DIST})
file(COPY ${PROGRAM} DESTINATION ${DIST}/Tastora)
file(COPY ${PROGRAM_DIR}/KeyPictures ${PROGRAM_DIR}/Sound DESTINATION ${DIST}/Tastora)
run(${MAKEDB} ${DIST}/Tastora/data.mdb ${SCHEMA} ${CONTENT})
run(${MAKEICON} ${DIST}/Tastora/Tastora.png)
# Desktops start only launchers that may be executed; setup keeps the bit.
file(COPY ${DESKTOP} DESTINATION ${DIST}/Setup
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)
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
