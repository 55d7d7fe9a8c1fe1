# Starts the game on a data folder with a damaged preference file and a save cut short: the
# damage must be reported on the console and in the log file, the damaged bytes kept aside, and
# the temporary file of the cut save removed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/prefs.json "garbage{")
# No process can have this id, so the save that wrote it is over.
file(WRITE ${WORK}/.prefs.json.tmp-999999999-0 "{\"half")
file(WRITE ${WORK}/script.txt "frames 1\n")
execute_process(COMMAND ${RUNNER} --headless --data ${WORK} --script ${WORK}/script.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game ended with status ${rc}: ${err}")
endif()
if(NOT err MATCHES "Damaged file .*prefs.json")
  message(FATAL_ERROR "the console does not say the preferences were damaged: ${err}")
endif()
file(READ ${WORK}/murkhaven.log log)
if(NOT log MATCHES "Damaged file .*prefs.json")
  message(FATAL_ERROR "the log file does not say the preferences were damaged: ${log}")
endif()
file(READ ${WORK}/prefs.json.damaged-1 kept)
if(NOT kept STREQUAL "garbage{")
  message(FATAL_ERROR "the damaged bytes were not kept: ${kept}")
endif()
if(EXISTS ${WORK}/.prefs.json.tmp-999999999-0)
  message(FATAL_ERROR "the temporary file of the cut save is still there")
endif()
