# The drawing toolkit under both backends: the same drawing scripts run on the headless
# rasteriser (toolkitcheck_native) and on GDI (toolkitcheck.exe of the win32 build, under
# Wine); the surfaces must agree pixel for pixel.
set(VD_WIN32_DIR "${CMAKE_SOURCE_DIR}/build/win32/bin" CACHE PATH
  "Folder holding the win32 build's executables (toolkitcheck.exe, toolkitdemo.exe)")

add_executable(toolkitcheck_native
  ${CMAKE_SOURCE_DIR}/Tools/toolkitcheck/main.cpp
  ${CMAKE_SOURCE_DIR}/Tools/toolkitcheck/DrawingScripts.cpp
  ${CMAKE_SOURCE_DIR}/Tools/toolkitcheck/Scenarios.cpp)
target_link_libraries(toolkitcheck_native PRIVATE vdcore)

add_test(NAME toolkit_pixels_match_gdi
  COMMAND bash ${CMAKE_SOURCE_DIR}/Tools/toolkitcheck/compare.sh
    $<TARGET_FILE:toolkitcheck_native> ${VD_WIN32_DIR}/toolkitcheck.exe
    ${CMAKE_BINARY_DIR}/toolkitcheck ${CMAKE_BINARY_DIR}/toolkit-wineprefix)
set_tests_properties(toolkit_pixels_match_gdi PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS wine)

# The window, form and colour chooser checks: headless here, on real windows under Wine.
add_test(NAME toolkit_scenarios_headless COMMAND toolkitcheck_native scenarios)
add_test(NAME toolkit_scenarios_wine
  COMMAND bash ${CMAKE_SOURCE_DIR}/Tools/toolkitcheck/scenarios-wine.sh
    ${VD_WIN32_DIR}/toolkitcheck.exe ${CMAKE_BINARY_DIR}/toolkit-wineprefix)
set_tests_properties(toolkit_scenarios_wine PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS wine
  RESOURCE_LOCK toolkit_wineprefix)
set_tests_properties(toolkit_pixels_match_gdi PROPERTIES RESOURCE_LOCK toolkit_wineprefix)
