# "vellumdrifter help" names the help page, and the page is there beside the tool.
add_test(NAME vellumdrifter_help
  COMMAND bash -c "page=$($0 help) && test \"$page\" = \"$(dirname $0)/Vellumdrifter.html\" && grep -q 'Prep Pictures' \"$page\""
    $<TARGET_FILE:vellumdrifter>)
