# Plants one include (or one link) in a throw-away tree that carries the real docs/architecture.md, runs
# cmake/LayerCheck.cmake on it and compares the verdict and the reported line with the expected ones.
#   cmake -DVX_SOURCE_DIR=<repo> -DVX_WIDGETS_DIR=<QtWidgets folder> -DVX_WORK_DIR=<scratch> -P LayerCheckCases.cmake

cmake_minimum_required(VERSION 3.16)

set(failed "")
set(ran 0)

# Runs the check on VX_WORK_DIR/<name>; `expect` is pass or fail; `says` must appear in the check's output.
function(run_check name expect says)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DVX_SOURCE_DIR=${VX_WORK_DIR}/${name} -DVX_WIDGETS_DIR=${VX_WIDGETS_DIR}
            -P ${VX_SOURCE_DIR}/cmake/LayerCheck.cmake
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(verdict pass)
  if(NOT rc EQUAL 0)
    set(verdict fail)
  endif()
  string(FIND "${out}" "${says}" at)
  if(NOT verdict STREQUAL expect OR at EQUAL -1)
    set(failed "${failed}\n  ${name}: expected ${expect} saying '${says}', got ${verdict}:\n${out}" PARENT_SCOPE)
  endif()
  math(EXPR n "${ran} + 1")
  set(ran ${n} PARENT_SCOPE)
endfunction()

