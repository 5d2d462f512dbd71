# The stage on a real window under Wine: a mouse drag moves the camera and the key stored on
# release is where the drag ended.
set(VD_WIN32_DIR "${CMAKE_SOURCE_DIR}/build/win32/bin" CACHE PATH
  "Folder holding the win32 build's executables (toolkitcheck.exe, toolkitdemo.exe)")
add_test(NAME stage_drag_wine
  COMMAND bash ${CMAKE_SOURCE_DIR}/Tools/stagecheck/stage-wine.sh drag ${VD_WIN32_DIR})
set_tests_properties(stage_drag_wine PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS wine
  RESOURCE_LOCK stagecheck_wineprefix)
