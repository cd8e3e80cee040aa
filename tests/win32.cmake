# Tests of the win32 work.
if(WIN32)
  # The end-to-end suite's Windows side: the display settings stand-in, and stub
  # providers of the password check and the password change.
  set(QUORLA_E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR}/e2e/win32)
  add_executable(quorla_e2e ${QUORLA_E2E_DIR}/e2e_helper.cpp)
  target_link_libraries(quorla_e2e PRIVATE gdi32 user32 version advapi32)
  target_link_libraries(quorla_e2e PRIVATE quorla_warnings)

  add_library(quorla_password_stub SHARED ${QUORLA_E2E_DIR}/password_stub.cpp)
  set_target_properties(quorla_password_stub PROPERTIES OUTPUT_NAME password PREFIX "" SUFFIX .cpl)
  add_library(quorla_mpr_stub SHARED ${QUORLA_E2E_DIR}/mpr_stub.cpp)
  set_target_properties(quorla_mpr_stub PROPERTIES OUTPUT_NAME mpr PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-stubs/with
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-stubs/with)
  add_library(quorla_mpr_stub_noexport SHARED ${QUORLA_E2E_DIR}/mpr_stub.cpp)
  target_compile_definitions(quorla_mpr_stub_noexport PRIVATE QUORLA_NO_EXPORT)
  set_target_properties(quorla_mpr_stub_noexport PROPERTIES OUTPUT_NAME mpr PREFIX ""
    ARCHIVE_OUTPUT_NAME mpr_noexport
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-stubs/without
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-stubs/without)
  foreach(stub quorla_password_stub quorla_mpr_stub quorla_mpr_stub_noexport)
    # Undecorated stdcall names, as GetProcAddress asks for them.
    target_link_options(${stub} PRIVATE -Wl,--kill-at)
  endforeach()

  # The front-end's own pieces in-process; they need a display, so the suite below
  # runs them under Xvfb.
  add_executable(win32_frontend_tests win32_frontend_test.cpp ${QUORLA_WIN32_RC})
  set_source_files_properties(${QUORLA_WIN32_RC} PROPERTIES OBJECT_DEPENDS
    "${QUORLA_WIN32_RC_DEPENDS}")
  target_link_libraries(win32_frontend_tests PRIVATE quorla_win32 GTest::gtest_main)
  target_link_libraries(win32_frontend_tests PRIVATE quorla_warnings)

  # Under Xvfb and a Wine prefix of the suite's own, made by the first test.
  set(QUORLA_E2E_ARGS ${QUORLA_E2E_DIR}/run.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:quorla_scr>
    $<TARGET_FILE:quorla_e2e> $<TARGET_FILE:quorla_password_stub>)
  add_test(NAME win32_e2e_prefix COMMAND bash ${QUORLA_E2E_ARGS} prefix)
  set_tests_properties(win32_e2e_prefix PROPERTIES FIXTURES_SETUP win32_e2e RESOURCE_LOCK
    win32_e2e_prefix TIMEOUT 300)
  # One entry per case of tests/e2e/win32 (see tests/e2e/lib.sh).
  include(${CMAKE_CURRENT_SOURCE_DIR}/e2e/cases.cmake)
  quorla_e2e_files(e2e_files ${QUORLA_E2E_DIR})
  quorla_e2e_cases(e2e_cases ${e2e_files})
  foreach(case ${e2e_cases})
    add_test(NAME win32_e2e_${case} COMMAND bash ${QUORLA_E2E_ARGS} ${case})
    set_tests_properties(win32_e2e_${case} PROPERTIES FIXTURES_REQUIRED win32_e2e
      RESOURCE_LOCK win32_e2e_prefix TIMEOUT 180)
  endforeach()
endif()
