# kv_pack_resources(<target> [OUTPUT_DIR <dir>] <file>...)
# Packs each plain resource text (kept readable in the source tree) with kv-pack-resource into
# OUTPUT_DIR under the same file name; the default is the build tree's resources folder. The
# packing runs before <target> is built; <target> may be defined later in the same folder.
function(kv_pack_resources target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${PROJECT_BINARY_DIR}/resources)
  endif()
  set(outputs)
  foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(source ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME)
    set(output ${ARG_OUTPUT_DIR}/${name})
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}
      COMMAND kv_pack_resource ${source} ${output}
      DEPENDS ${source} kv_pack_resource
      COMMENT "Packing resource ${name}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()

  get_property(count GLOBAL PROPERTY KV_PACKED_RESOURCE_SETS)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY KV_PACKED_RESOURCE_SETS ${count})
  set(packing ${target}_resources_${count})
  add_custom_target(${packing} ALL DEPENDS ${outputs})
  if(TARGET ${target})
    add_dependencies(${target} ${packing})
  else()
    cmake_language(EVAL CODE "
      cmake_language(DEFER CALL _kv_attach_packed_resources [[${target}]] [[${packing}]])")
  endif()
endfunction()

function(_kv_attach_packed_resources target packing)
  if(TARGET ${target})
    add_dependencies(${target} ${packing})
  endif()
endfunction()
