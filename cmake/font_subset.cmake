# The game's font cut to the characters it shows (its texts are printable ASCII),
# with the glyph outlines and the kerning kept, so the cut font measures and draws
# every text exactly as the whole one does. The browser build ships it; a test
# checks it against the whole font.
set(UPSHOT_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

function(upshot_font_subset output)
  add_custom_command(OUTPUT ${output}
    COMMAND /usr/bin/python3 -m fontTools.subset ${UPSHOT_FONT_SOURCE} --unicodes=U+0020-007E --no-hinting
            --layout-features=kern --output-file=${output}
    DEPENDS ${UPSHOT_FONT_SOURCE} ${PROJECT_SOURCE_DIR}/cmake/font_subset.cmake
    COMMENT "Cutting the font to the game's characters")
endfunction()
