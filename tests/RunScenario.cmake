# Runs one scenario script on a fresh data folder; the first line may choose the content root.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(content ${CONTENT})
if(first MATCHES "^# content: (.+)$")
  set(content ${TESTS_DIR}/${CMAKE_MATCH_1})
endif()
execute_process(COMMAND ${EXE} --headless --script ${SCRIPT} --content ${content} --data-dir ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed with exit code ${rc}")
endif()
