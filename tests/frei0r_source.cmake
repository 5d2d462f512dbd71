# The frei0r source in ffmpeg and melt, frames compared with the command-line tool's. Not in
# the sanitizer tree: the clients are not built with the sanitizers' runtime.
if(NOT VD_SANITIZE)
  add_test(NAME frei0r_source
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/Tools/frei0r_source.sh $<TARGET_FILE:vellumdrifter>
      ${CMAKE_BINARY_DIR}/frei0r ${CMAKE_BINARY_DIR}/frei0r-source-test)
  set_tests_properties(frei0r_source PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
