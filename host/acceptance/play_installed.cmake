# Installs the package into a fresh device root with the chosen surfaces on the chosen screen
# (SCREEN: skarlund-device's screen options, separated by blanks), selects a surface when one is
# named, and plays the script in the root's folder; fails with the device's own words. Without a
# script the demo (skarlund-demo at DEMO) is made for the device and played. With NOT_INSTALLED the
# device starts empty (the script installs), and ANSWERS (blank-separated) answer its questions.
separate_arguments(SCREEN UNIX_COMMAND "${SCREEN}")
file(REMOVE_RECURSE "${ROOT}")
file(MAKE_DIRECTORY "${ROOT}")
if(NOT NOT_INSTALLED)
  execute_process(COMMAND "${DEVICE}" --root "${ROOT}" ${SCREEN} install --surfaces "${SURFACES}" "${PACKAGE}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing with ${SURFACES} failed:\n${output}")
  endif()
endif()
separate_arguments(ANSWERS UNIX_COMMAND "${ANSWERS}")
set(answers)
foreach(answer IN LISTS ANSWERS)
  list(APPEND answers --answer ${answer})
endforeach()
if(SELECTED)
  execute_process(COMMAND "${REG}" --root "${ROOT}" set "HKCR\\CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}"
                          /v 6 /t REG_SZ /d "${SELECTED}"
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot select ${SELECTED}")
  endif()
endif()
if(NOT SCRIPT)
  set(SCRIPT "${ROOT}/demo.script")
  execute_process(COMMAND "${DEMO}" --root "${ROOT}" ${SCREEN} "${SURFACES}" OUTPUT_FILE "${SCRIPT}"
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "no demo for ${SURFACES}: ${errors}")
  endif()
endif()
execute_process(COMMAND "${DEVICE}" --root "${ROOT}" ${SCREEN} ${answers} play "${SCRIPT}" WORKING_DIRECTORY "${ROOT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed: ${errors}the field holds: ${text}")
endif()
