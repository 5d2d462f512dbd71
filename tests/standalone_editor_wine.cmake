# The standalone editor under Wine through `vellumdrifter edit`, driven with xdotool
# (tests/wine/standalone-editor.sh): applying writes the show file, quitting leaves it.
add_test(NAME standalone_editor_wine
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/standalone-editor.sh $<TARGET_FILE:vellumdrifter>
    ${CMAKE_BINARY_DIR}/standalone-editor)
set_tests_properties(standalone_editor_wine PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77 LABELS wine)
