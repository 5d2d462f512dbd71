# The command-line tool's "render" and "info" commands through the built binary.
add_test(NAME vellumdrifter_render
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/Tools/render_command.sh $<TARGET_FILE:vellumdrifter>
    ${CMAKE_BINARY_DIR}/render-command-test)
