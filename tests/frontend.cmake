# Tests of the front-ends: the portable window logic everywhere (under Wine too),
# the Qt platform and the end-to-end suite natively.
quorla_test(frontend_tests
  SOURCES saver_window_test.cpp preview_test.cpp config_dialog_test.cpp
  LIBS quorla_saver quorla_preview quorla_config)

if(NOT WIN32)
  find_package(X11 REQUIRED)
  add_executable(e2e_host_window e2e/linux/host_window.cpp)
  target_link_libraries(e2e_host_window PRIVATE X11::X11)
endif()
