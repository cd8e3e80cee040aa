# Tests of the front-ends: the portable window logic everywhere (under Wine too),
# the Qt platform and the end-to-end suite natively.
quorla_test(frontend_tests
  SOURCES saver_window_test.cpp saver_monitors_test.cpp preview_test.cpp config_dialog_test.cpp
  LIBS quorla_saver quorla_preview quorla_config)

if(NOT WIN32)
  find_package(X11 REQUIRED)
  add_executable(e2e_host_window e2e/linux/host_window.cpp)
  target_link_libraries(e2e_host_window PRIVATE X11::X11)
  add_executable(e2e_xprobe e2e/linux/xprobe.cpp)
  target_link_libraries(e2e_xprobe PRIVATE X11::X11 X11::Xfixes X11::Xss)
  add_library(e2e_xcall_recorder MODULE e2e/linux/xcall_recorder.cpp)
  target_link_libraries(e2e_xcall_recorder PRIVATE ${CMAKE_DL_LIBS})
endif()

# The end-to-end suite: the real program under Xvfb and openbox.
if(NOT CMAKE_CROSSCOMPILING AND NOT QUORLA_SANITIZE)
  add_executable(e2e_expect_picture e2e/linux/expect_picture.cpp)
  target_link_libraries(e2e_expect_picture PRIVATE quorla_preview quorla_saver quorla_headless)
  add_executable(e2e_check_picture e2e/linux/check_picture.cpp)
  # One entry per case of tests/e2e/linux; the monitor cases keep a prefix of their
  # own and more time. The package case changes the system: tools/test runs it.
  include(${CMAKE_CURRENT_SOURCE_DIR}/e2e/cases.cmake)
  set(e2e_dir ${CMAKE_CURRENT_SOURCE_DIR}/e2e/linux)
  quorla_e2e_files(e2e_files ${e2e_dir})
  list(REMOVE_ITEM e2e_files ${e2e_dir}/monitors.sh ${e2e_dir}/package.sh)
  quorla_e2e_cases(e2e_cases ${e2e_files})
  quorla_e2e_cases(e2e_monitor_cases ${e2e_dir}/monitors.sh)
  set(e2e_args $<TARGET_FILE:quorla> $<TARGET_FILE:e2e_host_window> $<TARGET_FILE:e2e_expect_picture>
    $<TARGET_FILE:e2e_xprobe> $<TARGET_FILE:e2e_xcall_recorder> $<TARGET_FILE:e2e_check_picture>)
  foreach(c ${e2e_cases})
    add_test(NAME e2e_linux.${c} COMMAND bash ${e2e_dir}/run.sh ${c} ${e2e_args})
    set_tests_properties(e2e_linux.${c} PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
  endforeach()
  foreach(c ${e2e_monitor_cases})
    add_test(NAME e2e_monitors.${c} COMMAND bash ${e2e_dir}/run.sh ${c} ${e2e_args})
    set_tests_properties(e2e_monitors.${c} PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77)
  endforeach()
endif()

# xscreensaver's settings page for Quorla against what the program takes.
if(NOT WIN32)
  quorla_test(xscreensaver_config_tests SOURCES xscreensaver_config_test.cpp
    LIBS quorla_launcher Qt6::Core)
  target_compile_definitions(xscreensaver_config_tests PRIVATE
    QUORLA_XSCREENSAVER_XML="${PROJECT_SOURCE_DIR}/dist/quorla.xml")
endif()

# The X11 pieces of the Linux front-end against a real server.
if(NOT WIN32)
  add_executable(x11_tests x11_test.cpp)
  target_link_libraries(x11_tests PRIVATE quorla_qt GTest::gtest_main)
  target_link_libraries(x11_tests PRIVATE quorla_warnings)
  add_test(NAME x11_tests COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/x11_run.sh $<TARGET_FILE:x11_tests>)
  set_tests_properties(x11_tests PROPERTIES TIMEOUT 60)
endif()

# The Qt windows on the offscreen platform.
if(NOT WIN32)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  quorla_test(qt_frontend_tests SOURCES qt_frontend_test.cpp LIBS quorla_qt_settings Qt6::Test)
  # Interposes malloc, which the sanitizers own; starts an Xvfb of its own.
  if(NOT QUORLA_SANITIZE)
    quorla_test(qt_present_alloc_tests SOURCES qt_present_alloc_test.cpp LIBS quorla_qt X11::X11)
  endif()
endif()
