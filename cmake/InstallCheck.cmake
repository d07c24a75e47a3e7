# The installed copy is whole and plays: installs BUILD into a fresh DESTDIR under /usr, runs the
# binary from there with a home of its own, and wins level 1 with its recorded script. Then the
# installed level is broken, and the same run must fail: the binary read the installed resources,
# not the source tree's.
#   cmake -DBUILD=dir -DSOURCE=dir -DWORK=dir -P InstallCheck.cmake
file(REMOVE_RECURSE ${WORK})
set(root ${WORK}/root)
set(home ${WORK}/home)
file(MAKE_DIRECTORY ${home})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()

foreach(f bin/sparkwell bin/sparkwell-edit share/applications/sparkwell.desktop share/metainfo/io.sparkwell.Sparkwell.metainfo.xml
          share/man/man6/sparkwell.6.gz share/icons/hicolor/16x16/apps/sparkwell.png
          share/icons/hicolor/256x256/apps/sparkwell.png share/sparkwell/resources/GameLevels/Level_001.json)
  if(NOT EXISTS ${root}/usr/${f})
    message(FATAL_ERROR "the install has no /usr/${f}")
  endif()
endforeach()

set(bin ${root}/usr/bin/sparkwell)
set(env ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${home} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
execute_process(COMMAND ${env} ${bin} --version OUTPUT_VARIABLE version RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version MATCHES "^sparkwell [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version printed '${version}' (exit ${rc})")
endif()

file(READ ${SOURCE}/tests/levels/first-jump.taps taps)  # level 1 of the manifest
string(STRIP "${taps}" taps)
execute_process(COMMAND ${env} ${bin} sim --level 1 --taps ${taps} WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"won\": *true")
  message(FATAL_ERROR "the installed copy did not win level 1 (exit ${rc}): ${out} ${err}")
endif()

# `edit` is handed to the installed editor beside the binary, which reads the level it is given.
file(WRITE ${WORK}/broken.json "{ not a level")
execute_process(COMMAND ${env} ${bin} edit --level-file ${WORK}/broken.json OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR err MATCHES "cannot start the editor" OR NOT err MATCHES "^sparkwell: ")
  message(FATAL_ERROR "the installed edit command did not reach the editor (exit ${rc}): ${err}")
endif()

file(WRITE ${root}/usr/share/sparkwell/resources/GameLevels/Level_001.json "{ not a level")
execute_process(COMMAND ${env} ${bin} sim --level 1 --taps ${taps} WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "the installed copy played a level it does not have: it read resources elsewhere: ${out}")
endif()
file(REMOVE_RECURSE ${WORK})
