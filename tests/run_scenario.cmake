# Runs one scripted scene run with a fresh data folder; fails when the runner does.
# With -DWINDOW=ON the script plays in a real window (a display is needed).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(WINDOW)
  execute_process(COMMAND ${RUNNER} --window 960x540 --data ${WORK} --script ${SCRIPT} RESULT_VARIABLE rc)
else()
  execute_process(COMMAND ${RUNNER} --headless --data ${WORK} --script ${SCRIPT} RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed with status ${rc}")
endif()