# A tree with the real layer table and one file `rel` holding `text`.
function(plant name rel text)
  set(tree ${VX_WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/docs)
  file(COPY ${VX_SOURCE_DIR}/docs/architecture.md DESTINATION ${tree}/docs)
  get_filename_component(dir ${tree}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${tree}/${rel} "${text}\n")
endfunction()

function(include_case name expect rel text says)
  plant(${name} ${rel} "${text}")
  run_check(${name} ${expect} "${says}")
  set(failed "${failed}" PARENT_SCOPE)
  set(ran ${ran} PARENT_SCOPE)
endfunction()

set(ok "files follow the layer table")

# --- includes between folders ----------------------------------------------------------------------------
include_case(model_uses_core pass model/A.h [=[#include "core/EX.h"]=] "${ok}")
include_case(media_uses_all_below pass media/A.cpp
  "#include \"core/EX.h\"\n#include \"model/Ids.h\"\n#include \"downloads/Protocol.h\"\n#include \"media/B.h\"" "${ok}")
include_case(own_folder_without_dir pass downloads/A.cpp [=[#include "Local.h"]=] "${ok}")
include_case(app_uses_every_folder pass app/A.cpp
  "#include \"exam/X.h\"\n#include \"library/X.h\"\n#include \"player/X.h\"\n#include \"media/X.h\"" "${ok}")
include_case(player_uses_media_and_ui pass player/A.h
  "#include \"media/Decoder.h\"\n#include \"ui/Theme.h\"\n#include \"downloads/Protocol.h\"" "${ok}")
include_case(core_upward_to_model fail core/A.h [=[#include "model/Ids.h"]=]
  [=[core/A.h: #include "model/Ids.h" (core may use nothing but itself)]=])
include_case(downloads_upward_to_media fail downloads/A.cpp [=[#include "media/Decoder.h"]=]
  [=[downloads/A.cpp: #include "media/Decoder.h" (downloads may use model, core)]=])
include_case(media_upward_to_player fail media/Decoder.cpp [=[#include "player/WMain.h"]=]
  [=[media/Decoder.cpp: #include "player/WMain.h"]=])
include_case(player_sideways_to_library fail player/A.cpp [=[#include "library/WSide.h"]=]
  [=[player/A.cpp: #include "library/WSide.h"]=])
include_case(library_sideways_to_player fail library/A.cpp [=[#include "player/WMain.h"]=]
  [=[library/A.cpp: #include "player/WMain.h"]=])
include_case(ui_to_model fail ui/A.h [=[#include "model/Ids.h"]=] [=[ui/A.h: #include "model/Ids.h" (ui may use core)]=])
include_case(exam_to_media fail exam/A.h [=[#include "media/Player.h"]=] [=[exam/A.h: #include "media/Player.h"]=])
include_case(model_up_to_app fail model/sub/A.h [=[#include "app/Win.h"]=] [=[model/sub/A.h: #include "app/Win.h"]=])
include_case(core_to_unlisted_folder fail core/A.cpp [=[#include "tools/vxtool/Command.h"]=]
  [=[core/A.cpp: #include "tools/vxtool/Command.h"]=])
include_case(spaced_directive fail media/A.cpp [=[  #  include "app/Win.h"]=] [=[media/A.cpp: #  include "app/Win.h"]=])
include_case(climbs_out fail model/A.cpp [=[#include "../app/Win.h"]=]
  [=[model/A.cpp: #include "../app/Win.h" climbs out of its folder]=])

# --- widget headers --------------------------------------------------------------------------------------
include_case(widget_in_media fail media/A.cpp "#include <QString>\n#include <QWidget>"
  "media/A.cpp: #include <QWidget> is a Qt Widgets header")
include_case(module_path_in_core fail core/A.h "#include <QtWidgets/QLabel>" "core/A.h: #include <QtWidgets/QLabel>")
include_case(module_header_in_model fail model/A.h "#include <QtWidgets>" "model/A.h: #include <QtWidgets>")
include_case(lowercase_in_downloads fail downloads/A.h "#include <qdialog.h>" "downloads/A.h: #include <qdialog.h>")
include_case(multimedia_in_media pass media/A.cpp "#include <QAudioOutput>\n#include <QtCore/QThread>" "${ok}")
include_case(widget_in_player pass player/A.cpp "#include <QWidget>\n#include <QtWidgets/QLabel>" "${ok}")
include_case(widget_in_exam pass exam/A.cpp "#include <QDialog>" "${ok}")

# --- links -----------------------------------------------------------------------------------------------
# The folder's CMakeLists.txt with `text`, and one clean source beside it (a CMakeLists alone is no source).
function(link_case name expect folder text says)
  plant(${name} ${folder}/CMakeLists.txt "${text}")
  file(WRITE ${VX_WORK_DIR}/${name}/${folder}/A.cpp "#include <QString>\n")
  run_check(${name} ${expect} "${says}")
  set(failed "${failed}" PARENT_SCOPE)
  set(ran ${ran} PARENT_SCOPE)
endfunction()

link_case(core_links_media fail core "vx_area(vx_core SOURCES A.cpp PUBLIC vx_media)" "core/CMakeLists.txt: links vx_media")
link_case(player_links_library fail player "vx_area(vx_player\n  SOURCES A.cpp\n  PUBLIC vx_media vx_ui vx_library)"
  "player/CMakeLists.txt: links vx_library")
link_case(library_links_below pass library
  "# a comment may name vx_player\nvx_area(vx_library SOURCES A.cpp PUBLIC vx_ui vx_model vx_core)" "${ok}")

# --- the table itself ------------------------------------------------------------------------------------
plant(no_table model/A.h "#include \"core/EX.h\"")
file(WRITE ${VX_WORK_DIR}/no_table/docs/architecture.md "# Architecture\n\n| folder | uses | widgets |\n|---|---|---|\n| `core` | | no |\n")
run_check(no_table fail "no layer table")

plant(unknown_folder_in_table model/A.h "#include \"core/EX.h\"")
file(READ ${VX_SOURCE_DIR}/docs/architecture.md doc)
string(REPLACE "| `ui` | `core` |" "| `ui` | `core`, `gui` |" doc "${doc}")
file(WRITE ${VX_WORK_DIR}/unknown_folder_in_table/docs/architecture.md "${doc}")
run_check(unknown_folder_in_table fail "ui uses 'gui', which has no row")

plant(empty_tree docs/none.txt "")
run_check(empty_tree fail "no source files")

if(failed)
  message(FATAL_ERROR "layer check cases that went wrong:${failed}")
endif()
message(STATUS "layer check: ${ran} cases")
