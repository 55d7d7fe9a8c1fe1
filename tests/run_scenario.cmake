# Runs one scripted scene run with a fresh data folder; fails when the runner does.
# With -DWINDOW=ON the script plays in a real window, on a virtual display of its own when
# xvfb-run is there: windows sharing a display take the focus and the pointer from each other.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(WINDOW)
  find_program(XVFB_RUN xvfb-run)
  set(command ${RUNNER} --window 960x540 --data ${WORK} --script ${SCRIPT})
  if(XVFB_RUN)
    set(command ${XVFB_RUN} -a -s "-screen 0 1280x720x24 -noreset" ${command})
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE rc)
else()
  execute_process(COMMAND ${RUNNER} --headless --data ${WORK} --script ${SCRIPT} RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed with status ${rc}")
endif()
