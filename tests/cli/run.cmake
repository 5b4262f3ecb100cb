# Runs the simulator on one bad input and fails unless it exits with EXIT and
# its standard error matches STDERR (a regular expression).
#   -DSIM=... -DASSETS=... -DEXIT=N -DSTDERR=REGEX [-DSCRIPT=FILE] [-DARGS=a;b]
#   [-DENV=NAME=VALUE] [-DBIG=ON] [-DWORK=DIR]
# In SCRIPT, @LONG@ stands for a path longer than any the system takes and
# @LONGNAME@ for a name longer than a folder may hold. BIG makes a script
# just over the simulator's bound whose last line crosses it.
set(args ${ARGS})
if(SCRIPT)
  file(READ ${SCRIPT} text)
  string(REPEAT "d" 200 name)
  string(REPEAT "/${name}" 25 deep)
  string(REPEAT "R" 300 longname)
  string(REPLACE "@LONG@" "${WORK}${deep}" text "${text}")
  string(REPLACE "@LONGNAME@" "${longname}" text "${text}")
  get_filename_component(base ${SCRIPT} NAME)
  set(made ${WORK}/${base})
  file(WRITE ${made} "${text}")
  list(APPEND args ${made})
endif()
if(BIG)
  # 16 MiB of comment lines, one byte short, then a line that runs past.
  string(REPEAT "#" 1023 line)
  string(REPEAT "${line}\n" 16384 block)
  string(SUBSTRING "${block}" 0 16777215 block)
  set(made ${WORK}/big.sim)
  file(WRITE ${made} "${block}\nexpect room rm_initXYZ\n")
  list(APPEND args ${made})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENV} ${SIM} --assets ${ASSETS} ${args}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc STREQUAL EXIT)
  message(FATAL_ERROR "exit ${rc}, expected ${EXIT}\nstderr: ${err}")
endif()
if(NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "standard error does not match '${STDERR}':\n${err}")
endif()
