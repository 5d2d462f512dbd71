# The command-line tool's "new" command through the built binary (tests/Tools/new_command.sh).
add_test(NAME vellumdrifter_new
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/Tools/new_command.sh $<TARGET_FILE:vellumdrifter>
    ${CMAKE_BINARY_DIR}/new-command-test)
