# Shared build helpers.

function(qx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# Collects the sources of a folder tree (headers included, so that moc sees them).
function(qx_glob_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.h)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The environment every test runs in: no window system, a private home and
# runtime folder, and the app folder of the build tree.
set(QX_TEST_ENV
  QT_QPA_PLATFORM=offscreen
  HOME=${CMAKE_BINARY_DIR}/test-home
  XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime
  XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/.local/share
  XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/.config
  QX_APP_DIR=${QX_APP_DIR}
  QT_LOGGING_RULES=qt.multimedia*=false
)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-home ${CMAKE_BINARY_DIR}/test-runtime)
file(CHMOD ${CMAKE_BINARY_DIR}/test-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# qx_add_test(NAME name [APP] SOURCES a.cpp ... [LIBS ...])
# One Qt Test executable, run by CTest in the offscreen environment. An engine test links the
# engine and its test support only; APP marks a test of the app, which links qxapp too.
function(qx_add_test)
  cmake_parse_arguments(T "APP" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_APP)
    target_link_libraries(${T_NAME} PRIVATE qxtestsupport_app)
  endif()
  target_link_libraries(${T_NAME} PRIVATE qxtestsupport Qt6::Test ${T_LIBS})
  qx_warnings(${T_NAME})
  target_precompile_headers(${T_NAME} REUSE_FROM qxengine)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${QX_TEST_ENV}" TIMEOUT 300)
endfunction()

# qx_add_bench(NAME name SOURCES ... [LIBS ...]): built with the project, never part of the test gate.
function(qx_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE Qt6::Test ${B_LIBS})
  qx_warnings(${B_NAME})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# With the Ninja generator, CMake 3.25 does not rerun moc when a CONFIGURE_DEPENDS glob picks up
# a new header. Making the target's source list an input of its moc step mends that.
function(qx_autogen_tracks_sources target)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  string(JOIN "\n" content ${sources})
  set(list_file ${CMAKE_BINARY_DIR}/autogen-inputs/${target}.txt)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${content}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${list_file})
endfunction()
