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

# qx_add_test(NAME name [APP] SOURCES a.cpp ... [LIBS ...])
# One Qt Test executable. Its main() sets up the test environment (qxtest::prepareEnvironment), so
# that it runs the same under CTest and on its own. An engine test links the engine and its test
# support only; APP marks a test of the app, which links qxapp too.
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
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300)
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
