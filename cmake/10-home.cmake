# The player's home folder: setup.vrr beside the (emulated) program file.
configure_file(${CMAKE_SOURCE_DIR}/data/setup.vrr ${VORLANE_HOME_DIR}/setup.vrr COPYONLY)
file(MAKE_DIRECTORY ${VORLANE_HOME_DIR}/VRFONTS)
