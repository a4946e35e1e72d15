# The wubi and handwriting surfaces' images, Surfaces/wubi/wubi.img and Surfaces/strokes/strokes.img:
# Western-format images of UTF-8 words keyed by their wubi codes or their strokes, ranked by the
# counts the pinyin surface's dictionary is built from.
set(chinese_counts "${rime}/pinyin_simp.dict.yaml")
if(NOT EXISTS "${rime}/wubi86.dict.yaml")
  message(FATAL_ERROR "${rime}/wubi86.dict.yaml is missing: install the Debian package rime-data-wubi (scripts/setup)")
endif()

#   skarlund_code_dictionary(FOLDER wubi CODES --wubi table)
function(skarlund_code_dictionary)
  cmake_parse_arguments(ARG "" "FOLDER" "CODES" ${ARGN})
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${ARG_FOLDER}.dict.txt")
  list(GET ARG_CODES 1 table)
  # The surfaces are Simplified: no Traditional form may reach the image.
  add_custom_command(OUTPUT "${source}"
    COMMAND chsbuild codes ${ARG_CODES} --counts "${chinese_counts}" --unihan "${unihan}" --out "${source}"
    COMMAND chsbuild verify-codes --unihan "${unihan}" "${source}"
    DEPENDS chsbuild "${table}" "${chinese_counts}" ${unihan_files}
    COMMENT "Gathering the ${ARG_FOLDER} codes" VERBATIM)
  skarlund_dictionary_image(${ARG_FOLDER} "${source}")
endfunction()

skarlund_code_dictionary(FOLDER wubi CODES --wubi "${rime}/wubi86.dict.yaml")
skarlund_code_dictionary(FOLDER strokes CODES --strokes "${rime}/stroke.dict.yaml")
