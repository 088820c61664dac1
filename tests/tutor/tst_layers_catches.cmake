# tst_layers.cmake itself, on small tutor trees made here: it fails on each way of
# including a window header from below the windows, naming the file, and passes
# on includes that stay within the layers.
# Run as: cmake -DLAYERS=<tst_layers.cmake> -DWORK_DIR=<scratch folder> -P tst_layers_catches.cmake
set(failures "")

# A fresh tree with a window header forms/GameEnd.h, a rule games/Rule.h and a
# file of every layer, then `file` (relative to the tree) written as `text`.
# `expect` is "fault" or "clean".
function(check name file text expect)
    set(root "${WORK_DIR}/${name}/tutor")
    file(REMOVE_RECURSE "${WORK_DIR}/${name}")
    foreach(layer forms games core data platform widgets)
        file(WRITE "${root}/${layer}/Stub.h" "#pragma once\n")
    endforeach()
    file(WRITE "${root}/forms/GameEnd.h" "#pragma once\n#include \"games/Rule.h\"\n")
    file(WRITE "${root}/games/Rule.h" "#pragma once\n")
    file(WRITE "${root}/platform/WordForms.h" "#pragma once\n")
    file(CREATE_LINK "../forms/GameEnd.h" "${root}/games/Ending.h" SYMBOLIC)
    file(WRITE "${root}/${file}" "${text}\n")

    execute_process(COMMAND ${CMAKE_COMMAND} -DTUTOR_DIR=${root} -P ${LAYERS}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(expect STREQUAL "fault" AND (rc EQUAL 0 OR NOT out MATCHES "includes a window header"
                                    OR NOT out MATCHES "  ${file}: "))
        set(failures "${failures}\n${name}: passed or did not name ${file}:\n${out}" PARENT_SCOPE)
    elseif(expect STREQUAL "clean" AND NOT rc EQUAL 0)
        set(failures "${failures}\n${name}: failed on a clean tree:\n${out}" PARENT_SCOPE)
    endif()
endfunction()

check(plain games/Rule.cpp "#include \"forms/GameEnd.h\"" fault)
check(up games/Rule.cpp "#include \"../forms/GameEnd.h\"" fault)
check(here-then-up games/Rule.cpp "#include \"./../forms/GameEnd.h\"" fault)
check(angled games/Rule.cpp "#include <forms/GameEnd.h>" fault)
check(spaces games/Rule.cpp "  #  include\t \"forms/GameEnd.h\"  // the end" fault)
check(through-the-tree games/Rule.cpp "#include \"../../tutor/forms/GameEnd.h\"" fault)
check(from-above games/Rule.cpp "#include \"tutor/forms/GameEnd.h\"" fault)
check(double-slash widgets/Box.h "#include \"forms//GameEnd.h\"" fault)
check(via-another-layer data/Store.cpp "#include \"data/../forms/GameEnd.h\"" fault)
check(nested games/more/Deep.h "#include \"../../forms/GameEnd.h\"" fault)
check(any-file core/Step.inl "#include \"../forms/GameEnd.h\"" fault)
check(link games/Rule.cpp "#include \"Ending.h\"" fault)
check(macro platform/Win.cpp "#define WINDOW \"forms/GameEnd.h\"\n#include WINDOW" fault)
check(within-layers games/Rule.cpp
      "#include \"Rule.h\"\n#include \"games/Rule.h\"\n#include \"../games/Rule.h\"\n#include <QWidget>\n#include \"platform/WordForms.h\"\n// #include \"forms/GameEnd.h\"\n#include \"GameEnd.h\"" clean)
check(windows-above forms/Window.cpp "#include \"GameEnd.h\"\n#include \"../forms/GameEnd.h\"\n#include \"../games/Rule.h\"" clean)

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
    message(FATAL_ERROR "tst_layers.cmake misjudged:${failures}")
endif()
message(STATUS "tst_layers.cmake caught every window include and passed the clean trees")
