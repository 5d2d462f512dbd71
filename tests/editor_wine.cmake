# The editor's window under Wine and Xvfb, driven from outside with xdotool: the setup
# request opens it, keys, the menu and the close box end it with the right code, and the
# host's parameter block holds what was applied.
set(VD_WIN32_DIR ${CMAKE_SOURCE_DIR}/build/win32/bin CACHE PATH
  "Folder of the cross-compiled plug-in and its test programs")
add_test(NAME editor_setup_wine
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/editor-setup.sh ${VD_WIN32_DIR}
    ${CMAKE_BINARY_DIR}/editor-wineprefix ${CMAKE_BINARY_DIR}/editor-setup)
set_tests_properties(editor_setup_wine PROPERTIES TIMEOUT 400 SKIP_RETURN_CODE 77 LABELS wine
  RESOURCE_LOCK editor_wineprefix)

# A user's editing with the real open and save dialogs: the picture loaded, keys set with the
# mouse and Enter, the show saved, loaded back and applied; the block is the saved record.
add_test(NAME editor_files_wine
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/editor-files.sh ${VD_WIN32_DIR} $<TARGET_FILE:vellumdrifter>
    ${CMAKE_BINARY_DIR}/editor-wineprefix ${CMAKE_BINARY_DIR}/editor-files)
set_tests_properties(editor_files_wine PROPERTIES TIMEOUT 400 SKIP_RETURN_CODE 77 LABELS wine
  RESOURCE_LOCK editor_wineprefix)
