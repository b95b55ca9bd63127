# One played run under the layout check: cmake -DMARKSMAN=... -DSOURCE=... -DINPUT=... -DSCENE=...
# -DFRAMES=... -DSAVE=... -DSEED=... -DSAVES=... [-DROWS=...] -P check_layout_run.cmake (SCENE "-": no --scene). The save
# folder SAVES starts empty (SAVE 0), at a campaign step (SAVE a number) or with a copy of the save file SOURCE/SAVE.
# NOTICE: SAVES is made a plain file instead, so the run shows the notice that progress is not saved.
# ROWS: where the run lists the played-only declared overlaps it used (check_layout_rows.cmake reads them).
file(REMOVE_RECURSE "${SAVES}")
if(NOTICE)
  # A plain file where the save folder should be: the notice that progress is not saved shows
  # from the first frame, the run goes on from a new game.
  get_filename_component(saves_folder "${SAVES}" DIRECTORY)
  file(MAKE_DIRECTORY "${saves_folder}")
  file(WRITE "${SAVES}" "not a folder\n")
else()
  file(MAKE_DIRECTORY "${SAVES}")
  if(NOT SAVE MATCHES "^[0-9]+$")
    configure_file("${SOURCE}/${SAVE}" "${SAVES}/savegame.json" COPYONLY)
  elseif(SAVE GREATER 0)
    file(WRITE "${SAVES}/savegame.json"
         "{\"marksmanSharedObject\": 1, \"data\": {\"_levelPassed\": {\"int\": ${SAVE}}}}\n")
  endif()
endif()
set(rows_option)
if(ROWS)
  get_filename_component(rows_folder "${ROWS}" DIRECTORY)
  file(MAKE_DIRECTORY "${rows_folder}")
  file(REMOVE "${ROWS}")
  set(rows_option --layout-rows "${ROWS}")
endif()
set(scene_option)
if(NOT SCENE STREQUAL "-")
  set(scene_option --scene "${SCENE}")
endif()
execute_process(COMMAND "${MARKSMAN}" --headless --check-layout ${scene_option} --frames "${FRAMES}" --seed "${SEED}"
                        --input "${SOURCE}/${INPUT}" --save-dir "${SAVES}" ${rows_option}
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
# The program's lines as it wrote them: a semicolon in one would part it as a list item.
string(ASCII 31 unit)
string(REPLACE ";" "${unit}" errors "${errors}")
string(REGEX MATCHALL "marksman: [^\n]*" lines "${errors}")
foreach(line IN LISTS lines)
  string(REPLACE "${unit}" ";" line "${line}")
  message("${line}")
endforeach()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${INPUT} (${SCENE}, ${FRAMES} frames): exit ${result}")
endif()
