# The demo course, the default that scripts/play runs: assembled at build time from its
# readable source, with its pictures made by netpbm from text sources (an XPM drawing and
# a line of text). Everything lands in the player's home, in demo/.
set(VORLANE_DEMO_DIR ${VORLANE_HOME_DIR}/demo)
set(demo_source ${CMAKE_SOURCE_DIR}/examples/demo)
file(MAKE_DIRECTORY ${VORLANE_DEMO_DIR})

add_custom_command(
  OUTPUT ${VORLANE_DEMO_DIR}/DEMO.VRC
  COMMAND vorlane-asm ${demo_source}/demo.vrs -o ${VORLANE_DEMO_DIR}/DEMO.VRC
  DEPENDS vorlane-asm ${demo_source}/demo.vrs
  COMMENT "Assembling the demo course" VERBATIM)
set(demo_outputs ${VORLANE_DEMO_DIR}/DEMO.VRC)

find_program(XPMTOPPM xpmtoppm)
find_program(PAMSCALE pamscale)
find_program(PPMTOPCX ppmtopcx)
find_program(PBMTEXT pbmtext)
find_program(PNMINVERT pnminvert)
find_program(PNMENLARGE pnmenlarge)
if(XPMTOPPM AND PAMSCALE AND PPMTOPCX AND PBMTEXT AND PNMINVERT AND PNMENLARGE)
  # The 16 colours of the player's start palette, by pixel value, so that the picture's
  # pixel values show the colours the XPM names.
  set(demo_palette ${CMAKE_BINARY_DIR}/demo-palette.ppm)
  file(WRITE ${demo_palette} "P3\n16 1\n255\n"
       "255 255 255  255 0 0  0 255 0  255 255 0  0 0 255  255 0 255  0 255 255  170 170 170\n"
       "85 85 85  170 0 0  0 170 0  170 170 0  0 0 170  170 0 170  0 170 170  0 0 0\n")
  add_custom_command(
    OUTPUT ${VORLANE_DEMO_DIR}/BILD.PCX
    COMMAND sh -c "\"$0\" \"$1\" | \"$2\" 3 | \"$3\" -planes=4 -palette=\"$4\" > \"$5\""
            ${XPMTOPPM} ${demo_source}/bild.xpm ${PAMSCALE} ${PPMTOPCX} ${demo_palette}
            ${VORLANE_DEMO_DIR}/BILD.PCX
    DEPENDS ${demo_source}/bild.xpm
    COMMENT "Drawing the demo picture" VERBATIM)
  # A two-colour picture, drawn in the text colours of its line: the letters are the 1 bits.
  set(demo_two_colours ${CMAKE_BINARY_DIR}/demo-two-colours.ppm)
  file(WRITE ${demo_two_colours} "P3\n2 1\n255\n0 0 0  255 255 255\n")
  add_custom_command(
    OUTPUT ${VORLANE_DEMO_DIR}/SCHILD.PCX
    COMMAND sh -c "\"$0\" -builtin bdf vorlane | \"$1\" | \"$2\" 3 | \"$3\" -palette=\"$4\" > \"$5\""
            ${PBMTEXT} ${PNMINVERT} ${PNMENLARGE} ${PPMTOPCX} ${demo_two_colours}
            ${VORLANE_DEMO_DIR}/SCHILD.PCX
    COMMENT "Drawing the demo sign" VERBATIM)
  list(APPEND demo_outputs ${VORLANE_DEMO_DIR}/BILD.PCX ${VORLANE_DEMO_DIR}/SCHILD.PCX)
else()
  message(WARNING "The demo course's pictures are not made; install the Debian package netpbm.")
endif()

# Its source and the input script that walks it lie beside it, to read and to run.
configure_file(${demo_source}/demo.vrs ${VORLANE_DEMO_DIR}/demo.vrs COPYONLY)
configure_file(${demo_source}/input.txt ${VORLANE_DEMO_DIR}/input.txt COPYONLY)

add_custom_target(demo ALL DEPENDS ${demo_outputs})
