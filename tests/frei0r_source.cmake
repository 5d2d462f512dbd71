# The frei0r source in ffmpeg and melt, frames compared with the command-line tool's.
add_test(NAME frei0r_source
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/Tools/frei0r_source.sh $<TARGET_FILE:vellumdrifter>
    ${CMAKE_BINARY_DIR}/frei0r ${CMAKE_BINARY_DIR}/frei0r-source-test)
set_tests_properties(frei0r_source PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
