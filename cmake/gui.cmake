# Platform layer, application and its window tests, on wxWidgets.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base aui)
include(${wxWidgets_USE_FILE})

file(GLOB QEL_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
add_library(qel_platform STATIC ${QEL_PLATFORM_SOURCES})
target_include_directories(qel_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qel_platform PUBLIC ${wxWidgets_LIBRARIES})

# Everything of the program but its entry point, so the window tests can drive it.
file(GLOB QEL_APP_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/misc/*.cpp ${CMAKE_SOURCE_DIR}/res/*.cpp)
list(REMOVE_ITEM QEL_APP_SOURCES ${CMAKE_SOURCE_DIR}/app/main.cpp)
if(QEL_APP_SOURCES)
  add_library(qel_app STATIC ${QEL_APP_SOURCES})
  target_link_libraries(qel_app PUBLIC qel_core qel_platform)
  if(EXISTS ${CMAKE_SOURCE_DIR}/app/main.cpp)
    add_executable(qel ${CMAKE_SOURCE_DIR}/app/main.cpp)
    target_link_libraries(qel PRIVATE qel_app)
  endif()
  set(QEL_APP_LIB qel_app)
else()
  set(QEL_APP_LIB qel_core)
endif()

file(GLOB QEL_APP_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/app/*.cpp)
add_executable(qel_app_tests ${QEL_APP_TEST_SOURCES})
target_link_libraries(qel_app_tests PRIVATE ${QEL_APP_LIB} qel_platform GTest::gtest)
target_compile_definitions(qel_app_tests PRIVATE
  QEL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
  QEL_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-artifacts")
# Simulated input from two programs on one display interferes: one display per run, run alone.
add_test(NAME qel_app_tests
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:qel_app_tests>)
set_tests_properties(qel_app_tests PROPERTIES RUN_SERIAL TRUE TIMEOUT 600)

# Damaged copies of a saved document opened one by one: run by hand, not in the suite.
option(QEL_BUILD_FUZZ "Build the damaged-file driver qel_doc_fuzz" OFF)
if(QEL_BUILD_FUZZ AND QEL_APP_SOURCES)
  add_executable(qel_doc_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/DocFileFuzz.cpp)
  target_link_libraries(qel_doc_fuzz PRIVATE qel_app)
  add_executable(qel_doc_open_peak ${CMAKE_SOURCE_DIR}/tests/fuzz/DocOpenPeak.cpp)
  target_link_libraries(qel_doc_open_peak PRIVATE qel_app)
endif()

# Result windows of a long moving load, each case in a fresh process; run under Xvfb by hand.
file(GLOB QEL_GUI_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/gui/*.cpp)
if(QEL_GUI_BENCH_SOURCES AND QEL_APP_SOURCES)
  add_executable(qel_window_bench ${QEL_GUI_BENCH_SOURCES})
  target_link_libraries(qel_window_bench PRIVATE qel_app benchmark::benchmark benchmark::benchmark_main)
endif()
