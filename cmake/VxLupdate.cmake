# Brings the translation sources up to date with the texts in the code, one file per area and language:
# resources/translations/<area>_<Language>.ts. Existing translations are kept; texts that left the code
# are dropped; an area without texts has no files. Run in script mode:
#
#   cmake -DSOURCE_DIR=<repo> -DLUPDATE=<lupdate> [-DOUT_DIR=<folder>] -P cmake/VxLupdate.cmake
#
# Without OUT_DIR the files under resources/translations are rewritten (the vx_lupdate target). With
# OUT_DIR they are copied there first and only the copies change: the completeness test reads those.

if(NOT SOURCE_DIR OR NOT LUPDATE)
  message(FATAL_ERROR "VxLupdate.cmake needs SOURCE_DIR and LUPDATE")
endif()
set(ts_dir ${SOURCE_DIR}/resources/translations)
if(NOT OUT_DIR)
  set(OUT_DIR ${ts_dir})
endif()
file(MAKE_DIRECTORY ${OUT_DIR})

# Every folder whose code may show a text; the language names are those of the build's language list,
# each with the code written into its files.
set(areas core model downloads media ui player library exam desktop app)
set(languages English=en Farsi=fa Arabic=ar Kurdi=ku)

string(RANDOM LENGTH 8 tag)
set(work ${OUT_DIR}/.lupdate-${tag})
file(MAKE_DIRECTORY ${work})

foreach(area IN LISTS areas)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${area})
    continue()
  endif()
  foreach(pair IN LISTS languages)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 language)
    list(GET parts 1 code)
    set(name ${area}_${language}.ts)
    file(REMOVE ${work}/${name})
    if(EXISTS ${ts_dir}/${name})
      file(COPY ${ts_dir}/${name} DESTINATION ${work})
    endif()
    execute_process(
      COMMAND ${LUPDATE} -silent -locations none -no-obsolete -no-ui-lines -target-language ${code}
              -extensions cpp,h -I ${SOURCE_DIR} ${SOURCE_DIR}/${area} -ts ${work}/${name}
      RESULT_VARIABLE status
      ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "lupdate failed for ${name}: ${errors}")
    endif()
    if(errors)
      # lupdate's warnings (a tr() it cannot place in a class) mean a text lands in a wrong context.
      message(WARNING "${name}: ${errors}")
    endif()
    file(READ ${work}/${name} content)
    if(content MATCHES "<message")
      # Written only when it changed, so that an unchanged file does not rebuild the translations.
      configure_file(${work}/${name} ${OUT_DIR}/${name} COPYONLY)
    else()
      file(REMOVE ${OUT_DIR}/${name})
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${work})
