# The editor's scenarios (Tools/editorcheck): a user's steps through setup requests, on the
# headless window system here and on real windows under Wine through the same table; both
# compare the saved show's frames from the command-line tool with the host's.
add_executable(editorcheck_native
  ${CMAKE_SOURCE_DIR}/Tools/editorcheck/main.cpp
  ${CMAKE_SOURCE_DIR}/Tools/editorcheck/EditorScenarios.cpp
  ${CMAKE_SOURCE_DIR}/Tools/editorcheck/UserSteps.cpp
  ${CMAKE_SOURCE_DIR}/Tools/editorcheck/DesktopHeadless.cpp)
target_link_libraries(editorcheck_native PRIVATE vdcore)
set(VD_WIN32_DIR "${CMAKE_SOURCE_DIR}/build/win32/bin" CACHE PATH
  "Folder holding the win32 build's executables")

add_test(NAME editor_scenarios_headless
  COMMAND bash ${CMAKE_SOURCE_DIR}/Tools/editorcheck/scenarios.sh headless
    $<TARGET_FILE:editorcheck_native> $<TARGET_FILE:vellumdrifter>)
set_tests_properties(editor_scenarios_headless PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
add_test(NAME editor_scenarios_wine
  COMMAND bash ${CMAKE_SOURCE_DIR}/Tools/editorcheck/scenarios.sh wine
    ${VD_WIN32_DIR}/editorcheck.exe $<TARGET_FILE:vellumdrifter> ${CMAKE_BINARY_DIR}/editor-scenarios-wineprefix)
set_tests_properties(editor_scenarios_wine PROPERTIES TIMEOUT 400 SKIP_RETURN_CODE 77 LABELS wine)
