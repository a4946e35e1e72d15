# Fetches one npm package tarball with `npm pack` (no install scripts run) into DESTINATION,
# unless a tarball with the pinned SHA-256 is already there. Retries, then fails loudly.
#   cmake -DPACKAGE=name -DVERSION=1.2.3 -DSHA256=... -DDESTINATION=dir -DTARBALL=file -P fetch_npm_package.cmake
foreach(required PACKAGE VERSION SHA256 DESTINATION TARBALL)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "fetch_npm_package: ${required} is not set")
  endif()
endforeach()

function(tarball_is_pinned result)
  set(${result} FALSE PARENT_SCOPE)
  if(EXISTS "${TARBALL}")
    file(SHA256 "${TARBALL}" actual)
    if(actual STREQUAL SHA256)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

tarball_is_pinned(pinned)
if(pinned)
  return()
endif()
find_program(NPM npm)
if(NOT NPM)
  message(FATAL_ERROR "${PACKAGE}@${VERSION}: npm is not installed (run scripts/setup), and no cached "
                      "tarball is at ${TARBALL}")
endif()
file(MAKE_DIRECTORY "${DESTINATION}")
foreach(attempt 1 2 3)
  execute_process(
    COMMAND "${NPM}" pack "${PACKAGE}@${VERSION}" --ignore-scripts --pack-destination "${DESTINATION}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  tarball_is_pinned(pinned)
  if(pinned)
    return()
  endif()
  message(STATUS "${PACKAGE}@${VERSION}: attempt ${attempt} failed (${status}) ${errors}")
endforeach()
if(EXISTS "${TARBALL}")
  file(SHA256 "${TARBALL}" actual)
  file(REMOVE "${TARBALL}")
  message(FATAL_ERROR "${PACKAGE}@${VERSION}: the tarball's SHA-256 is ${actual}, expected ${SHA256}")
endif()
message(FATAL_ERROR "${PACKAGE}@${VERSION}: npm pack failed three times; the registry must be reachable once, "
                    "after which the tarball in ${DESTINATION} is reused")
