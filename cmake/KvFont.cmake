# The interface font shipped beside the programs. The design reads one font file,
# "Inter-VariableFont_slnt,wght.ttf"; Debian's fonts-inter ships the family as one static face
# per weight, so kv-make-font joins the upright weights into one font collection under that name
# in the build tree's resources folder. Fontconfig registers every face of it, so each weight
# draws with its own face.
set(KV_FONT_NAME "Inter-VariableFont_slnt,wght.ttf")
set(KV_FONT_WEIGHTS Thin ExtraLight Light Regular Medium SemiBold Bold ExtraBold Black)
set(KV_FONT_SOURCE_DIR /usr/share/fonts/opentype/inter CACHE PATH "Folder of the Inter faces")

kv_tool(kv_make_font ${PROJECT_SOURCE_DIR}/tools/MakeFontCollection.cpp
  ${PROJECT_SOURCE_DIR}/src/core/files/AtomicWrite.cpp)
set_target_properties(kv_make_font PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

# kv_make_shipped_font(<target>): makes the font file before <target> is built.
function(kv_make_shipped_font target)
  set(faces)
  foreach(weight IN LISTS KV_FONT_WEIGHTS)
    set(face ${KV_FONT_SOURCE_DIR}/Inter-${weight}.otf)
    if(NOT EXISTS ${face})
      message(WARNING "${face} is missing (package fonts-inter): the programs ship no font")
      return()
    endif()
    list(APPEND faces ${face})
  endforeach()
  set(output ${PROJECT_BINARY_DIR}/resources/${KV_FONT_NAME})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/resources
    COMMAND kv_make_font ${output} ${faces}
    DEPENDS kv_make_font ${faces}
    COMMENT "Making the font ${KV_FONT_NAME}"
    VERBATIM)
  add_custom_target(${target}_font ALL DEPENDS ${output})
  add_dependencies(${target} ${target}_font)
endfunction()
